// Column settings of the record lists: one item per row of the list's column table, in display order.
#pragma once

#include "common/records/DataInfo.h"

#include <QList>
#include <QString>

#include <functional>
#include <span>

struct THeaderItem
{
    qint32 Type = 0;  // the column's type id (first text of its table row)
    qint32 Index = 0; // the table row the item shows
    qint32 Width = 0; // screen pixels in memory, 96-dpi units in the settings file
    bool Visible = false;
};

// The three comma lists a list keeps in its settings section.
struct HeaderItemTexts
{
    QString HeaderIndex; // types in display order
    QString HeaderWidth;
    QString HeaderView; // "1" shown, "0" hidden
};

// Items from the settings, with the table's defaults where the lists do not fit: a HeaderIndex
// that is not every type id exactly once (wrong count, unknown, repeated or not a number) gives
// table order with default widths and visibility; a HeaderWidth of another length or with a
// non-number gives default widths and visibility; a HeaderView of another length gives default
// visibility. Defaults go position by position. Settings that would show no column give each
// item its own default visibility. toScreen converts a 96-dpi width to screen pixels; a default
// width is defaultWidth of the item's table row when given, else the row's width through toScreen.
QList<THeaderItem> HeaderItemsFromTexts(std::span<const ColumnDef> defs, const HeaderItemTexts &texts,
                                        const std::function<int(int)> &toScreen,
                                        const std::function<int(const ColumnDef &)> &defaultWidth = {});
// The lists to store; toStored converts a screen width to 96-dpi units.
HeaderItemTexts HeaderItemsToTexts(const QList<THeaderItem> &items, const std::function<int(int)> &toStored);
