// The controls of the label designer's new-paper dialog: a label and a card page (hidden tabs; the
// designer's mode decides the page), the sizes and count of the chosen paper, the preview, OK and
// Cancel.
#pragma once

class QDialog;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;
class TPaintPanel;

struct TNewLabelDialogUi
{
    QStackedWidget *pgcPaper = nullptr;
    QWidget *tsLabel = nullptr;
    QWidget *tsCard = nullptr;

    QComboBox *cbxLblCategory = nullptr; // "種類："
    QListWidget *lbLabel = nullptr;      // "用紙："
    QRadioButton *rbLblV = nullptr;      // "用紙方向：" "縦"
    QRadioButton *rbLblH = nullptr;      // "横"
    QRadioButton *rbLblAdrs = nullptr;   // "表示：" "宛先"
    QRadioButton *rbLblSender = nullptr; // "差出人"
    QPushButton *bbtnLblAdd = nullptr;   // "登録"
    QPushButton *bbtnLblDelete = nullptr;

    QComboBox *cbxCrdCategory = nullptr;
    QListWidget *lbCard = nullptr;
    QRadioButton *rbCrdV = nullptr;
    QRadioButton *rbCrdH = nullptr;
    QRadioButton *rbCrdWordV = nullptr; // "方向：" "縦書き"
    QRadioButton *rbCrdWordH = nullptr; // "横書き"
    QRadioButton *rbCrdAdrs = nullptr;
    QRadioButton *rbCrdSender = nullptr;
    QPushButton *bbtnCrdAdd = nullptr;
    QPushButton *bbtnCrdDelete = nullptr;

    QLabel *lblSheetSize = nullptr; // "用紙サイズ："
    QLabel *lblLabelSize = nullptr; // "一枚のサイズ："
    QLabel *lblNumCaption = nullptr;
    QLabel *lblNum = nullptr; // "ラベル数：" or "カード数："

    TPaintPanel *pnlImage = nullptr;
    TPaintPanel *pnlCard = nullptr;
    QLabel *pnlNoBarcode = nullptr; // "※バーコードは印刷できません"

    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    void setupUi(QDialog *dialog);

private:
    void setupLabelPage();
    void setupCardPage();
};
