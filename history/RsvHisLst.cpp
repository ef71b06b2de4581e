/*
 * Runs the reservation list window on top of ColumnListWindow. The constructor hands the list
 * view, status bar and column menu to the base, loads the stored column settings and posts the
 * first fill. Rows are virtual: LoadRecNos stores the record numbers that match the filter and
 * sort, and the view asks lvRsvHisData for each row's texts as it paints. RefreshList ties the two
 * together, and the search button replaces the filter and then refreshes. RsvHisList points to the
 * open window.
 */
#include "history/RsvHisLst.h"

#include "common/app/HandlerGuard.h"
#include "common/app/ProgramState.h"
#include "common/app/Settings.h"
#include "common/controls/OwnerDataList.h"
#include "common/database/DBInfo.h"
#include "common/database/FbError.h"
#include "common/database/FbTransaction.h"
#include "common/records/TypicalCells.h"
#include "common/ui/AppSub.h"
#include "common/ui/FilterDialog.h"
#include "common/ui/Hourglass.h"
#include "history/model/RsvHisListQuery.h"
#include "registry/RsvHisSch.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>

TRsvHisList *RsvHisList = nullptr;

namespace {

// The settings section under which the column layout is loaded in the constructor and saved in the
// destructor.
const QString Section = QStringLiteral("RSVHIS LIST");

} // namespace

TRsvHisList::TRsvHisList(QWidget *owner)
    : ColumnListWindow(RecordListKind::Reservations,
                       {RsvHisColumnDefs, [](int type) { return RsvHisColumnCaption(type, RsvMemoName); },
                        RsvHisTypicalCell, true, RsvHisSortTypeCount})
{
    Q_UNUSED(owner);
    ui.setupUi(this);
    // The callback clears the global only while it still points at this window, so another
    // window's pointer is left alone.
    setListParts(ui.lvRsvHis, &ui.stbarInfo, ui.pmColumn, [this] {
        if (RsvHisList == this)
            RsvHisList = nullptr;
    });
    setColumnParts(ui);
    RsvHisList = this;

    loadColumnSettings(Section, QSize(808, 400), RsvHisSortCaptions(RsvMemoName));
    condition = TNarrowConditionRsvHis{};
    SetWindowMode(true);
    setMinimumSize(ScaleDpi(480), ScaleDpi(180));
    // The view pulls rows on demand through this callback, so nothing is fetched until a row is
    // needed.
    ui.lvRsvHis->rowModel()->OnFetchRow = [this](int row) { return lvRsvHisData(row); };

    connect(ui.btnSearch, &QPushButton::clicked, this, Guarded(this, &TRsvHisList::btnSearchClick));
    connect(ui.btnClose, &QPushButton::clicked, this, Guarded(this, &TRsvHisList::btnCloseClick));
    ui.stbarInfo.showFilter(false);
    updateCounts();
    postFirstFill();
}

TRsvHisList::~TRsvHisList()
{
    removeFilterList(condition.Active, QStringLiteral("SchRsvHis.lst"));
    RunGuarded([this] { saveColumnSettings(Section); });
}

// ---- columns and rows -------------------------------------------------------------------------

QString TRsvHisList::RowStatement() const
{
    return RsvHisRowSql(columns.fields());
}

void TRsvHisList::LoadRecNos()
{
    recNos = LoadRsvHisRecNos(*DMQVDiner->SQLRsvHis, condition, SortType(), SortDir());
}

std::optional<QStringList> TRsvHisList::lvRsvHisData(int row)
{
    // A row outside recNos, an empty set of shown columns or a missing data module gives no texts
    // rather than an error.
    if (row < 0 || row >= recNos.size() || columns.shown().isEmpty() || !DMQVDiner)
        return std::nullopt;
    try {
        FbStatement &s = *DMQVDiner->SQLRsvHis;
        // Each row fetch opens its own transaction on the statement's connection.
        FbTransaction transaction(*s.connection());
        return FetchRsvHisRow(s, columns.fields(), columns.shownTypes(), recNos[row], row);
    } catch (const EAppError &error) {
        // Fetched while painting: the error display waits until the painting is over.
        reportFetchError(error.message());
        return std::nullopt;
    }
}

void TRsvHisList::RefreshList(bool RebuildColumns, bool Requery, bool KeepTop, bool KeepSelection)
{
    OwnerDataListView *lv = ui.lvRsvHis;
    // Captured before the rows are reset, so the top row and the selection can be put back
    // afterwards.
    const KeptRows kept = keepRows(KeepTop, KeepSelection);
    const HourglassCursor hourglass;
    lv->setUpdatesEnabled(false);
    // Whatever happens while re-querying, the list ends its update and shows its counts.
    const auto finish = qScopeGuard([&] {
        lv->setUpdatesEnabled(true);
        updateCounts();
        restoreRows(kept);
        // An empty list still sends its selection change.
        if (Count() == 0)
            NotifySelectionChanged();
        lv->viewport()->update();
    });
    if (RebuildColumns)
        BuildColumns();
    if (Requery)
        recNos.clear();
    // The view is emptied before the reload, so it never asks for a row beyond the new recNos.
    lv->resetRows(0);
    if (Requery)
        LoadRecNos();
    // With Requery false, the same record numbers are shown again, for example after a column
    // rebuild.
    lv->resetRows(static_cast<int>(recNos.size()));
}

void TRsvHisList::SetCondition(const TNarrowConditionRsvHis &cond)
{
    condition = cond;
    ui.stbarInfo.showFilter(condition.Active);
}

// ---- record picker ----------------------------------------------------------------------------

void TRsvHisList::SetWindowMode(bool Normal)
{
    // Only the pickers open this list: its help topic is the picker's in either mode.
    windowMode = Normal;
    helpContext = 43;
    ui.btnClose->setVisible(Normal);
}

// ---- commands ---------------------------------------------------------------------------------

void TRsvHisList::sortChanged()
{
    update();
    // A new sort needs a requery; the selection is kept, but the top row is not.
    RefreshList(false, true, false, true);
    ui.lvRsvHis->setFocus();
}

void TRsvHisList::btnSearchClick()
{
    // Popups stay off while the dialog is open, and the scope guard turns them back on at every
    // return.
    PopupEnabled = false;
    const auto popupsBack = qScopeGuard([] { PopupEnabled = true; });
    // The dialog edits a copy; the window's filter changes only when RunFilterDialog returns true.
    TNarrowConditionRsvHis cond = condition;
    if (!RunFilterDialog<TRsvHisSearch>(
            this, 44, [&cond](TRsvHisSearch &dialog) { dialog.LoadCondition(cond); },
            [&cond](TRsvHisSearch &dialog) { dialog.SaveCondition(cond); }))
        return;
    {
        const HourglassCursor hourglass;
        SetCondition(cond);
        // Columns are rebuilt and the rows requeried under the new filter, then the first row is
        // selected.
        RefreshList(true, true, false, false);
        SelectItem(0, true, false, false);
    }
    focusAfterSearch(condition.Active, ui.btnSearch, ui.btnClose);
}

void TRsvHisList::btnCloseClick()
{
    close();
}

// ---- window -----------------------------------------------------------------------------------

bool TRsvHisList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.lvRsvHis && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter in the list moves focus to 閉じる when that button is shown, and it is consumed
        // either way, so it never reaches the list.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (ui.btnClose->isVisibleTo(this))
                ui.btnClose->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
