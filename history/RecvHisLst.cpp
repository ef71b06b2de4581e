/*
 * Runs the call-history list window. The window keeps the record numbers that the current filter's
 * query returned, and the owner-data view fetches each row's texts on demand through
 * lvRecvHisData. Every refresh goes through showRows. showRows remembers the record to mark and
 * empties the view, then lets a callback refill recNos and viewRow. It restores the view, counts
 * and buttons even when the query throws. CallStored skips a full re-query when a single new call
 * can be placed with certainty. Column widths and window bounds are saved in the HISTORY LIST
 * section of the settings file.
 */
#include "history/RecvHisLst.h"

#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "common/app/PlainMessage.h"
#include "common/app/ProductInfo.h"
#include "common/app/ProgramEvents.h"
#include "common/app/ProgramState.h"
#include "common/app/Settings.h"
#include "common/controls/OwnerDataList.h"
#include "common/database/DBInfo.h"
#include "common/database/FbError.h"
#include "common/database/FbTransaction.h"
#include "common/ui/AppSub.h"
#include "common/ui/FilterDialog.h"
#include "common/ui/Hourglass.h"
#include "common/ui/ListWindowParts.h"
#include "common/ui/ModalRaise.h"
#include "common/ui/MsgBoxPos.h"
#include "common/ui/WindowSettings.h"
#include "history/RecvHisSch.h"
#include "history/model/RecvHisQuery.h"
#include "platform/IniFile.h"
#include "registry/MeiboVw.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>

#include <memory>

TRecvHisList *RecvHisList = nullptr;

namespace {

const QString Section = QStringLiteral("HISTORY LIST");

int ToScreen(int width)
{
    return ScaleDpi(width);
}

// Used when saving, while ToScreen is used when loading, so the widths go through ScaleDpi in both
// directions.
int ToStored(int width)
{
    return ScaleDpi(width, false);
}

// Each default width comes from the column's nominal width and its typical text, measured in this
// view.
RecvHisWidths DefaultWidths(const OwnerDataListView &view)
{
    return DefaultRecvHisWidths([&view](const RecvHisColumn &column) {
        return DefaultColumnWidth(view, column.width, QString::fromUtf16(column.typical));
    });
}

} // namespace

TRecvHisList::TRecvHisList(QWidget *owner) : RecordListWindow(RecordListKind::CallHistory)
{
    Q_UNUSED(owner);
    ui.setupUi(this);
    // The close callback clears the global pointer only while it still names this window, so it
    // never clears the pointer to a newer window.
    setListParts(ui.lvRecvHis, &ui.stbarInfo, ui.pmColumn, [this] {
        if (RecvHisList == this)
            RecvHisList = nullptr;
    });
    RecvHisList = this;

    LoadSettings();
    // The window starts with no filter.
    condition = ClearedCondition();
    SetWindowMode(true);
    setMinimumSize(ScaleDpi(400), ScaleDpi(180));
    OwnerDataListView *lv = ui.lvRecvHis;
    lv->rowModel()->OnFetchRow = [this](int row) { return lvRecvHisData(row); };
    lv->OnColumnWidthChange = [this](TTntCustomSortListView *, int column, int width) {
        // Unknown column indexes are ignored. The recorded widths follow the user's resizing so
        // that SaveSettings writes them.
        if (column >= 0 && column < RecvHisColumnCount)
            widths[column] = width;
        ui.lvRecvHis->viewport()->update();
    };
    lv->OnDividerDblClick = [this](TTntCustomSortListView *, int column) {
        if (column < 0 || column >= RecvHisColumnCount)
            return;
        // A double-click on a divider fits the column to its contents and records that width.
        widths[column] = ui.lvRecvHis->fitWidth(column);
        ui.lvRecvHis->setColumnWidth(column, widths[column]);
    };
    applyColumns();

    ProgramEvents &events = ProgramEvents::instance();
    connect(&events, &ProgramEvents::callStored, this, Guarded(this, &TRecvHisList::CallStored));
    connect(ui.btnSearch, &QPushButton::clicked, this, Guarded(this, &TRecvHisList::btnSearchClick));
    connect(ui.btnInquiry, &QPushButton::clicked, this, Guarded(this, &TRecvHisList::btnInquiryClick));
    connect(ui.btnDelete, &QPushButton::clicked, this, Guarded(this, &TRecvHisList::btnDeleteClick));
    connect(ui.btnClose, &QPushButton::clicked, this, Guarded(this, &TRecvHisList::btnCloseClick));
    connect(ui.pmiInitColumn, &QAction::triggered, this, Guarded(this, &TRecvHisList::pmiInitColumnClick));
    // The double-click opens an inquiry only when the inquiry button is shown, which SetWindowMode
    // allows only in normal mode.
    connect(lv, &QAbstractItemView::doubleClicked, this, Guarded([this] {
                if (ui.btnInquiry->isVisibleTo(this))
                    btnInquiryClick();
            }));
    ui.stbarInfo.showFilter(false);
    updateCounts();
    // The first fill once the window is up.
    QMetaObject::invokeMethod(
        this, [this] { RunGuarded([this] { RefreshList(false); }); }, Qt::QueuedConnection);
}

