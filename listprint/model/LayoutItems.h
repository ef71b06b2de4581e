// A layout: the columns of a printout in print order, left to right. Stored as two comma lists of
// decimal integers (ItemNo and ItemSize) in the settings and in the template files.
#pragma once

#include <QList>
#include <QString>

#include <optional>

struct TLayoutItem
{
    qint32 ItemNo = 0;   // index into the source's item table
    qint32 ItemSize = 0; // column width in half-width characters

    bool operator==(const TLayoutItem &) const = default;
};

using TLayoutItems = QList<TLayoutItem>;

constexpr int MaxLayoutItems = 100;
constexpr int MinItemSize = 1;
constexpr int MaxItemSize = 999;

// The commas of the text (the ASCII comma only).
int CountCommas(const QString &text);

// The stored pair as entries, in order. Nothing when either list is empty, their comma counts differ,
// they hold more than MaxLayoutItems entries or any part is not an integer.
std::optional<TLayoutItems> ParseLayoutLists(const QString &itemNo, const QString &itemSize);

// The entries a source can show: those naming an item of its table (itemCount entries), each item
// other than the blank once, with a width of MinItemSize to MaxItemSize; the others are dropped.
TLayoutItems UsableLayoutItems(const TLayoutItems &items, int itemCount);

struct LayoutLists
{
    QString ItemNo;
    QString ItemSize;
};
LayoutLists FormatLayoutLists(const TLayoutItems &items);
