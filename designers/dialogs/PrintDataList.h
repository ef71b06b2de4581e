// The document list that the open and save dialogs both hold: the kind's documents with their dates,
// deleting and renaming a document in place (buttons, popup menu, Delete and F2), and the rules that
// keep the open document and the other titles safe.
#pragma once

#include "designers/model/DesignerKinds.h"

#include <QObject>
#include <QString>

#include <functional>

class QDialog;
class QMenu;
class QAction;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class TPrintDataList : public QObject
{
    Q_OBJECT

public:
    // The list with its caption at (x, y) of the dialog, w × h, and the two buttons below it.
    TPrintDataList(QDialog *dialog, int x, int y, int w, int h);
    ~TPrintDataList() override;

    void SetKind(DesignerKind kind);
    DesignerKind Kind() const { return kind; }
    void FillFileList();
    // Remembers the open document's title and selects, focuses and shows its item.
    void SetCurrentTitle(const QString &title);
    const QString &CurrentTitle() const { return currentTitle; }
    bool FilesChanged() const { return filesChanged; }
    // The caption of the selected item; empty without one.
    QString SelectedTitle() const;
    QString PathOf(const QString &title) const;

    void pmiDeleteClick();
    void pmiRenameClick();
    void lvFileEdited(QTreeWidgetItem *item, const QString &oldTitle);
    void lvFileContextPopup(const QPoint &position);
    void removeItem(QTreeWidgetItem *item);

    // After the selection changed (nullptr: none); the owner shows what follows.
    std::function<void(QTreeWidgetItem *)> OnSelect;

    QTreeWidget *lvFile = nullptr;
    QToolButton *sbtnDelete = nullptr;
    QToolButton *sbtnRename = nullptr;
    QMenu *pmFile = nullptr;
    QAction *pmiDelete = nullptr;
    QAction *pmiRename = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectionChanged();
    void message(const QString &text);

    QDialog *dialog;
    DesignerKind kind = DesignerKind::Address;
    QString currentTitle;
    bool filesChanged = false;
    bool renaming = false;
};