TRecvHisList::~TRecvHisList()
{
    removeFilterList(condition.Active, QStringLiteral("SchRecvHis.lst"));
    // Saving runs guarded, so a failure there does not escape the destructor.
    RunGuarded([this] { SaveSettings(); });
}

// ---- settings ---------------------------------------------------------------------------------

void TRecvHisList::LoadSettings()
{
    const IniFile ini(SettingsFileName());
    // 804 by 400 is the size used when no bounds are stored.
    LoadWindowBounds(this, ini, Section, QSize(804, 400));
    widths = RecvHisWidthsFromText(ini.ReadString(Section, QStringLiteral("HeaderWidth"), QString()), ToScreen,
                                   DefaultWidths(*ui.lvRecvHis));
}

void TRecvHisList::SaveSettings()
{
    IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
    SaveWindowBounds(this, ini, Section, true);
    ini.WriteString(Section, QStringLiteral("HeaderWidth"), RecvHisWidthsToText(widths, ToStored));
    // The file is written in deferred mode, so the values reach it only at UpdateFile.
    ini.UpdateFile();
}

// ---- rows -------------------------------------------------------------------------------------

void TRecvHisList::applyColumns()
{
    QList<OwnerDataListView::Column> columns;
    for (int i = 0; i < RecvHisColumnCount; ++i) {
        const RecvHisColumn &column = RecvHisColumns[i];
        columns.append({QString::fromUtf16(column.caption), widths[i], column.cells, column.header});
    }
    ui.lvRecvHis->setColumns(columns);
}

void TRecvHisList::LoadRecNos(qint32 markRecNo)
{
    // viewRow and rowsLoaded are reset before the query. If the query throws, no row is marked and
    // CallStored treats the rows as incomplete.
    viewRow = -1;
    rowsLoaded = false;
    const RecvHisRows rows = ::LoadRecNos(*DMQVDiner->SQLRecvHis, condition, markRecNo);
    recNos = rows.recNos;
    viewRow = rows.markRow;
    rowsLoaded = true;
}

std::optional<QStringList> TRecvHisList::lvRecvHisData(int row)
{
    // Rows outside recNos, or a missing data module, give no texts, for example when a paint comes
    // after the rows have shrunk.
    if (row < 0 || row >= recNos.size() || !DMQVDiner)
        return std::nullopt;
    try {
        FbStatement &s = *DMQVDiner->SQLRecvHis;
        // Each row is read in its own transaction.
        FbTransaction transaction(*s.connection());
        const std::optional<RecvHisRowData> data = FetchRecvHisRow(s, recNos[row]);
        if (!data)
            return std::nullopt;
        return RecvHisRowTexts(row, *data);
    } catch (const EAppError &error) {
        // Fetched while painting: the error display waits until the painting is over.
        reportFetchError(error.message());
        return std::nullopt;
    }
}

void TRecvHisList::RefreshList(bool, bool, bool KeepTop, bool)
{
    RefreshList(KeepTop);
}

void TRecvHisList::RefreshList(bool KeepTop)
{
    showRows(KeepTop, [this](qint32 mark) {
        // The full refresh empties recNos and queries again, marking the remembered record.
        recNos.clear();
        LoadRecNos(mark);
    });
}

