// The utility's main window's controls: the three tabs of the page control and the exit button.
#pragma once

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

// Has no destructor, so it never deletes the controls it points to.
struct TMainUi
{
    // Every pointer below stays null until this has run, so no member may be used before
    // setupUi(form).
    void setupUi(QWidget *form);

    QTabWidget *pgctlUtility = nullptr;
    QWidget *tabstDBManagement = nullptr;
    QWidget *tabstPackageConvert = nullptr;
    QWidget *tabstDataConvert = nullptr;

    QPushButton *bbtnBackup = nullptr;
    QPushButton *bbtnRestore = nullptr;

    QProgressBar *pgbarConvertKykbn = nullptr;
    QPushButton *bbtnConvertKykbn = nullptr;
    QProgressBar *pgbarConvertAdrsPos = nullptr;
    QPushButton *bbtnConvertAdrsPos = nullptr;

    // The conversion tab's source, destination and option controls; optionButtons hands back the
    // three radio buttons of this group.
    QComboBox *cbxSrcApp = nullptr;
    QLineEdit *edtSrcPath = nullptr;
    QPushButton *bbtnBrowseSrc = nullptr;
    QLabel *lblDestPath = nullptr;
    QLineEdit *edtDestPath = nullptr;
    QPushButton *bbtnBrowseDest = nullptr;
    QLabel *lblOption = nullptr;
    QWidget *pnlOption = nullptr;
    QRadioButton *rbSetCorp = nullptr;
    QRadioButton *rbSetName = nullptr;
    QRadioButton *rbSetBoth = nullptr;
    QProgressBar *pgbarConvert = nullptr;
    QPushButton *bbtnConvert = nullptr;

    QPushButton *btnExit = nullptr;

    // The option buttons by their tags 0, 1 and 2.
    std::array<QRadioButton *, 3> optionButtons() const { return {rbSetCorp, rbSetName, rbSetBoth}; }
};
