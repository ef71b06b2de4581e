// The column chooser's own copy of a list's column settings, without widgets: the moves of one
// row, and the resets of the checks and of the order to the column table's.
#pragma once

#include "common/records/HeaderItem.h"

#include <QList>

#include <span>

class THeaderArray
{
public:
    // defs: the list's column table, which the items' Index fields point into.
    explicit THeaderArray(std::span<const ColumnDef> defs);

    void setItems(const QList<THeaderItem> &items) { list = items; }
    const QList<THeaderItem> &items() const { return list; }
    int count() const { return static_cast<int>(list.size()); }
    const THeaderItem &at(int row) const { return list[row]; }
    void setVisible(int row, bool visible) { list[row].Visible = visible; }
    bool anyVisible() const;

    // Each move gives the row the item stands in afterwards; a move the row's place forbids (the
    // first row up, the last row down) or a row outside the array changes nothing.
    int moveTop(int row);
    int moveUp(int row);
    int moveDown(int row);
    int moveBottom(int row);

    void showAll();
    // Every item's visibility from its column's default, the order kept.
    void resetVisibility();
    // The table order (by Index), each item keeping its width and visibility.
    void resetOrder();

private:
    int move(int row, int to);

    std::span<const ColumnDef> defs;
    QList<THeaderItem> list;
};