void TRecvHisList::CallStored(qint32 recNo)
{
    // Several calls at once, or rows that a failed query left incomplete: only a new query tells.
    if (recNo < 0 || !rowsLoaded || recNos.contains(recNo)) {
        RefreshList(false);
        return;
    }
    NewCallPlace place = NewCallPlace::Unsure;
    try {
        // PlaceNewCall receives the record now at the top of the list, or none when the list is
        // empty.
        place = PlaceNewCall(*DMQVDiner->SQLRecvHis, condition, recNo,
                             recNos.isEmpty() ? std::nullopt : std::optional<qint32>(recNos.first()));
    } catch (const FbError &) {
        // The full refresh meets the error again and shows it as a refresh does.
    }
    // A database error leaves place Unsure, so it falls through to the full refresh.
    if (place == NewCallPlace::Unsure) {
        RefreshList(false);
        return;
    }
    // The shown rows become what a new query would give: the loaded rows and, first, the new call.
    showRows(false, [this, recNo, place](qint32 mark) {
        // For any certain place other than First, the loaded rows stay as they are.
        if (place == NewCallPlace::First)
            recNos.prepend(recNo);
        // The mark is found again by record number, because prepending shifts every index by one.
        viewRow = IndexOfRecNo(mark);
    });
}

void TRecvHisList::showRows(bool KeepTop, const std::function<void(qint32 mark)> &takeRows)
{
    OwnerDataListView *lv = ui.lvRecvHis;
    // -1 means no scrolling afterwards. The top row is kept only when it was asked for and rows
    // exist.
    const int keptTop = KeepTop && Count() > 0 ? lv->topRow() : -1;
    const HourglassCursor hourglass;
    lv->setUpdatesEnabled(false);
    // Whatever happens while re-querying, the list ends its update and shows its counts.
    const auto finish = qScopeGuard([&] {
        lv->setUpdatesEnabled(true);
        updateCounts();
        if (Count() > 0) {
            if (keptTop >= 0)
                lv->scrollRowToTop(std::min(keptTop, Count() - 1));
            lv->selectionModel()->clearSelection();
            // Row 0 is selected, while the current index moves to the marked row without changing
            // the selection.
            lv->setSelected(0, true);
            const int focus = viewRow >= 0 ? viewRow : 0;
            lv->selectionModel()->setCurrentIndex(lv->rowModel()->index(focus, 0), QItemSelectionModel::NoUpdate);
        }
        ui.btnInquiry->setEnabled(Count() > 0);
        ui.btnDelete->setEnabled(Count() > 0);
        // With no rows, selection listeners are notified here directly.
        if (Count() == 0)
            NotifySelectionChanged();
        lv->viewport()->update();
    });

    applyColumns();
    qint32 mark = -1;
    // The mark is the record at the current view row, or otherwise the call the customer card
    // shows, so the same call stays marked after the refresh.
    if (viewRow >= 0 && viewRow < Count())
        mark = recNos[viewRow];
    else if (const ICustomerCard *card = Peers::CustomerCard())
        mark = card->RecvHisRecNo();
    // takeRows must set viewRow again; if it stays -1, no row is marked.
    viewRow = -1;
    // The view drops to zero rows while takeRows rebuilds recNos, then takes the new count.
    lv->resetRows(0);
    takeRows(mark);
    lv->resetRows(static_cast<int>(recNos.size()));
    lv->setViewRow(viewRow);
}

void TRecvHisList::ShowOnTop()
{
    if (NotMoveFocus)
        return;
    ForceForeground(this);
}

void TRecvHisList::SetCondition(const TNarrowConditionRecvHis &cond)
{
    condition = cond;
    // The old rows no longer match the filter, so CallStored re-queries fully until a load under
    // the new filter succeeds.
    rowsLoaded = false; // the loaded rows are the old filter's
    ui.stbarInfo.showFilter(condition.Active);
}

// ---- record picker ----------------------------------------------------------------------------

void TRecvHisList::SetWindowMode(bool Normal)
{
    windowMode = Normal;
    // The help context depends on the mode; picker mode hides the three command buttons.
    helpContext = Normal ? 19 : 45;
    for (QPushButton *button : {ui.btnInquiry, ui.btnDelete, ui.btnClose})
        button->setVisible(Normal);
}

// ---- commands ---------------------------------------------------------------------------------

bool TRecvHisList::ReadRecvInfo(qint32 RecNo, TRecvInfo &info)
{
    std::optional<TRecvInfo> read;
    try {
        read = ReadRecvHis(*DMQVDiner->SQLRecvHis, RecNo);
    } catch (const FbError &) {
        // A database error returns false without a message here; the message box appears only when
        // the record is missing.
        return false;
    }
    if (!read) {
        MessageBoxPos(this, QStringLiteral("該当するデータが見つかりませんでした  "), ProductTitle(),
                      MB_OK | MB_ICONERROR, MBP_CENTER_OWNER);
        return false;
    }
    info = *read;
    return true;
}

