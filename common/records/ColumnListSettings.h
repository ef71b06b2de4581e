// The settings of a list whose columns and sort order the operator chooses (customers,
// reservations): HeaderIndex, HeaderWidth, HeaderView, SortType and SortDir of its section.
#pragma once

#include "common/records/HeaderItem.h"

#include <QList>
#include <QString>

#include <functional>
#include <span>

class IniFile;

struct ColumnListSettings
{
    QList<THeaderItem> items; // display order
    int sortType = 0;
    bool sortDir = true; // true: 昇順
};

// The items as HeaderItemsFromTexts takes them from the three lists; a SortType outside 0 to
// sortTypeCount - 1 is 0. toScreen converts a 96-dpi width to screen pixels; defaultWidth as there.
ColumnListSettings ReadColumnListSettings(const IniFile &ini, const QString &section, std::span<const ColumnDef> defs,
                                          int sortTypeCount, const std::function<int(int)> &toScreen,
                                          const std::function<int(const ColumnDef &)> &defaultWidth = {});
// Writes the five keys; toStored converts a screen width to 96-dpi units.
void WriteColumnListSettings(IniFile &ini, const QString &section, const ColumnListSettings &settings,
                             const std::function<int(int)> &toStored);

// The SQL expressions of the shown items (positions into items, in list-column order) as a row
// statement lists them: each after a blank, separated by commas.
QString HeaderItemFields(std::span<const ColumnDef> defs, const QList<THeaderItem> &items, const QList<int> &shown);
