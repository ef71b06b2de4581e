// The dish list of the dish-menu editor: an owner-data list of three fixed columns (No., dish,
// price) over the editor's own dish list, on the shared list pattern (own row drawing, drag
// selection that adds the dragged rows on release).
#pragma once

#include "common/controls/OwnerDataList.h"
#include "common/records/DishMenuEntry.h"

#include <QList>

class TDishListView : public OwnerDataListView
{
    Q_OBJECT

public:
    explicit TDishListView(QWidget *parent = nullptr);

    // The list shown; it stays the caller's, who calls Refresh after every change.
    void SetItems(const QList<TDishMenuItem> *items);
    void Refresh();

    int RowCount() const { return count(); }
    // Selected rows in ascending order.
    QList<int> SelectedRows() const;
    // Selects exactly these rows; focusRow (when a row) becomes the focused row and is scrolled to.
    void SelectRows(const QList<int> &rows, int focusRow);
    int FocusedRow() const;

signals:
    // The selection changed, by the user or by the program.
    void SelectionChanged();

private:
    const QList<TDishMenuItem> *items = nullptr;
};
