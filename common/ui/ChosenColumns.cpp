/*
 * Keeps the operator's column items, and the map from list column to item, in step with an
 * owner-data list view. build turns the visible items into view columns and records each column's
 * item position in shownItems. The callbacks set by attach write divider drags back through that
 * map, so build must run again after items change order or visibility. defs is a std::span over
 * the caller's table, so that table must outlive this object.
 */
#include "common/ui/ChosenColumns.h"

#include "common/controls/OwnerDataList.h"
#include "common/records/ColumnListSettings.h"
#include "common/ui/AppSub.h"
#include "common/ui/HeaderSelect.h"
#include "common/ui/Hourglass.h"
#include "common/ui/ListWindowParts.h"

#include <memory>

namespace {

Qt::Alignment AlignmentOf(const ColumnDef &def)
{
    // Field 3 of the table row: "1" aligns right, "2" centres, and anything else (toInt gives 0
    // for non-numeric text) aligns left.
    const int alignment = QString::fromLatin1(def[3]).toInt();
    return alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
}

} // namespace

ChosenColumns::ChosenColumns(std::span<const ColumnDef> defs, std::function<QString(int type)> caption,
                             std::function<QString(int type)> typical)
    : defs(defs), caption(std::move(caption)), typical(std::move(typical))
{}

void ChosenColumns::attach(OwnerDataListView *listView)
{
    view = listView;
    view->OnColumnWidthChange = [this](TTntCustomSortListView *, int column, int width) {
        // A column outside the range built by build is ignored.
        if (column >= 0 && column < shownItems.size())
            items[shownItems[column]].Width = width;
        view->viewport()->update();
    };
    view->OnDividerDblClick = [this](TTntCustomSortListView *, int column) {
        view->setColumnWidth(column, view->fitWidth(column));
    };
}

void ChosenColumns::detach()
{
    if (!view)
        return;
    // After this the view no longer calls into this object, which the destructor of
    // ColumnListWindow relies on.
    view->OnColumnWidthChange = nullptr;
    view->OnDividerDblClick = nullptr;
    view = nullptr;
}

void ChosenColumns::build()
{
    QList<OwnerDataListView::Column> columns;
    // shownItems is rebuilt in the same loop as the columns, so list column n always maps to
    // shownItems[n].
    shownItems.clear();
    for (int i = 0; i < items.size(); ++i) {
        const THeaderItem &item = items[i];
        if (!item.Visible)
            continue;
        // item.Index must be a valid row of defs; it is used without a range check.
        columns.append({caption(item.Type), item.Width, AlignmentOf(defs[static_cast<size_t>(item.Index)])});
        shownItems.append(i);
    }
    view->setColumns(columns);
}

QList<int> ChosenColumns::shownTypes() const
{
    QList<int> types;
    for (const int i : shownItems)
        types << items[i].Type;
    return types;
}

QString ChosenColumns::fields() const
{
    return HeaderItemFields(defs, items, shownItems);
}

int ChosenColumns::defaultWidth(const ColumnDef &def) const
{
    // Row field 4 gives the base width and field 0 the type whose typical text is measured.
    return DefaultColumnWidth(*view, QString::fromLatin1(def[4]).toInt(), typical(QString::fromLatin1(def[0]).toInt()));
}

void ChosenColumns::resetWidths()
{
    for (int column = 0; column < shownItems.size(); ++column) {
        // Only shown columns are reset; hidden items keep their stored widths.
        THeaderItem &item = items[shownItems[column]];
        const int width = defaultWidth(defs[static_cast<size_t>(item.Index)]);
        view->setColumnWidth(column, width);
        item.Width = width;
    }
}

bool ChosenColumns::choose(QWidget *parent, bool rsvHisMode)
{
    std::unique_ptr<THeaderSelect> dialog;
    {
        // The hourglass covers only the building and filling of the dialog and ends before exec.
        const HourglassCursor hourglass;
        dialog = std::make_unique<THeaderSelect>(parent);
        CenterForm(dialog.get(), parent);
        dialog->RsvHisMode = rsvHisMode;
        // The second argument is the last item position, -1 when there are no items.
        dialog->SetHeaderItems(items, static_cast<int>(items.size()) - 1);
    }
    if (dialog->exec() != QDialog::Accepted)
        return false;
    // items change only on OK; the caller must then rebuild the columns, as TakeHeaderItems does.
    dialog->GetHeaderItems(items);
    return true;
}
