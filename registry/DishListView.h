// The dish list of the dish-menu editor: a report list of three fixed columns (No., dish, price)
// that shows the editor's own dish list without copying it, draws its rows itself and, on a drag
// with the left button, adds the dragged range of rows to the selection when the button is released.
#pragma once

#include "common/controls/TntSortListView.h"
#include "common/records/DishMenuEntry.h"

#include <QList>

class DishListModel;

class TDishListView : public TTntSortListView
{
    Q_OBJECT

public:
    explicit TDishListView(QWidget *parent = nullptr);

    // The list shown; it stays the caller's, who calls Refresh after every change.
    void SetItems(const QList<TDishMenuItem> *items);
    void Refresh();

    int RowCount() const;
    // Selected rows in ascending order.
    QList<int> SelectedRows() const;
    // Selects exactly these rows; focusRow (when a row) becomes the focused row and is scrolled to.
    void SelectRows(const QList<int> &rows, int focusRow);
    int FocusedRow() const;

signals:
    // The selection changed, by the user or by the program.
    void SelectionChanged();

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool inDrag(int row) const;
    int rowAtY(int y) const;

    DishListModel *dishModel;
    bool dragging = false;
    int dragFrom = -1;
    int dragTo = -1;
};
