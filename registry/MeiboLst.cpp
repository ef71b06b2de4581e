/*
 * Shows the customer list: the record numbers that match the search condition and sort order go
 * into recNos, and the owner-data list view asks lvCsmMeiboRows for the texts of only the rows it
 * needs, which are read through batched IN statements. The buttons open the customer card for a
 * new or the selected record, delete the selected records in one transaction, or run the search
 * dialog and query again. viewRow is the row of the record the card shows and survives requeries
 * by record number. lastReported stops repeated current-record events to the designers. The global
 * MeiboList points at the open window.
 */
#include "registry/MeiboLst.h"

#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "common/app/Peers.h"
#include "common/app/ProductInfo.h"
#include "common/app/ProgramEvents.h"
#include "common/app/ProgramState.h"
#include "common/app/Settings.h"
#include "common/controls/OwnerDataList.h"
#include "common/database/DBInfo.h"
#include "common/database/FbError.h"
#include "common/database/FbTransaction.h"
#include "common/records/ColumnListSettings.h"
#include "common/records/DayNumbers.h"
#include "common/records/TypicalCells.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"
#include "common/ui/AppSub.h"
#include "common/ui/ButtonGlyphs.h"
#include "common/ui/FilterDialog.h"
#include "common/ui/HeaderSelect.h"
#include "common/ui/Hourglass.h"
#include "common/ui/ModalRaise.h"
#include "common/ui/MsgBoxPos.h"
#include "common/ui/SortChoice.h"
#include "common/ui/WindowSettings.h"
#include "dictionary/Dlhyp.h"
#include "platform/IniFile.h"
#include "registry/MeiboSch.h"
#include "registry/MeiboVw.h"
#include "registry/model/MeiboRecord.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>

#include <memory>

// Set by the constructor; the callback given to setListParts clears it only while it still points
// at that window, so a newer window's pointer is never wiped.
TMeiboList *MeiboList = nullptr;

