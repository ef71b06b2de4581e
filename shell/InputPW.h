// TInputPassword: asks for the start-up password before the program opens its line and database.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TInputPassword : public QDialog
{
    Q_OBJECT

public:
    explicit TInputPassword(QWidget *owner);
    ~TInputPassword() override;

    void btnOkClick();
    void btnCancelClick();

    QLabel *lblMsg1;
    QLabel *lblMsg2;
    QLineEdit *medtPassword;
    QPushButton *btnOk;
    QPushButton *btnCancel;

    void reject() override;

private:
    bool confirmCancel();
};

// The open InputPassword window, nullptr while none is open.
extern TInputPassword *InputPassword;