void TRecvHisList::btnInquiryClick()
{
    if (Count() == 0 || SelCount() == 0)
        return;
    // The selection is reduced to one row before that row is read.
    ui.lvRecvHis->keepOneSelected();
    const int row = SelectedIndex();
    const qint32 recNo = RecNoAt(row);
    ICustomerCard *card = Peers::CustomerCard();
    if (card) {
        // A busy card is left alone and the command does nothing.
        if (card->IsBusy())
            return;
        if (card->Window()->isMinimized())
            card->Window()->showNormal();
        // When the card already shows this call, it is only brought to the front and nothing is
        // read again.
        if (card->RecvHisRecNo() == recNo) {
            ShowInFront(card->Window());
            return;
        }
    }
    TRecvInfo info;
    if (!ReadRecvInfo(recNo, info))
        return;
    SetViewIndex(row);
    scrollIntoView(row);
    TMeiboView *created = nullptr;
    // A card is created only when none exists. If SetRecvInfo refuses the call, only a card
    // created here is deleted.
    if (!card)
        card = created = new TMeiboView;
    if (card->SetRecvInfo(&info))
        ShowInFront(card->Window());
    else
        delete created;
}

void TRecvHisList::btnDeleteClick()
{
    if (SelCount() == 0)
        return;
    // Popups stay off during the question and the deletion; the guard turns them back on at every
    // exit.
    PopupEnabled = false;
    const auto popupsBack = qScopeGuard([] { PopupEnabled = true; });
    if (MessageBoxPos(this, DeleteRowsQuestion(SelCount()), ProductTitle(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
                      MBP_CENTER_OWNER) != IDYES)
        return;
    {
        const HourglassCursor hourglass;
        const int firstSelected = SelectedIndex();
        QList<qint32> chosen;
        // The record numbers of all selected rows are collected first, because the refresh
        // replaces the rows.
        for (int row = 0; row < Count(); ++row)
            if (IsSelected(row))
                chosen.append(recNos[row]);
        // A failed commit passes on to the error display and leaves the list and its mark as they were.
        const RecvHisDeletion deletion = DeleteRecvHis(*DMQVDiner->SQLRecvHis, chosen);
        // When the marked call was deleted, its index is dropped so that the refresh does not mark
        // it.
        if (viewRow >= 0 && deletion.deletedRecNos.contains(recNos[viewRow]))
            SetViewIndex(-1);
        if (deletion.deleted > 0) {
            // Only an actual deletion re-queries, keeping the scroll position. For example, after
            // deleting rows 5 to 9 of 10, the view scrolls to min(5, 4) = 4.
            RefreshList(true);
            scrollIntoView(std::min(firstSelected, Count() - 1));
        }
    }
    if (Count() > 0)
        ui.lvRecvHis->setFocus();
    else
        ui.btnClose->setFocus();
}

void TRecvHisList::btnCloseClick()
{
    close();
}

void TRecvHisList::btnSearchClick()
{
    TNarrowConditionRecvHis cond = condition;
    // The dialog edits a copy, so a cancelled dialog leaves the filter unchanged; 20 and 46 are
    // the help contexts of the two modes.
    if (!RunFilterDialog<TRecvHisSearch>(
            this, windowMode ? 20 : 46, [&cond](TRecvHisSearch &dialog) { dialog.LoadCondition(cond); },
            [&cond](TRecvHisSearch &dialog) { dialog.SaveCondition(cond); }))
        return;
    {
        const HourglassCursor hourglass;
        SetCondition(cond);
        RefreshList(false);
        // Scrolls to the row the refresh marked.
        scrollIntoView(viewRow);
    }
    focusAfterSearch(condition.Active, ui.btnSearch, ui.btnClose);
}

void TRecvHisList::pmiInitColumnClick()
{
    // The defaults are applied to every column at once and reach the file at the next
    // SaveSettings.
    widths = DefaultWidths(*ui.lvRecvHis);
    for (int column = 0; column < RecvHisColumnCount; ++column)
        ui.lvRecvHis->setColumnWidth(column, widths[column]);
}

// ---- window -----------------------------------------------------------------------------------

bool TRecvHisList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.lvRecvHis && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter in the list moves focus to Inquiry, or to Close when the list is empty. The key is
        // consumed in picker mode as well, so the view never receives it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (ui.btnClose->isVisibleTo(this))
                (Count() > 0 ? ui.btnInquiry : ui.btnClose)->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            // Delete without modifiers deletes the selected rows only when the delete button is
            // shown; the key is consumed either way.
            if (ui.btnDelete->isVisibleTo(this))
                RunGuarded([this] { btnDeleteClick(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
