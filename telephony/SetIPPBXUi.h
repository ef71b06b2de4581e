// The controls of the optical-line device settings dialog: the device's name and address, one page
// of edits per device kind, and the two buttons.
#pragma once

#include <array>

class HintSwitch;
class QDialog;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// The edits of one detail page; a field the page does not have stays null.
struct TIPPBXPageEdits
{
    QLineEdit *Telno = nullptr;
    QLineEdit *From = nullptr;
    QLineEdit *User = nullptr;
    QLineEdit *Password = nullptr;
};

struct TSetIPPBXDetailUi
{
    QLineEdit *edtKind = nullptr;
    QLineEdit *edtHost = nullptr;
    QStackedWidget *pgctlSetting = nullptr;  // pages tabstParam1 to tabstParam5 and tabstParam9
    std::array<TIPPBXPageEdits, 10> pages{}; // by page number 1 to 5 and 9
    QPushButton *btnSet = nullptr;
    QPushButton *btnCancel = nullptr;

    // Each field's label, edit and notes get the field's hint in hints.
    void setupUi(QDialog *dialog, HintSwitch &hints);
};
