// Moving the selected rows of an editor's list by one place or to either end, as a block that keeps
// the distances between the selected rows.
#pragma once

#include <QList>

// `selected` holds the selected row indexes in ascending order and is updated with the rows. A
// move that the first (or last) row being selected forbids does nothing and gives false.
template <typename T>
bool MoveSelectedRowsUp(QList<T> &rows, QList<int> &selected)
{
    if (selected.isEmpty() || selected.first() <= 0)
        return false;
    for (int &row : selected) { // going down the list: each row changes places with the one above
        rows.swapItemsAt(row - 1, row);
        --row;
    }
    return true;
}

template <typename T>
bool MoveSelectedRowsDown(QList<T> &rows, QList<int> &selected)
{
    if (selected.isEmpty() || selected.last() >= rows.size() - 1)
        return false;
    for (auto row = selected.rbegin(); row != selected.rend(); ++row) { // going up the list
        rows.swapItemsAt(*row, *row + 1);
        ++*row;
    }
    return true;
}

template <typename T>
bool MoveSelectedRowsToTop(QList<T> &rows, QList<int> &selected)
{
    bool moved = false;
    while (MoveSelectedRowsUp(rows, selected))
        moved = true;
    return moved;
}

template <typename T>
bool MoveSelectedRowsToBottom(QList<T> &rows, QList<int> &selected)
{
    bool moved = false;
    while (MoveSelectedRowsDown(rows, selected))
        moved = true;
    return moved;
}
