// A record list window whose columns and sort order the operator chooses (customers,
// reservations): the chosen columns over the list's column table, the sort combo and direction
// button, the column chooser, the width reset, and their settings with the window's bounds.
#pragma once

#include "common/ui/ChosenColumns.h"
#include "common/ui/RecordListWindow.h"

#include <QSize>
#include <QStringList>

struct ColumnListUi;
class SortChoice;

class ColumnListWindow : public RecordListWindow
{
    Q_OBJECT

public:
    int SortType() const;
    bool SortDir() const;
    const QList<THeaderItem> &HeaderItems() const { return columns.items; }
    // The view's columns anew from the visible items.
    void BuildColumns();
    // The items in their new order and visibility: the columns are rebuilt, keeping the top row
    // and the selection, and the list gets the focus.
    void TakeHeaderItems(const QList<THeaderItem> &items);
    // The column chooser over the list; its OK goes through TakeHeaderItems.
    void bbtnViewColumnClick();

protected:
    struct ColumnTable
    {
        std::span<const ColumnDef> defs;
        std::function<QString(int type)> caption; // the memo columns carry the configured names
        std::function<QString(int type)> typical; // of fixed-format cells; empty for free text
        bool rsvHisMode;                          // the chooser's mode
        int sortTypeCount;
    };
    ColumnListWindow(RecordListKind kind, ColumnTable table);
    ~ColumnListWindow() override;

    // After setListParts: the bar's and the menu's controls; the combo's rows are the sort captions.
    void setColumnParts(ColumnListUi &ui);
    // The section's bounds (default size in 96-dpi units), columns and sort; then the combo.
    void loadColumnSettings(const QString &section, QSize defaultSize, const QStringList &sortCaptions);
    void saveColumnSettings(const QString &section);
    // The first fill once the event loop turns: all rows, the first one selected.
    void postFirstFill();
    // Another sort type or direction was chosen.
    virtual void sortChanged() = 0;

    ChosenColumns columns;

private:
    ColumnTable table;
    SortChoice *sort = nullptr;
};
