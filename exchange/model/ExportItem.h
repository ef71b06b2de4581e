// The output columns of a text export: the exportable items of each source, and the ordered list
// of entries that names the columns. An entry either starts a column (its number, from 1) or is
// concatenated to the column of the entry before it (number 0). After every edit the first entry
// starts a column and the column starts are numbered 1, 2, 3 … in list order.
#pragma once

#include "common/app/Settings.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TExportItem
{
    qint32 ColNo = 0;  // 0: concatenated to the column before
    qint32 ItemNo = 0; // row of the source's item table

    bool operator==(const TExportItem &) const = default;
};

using TExportItems = QList<TExportItem>;

// The source's item names in item order (an empty list outside the three sources). The memo items
// take the names given.
QStringList ExportItemNames(int source, const MemoNamePair &csmMemoName, const MemoNamePair &rsvMemoName);
int ExportItemCount(int source);

class TExportItemList
{
public:
    static constexpr int MaxItems = 100;

    TExportItemList() = default;
    // Takes entries as they are (loading does not enforce the limit).
    explicit TExportItemList(TExportItems entries) : list(std::move(entries)) {}

    const TExportItems &items() const { return list; }
    int size() const { return static_cast<int>(list.size()); }
    bool isEmpty() const { return list.isEmpty(); }
    bool isFull() const { return size() >= MaxItems; }
    // Whether entry `row` starts a column; false outside the list.
    bool startsColumn(int row) const;

    // In the rows below, size() is the place after the last entry (the grid's empty last row).
    // A new column with the item, inserted at row; false (nothing changes) when full.
    bool set(int row, int itemNo);
    // The item concatenated after row (at the end for size()); false when full. On an empty list
    // the item starts the first column.
    bool add(int row, int itemNo);
    // One column per item of a table of itemCount items.
    void setAll(int itemCount);
    // Removes the entry at row (the last for size()); its concatenated follower takes over the
    // column. False when the list is empty.
    bool remove(int row);
    void clear() { list.clear(); }
    // Swap with the neighbour; false when the move is refused (nothing changes).
    bool up(int row);
    bool down(int row);
    bool canUp(int row) const;
    bool canDown(int row) const;

    // The settings' form: one line per column, its item numbers joined with ",".
    QStringList layoutLines() const;
    // Lines of Layout1, Layout2 …: an entry that is not a decimal number or names no item of the
    // table is skipped, and the first valid one starts the column; a line without a valid entry
    // ends the list as a missing key would.
    static TExportItemList fromLayoutLines(const QStringList &lines, int itemCount);

private:
    void renumber();

    TExportItems list;
};
