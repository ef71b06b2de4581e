// The controls of the dialing dialog "発信".
#pragma once

class QComboBox;
class QDialog;
class QGroupBox;
class QLineEdit;
class QPushButton;

struct TCallsTelephoneUi
{
    QGroupBox *gbxExtension = nullptr;
    QLineEdit *edtExtension = nullptr;
    QComboBox *cbxTel = nullptr;
    QGroupBox *gbxPort = nullptr;
    QComboBox *cbxPort = nullptr; // each entry carries its port number
    QPushButton *btnCall = nullptr;
    QPushButton *btnCancel = nullptr;

    void setupUi(QDialog *dialog);
};
