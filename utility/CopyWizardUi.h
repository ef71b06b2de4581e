// The frame both wizards share: three pages without tabs, the size check of the second page, the
// result list of the third, and the buttons below the pages. Each wizard's Ui adds its first page.
#pragma once

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QString;
class QTreeWidget;
class QWidget;

struct TCopyWizardUi
{
    QStackedWidget *pgctlWizard = nullptr;
    QWidget *tabshtSelect = nullptr;
    QWidget *tabshtConfirm = nullptr;
    QWidget *tabshtResult = nullptr;

    QLabel *pnlNeedSize = nullptr;
    QLabel *pnlFreeSize = nullptr;
    QLabel *pnlConfirmationSrc = nullptr; // the restore's only
    QLabel *pnlConfirmationDest = nullptr;

    QLabel *lblResult = nullptr;
    QTreeWidget *lvResult = nullptr;

    QPushButton *btnCancel = nullptr;
    QPushButton *btnPrior = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnAction = nullptr; // btnBackup or btnRestore
    QPushButton *btnClose = nullptr;

protected:
    // restore: the restore's texts, source panel and room for the check box below the list.
    void setupFrame(QDialog *form, bool restore);
    // The first page's controls.
    static QLineEdit *PathEdit(QWidget *page, const char *name, int x, int y, int w);
    static QPushButton *BrowseButton(QWidget *page, const char *name, int x, int y);
    static QLabel *Text(QWidget *page, const QString &text, int x, int y, int w = 440);
};
