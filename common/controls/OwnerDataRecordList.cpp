#include "common/controls/OwnerDataRecordList.h"

#include "common/controls/OwnerDataList.h"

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
    if (Index < -1 || Index >= Count())
        return;
    viewRow = Index;
    rowsView->setViewRow(Index);
}

int OwnerDataRecordList::IndexOfRecNo(int RecNo) const
{
    return RecNo < 0 ? -1 : static_cast<int>(recNos.indexOf(RecNo));
}

void OwnerDataRecordList::SelectItem(int Index, bool Select, bool ClearOthers, bool MakeVisible)
{
    if (recNos.isEmpty())
        return;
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
