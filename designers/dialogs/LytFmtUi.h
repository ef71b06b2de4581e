// The controls of the new-paper dialog of the address designer: the kind list, a postcard and an
// envelope page (hidden tabs), the preview, OK and Cancel.
#pragma once

class QComboBox;
class QDialog;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;
class TPaintPanel;

struct TNewLayoutDialogUi
{
    QComboBox *cbxPaperKind = nullptr; // "種類："
    QStackedWidget *pgcPaper = nullptr;
    QWidget *tsPostcard = nullptr;
    QWidget *tsEnvelope = nullptr;

    QComboBox *cbxPstCategory = nullptr;    // "分類："
    QListWidget *lbPostcard = nullptr;      // "用紙："
    QRadioButton *rbPostCardV = nullptr;    // "方向：" "縦書き"
    QRadioButton *rbPostCardH = nullptr;    // "横書き"
    QLabel *lblPostCardSize = nullptr;      // "一枚のサイズ："
    QLabel *lblPostCardSheetSize = nullptr; // "用紙サイズ："
    QLabel *lblPostCardNum = nullptr;       // "枚数："
    QPushButton *bbtnPstAdd = nullptr;      // "登録"
    QPushButton *bbtnPstDelete = nullptr;   // "削除"

    QComboBox *cbxEnvCategory = nullptr; // "分類："
    QListWidget *lbEnvelope = nullptr;   // "用紙："
    QRadioButton *rbEnvCardV = nullptr;  // "用紙方向：" "縦"
    QRadioButton *rbEnvCardH = nullptr;  // "横"
    QRadioButton *rbEnvWordV = nullptr;  // "方向：" "縦書き"
    QRadioButton *rbEnvWordH = nullptr;  // "横書き"
    QRadioButton *rbEnvAdrs = nullptr;   // "表示：" "宛先"
    QRadioButton *rbEnvSender = nullptr; // "差出人"
    QLabel *lblEnvlopeSize = nullptr;    // "用紙サイズ："
    QPushButton *bbtnEnvAdd = nullptr;
    QPushButton *bbtnEnvDelete = nullptr;

    TPaintPanel *pnlPreview = nullptr;
    TPaintPanel *pnlCard = nullptr;
    QLabel *pnlNoBarcode = nullptr; // "※バーコードは印刷できません"

    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    void setupUi(QDialog *dialog);

private:
    void setupPostcardPage();
    void setupEnvelopePage();
};
