// The columns of a record list whose columns the operator chooses (customers, reservations): the
// items over the list's column table in display order, the map from list column to item, and what
// the list does with them: building the columns, divider drags and double clicks, the width reset
// and the column chooser.
#pragma once

#include "common/records/HeaderItem.h"

#include <QList>
#include <QString>

#include <functional>
#include <span>

class OwnerDataListView;
class QWidget;

class ChosenColumns
{
public:
    // caption gives the caption of a column type (the memo columns carry the configured names),
    // typical the typical text of its cells when they have a fixed format (else empty).
    ChosenColumns(std::span<const ColumnDef> defs, std::function<QString(int type)> caption,
                  std::function<QString(int type)> typical);

    // Width changes and divider double clicks of the view are kept in the items from now on.
    void attach(OwnerDataListView *view);
    void detach();

    QList<THeaderItem> items;

    // The view's columns anew from the visible items, each with its item's width and its table
    // row's alignment.
    void build();
    // The item position of each list column.
    const QList<int> &shown() const { return shownItems; }
    // The type of each list column.
    QList<int> shownTypes() const;
    // The SQL expressions of the list columns (HeaderItemFields).
    QString fields() const;
    // The default width of a table row's column in the attached view.
    int defaultWidth(const ColumnDef &def) const;
    // Every list column and its item back to its default width; hidden items keep theirs.
    void resetWidths();
    // The chooser over the items (the reservation table when rsvHisMode); true when it ended with
    // OK, the items then holding the new order and visibility.
    bool choose(QWidget *parent, bool rsvHisMode);

private:
    std::span<const ColumnDef> defs;
    std::function<QString(int)> caption;
    std::function<QString(int)> typical;
    OwnerDataListView *view = nullptr;
    QList<int> shownItems;
};
