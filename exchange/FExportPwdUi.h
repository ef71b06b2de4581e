// The controls of the archive password dialog: the three notes, the password and its
// confirmation, the saving option and the buttons.
#pragma once

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

struct TFileExportPasswordUi
{
    QLabel *lblMsg1 = nullptr;
    QLabel *lblMsg2 = nullptr;
    QLabel *lblMsg3 = nullptr;
    QLineEdit *medtPassword1 = nullptr;
    QLineEdit *medtPassword2 = nullptr;
    QCheckBox *chkSavePassword = nullptr;
    QPushButton *btnSet = nullptr;
    QPushButton *btnCancel = nullptr;

    void setupUi(QDialog *dialog);
};
