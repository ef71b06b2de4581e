// The controls of the data-format dialog: the four conversions, the company-form notation, the
// postal marks of recipient and sender and the four honorifics.
#pragma once

class QButtonGroup;
class QCheckBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

struct TDataFormDialogUi
{
    QCheckBox *ckbTdfkn = nullptr;
    QCheckBox *ckbVertNumeral = nullptr;
    QCheckBox *ckbChineseNumeral = nullptr;
    QCheckBox *ckbConnect = nullptr;

    QGroupBox *gbxCorpType = nullptr; // "法人格の表記"
    QRadioButton *rbNone = nullptr;
    QRadioButton *rbOmittion = nullptr;
    QRadioButton *rbFull = nullptr;

    QGroupBox *gbxPostalMark = nullptr; // "郵便記号"
    QLabel *lblPos = nullptr;           // "宛先："
    QRadioButton *rbPosNone = nullptr;
    QRadioButton *rbPosMark = nullptr;
    QRadioButton *rbPosHyphen = nullptr;
    QLabel *lblSenderPos = nullptr; // "差出人："
    QRadioButton *rbSenderPosNone = nullptr;
    QRadioButton *rbSenderPosMark = nullptr;
    QRadioButton *rbSenderPosHyphen = nullptr;

    QGroupBox *gbxHonorific = nullptr; // "敬称"
    QLabel *lblHonorific = nullptr;
    QLineEdit *edHonorific = nullptr;
    QLabel *lblCorpHonorific = nullptr;
    QLineEdit *edCorpHonorific = nullptr;
    QLabel *lblPostHonorific = nullptr;
    QLineEdit *edPostHonorific = nullptr;
    QLabel *lblSenderHonorific = nullptr;
    QLineEdit *edSenderHonorific = nullptr;

    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    void setupUi(QDialog *dialog);
};
