/*
 * A document list that the open and save dialogs share: it lists the current kind's documents and
 * lets the user delete or rename them in place. The row's Qt::UserRole data keeps the title the
 * file has on disk. An in-place edit shows up as an itemChanged where the text no longer matches
 * that title, and `lvFileEdited` then checks the new title and renames the file. The `renaming`
 * flag is set while an editor is open and cleared when the delegate closes it. The buttons, the
 * menu and the Delete/F2 keys ignore requests while it is set. The open document, `currentTitle`,
 * can never be deleted or renamed.
 */
#include "designers/dialogs/PrintDataList.h"

#include "common/app/HandlerGuard.h"
#include "common/app/ProductInfo.h"
#include "common/ui/AppSub.h"
#include "common/ui/ButtonGlyphs.h"
#include "common/ui/ControlMakers.h"
#include "common/ui/MsgBoxPos.h"
#include "designers/model/DocumentList.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>

using namespace ControlMakers;
using ObjectDialogParts::Label;

namespace {

// The in-place editor: Enter and Escape end the editing, never reach the dialog.
class TitleDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        editor->setObjectName(QStringLiteral("edTitleInPlace"));
        return editor;
    }

protected:
    bool eventFilter(QObject *editor, QEvent *event) override
    {
        // Accepting the shortcut override for Escape, Return and Enter keeps them from being taken
        // as shortcuts. They then arrive at the editor as key presses, which the base delegate
        // uses to commit or cancel the edit.
        if (event->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
                event->accept();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }
};

QToolButton *SpeedButton(QWidget *parent, const char *name, const QString &caption, const char *glyph, int x, int y)
{
    auto *button = MakeControl<QToolButton>(parent, name, x, y, 96, 25);
    button->setText(caption);
    button->setIcon(ButtonGlyph(QString::fromLatin1(glyph)));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setEnabled(false);
    return button;
}

} // namespace

TPrintDataList::TPrintDataList(QDialog *owner, int x, int y, int w, int h) : QObject(owner), dialog(owner)
{
    Label(owner, "lblFileList", QStringLiteral("保存ファイル一覧"), x, y, w);
    // The list sits 18 pixels below its caption, and the buttons sit 22 pixels below the list.
    lvFile = MakeControl<QTreeWidget>(owner, "lvFile", x, y + 18, w, h);
    lvFile->setColumnCount(2);
    lvFile->setHeaderLabels({QStringLiteral("タイトル"), QStringLiteral("日付")});
    lvFile->header()->resizeSection(0, ScaleDpi(250));
    lvFile->header()->resizeSection(1, ScaleDpi(100));
    lvFile->header()->setSectionsClickable(false);
    lvFile->setRootIsDecorated(false);
    lvFile->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvFile->setSelectionMode(QAbstractItemView::SingleSelection);
    // No click or key opens an editor by itself; editing starts only through `pmiRenameClick`.
    lvFile->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only the title column gets the delegate that keeps Enter and Escape inside the editor.
    lvFile->setItemDelegateForColumn(0, new TitleDelegate(lvFile));
    lvFile->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter catches Delete and F2 on the list itself.
    lvFile->installEventFilter(this);
    // Both buttons start disabled; `selectionChanged` enables them once an item other than the
    // open document is selected.
    sbtnDelete = SpeedButton(owner, "sbtnDelete", QStringLiteral("削除"), "DELETEPRINT", x, y + h + 22);
    sbtnRename = SpeedButton(owner, "sbtnRename", QStringLiteral("名前の変更"), "RENAMEPRINT", x + 100, y + h + 22);
    pmFile = new QMenu(owner);
    pmFile->setObjectName(QStringLiteral("pmFile"));
    pmiDelete = pmFile->addAction(QStringLiteral("削除(&D)"));
    pmiDelete->setObjectName(QStringLiteral("pmiDelete"));
    pmiRename = pmFile->addAction(QStringLiteral("名前の変更(&M)"));
    pmiRename->setObjectName(QStringLiteral("pmiRename"));

    connect(lvFile, &QTreeWidget::itemSelectionChanged, this, Guarded(this, &TPrintDataList::selectionChanged));
    connect(lvFile, &QTreeWidget::customContextMenuRequested, this, Guarded(this, &TPrintDataList::lvFileContextPopup));
    connect(sbtnDelete, &QToolButton::clicked, this, Guarded(this, &TPrintDataList::pmiDeleteClick));
    connect(pmiDelete, &QAction::triggered, this, Guarded(this, &TPrintDataList::pmiDeleteClick));
    connect(sbtnRename, &QToolButton::clicked, this, Guarded(this, &TPrintDataList::pmiRenameClick));
    connect(pmiRename, &QAction::triggered, this, Guarded(this, &TPrintDataList::pmiRenameClick));
    connect(lvFile->itemDelegateForColumn(0), &QAbstractItemDelegate::closeEditor, this,
            Guarded([this](QWidget *, QAbstractItemDelegate::EndEditHint) { renaming = false; }));
    connect(lvFile, &QTreeWidget::itemChanged, this, Guarded([this](QTreeWidgetItem *item, int column) {
                // A change counts as a rename only when column 0 differs from the stored file
                // title. Restoring the text or storing the new title makes the two match, so those
                // changes are ignored.
                if (column == 0 && item->data(0, Qt::UserRole).toString() != item->text(0))
                    lvFileEdited(item, item->data(0, Qt::UserRole).toString());
            }));
}

