/*
 * Shows the editor's dish list as numbered rows without copying it: the view keeps a pointer to
 * the caller's list and fetches each row's texts on demand. SetItems and Refresh resize or re-read
 * the rows, and the selection is read and set by row number. SelectionChanged fires both when the
 * selected count changes and when the rows are reset.
 */
#include "registry/DishListView.h"

#include "common/text/StrFunc.h"
#include "common/ui/AppSub.h"

#include <QHeaderView>

TDishListView::TDishListView(QWidget *parent) : OwnerDataListView(parent)
{
    SetSortDirs({sdNone}); // the order is the menu's own: no sorting, no arrow
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setCellMargin(ScaleDpi(4));
    setColumns({{QStringLiteral("No."), ScaleDpi(40), Qt::AlignRight},
                {QStringLiteral("料理メニュー"), ScaleDpi(250), Qt::AlignLeft},
                {QStringLiteral("料金"), ScaleDpi(90), Qt::AlignRight}});
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    // A row outside the list, or any row while no list is set, gives nothing. The number shown is
    // 1-based: row 0 shows "1".
    rowModel()->OnFetchRow = [this](int row) -> std::optional<QStringList> {
        if (!items || row < 0 || row >= items->size())
            return std::nullopt;
        const TDishMenuItem &dish = items->at(row);
        return QStringList{QString::number(row + 1), dish.Name, FormatThousands(dish.Price)};
    };
    OnSelectionCountChanged = [this] { emit SelectionChanged(); };
    connect(rowModel(), &QAbstractItemModel::modelReset, this, &TDishListView::SelectionChanged);
}

void TDishListView::SetItems(const QList<TDishMenuItem> *list)
{
    items = list;
    // A null list shows zero rows.
    resetRows(items ? static_cast<int>(items->size()) : 0);
}

void TDishListView::Refresh()
{
    const int rows = items ? static_cast<int>(items->size()) : 0;
    // A changed count needs a reset; an equal count only drops the cached texts, so edited or
    // moved dishes show their new texts.
    if (rows != count())
        resetRows(rows);
    else
        rowModel()->dropTexts(); // same rows: the scroll position stays
    viewport()->update();
}

QList<int> TDishListView::SelectedRows() const
{
    QList<int> rows;
    // Every row is scanned in turn, so the result comes out ascending.
    for (int row = 0; row < count(); ++row)
        if (isSelected(row))
            rows.append(row);
    return rows;
}

void TDishListView::SelectRows(const QList<int> &rows, int focusRow)
{
    QItemSelection selection;
    // Rows outside the list are skipped; each kept row is selected across all its columns.
    for (int row : rows)
        if (row >= 0 && row < count())
            selection.select(rowModel()->index(row, 0), rowModel()->index(row, rowModel()->columnCount() - 1));
    if (focusRow >= 0 && focusRow < count()) {
        // NoUpdate moves the focused row without touching the selection; the ClearAndSelect below
        // then replaces the whole selection, so the focus row is selected only when it is also in
        // rows.
        selectionModel()->setCurrentIndex(rowModel()->index(focusRow, 0), QItemSelectionModel::NoUpdate);
        scrollTo(rowModel()->index(focusRow, 0));
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

int TDishListView::FocusedRow() const
{
    // -1 when no row has focus.
    return currentIndex().isValid() ? currentIndex().row() : -1;
}