namespace {

// Settings section that keeps this window's size, columns and sort.
const QString Section = QStringLiteral("MEIBO LIST");
constexpr int ColumnCount = static_cast<int>(MeiboColumnDefs.size());
// Column type whose text is three consecutive fields joined, so it uses three fields of the rows
// statement where every other type uses one.
constexpr int AddressType = 6;
// The rows kept around the screen: a long pass through the list holds no more than these.
constexpr int CachedRows = 1000;
// Within the engine's bound on the markers of one IN list.
constexpr size_t RowsPerStatement = 256;

// Null, invalid and NotSetDate values give an empty cell; any other date is written as yyyy/MM/dd,
// for example 2019/04/01.
QString DateText(const FbField &field)
{
    if (field.isNull())
        return {};
    const QDate date = field.asDate();
    if (!date.isValid() || date == DayNumberToDate(NotSetDate))
        return {};
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

// The rows statement's text after its columns for a number of keys: the table and the key markers
// :K0 .. :K(keys - 1), which are the text's parameters 0 .. keys - 1. Built once per count up to
// a statement's rows.
QString RowsFromKeys(int keys)
{
    // With keys 3 this builds " FROM CsmMeibo WHERE RecNo IN (:K0, :K1, :K2)".
    const auto build = [keys] {
        QStringList markers;
        for (int k = 0; k < keys; ++k)
            markers << QStringLiteral(":K%1").arg(k);
        return QStringLiteral(" FROM CsmMeibo WHERE RecNo IN (") + markers.join(QStringLiteral(", ")) + u')';
    };
    // Counts outside 1 .. RowsPerStatement are built on every call and never cached.
    if (keys < 1 || static_cast<size_t>(keys) > RowsPerStatement)
        return build();
    // One slot per key count, index 0 unused; an empty slot means that count's text has not been
    // built yet.
    static std::vector<QString> built(RowsPerStatement + 1);
    QString &text = built[static_cast<size_t>(keys)];
    if (text.isEmpty())
        text = build();
    return text;
}

// True for types 16, 19, 22, 25, 28 and 31, every third type from 16.
bool IsNameType(int type)
{
    return type >= 16 && type <= 31 && (type - 16) % 3 == 0;
}

bool IsBirthType(int type)
{
    // True for types 18, 21, 24, 27, 30 and 33, every third type from 18.
    return type >= 18 && type <= 33 && (type - 18) % 3 == 0;
}

// Closes the card as the user would; false when it stays open.
bool CloseCustomerCard()
{
    // The card may refuse to close, so success is judged by whether Peers still reports a card
    // afterwards.
    if (ICustomerCard *card = Peers::CustomerCard())
        card->Window()->close();
    return Peers::CustomerCard() == nullptr;
}

} // namespace

TMeiboList::TMeiboList(QWidget *owner)
    : ColumnListWindow(RecordListKind::Customers,
                       {MeiboColumnDefs,
                        [](int type) {
                            // Types 38 and 39 are titled with memo names 1 and 2, which can change
                            // at run time. Every other type uses the second entry of its
                            // MeiboColumnDefs row.
                            return type == 38 || type == 39
                                       ? CsmMemoName[type - 37]
                                       : QString::fromUtf8(MeiboColumnDefs[static_cast<size_t>(type)][1]);
                        },
                        MeiboTypicalCell, false, MeiboSortTypeCount})
{
    // The window is top-level, so the owner is not made its parent.
    Q_UNUSED(owner);
    ui.setupUi(this);
    // The callback clears MeiboList only while it still points here. A window created later
    // therefore keeps its own pointer.
    setListParts(ui.lvCsmMeibo, &ui.stbarInfo, ui.pmColumn, [this] {
        if (MeiboList == this)
            MeiboList = nullptr;
    });
    setColumnParts(ui);
    // MeiboList is set before FormCreate, so the code that runs during setup already sees this
    // window.
    MeiboList = this;
    FormCreate();
}

TMeiboList::~TMeiboList()
{
    // Settings are saved before the filter list is removed. The removal is given whether a search
    // condition is active.
    SaveSettings();
    removeFilterList(schCond.Active, QStringLiteral("SchCsmMeibo.lst"));
}

void TMeiboList::FormCreate()
{
    // Settings load first, because they supply the columns and sort that the first query uses. The
    // condition starts out empty and the window in normal mode.
    LoadSettings();
    ClearSchCond();
    SetWindowMode(true);
    // The view calls this for the rows it must paint. Rows it does not get texts for stay blank.
    ui.lvCsmMeibo->rowModel()->OnFetchRows = [this](const std::vector<int> &rows) { return lvCsmMeiboRows(rows); };
    ui.lvCsmMeibo->rowModel()->setCacheLimit(CachedRows);
    ui.lvCsmMeibo->OnSelectionNotify = [this] { selectionNotify(); };
    // Runs on each change in the number of selected rows.
    ui.lvCsmMeibo->OnSelectionCountChanged = [this] {
        updateCounts();
        // The designers hear nothing while no row is selected; the next selected row is news to
        // them, also when it is the row they heard of last.
        if (SelCount() == 0)
            lastReported = -1;
    };
    setMinimumSize(ScaleDpi(480), ScaleDpi(180));

    // Guarded wraps the handler so that it is called through this window's guard.
    connect(&ProgramEvents::instance(), &ProgramEvents::memoNamesChanged, this,
            Guarded(this, &TMeiboList::memoNamesChanged));
    connect(ui.btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(ui.btnInquiry, &QPushButton::clicked, this, [this] { btnInquiryClick(); });
    connect(ui.btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(ui.btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    connect(ui.btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    // A double click opens the card only in normal mode, where the inquiry button is visible. In
    // picker mode it does nothing.
    connect(ui.lvCsmMeibo, &QAbstractItemView::doubleClicked, this, [this] {
        if (ui.btnInquiry->isVisibleTo(this))
            btnInquiryClick();
    });
    updateFilterPanel();
    updateCounts();
    // The first fill is posted, not run here, so the window is fully built before the database is
    // read.
    postFirstFill();
}

// ---- settings ---------------------------------------------------------------------------------

void TMeiboList::LoadSettings()
{
    // Sort captions: indexes 8 and 9 are memo names 1 and 2 with "順" added; every other index
    // takes its caption from MeiboSortTypes.
    QStringList captions;
    for (int i = 0; i < MeiboSortTypeCount; ++i)
        captions << (i == 8 || i == 9 ? CsmMemoName[i - 7] + QStringLiteral("順")
                                      : QString::fromUtf8(MeiboSortTypes[i].Caption));
    // 808 x 400 is the size used when no saved size exists.
    loadColumnSettings(Section, QSize(808, 400), captions);
}

void TMeiboList::SaveSettings()
{
    saveColumnSettings(Section);
}

// ---- columns and rows -------------------------------------------------------------------------

QString TMeiboList::BuildRowSelect(int keys) const
{
    // The key comes first: the engine gives the rows in any order.
    return QStringLiteral(" SELECT RecNo AS RowKey,") + columns.fields() + RowsFromKeys(keys);
}

void TMeiboList::QueryRecNos(int markRecNo)
{
    // viewRow is cleared first, so a failing query leaves no stale row.
    viewRow = -1;
    // SelectRecNos may throw FbError. RefreshList catches it and shows an empty list.
    recNos = MeiboQuery::SelectRecNos(*DMQVDiner->SQLCsmMeibo, schCond, SortType(), SortDir());
    // indexOf gives -1 when the marked record is not in the new result, and then no row is marked.
    if (markRecNo >= 0)
        viewRow = static_cast<int>(recNos.indexOf(markRecNo));
}

// A row's texts from the statement's current row, whose first field is the key.
QStringList TMeiboList::formatRow(const FbStatement &s, int row, const QList<int> &types) const
{
    QStringList texts;
    texts.reserve(types.size());
    // Field 0 is RowKey, so the column values start at field 1 in the order of columns.fields().
    // For types {0, 6, 1}, the row number uses field 1, the address fields 2 to 4 and the
    // telephone field 5.
    int field = 1;
    for (const int type : types) {
        if (type == AddressType) {
            texts << TrimText(s.field(field).asString()) + TrimText(s.field(field + 1).asString()) +
                         TrimText(s.field(field + 2).asString());
            field += 3;
            continue;
        }
        // The field is read and the counter advanced before the type is examined. Type 0 shows row
        // + 1 instead of the field but still uses one field.
        const FbField value = s.field(field++);
        if (type == 0)
            texts << QString::number(row + 1);
        else if (type >= 1 && type <= 4)
            texts << FormatTelNo(TrimText(value.asString()));
        else if (type == 5)
            texts << PosDisplayText(TrimText(value.asString()));
        else if (type == 10)
            texts << CustomerTypeText(TrimText(value.asString()));
        else if (IsNameType(type))
            texts << TrimText(DecodeWideNameText(value.asString()));
        else if (IsBirthType(type) || type == 41)
            texts << DateText(value);
        else if (type == 36)
            texts << QString::number(value.asInteger());
        else
            texts << TrimText(value.asString());
    }
    return texts;
}

std::vector<std::optional<QStringList>> TMeiboList::lvCsmMeiboRows(const std::vector<int> &rows)
{
    // Each entry stays nullopt until its record comes back from the database.
    std::vector<std::optional<QStringList>> texts(rows.size());
    // Without shown columns or a data module, every row stays blank.
    if (columns.shown().isEmpty() || !DMQVDiner)
        return texts;
    // Rows outside recNos are never asked for and stay blank.
    std::vector<size_t> asked; // indexes into rows of the rows with a record number
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] >= 0 && rows[i] < recNos.size())
            asked.push_back(i);
    const QList<int> types = columns.shownTypes();
    try {
        FbStatement &s = *DMQVDiner->SQLCsmMeibo;
        FbTransaction transaction(*s.connection());
        // Up to RowsPerStatement rows are read per statement, all inside one transaction.
        for (size_t from = 0; from < asked.size(); from += RowsPerStatement) {
            const size_t count = std::min(asked.size() - from, RowsPerStatement);
            // Key counts rounded up to a power of two keep the prepared texts few; the spare
            // markers repeat the last key.
            int keys = 1;
            // For example, 5 rows give keys 8. Markers K5 to K7 repeat the fifth row's record
            // number and are not entered in wanted.
            while (static_cast<size_t>(keys) < count)
                keys *= 2;
            s.setSql(BuildRowSelect(keys));
            QHash<qint32, QList<size_t>> wanted;
            for (int k = 0; k < keys; ++k) {
                // k is capped at count - 1, so the spare markers take the last real key.
                const size_t i = asked[from + std::min(static_cast<size_t>(k), count - 1)];
                const qint32 recNo = recNos[rows[i]];
                s.paramAt(static_cast<size_t>(k)).setInteger(recNo);
                // A record number can map to several requested rows, so wanted keeps a list of row
                // indexes per number.
                if (static_cast<size_t>(k) < count)
                    wanted[recNo].append(i);
            }
            // Results are matched by the key in field 0, not by their order. A record that no
            // longer exists returns no row and its entry stays nullopt.
            for (s.execute(); !s.atEnd(); s.next())
                for (const size_t i : wanted.value(static_cast<qint32>(s.field(0).asInteger())))
                    texts[i] = formatRow(s, rows[i], types);
            // Each statement is closed before the next chunk sets new SQL.
            s.close();
        }
    } catch (const FbError &) {
        // Rows whose statement fails stay empty, like vanished ones.
        return std::vector<std::optional<QStringList>>(rows.size());
    }
    return texts;
}

// ---- record picker ----------------------------------------------------------------------------

void TMeiboList::SetWindowMode(bool Normal)
{
    windowMode = Normal;
    // The help context differs between normal and picker mode.
    helpContext = Normal ? 10 : 41;
    if (!Normal) {
        ui.btnAdd->hide();
        ui.btnInquiry->hide();
        ui.btnDelete->hide();
        ui.btnClose->hide();
        // 検索条件 takes the place of the hidden 閉じる.
        auto *row = static_cast<QBoxLayout *>(ui.btnSearch->parentWidget()->layout());
        row->removeWidget(ui.btnSearch);
        row->addWidget(ui.btnSearch);
    }
}

void TMeiboList::SelectItem(int Index, bool Select, bool ClearOthers, bool MakeVisible)
{
    // Without rows the next selection is reported to the designers again.
    if (recNos.isEmpty())
        lastReported = -1;
    OwnerDataRecordList::SelectItem(Index, Select, ClearOthers, MakeVisible);
}

void TMeiboList::SetSchCond(const TMeiboSchCond &cond)
{
    schCond = cond;
    updateFilterPanel();
}

void TMeiboList::selectionNotify()
{
    // NotifySelectionChanged runs on every notification. The program event is emitted only when
    // the selected index differs from lastReported.
    NotifySelectionChanged();
    const int selected = SelectedIndex();
    if (selected != lastReported) {
        lastReported = selected;
        emit ProgramEvents::instance().currentRecordChanged(RecordListKind::Customers);
    }
}

void TMeiboList::RefreshList(bool RebuildColumns, bool Requery, bool KeepTop, bool KeepSelection)
{
    OwnerDataListView *lv = ui.lvCsmMeibo;
    // The top row and selection are captured before any reset, and restoreRows puts them back at
    // the end.
    const KeptRows kept = keepRows(KeepTop, KeepSelection);

    std::optional<HourglassCursor> hourglass(std::in_place);
    lv->setUpdatesEnabled(false);
    if (RebuildColumns)
        BuildColumns();
    // The marked record is the one at viewRow when that row is valid, otherwise the card's record.
    // A requery then finds that record's new row.
    int mark = -1;
    if (viewRow >= 0 && viewRow < Count())
        mark = recNos[viewRow];
    else if (const ICustomerCard *card = Peers::CustomerCard())
        mark = card->MeiboRecNo();
    bool failed = false;
    int shownViewRow = viewRow;
    if (Requery) {
        recNos.clear();
        // The view is emptied before querying, so it cannot ask for rows of the old recNos while
        // the list is being rebuilt.
        lv->resetRows(0);
        try {
            QueryRecNos(mark);
        } catch (const FbError &) {
            // A failed query leaves an empty list, and the error message is shown after the cursor
            // is restored.
            recNos.clear();
            viewRow = -1;
            failed = true;
        }
        shownViewRow = viewRow;
    }
    lv->resetRows(static_cast<int>(recNos.size()));
    lv->setViewRow(shownViewRow);
    // viewRow is read back from the view, which may not accept the row it was given.
    viewRow = lv->viewRow();
    lv->setUpdatesEnabled(true);
    lv->viewport()->update();
    updateCounts();

    restoreRows(kept);
    ui.btnInquiry->setEnabled(Count() > 0);
    ui.btnDelete->setEnabled(Count() > 0);
    // An empty list raises no selection change of its own, so listeners are told here.
    if (Count() == 0)
        NotifySelectionChanged();
    // The hourglass ends before the message box, so the box is shown with the normal cursor.
    hourglass.reset();
    if (failed)
        MessageBoxPos(this, QStringLiteral("お客様名簿を読み込めませんでした  "), ProductTitle(), MB_OK | MB_ICONERROR,
                      MBP_CENTER_OWNER);
}

// ---- sorting ----------------------------------------------------------------------------------

void TMeiboList::sortChanged()
{
    // Requeries in the new order and keeps the selection. SelectItem with Select false only
    // scrolls to the card's row.
    RefreshList(false, true, false, true);
    SelectItem(viewRow, false, false, true);
    ui.lvCsmMeibo->setFocus();
}

// ---- commands ---------------------------------------------------------------------------------

void TMeiboList::btnAddClick()
{
    const HourglassCursor hourglass;
    ICustomerCard *card = Peers::CustomerCard();
    if (card) {
        // A busy card is left alone. A cancelled save question also stops here, and the card keeps
        // its record.
        if (card->IsBusy() || card->ConfirmSave(0, true) == csCancelled)
            return;
    } else {
        // A card is created only when none exists.
        card = new TMeiboView;
    }
    card->SetRecvInfo(nullptr);
    card->NewMeibo();
    ShowInFront(card->Window());
}

void TMeiboList::btnInquiryClick()
{
    // Does nothing without rows or without a selection.
    if (Count() == 0 || SelCount() == 0)
        return;
    const HourglassCursor hourglass;
    OwnerDataListView *lv = ui.lvCsmMeibo;
    // Reduces the selection to one row, so the record opened is that of SelectedIndex.
    lv->keepOneSelected();
    const int recNo = RecNoAt(SelectedIndex());
    TMeiboView *created = nullptr;
    bool refresh = false;
    ICustomerCard *card = Peers::CustomerCard();
    if (!card) {
        card = created = new TMeiboView;
    } else {
        if (card->IsBusy())
            return;
        // The card already shows this record, so it is only brought to the front and no save
        // question is asked.
        if (recNo == card->MeiboRecNo()) {
            ShowInFront(card->Window());
            return;
        }
        // The card is asked not to refresh the lists; when it saved, this window refreshes them
        // itself below.
        const int saved = card->ConfirmSave(0, false);
        if (saved == csCancelled)
            return;
        refresh = saved == csSaved;
    }
    card->SetRecvInfo(nullptr);
    // A card created here and unable to load the record is deleted. An existing card stays open.
    if (card->InquiryMeibo(recNo))
        ShowInFront(card->Window());
    else
        delete created;
    // After a save, the list is requeried keeping the top row and selection, scrolled to the
    // card's row, and the call-history list is refreshed.
    if (refresh) {
        RefreshList(true, true, true, true);
        SelectItem(viewRow, false, false, true);
        RefreshCallHistoryList();
    }
}

void TMeiboList::btnDeleteClick()
{
    if (SelCount() == 0)
        return;
    // Pop-ups are off while the question is shown and during the deletion. Both return paths
    // switch them back on.
    PopupEnabled = false;
    // The second button is the default, so pressing Enter at once answers no.
    if (MessageBoxPos(this, DeleteRowsQuestion(SelCount()), ProductTitle(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
                      MBP_CENTER_OWNER) != IDYES) {
        PopupEnabled = true;
        return;
    }
    DeleteSelected();
    // With no rows left, focus goes to the close button, since the list has nothing to act on.
    if (Count() == 0)
        ui.btnClose->setFocus();
    else
        ui.lvCsmMeibo->setFocus();
    PopupEnabled = true;
}

bool TMeiboList::DeleteSelected()
{
    std::optional<HourglassCursor> hourglass(std::in_place);
    // The first selected index is remembered, so after the requery the row that moved into that
    // place is selected.
    const int firstSelected = SelectedIndex();
    int deleted = 0;
    bool viewRowDeleted = false;
    try {
        FbStatement &s = *DMQVDiner->SQLCsmMeibo;
        FbTransaction transaction(*s.connection());
        // Walks every row of the list and deletes only those selected, all inside one transaction.
        for (int row = 0; row < Count(); ++row) {
            if (!IsSelected(row))
                continue;
            // A failing row is skipped, and the deletions of the others are still committed.
            try {
                s.setSql(QStringLiteral("DELETE FROM CsmMeibo WHERE RecNo = :RecNo"));
                s.param(QStringLiteral("RecNo")).setInteger(recNos[row]);
                s.execute();
                ++deleted;
                viewRowDeleted = viewRowDeleted || row == viewRow;
            } catch (const FbError &) {
                // A customer that cannot be deleted is skipped; the others go together.
            }
        }
        transaction.commit();
    } catch (const FbError &) {
        hourglass.reset();
        MessageBoxPos(this, QStringLiteral("このデータを削除できませんでした  "), ProductTitle(), MB_OK | MB_ICONERROR,
                      MBP_CENTER_OWNER);
        return false;
    }
    // The card's record is gone, so the card is closed without its save question and no row stays
    // marked.
    if (viewRowDeleted) {
        viewRow = -1;
        ui.lvCsmMeibo->setViewRow(-1);
        if (ICustomerCard *card = Peers::CustomerCard())
            card->CloseWithoutQuestion();
    }
    // When nothing was deleted, the list is left as it was.
    if (deleted == 0)
        return false;
    // Requeries without keeping the selection, because the selected rows are gone.
    RefreshList(true, true, true, false);
    SelectItem(firstSelected, true, false, true);
    RefreshCallHistoryList();
    return true;
}

void TMeiboList::btnCloseClick()
{
    close();
}

void TMeiboList::btnSearchClick()
{
    PopupEnabled = false;
    // Pop-ups come back on every exit, including a cancelled dialog.
    const auto popupsBack = qScopeGuard([] { PopupEnabled = true; });
    // The dialog edits a copy, so cancelling leaves schCond unchanged.
    TMeiboSchCond cond = schCond;
    if (!RunFilterDialog<TMeiboSearch>(
            this, windowMode ? 14 : 42, [&cond](TMeiboSearch &dialog) { dialog.SetCondition(cond); },
            [&cond](TMeiboSearch &dialog) { dialog.GetCondition(cond); }))
        return;
    {
        const HourglassCursor hourglass;
        SetSchCond(cond);
        // A new condition changes the rows, so the list is requeried from the top, the card's row
        // is selected, and the event is always sent.
        RefreshList(true, true, false, false);
        SelectItem(viewRow, true, false, true);
        emit ProgramEvents::instance().currentRecordChanged(RecordListKind::Customers);
    }
    // Runs after the hourglass scope has ended. It is given whether the condition is active and
    // both buttons.
    focusAfterSearch(schCond.Active, ui.btnSearch, ui.btnClose);
}

void TMeiboList::memoNamesChanged()
{
    // Only column and sort titles change, so the columns are rebuilt without querying again.
    RefreshList(true, false, true, true);
}

// ---- window -----------------------------------------------------------------------------------

bool TMeiboList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == ui.lvCsmMeibo) {
            // In the list, Enter is always consumed. In normal mode it moves focus to the inquiry
            // button, or to the close button when the list is empty.
            if (enter) {
                if (windowMode)
                    (Count() > 0 ? ui.btnInquiry : ui.btnClose)->setFocus();
                return true;
            }
            // The Delete key deletes only when the delete button is visible, and is consumed
            // either way.
            if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
                if (ui.btnDelete->isVisibleTo(this))
                    btnDeleteClick();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TMeiboList::mayClose()
{
    // The list closes only once the card has closed.
    return CloseCustomerCard();
}

void TMeiboList::updateFilterPanel()
{
    // The status bar's filter sign shows whether a search condition is active.
    ui.stbarInfo.showFilter(schCond.Active);
}
