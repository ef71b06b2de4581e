// The controls of the call-history search dialog.
#pragma once

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialog;
class QLineEdit;
class QPushButton;
class QRadioButton;

struct TRecvHisSearchUi
{
    QCheckBox *chkDate = nullptr;
    QDateEdit *dtpBeginDate = nullptr;
    QDateEdit *dtpEndDate = nullptr;
    // Sunday to Saturday: chkSunday ... chkSaturday, bit values 1 to 64.
    std::array<QCheckBox *, 7> chkWeeks{};
    QLineEdit *edtTel = nullptr;
    QComboBox *cbxNewRecv = nullptr;
    QRadioButton *rbAnd = nullptr;
    QRadioButton *rbOr = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnClear = nullptr;
    QPushButton *btnCancel = nullptr;

    void setupUi(QDialog *dialog);
};