TPrintDataList::~TPrintDataList()
{
    // The callback is cleared and the list's signals and filter are detached. Signals the list
    // emits later, such as while the dialog tears it down, then no longer reach this object or the
    // owner.
    OnSelect = nullptr;
    lvFile->disconnect(this);
    lvFile->removeEventFilter(this);
}

void TPrintDataList::SetKind(DesignerKind documentKind)
{
    kind = documentKind;
    FillFileList();
}

void TPrintDataList::FillFileList()
{
    // Blocking signals keeps the items' setData and setFlags calls from raising itemChanged or
    // selection changes while the list refills.
    const QSignalBlocker blocker(lvFile);
    lvFile->clear();
    for (const TDocumentEntry &entry : ListDocuments(kind)) {
        auto *item = new QTreeWidgetItem(lvFile, {entry.Title, entry.Date});
        item->setData(0, Qt::UserRole, entry.Title); // the title the file has
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
}

void TPrintDataList::SetCurrentTitle(const QString &title)
{
    currentTitle = title;
    for (int i = 0; i < lvFile->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvFile->topLevelItem(i);
        // Only an exact caption match is selected. If none matches, the title is still remembered
        // as the open one, but nothing is selected.
        if (item->text(0) == title) {
            lvFile->setCurrentItem(item);
            item->setSelected(true);
            lvFile->scrollToItem(item);
            lvFile->setFocus();
            return;
        }
    }
}

QString TPrintDataList::SelectedTitle() const
{
    const QList<QTreeWidgetItem *> selected = lvFile->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(0);
}

QString TPrintDataList::PathOf(const QString &title) const
{
    return DocumentPath(kind, title);
}

void TPrintDataList::selectionChanged()
{
    const QList<QTreeWidgetItem *> selected = lvFile->selectedItems();
    QTreeWidgetItem *item = selected.isEmpty() ? nullptr : selected.first();
    // The open document's row counts as not editable, so both buttons stay disabled for it.
    const bool editable = item && item->text(0) != currentTitle;
    sbtnDelete->setEnabled(editable);
    sbtnRename->setEnabled(editable);
    if (OnSelect)
        OnSelect(item);
}

void TPrintDataList::removeItem(QTreeWidgetItem *item)
{
    // Deleting the item can change the selection, so the buttons and the owner's callback are
    // brought up to date straight afterwards.
    delete item;
    selectionChanged();
}

void TPrintDataList::message(const QString &text)
{
    MessageBoxPos(dialog, text, ProductTitle(), MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
}

void TPrintDataList::pmiDeleteClick()
{
    const QList<QTreeWidgetItem *> selected = lvFile->selectedItems();
    // While an editor is open, delete does nothing, so the row being edited cannot vanish under
    // it.
    if (selected.isEmpty() || renaming)
        return;
    QTreeWidgetItem *item = selected.first();
    if (item->text(0) == currentTitle) {
        message(QStringLiteral("現在開いているファイルは削除できません  "));
        return;
    }
    // No is the default button, so pressing Enter in the box keeps the file.
    if (MessageBoxPos(dialog, QStringLiteral("選択中のファイルを削除します  \r\nよろしいですか？"), ProductTitle(),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, MBP_CENTER_OWNER) != IDYES)
        return;
    // The file goes first; the row is removed only after the removal succeeds, so a failure leaves
    // the list as it was.
    if (!QFile::remove(PathOf(item->text(0)))) {
        message(QStringLiteral("削除できませんでした  "));
        return;
    }
    // This tells the owning dialog that files on disk have changed.
    filesChanged = true;
    removeItem(item);
}

void TPrintDataList::pmiRenameClick()
{
    const QList<QTreeWidgetItem *> selected = lvFile->selectedItems();
    if (selected.isEmpty() || renaming)
        return;
    // The flag is set before editing starts, so Delete, F2 and the buttons are ignored until the
    // editor closes.
    renaming = true;
    lvFile->editItem(selected.first(), 0);
}

void TPrintDataList::lvFileEdited(QTreeWidgetItem *item, const QString &oldTitle)
{
    // Signals are blocked so that putting the old text back, or storing the new title, does not
    // raise itemChanged and re-enter this method.
    const QSignalBlocker blocker(lvFile);
    const QString typed = item->text(0).trimmed();
    // restore puts the old caption back and ends the rename. again also reopens the editor, queued
    // so that it runs after the current editor has closed, letting the user correct the title.
    const auto restore = [&] { item->setText(0, oldTitle); };
    const auto again = [&] {
        restore();
        renaming = true;
        QMetaObject::invokeMethod(
            lvFile, [this, item] { lvFile->editItem(item, 0); }, Qt::QueuedConnection);
    };
    // Titles are trimmed, so "  Memo " is handled as "Memo". A trimmed title equal to the old one,
    // or an empty one, ends quietly with the old caption.
    if (typed == oldTitle || typed.isEmpty())
        return restore();
    if (SameTitle(oldTitle, currentTitle)) {
        message(QStringLiteral("現在開いているファイルの名前は変更できません  "));
        return restore();
    }
    const QString title = CutTitle(typed);
    if (HasForbiddenCharacter(title)) {
        message(ForbiddenCharacterMessage());
        return again();
    }
    if (const QString unstorable = UnstorableTitleMessage(title); !unstorable.isEmpty()) {
        message(unstorable);
        return again();
    }
    // The duplicate check skips the edited row itself, which now shows the typed text.
    for (int i = 0; i < lvFile->topLevelItemCount(); ++i) {
        QTreeWidgetItem *other = lvFile->topLevelItem(i);
        if (other != item && SameTitle(other->text(0), title)) {
            message(QStringLiteral("指定されたファイル名は既に存在します  "));
            return again();
        }
    }
    // The file is renamed before the row changes. If the rename fails, the row and its stored
    // title keep the old name.
    if (!QFile::rename(PathOf(oldTitle), PathOf(title))) {
        message(QStringLiteral("名前を変更できませんでした  "));
        return restore();
    }
    item->setText(0, title);
    // Storing the new title makes text and data match again, so later itemChanged signals for this
    // row are not taken as renames.
    item->setData(0, Qt::UserRole, title);
    filesChanged = true;
    selectionChanged();
}

void TPrintDataList::lvFileContextPopup(const QPoint &position)
{
    // The menu opens only over an item; a right click on empty space shows nothing.
    if (!lvFile->itemAt(position))
        return;
    // The position arrives in viewport coordinates, so it is mapped from the viewport to the
    // screen.
    pmFile->popup(lvFile->viewport()->mapToGlobal(position));
}

bool TPrintDataList::eventFilter(QObject *watched, QEvent *event)
{
    // These keys are ignored while an editor is open. Handling Delete or F2 consumes the key so it
    // goes no further.
    if (watched == lvFile && event->type() == QEvent::KeyPress && !renaming) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_F2) {
            RunGuarded([this, key] { key == Qt::Key_Delete ? pmiDeleteClick() : pmiRenameClick(); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
