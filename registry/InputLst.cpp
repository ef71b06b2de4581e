/*
 * Implements the tabbed editor for the eight input lists. Each tab's list box is filled from the
 * data module's list until the tab is first left; from then on it is filled from a working copy in
 * tabs, which also keeps the typed name and the selection. Edits touch only the list box and mark
 * the current tab as changed. On OK, ApplyChanges writes each marked tab's rows back through
 * RewriteHistoryList, and Cancel asks first when anything changed. The event filter, installed on
 * first show, sends Enter in the name edit and list box to their own handlers and turns wheel
 * notches over the tab captions into tab changes.
 */
#include "registry/InputLst.h"

#include "common/app/HandlerGuard.h"
#include "common/app/ProductInfo.h"
#include "common/app/Settings.h"
#include "common/controls/DialogConventions.h"
#include "common/database/DBInfo.h"
#include "common/text/StorableText.h"
#include "common/text/StrFunc.h"
#include "common/ui/AppSub.h"
#include "common/ui/ButtonGlyphs.h"
#include "common/ui/ControlHandlers.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"
#include "platform/Cp932.h"
#include "registry/RowMoves.h"
#include "registry/model/ListRewrite.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QWheelEvent>

TInputList *InputList = nullptr;

namespace {

constexpr int WheelNotch = 120; // one notch of a mouse wheel, in eighths of a degree

const QString EnterName = QStringLiteral("名称を入力してください  ");
const QString SameName = QStringLiteral("既に同じ名称が登録されています  ");

// Tabs 3, 4, 6 and 7 take their captions from the user-named memo fields; 7 is the default, so any
// index above 6 gets the last memo caption. Every caption is padded with a space on each side.
QString TabCaption(int index)
{
    switch (index) {
    case 0:
        return QStringLiteral(" ランク ");
    case 1:
        return QStringLiteral(" 部署 ");
    case 2:
        return QStringLiteral(" 役職 ");
    case 3:
        return u' ' + CsmMemoName[1] + u' ';
    case 4:
        return u' ' + CsmMemoName[2] + u' ';
    case 5:
        return QStringLiteral(" 利用目的 ");
    case 6:
        return u' ' + RsvMemoName[1] + u' ';
    default:
        return u' ' + RsvMemoName[2] + u' ';
    }
}

// Auto-default is off so a focused button does not take Enter; the event filter decides what Enter
// does instead.
QPushButton *GlyphButton(const QString &caption, const char *glyph, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(ButtonGlyph(QString::fromLatin1(glyph)), caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

TInputList::TInputList(QWidget *owner) : QDialog(owner)
{
    // The destructor clears the global only while it still points here, so a later dialog that
    // replaced it is not lost.
    InputList = this;
    setupControls();
}

TInputList::~TInputList()
{
    ClearControlHandlers(this);
    if (InputList == this)
        InputList = nullptr;
}

void TInputList::setupControls()
{
    setObjectName(QStringLiteral("InputList"));
    setWindowTitle(QStringLiteral("入力リストの編集"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    tabList = new QTabBar(this);
    tabList->setObjectName(QStringLiteral("tabList"));
    tabList->setExpanding(false);
    tabList->setUsesScrollButtons(true);
    // The tab bar never takes focus, so it is left out of the tab order below; tabs change by
    // click or wheel.
    tabList->setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < ListCount; ++i)
        tabList->addTab(TabCaption(i));

    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("pnlList"));
    page->setAutoFillBackground(true);

    lblName = new QLabel(QStringLiteral("名称"), page);
    edtName = new QLineEdit(page);
    edtName->setObjectName(QStringLiteral("edtName"));
    lblName->setBuddy(edtName);
    bbtnAdd = GlyphButton(QStringLiteral("追加"), "LISTADD", "bbtnAdd", page);
    bbtnUpdate = GlyphButton(QStringLiteral("変更"), "LISTUPD", "bbtnUpdate", page);
    bbtnDelete = GlyphButton(QStringLiteral("削除"), "LISTDEL", "bbtnDelete", page);
    lbxList = new QListWidget(page);
    lbxList->setObjectName(QStringLiteral("lbxList"));
    // Extended selection lets Delete and the move buttons act on several rows at once.
    lbxList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    bbtnUp = GlyphButton(QStringLiteral("上"), "UP", "bbtnUp", page);
    bbtnDown = GlyphButton(QStringLiteral("下"), "DOWN", "bbtnDown", page);

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);

    const int buttonWidth = ScaleDpi(75);
    for (QPushButton *button : {bbtnAdd, bbtnUpdate, bbtnDelete, bbtnUp, bbtnDown, btnOk, btnCancel})
        button->setFixedWidth(buttonWidth);

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(lblName);
    nameRow->addWidget(edtName, 1);
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(lbxList, 1);
    auto *side = new QVBoxLayout;
    for (QPushButton *button : {bbtnAdd, bbtnUpdate, bbtnDelete})
        side->addWidget(button);
    side->addSpacing(ScaleDpi(16));
    side->addWidget(bbtnUp);
    side->addWidget(bbtnDown);
    side->addStretch(1);
    listRow->addLayout(side);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(nameRow);
    pageLayout->addLayout(listRow, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(tabList);
    layout->addWidget(page, 1);
    layout->addSpacing(ScaleDpi(8));
    layout->addLayout(buttons);
    // Wide enough for every tab caption (the memo captions are the user's own), within reason.
    const QMargins margins = layout->contentsMargins();
    resize(qBound(ScaleDpi(440), tabList->sizeHint().width() + margins.left() + margins.right(), ScaleDpi(800)),
           ScaleDpi(400));

    setTabOrder(edtName, bbtnAdd);
    setTabOrder(bbtnAdd, bbtnUpdate);
    setTabOrder(bbtnUpdate, bbtnDelete);
    setTabOrder(bbtnDelete, lbxList);
    setTabOrder(lbxList, bbtnUp);
    setTabOrder(bbtnUp, bbtnDown);
    setTabOrder(bbtnDown, btnOk);
    setTabOrder(btnOk, btnCancel);

    connect(bbtnAdd, &QPushButton::clicked, this, Guarded(this, &TInputList::bbtnAddClick));
    connect(bbtnUpdate, &QPushButton::clicked, this, Guarded(this, &TInputList::bbtnUpdateClick));
    connect(bbtnDelete, &QPushButton::clicked, this, Guarded(this, &TInputList::bbtnDeleteClick));
    connect(bbtnUp, &QPushButton::clicked, this, Guarded(this, &TInputList::bbtnUpClick));
    connect(bbtnDown, &QPushButton::clicked, this, Guarded(this, &TInputList::bbtnDownClick));
    connect(btnOk, &QPushButton::clicked, this, Guarded(this, &TInputList::btnOkClick));
    connect(btnCancel, &QPushButton::clicked, this, Guarded(this, &TInputList::reject));
    connect(tabList, &QTabBar::currentChanged, this, Guarded(this, &TInputList::tabListChange));
    connect(edtName, &QLineEdit::textChanged, this, Guarded(this, &TInputList::edtNameChange));
    connect(lbxList, &QListWidget::itemDoubleClicked, this, Guarded(this, &TInputList::lbxListDblClick));
    connect(lbxList, &QListWidget::itemSelectionChanged, this, Guarded(this, &TInputList::UpdateMoveButtons));
    DialogConventions::install(this);
}

int TInputList::NameLimit(int index)
{
    // Indexed by tab; an index outside 0 to 7 is clamped to the nearest end rather than read past
    // the table.
    static constexpr int limits[ListCount] = {10, 100, 50, 100, 100, 30, 100, 100};
    return limits[qBound(0, index, ListCount - 1)];
}

THistoryData &TInputList::ListOf(int index)
{
    switch (index) {
    case 0:
        return *DMQVDiner->HisRank;
    case 1:
        return *DMQVDiner->HisDptmnt;
    case 2:
        return *DMQVDiner->HisPost;
    case 3:
        return *DMQVDiner->HisCsmMemo[1];
    case 4:
        return *DMQVDiner->HisCsmMemo[2];
    case 5:
        return *DMQVDiner->HisPurpose;
    case 6:
        return *DMQVDiner->HisRsvMemo[1];
    default:
        return *DMQVDiner->HisRsvMemo[2];
    }
}

void TInputList::SetListIndex(int index)
{
    // An out-of-range index is ignored and the dialog stays on its current tab.
    if (index < 0 || index >= ListCount)
        return;
    // Signals are blocked so tabListChange does not run leaveTab and enterTab before anything has
    // been shown; current is set directly instead.
    const QSignalBlocker blocker(tabList);
    tabList->setCurrentIndex(index);
    current = index;
}

QSet<int> TInputList::GetModifiedLists() const
{
    QSet<int> modified;
    for (int i = 0; i < ListCount; ++i)
        if (tabs[i].changed)
            modified.insert(i);
    return modified;
}

void TInputList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Everything below runs on the first show only, so showing the dialog again neither reloads
    // the list nor moves the window.
    if (positioned)
        return;
    positioned = true;
    // Installed once the controls are polished, when the conventions have taken their place:
    // the filter installed last sees a key first, so this dialog's own Enter rules win.
    for (QWidget *watched : std::initializer_list<QWidget *>{edtName, lbxList, tabList})
        watched->installEventFilter(this);
    CenterForm(this, parentWidget());
    ShowList();
    UpdateMoveButtons();
    focusName();
}

void TInputList::ShowList()
{
    lbxList->clear();
    // A tab that was left has a working copy holding its unsaved edits; until then the data
    // module's list is shown.
    if (tabs[current].rows)
        lbxList->addItems(*tabs[current].rows);
    else {
        const THistoryData &list = ListOf(current);
        for (int i = 0; i < list.Count(); ++i)
            lbxList->addItem(list.GetItem(i));
    }
}

QStringList TInputList::shownRows() const
{
    QStringList rows;
    for (int i = 0; i < lbxList->count(); ++i)
        rows.append(lbxList->item(i)->text());
    return rows;
}

QList<int> TInputList::selectedRows() const
{
    QList<int> rows;
    for (int i = 0; i < lbxList->count(); ++i)
        if (lbxList->item(i)->isSelected())
            rows.append(i);
    return rows;
}

void TInputList::selectRows(const QList<int> &rows)
{
    lbxList->clearSelection();
    for (int row : rows)
        if (QListWidgetItem *item = lbxList->item(row))
            item->setSelected(true);
    // NoUpdate makes the first selected row the current row without clearing the other selected
    // rows.
    if (!rows.isEmpty())
        lbxList->setCurrentRow(rows.first(), QItemSelectionModel::NoUpdate);
}

void TInputList::focusName()
{
    // Moves the cursor to the end without selecting, so typing appends to what is there.
    edtName->end(false);
    edtName->setFocus();
}

void TInputList::markChanged()
{
    tabs[current].changed = true;
    // Called after every edit, because adding, deleting or moving rows changes which move buttons
    // apply.
    UpdateMoveButtons();
}

bool TInputList::anyChanged() const
{
    return std::any_of(tabs.begin(), tabs.end(), [](const TabState &tab) { return tab.changed; });
}

void TInputList::UpdateMoveButtons()
{
    // Rows come back ascending, so first and last are the topmost and bottommost selected. With no
    // selection (an empty list included) both buttons are disabled; selecting row 0 disables Up.
    const QList<int> selected = selectedRows();
    bbtnUp->setEnabled(!selected.isEmpty() && selected.first() != 0);
    bbtnDown->setEnabled(!selected.isEmpty() && selected.last() != lbxList->count() - 1);
}

bool TInputList::checkStorable(const QString &name)
{
    // The trimmed tab caption names the field in the message; an empty message means the name can
    // be stored.
    const QString message = UnstorableTextMessage(tabList->tabText(current).trimmed(), name);
    if (message.isEmpty())
        return true;
    MessageBoxPos(this, message, ProductTitle(), MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
    focusName();
    return false;
}

void TInputList::bbtnAddClick()
{
    const QString name = TrimText(edtName->text());
    // Checks run in order: empty name, then storability, then duplicates. Each failure puts focus
    // back in the name edit.
    if (name.isEmpty()) {
        MessageBoxPos(this, EnterName, ProductTitle(), MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
        focusName();
        return;
    }
    if (!checkStorable(name))
        return;
    // Duplicates are matched on the exact trimmed text against the rows shown, including unsaved
    // edits.
    if (shownRows().contains(name)) {
        MessageBoxPos(this, SameName, ProductTitle(), MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
        focusName();
        return;
    }
    // New names go to the top, which ApplyChanges stores with the largest key.
    lbxList->insertItem(0, name);
    selectRows({0});
    lbxList->scrollToTop();
    markChanged();
    edtName->clear();
    focusName();
}

void TInputList::bbtnUpdateClick()
{
    const QString name = TrimText(edtName->text());
    if (name.isEmpty()) {
        MessageBoxPos(this, EnterName, ProductTitle(), MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
        focusName();
        return;
    }
    if (!checkStorable(name))
        return;
    const QList<int> selected = selectedRows();
    if (selected.size() != 1) {
        MessageBoxPos(this,
                      selected.isEmpty() ? QStringLiteral("変更するデータを選択してください  ")
                                         : QStringLiteral("変更するデータを１件だけ選択してください  "),
                      ProductTitle(), MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
        lbxList->setFocus();
        return;
    }
    const QStringList rows = shownRows();
    // The edited row itself is skipped, so saving a row under its own name is allowed.
    for (int i = 0; i < rows.size(); ++i)
        if (i != selected.first() && rows[i] == name) {
            MessageBoxPos(this, SameName, ProductTitle(), MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
            focusName();
            return;
        }
    lbxList->item(selected.first())->setText(name);
    markChanged();
    edtName->clear();
    focusName();
}

void TInputList::bbtnDeleteClick()
{
    const QList<int> selected = selectedRows();
    if (selected.isEmpty())
        return;
    // Rows are taken from the bottom up so the indices still to be removed stay valid; takeItem
    // hands the item over, hence the delete.
    for (auto row = selected.rbegin(); row != selected.rend(); ++row)
        delete lbxList->takeItem(*row);
    markChanged();
    focusName();
}

void TInputList::moveRows(bool up)
{
    QStringList rows = shownRows();
    QList<int> selected = selectedRows();
    // When the helper reports that nothing moved, the list is left unmarked.
    if (!(up ? MoveSelectedRowsUp(rows, selected) : MoveSelectedRowsDown(rows, selected)))
        return;
    // Texts are rewritten in place and the selection is reapplied from selected as it stands after
    // the helper call.
    for (int i = 0; i < rows.size(); ++i)
        lbxList->item(i)->setText(rows[i]);
    selectRows(selected);
    // Scrolls to the leading edge of the moved block: the top when moving up, the bottom when
    // moving down.
    lbxList->scrollToItem(lbxList->item(up ? selected.first() : selected.last()));
    markChanged();
}

void TInputList::bbtnUpClick()
{
    moveRows(true);
}

void TInputList::bbtnDownClick()
{
    moveRows(false);
}

// Takes a working copy even when nothing was edited, so coming back to the tab shows exactly what
// was left, selection and typed text included.
void TInputList::leaveTab(int index)
{
    TabState &tab = tabs[index];
    tab.text = edtName->text();
    tab.rows = shownRows();
    tab.selected = selectedRows();
}

void TInputList::enterTab(int index)
{
    current = index;
    edtName->setText(tabs[index].text); // set after `current`: the new tab's limit applies
    // The list is filled before the saved selection is applied, since selectRows skips rows that
    // do not exist yet.
    ShowList();
    selectRows(tabs[index].selected);
    UpdateMoveButtons();
    focusName();
}

void TInputList::tabListChange(int index)
{
    // A negative index comes from an empty tab bar; the current tab needs no leaving or entering.
    if (index < 0 || index == current)
        return;
    leaveTab(current);
    enterTab(index);
}

void TInputList::edtNameChange()
{
    const QString text = edtName->text();
    // Cuts the text to the tab's byte limit in the list file's encoding. Setting the cut text
    // fires this handler again, and that second call returns at once because nothing more is cut.
    const QString cut = Cp932::Cut(text, NameLimit(current));
    if (cut.size() == text.size())
        return;
    edtName->setText(cut);
    edtName->end(false);
}

void TInputList::edtNameEnter()
{
    // The raw text is tested, so text made only of spaces reaches bbtnAddClick and gets its
    // empty-name message. With an empty edit, Enter moves focus to OK when any tab changed,
    // otherwise to Cancel.
    if (!edtName->text().isEmpty())
        bbtnAddClick();
    else if (anyChanged())
        btnOk->setFocus();
    else
        btnCancel->setFocus();
}

void TInputList::lbxListDblClick(const QListWidgetItem *item)
{
    // Copies the row into the edit so it can be changed and saved with Update.
    edtName->setText(item->text());
    focusName();
}

void TInputList::lbxListEnter()
{
    focusName();
}

bool TInputList::ApplyChanges()
{
    const HourglassCursor hourglass;
    // The current tab has not been left, so its shown rows are copied first. Each changed tab
    // therefore has a working copy, either from leaveTab or from this line, and the dereference
    // below is on a filled copy.
    tabs[current].rows = shownRows();
    for (int i = 0; i < ListCount; ++i) {
        if (!tabs[i].changed)
            continue;
        const QStringList &rows = *tabs[i].rows;
        QList<THistoryStruct> entries;
        for (int j = 0; j < rows.size(); ++j)
            entries.append({static_cast<double>(rows.size() - j), rows[j]});
        const QString failure = RewriteHistoryList(ListOf(i), entries);
        // Stops at the first list that fails; lists written before it stay written, and the dialog
        // stays open.
        if (!failure.isEmpty()) {
            MessageBoxPos(this, failure, ProductTitle(), MB_OK | MB_ICONERROR, MBP_CENTER_OWNER);
            return false;
        }
    }
    return true;
}

void TInputList::btnOkClick()
{
    if (ApplyChanges())
        accept();
}

void TInputList::reject()
{
    if (anyChanged()) {
        QString question;
        // Lists the padded caption of each changed tab, one per line, above the question. No is
        // the default button, and only Yes discards.
        for (int i = 0; i < ListCount; ++i)
            if (tabs[i].changed)
                question += tabList->tabText(i) + QStringLiteral("\r\n");
        question += QStringLiteral("\r\n以上のリストが変更されています  \r\n"
                                   "このままキャンセルすると変更内容が破棄されますが  \r\nよろしいですか？  ");
        if (MessageBoxPos(this, question, ProductTitle(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
                          MBP_CENTER_OWNER) != IDYES)
            return;
    }
    QDialog::reject();
}

void TInputList::wheelOverTabs(QWheelEvent *event)
{
    if (tabList->count() == 0)
        return;
    // Only the span from the first caption to the last counts; a wheel over the empty rest of the
    // bar is swallowed by eventFilter without effect.
    const QRect captions = tabList->tabRect(0).united(tabList->tabRect(tabList->count() - 1));
    if (!captions.contains(event->position().toPoint()))
        return;
    // Partial notches carry over between events. For example, two events of 90 add up to 180,
    // which makes one step back a tab and keeps 60. A delta of 240 makes two steps, and stepping
    // back from tab 0 gives (0 - 1 + 8) % 8 = 7.
    wheelRest += event->angleDelta().y();
    while (wheelRest >= WheelNotch || wheelRest <= -WheelNotch) {
        const int step = wheelRest > 0 ? -1 : 1; // turned towards the user: the next tab
        wheelRest += step * WheelNotch;
        tabList->setCurrentIndex((tabList->currentIndex() + step + ListCount) % ListCount);
    }
}

bool TInputList::eventFilter(QObject *watched, QEvent *event)
{
    // Enter is consumed in the name edit and list box so it reaches only their handlers; elsewhere
    // it falls through to the dialog.
    if (event->type() == QEvent::KeyPress && IsEnterKey(static_cast<QKeyEvent *>(event))) {
        if (watched == edtName) {
            edtNameEnter();
            return true;
        }
        if (watched == lbxList) {
            lbxListEnter();
            return true;
        }
    }
    // Every wheel event on the tab bar is consumed, so the bar's own scrolling never runs.
    if (watched == tabList && event->type() == QEvent::Wheel) {
        wheelOverTabs(static_cast<QWheelEvent *>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
