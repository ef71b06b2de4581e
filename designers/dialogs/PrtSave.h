// TPrintDataSaveDialog ("名前を付けて保存"): the title a document is saved under, typed or taken from
// the list of the kind's documents.
#pragma once

#include "designers/model/DesignerKinds.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidgetItem;
class TPrintDataList;

class TPrintDataSaveDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TPrintDataSaveDialog(QWidget *owner);
    ~TPrintDataSaveDialog() override;

    void SetKind(DesignerKind kind);
    void SetCurrentTitle(const QString &title);
    // The typed title without leading and trailing blanks; a listed title in other case as listed.
    QString GetTitle() const;
    bool FilesChanged() const;
    int HelpContext() const { return helpContext; }

    void lvFileSelectItem(QTreeWidgetItem *item);
    // False keeps the dialog open.
    bool btnOKClick();

    QLineEdit *edTitle = nullptr;
    TPrintDataList *files = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void done(int result) override;

private:
    void setupUi();
    void refuse(const QString &text);

    QString chosenTitle;
    int helpContext = 131;
};
