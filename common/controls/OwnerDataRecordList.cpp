/*
 * Answers the record-list questions from the view's selection and the recNos list, which holds one
 * RecNo per row in display order. A refresh that rebuilds recNos needs a set order: keepRows
 * before the rows change, while recNos and the view still match, then restoreRows once the new
 * recNos and the view's rows are in place. Selection calls go through the view's selection model,
 * which its one-bit-per-row mirror follows.
 */
#include "common/controls/OwnerDataRecordList.h"

#include "common/controls/OwnerDataList.h"

#include <QHash>
#include <QItemSelection>

#include <algorithm>

int OwnerDataRecordList::Count() const
{
    return static_cast<int>(recNos.size());
}

int OwnerDataRecordList::SelCount() const
{
    return rowsView->selCount();
}

bool OwnerDataRecordList::IsSelected(int Index) const
{
    return rowsView->isSelected(Index);
}

void OwnerDataRecordList::SetSelected(int Index, bool Select)
{
    rowsView->setSelected(Index, Select);
}

int OwnerDataRecordList::RecNoAt(int Index) const
{
    // Any index outside the rows, negative included, gives -1.
    return Index >= 0 && Index < recNos.size() ? recNos[Index] : -1;
}

int OwnerDataRecordList::SelectedIndex() const
{
    return rowsView->selectedIndex();
}

int OwnerDataRecordList::LastSelectedIndex() const
{
    return rowsView->lastSelectedIndex();
}

void OwnerDataRecordList::SetViewIndex(int Index)
{
    // Only -1 to Count() - 1 passes. The value is kept here for ViewIndex and also handed to the
    // view for drawing.
    if (Index < -1 || Index >= Count())
        return;
    viewRow = Index;
    rowsView->setViewRow(Index);
}

int OwnerDataRecordList::IndexOfRecNo(int RecNo) const
{
    // A negative RecNo is not searched for. Otherwise the first row holding it wins, and an
    // unlisted RecNo gives -1.
    return RecNo < 0 ? -1 : static_cast<int>(recNos.indexOf(RecNo));
}

void OwnerDataRecordList::SelectItem(int Index, bool Select, bool ClearOthers, bool MakeVisible)
{
    if (recNos.isEmpty())
        return;
    // The index is clamped into the rows: with 5 rows, 12 becomes 4 and -3 becomes 0. With Select
    // false nothing is deselected, and the call can only scroll.
    Index = std::clamp(Index, 0, Count() - 1);
    if (Select) {
        if (ClearOthers)
            rowsView->selectionModel()->clearSelection();
        SetSelected(Index, true);
    }
    if (MakeVisible)
        scrollIntoView(Index);
}

void OwnerDataRecordList::scrollIntoView(int row)
{
    if (row >= 0 && row < Count())
        rowsView->scrollTo(rowsView->rowModel()->index(row, 0), QAbstractItemView::EnsureVisible);
}

OwnerDataRecordList::KeptRows OwnerDataRecordList::keepRows(bool keepTop, bool keepSelection) const
{
    KeptRows kept;
    if (Count() == 0)
        return kept;
    if (keepTop)
        kept.top = rowsView->topRow();
    if (keepSelection)
        for (int row = 0; row < Count(); ++row)
            if (rowsView->isSelected(row))
                kept.selected << recNos[row];
    return kept;
}

void OwnerDataRecordList::restoreRows(const KeptRows &kept)
{
    if (Count() == 0)
        return;
    OwnerDataListView *lv = rowsView;
    // A kept top past the new end lands on the last row: kept 40 with 30 rows gives 29. Without a
    // kept top (-1), row 0 is shown.
    lv->scrollRowToTop(kept.top >= 0 ? std::min(kept.top, Count() - 1) : 0);
    if (!kept.selected.isEmpty()) {
        QHash<qint32, int> rowOf;
        // The rows are walked from last to first because insert overwrites, so a RecNo listed
        // twice maps to its first row.
        for (int row = Count() - 1; row >= 0; --row)
            rowOf.insert(recNos[row], row);
        QItemSelection selection;
        for (const qint32 recNo : kept.selected) {
            const auto found = rowOf.constFind(recNo);
            if (found != rowOf.constEnd())
                selection.select(lv->rowModel()->index(*found, 0),
                                 lv->rowModel()->index(*found, lv->rowModel()->columnCount() - 1));
        }
        // All found rows are added in one call, each as a range over every column. The Select flag
        // adds them without clearing rows that are already selected.
        lv->selectionModel()->select(selection, QItemSelectionModel::Select);
    }
    if (SelectedIndex() >= 0) {
        // The focus state alone: the rows stay where the refresh put them.
        const bool autoScroll = lv->hasAutoScroll();
        lv->setAutoScroll(false);
        // NoUpdate moves the current index without touching the selection just restored.
        lv->selectionModel()->setCurrentIndex(lv->rowModel()->index(SelectedIndex(), 0), QItemSelectionModel::NoUpdate);
        lv->setAutoScroll(autoScroll);
    }
}
