/*
 * Keeps the column chooser's list of items. Every move goes through move, which clamps the target
 * into the list, and the resets read the column table given at construction.
 */
#include "common/ui/HeaderArray.h"

#include <algorithm>
#include <cstring>

THeaderArray::THeaderArray(std::span<const ColumnDef> defs) : defs(defs) {}

bool THeaderArray::anyVisible() const
{
    return std::any_of(list.begin(), list.end(), [](const THeaderItem &item) { return item.Visible; });
}

int THeaderArray::move(int row, int to)
{
    // A row outside the list comes back unchanged, so the caller sees no move.
    if (row < 0 || row >= count())
        return row;
    // Clamping turns moveUp on row 0 (target -1) into 0 and moveDown on the last row into that
    // row, so both return row and nothing moves.
    to = std::clamp(to, 0, count() - 1);
    if (to != row)
        list.move(row, to);
    return to;
}

int THeaderArray::moveTop(int row)
{
    return move(row, 0);
}

int THeaderArray::moveUp(int row)
{
    return move(row, row - 1);
}

int THeaderArray::moveDown(int row)
{
    return move(row, row + 1);
}

int THeaderArray::moveBottom(int row)
{
    return move(row, count() - 1);
}

void THeaderArray::showAll()
{
    for (THeaderItem &item : list)
        item.Visible = true;
}

void THeaderArray::resetVisibility()
{
    for (THeaderItem &item : list)
        if (item.Index >= 0 && static_cast<size_t>(item.Index) < defs.size())
            item.Visible = std::strcmp(defs[static_cast<size_t>(item.Index)][5], "1") == 0;
}

void THeaderArray::resetOrder()
{
    // stable_sort leaves items with equal Index in their present order.
    std::stable_sort(list.begin(), list.end(),
                     [](const THeaderItem &a, const THeaderItem &b) { return a.Index < b.Index; });
}
