// The controls of the custom-paper dialog of the address designer: the base paper (a postcard and an
// envelope page, hidden tabs), the size, the name, the preview, OK and Cancel.
#pragma once

class QComboBox;
class QDialog;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;
class TPaintPanel;
class TUpDownEdit;

struct TCustomLayoutFormatDialogUi
{
    QGroupBox *gbxBase = nullptr; // "元にする用紙："
    QStackedWidget *pgcBase = nullptr;
    QWidget *tsPostcard = nullptr;
    QWidget *tsEnvelope = nullptr;

    QListWidget *lbPostCard = nullptr;   // "用紙："
    QRadioButton *rbPostCardV = nullptr; // "方向：" "縦書き"
    QRadioButton *rbPostCardH = nullptr; // "横書き"

    QComboBox *cbxEnvCategory = nullptr; // "分類："
    QListWidget *lbEnvelope = nullptr;   // "用紙："
    QRadioButton *rbEnvCardV = nullptr;  // "用紙方向：" "縦"
    QRadioButton *rbEnvCardH = nullptr;  // "横"
    QRadioButton *rbEnvWordV = nullptr;  // "方向：" "縦書き"
    QRadioButton *rbEnvWordH = nullptr;  // "横書き"

    TUpDownEdit *udPaperWidth = nullptr;  // "用紙サイズ：", its edit edPaperWidth
    TUpDownEdit *udPaperHeight = nullptr; // "ｘ", its edit edPaperHeight, then "mm"
    QLineEdit *edPaperWidth = nullptr;
    QLineEdit *edPaperHeight = nullptr;
    QLineEdit *edName = nullptr; // "用紙名："

    TPaintPanel *pnlPreview = nullptr;
    TPaintPanel *pnlCard = nullptr;

    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    void setupUi(QDialog *dialog);

private:
    void setupPostcardPage();
    void setupEnvelopePage();
};
