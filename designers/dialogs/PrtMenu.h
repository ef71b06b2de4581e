// TPrintMenuDialog: the designer's start menu, a new document, one chosen from the list, or the one
// edited last, and whether the menu shows next time.
#pragma once

#include "designers/model/DesignerKinds.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

class TPrintMenuDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TPrintMenuDialog(QWidget *owner);

    void Setup(DesignerKind kind);
    // 0 new, 1 open, 2 the last document; the last is offered only when it is the one marked.
    void SetChoice(int choice);
    int GetChoice() const;
    bool GetShowNextTime() const;
    int HelpContext() const { return helpContext; }

    QRadioButton *rbNew = nullptr;
    QRadioButton *rbOpen = nullptr;
    QRadioButton *rbContinue = nullptr;
    QCheckBox *ckbShowMenu = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void setupUi();

    int helpContext = 120;
};
