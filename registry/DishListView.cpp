#include "registry/DishListView.h"

#include "common/text/StrFunc.h"
#include "common/ui/AppSub.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

// The editor's dish list as three columns, read on demand.
class DishListModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setItems(const QList<TDishMenuItem> *list)
    {
        beginResetModel();
        items = list;
        shown = list ? static_cast<int>(list->size()) : 0;
        endResetModel();
    }

    // A changed number of rows resets the view; otherwise the rows are only redrawn, so the
    // scroll position stays.
    void refresh()
    {
        const int count = items ? static_cast<int>(items->size()) : 0;
        if (count != shown) {
            beginResetModel();
            shown = count;
            endResetModel();
        } else if (count > 0) {
            emit dataChanged(index(0, 0), index(count - 1, 2));
        }
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : shown; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 3; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= shown)
            return QVariant();
        if (role == Qt::TextAlignmentRole)
            return alignment(index.column());
        if (role != Qt::DisplayRole)
            return QVariant();
        const TDishMenuItem &dish = items->at(index.row());
        switch (index.column()) {
        case 0:
            return QString::number(index.row() + 1);
        case 1:
            return dish.Name;
        default:
            return FormatThousands(dish.Price);
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return QVariant();
        if (role == Qt::TextAlignmentRole)
            return alignment(section);
        if (role != Qt::DisplayRole)
            return QVariant();
        static const QString captions[3] = {QStringLiteral("No."), QStringLiteral("料理メニュー"),
                                            QStringLiteral("料金")};
        return section >= 0 && section < 3 ? captions[section] : QString();
    }

    static int alignment(int column) { return (column == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter; }

private:
    const QList<TDishMenuItem> *items = nullptr;
    int shown = 0;
};

TDishListView::TDishListView(QWidget *parent) : TTntSortListView(parent), dishModel(new DishListModel(this))
{
    SetSortDirs({sdNone}); // the order is the menu's own: no sorting, no arrow
    setModel(dishModel);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionsClickable(false);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->resizeSection(0, ScaleDpi(40));
    header()->resizeSection(1, ScaleDpi(250));
    header()->resizeSection(2, ScaleDpi(90));
    for (int column = 0; column < 3; ++column)
        header()->setSectionResizeMode(column, QHeaderView::Fixed);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TDishListView::SelectionChanged);
    connect(dishModel, &QAbstractItemModel::modelReset, this, &TDishListView::SelectionChanged);
}

void TDishListView::SetItems(const QList<TDishMenuItem> *items)
{
    dishModel->setItems(items);
}

void TDishListView::Refresh()
{
    dishModel->refresh();
    viewport()->update();
}

int TDishListView::RowCount() const
{
    return dishModel->rowCount();
}

QList<int> TDishListView::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TDishListView::SelectRows(const QList<int> &rows, int focusRow)
{
    QItemSelection selection;
    for (int row : rows)
        if (row >= 0 && row < RowCount())
            selection.select(dishModel->index(row, 0), dishModel->index(row, 2));
    if (focusRow >= 0 && focusRow < RowCount()) {
        selectionModel()->setCurrentIndex(dishModel->index(focusRow, 0), QItemSelectionModel::NoUpdate);
        scrollTo(dishModel->index(focusRow, 0));
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

int TDishListView::FocusedRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

bool TDishListView::inDrag(int row) const
{
    return dragging && row >= qMin(dragFrom, dragTo) && row <= qMax(dragFrom, dragTo);
}

// The row under the pointer at x = 8, as the list tests it; -1 where there is none.
int TDishListView::rowAtY(int y) const
{
    return indexAt(QPoint(8, y)).row();
}

void TDishListView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int row = index.row();
    const bool highlighted = selectionModel()->isRowSelected(row, QModelIndex()) || inDrag(row);
    const QPalette &colours = palette();
    QRect rowRect = option.rect;
    rowRect.setLeft(0);
    rowRect.setRight(qMax(viewport()->width(), header()->length()) - 1);
    painter->fillRect(rowRect, colours.color(highlighted ? QPalette::Highlight : QPalette::Base));
    painter->setPen(colours.color(highlighted ? QPalette::HighlightedText : QPalette::Text));
    const int margin = ScaleDpi(4);
    for (int column = 0; column < dishModel->columnCount(); ++column) {
        const QRect cell(columnViewportPosition(column), option.rect.top(), columnWidth(column), option.rect.height());
        const QRect textRect = cell.adjusted(margin, 0, -margin, 0);
        if (textRect.width() <= 0)
            continue;
        const QString text = dishModel->index(row, column).data().toString();
        const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
        painter->drawText(textRect, DishListModel::alignment(column) | Qt::TextSingleLine, shown);
    }
    if (row == FocusedRow() && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rowRect;
        focus.backgroundColor = colours.color(highlighted ? QPalette::Highlight : QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
    }
}

void TDishListView::mousePressEvent(QMouseEvent *event)
{
    if (RowCount() > 0 && !selectionModel()->hasSelection() && currentIndex().isValid())
        selectionModel()->select(currentIndex(), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    TTntSortListView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        const int row = rowAtY(event->position().toPoint().y());
        dragging = row >= 0;
        dragFrom = dragTo = row;
    }
}

void TDishListView::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging || !(event->buttons() & Qt::LeftButton)) {
        TTntSortListView::mouseMoveEvent(event);
        return;
    }
    const int y = event->position().toPoint().y();
    const int height = viewport()->height();
    int row;
    if (y < 0) { // over the column header or above it
        verticalScrollBar()->setValue(verticalScrollBar()->value() + y);
        row = rowAtY(0);
    } else if (y >= height) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() + (y - height + 1));
        row = rowAtY(height - 1);
        if (row < 0)
            row = RowCount() - 1;
    } else {
        row = rowAtY(y);
    }
    if (row >= 0 && row != dragTo) {
        dragTo = row;
        selectionModel()->setCurrentIndex(dishModel->index(row, 0), QItemSelectionModel::NoUpdate);
    }
    viewport()->update();
}

void TDishListView::mouseReleaseEvent(QMouseEvent *event)
{
    TTntSortListView::mouseReleaseEvent(event);
    if (!dragging || event->button() != Qt::LeftButton)
        return;
    dragging = false;
    if (dragTo != dragFrom && dragFrom >= 0 && dragTo >= 0) {
        const int first = qMin(dragFrom, dragTo);
        const int last = qMax(dragFrom, dragTo);
        selectionModel()->select(QItemSelection(dishModel->index(first, 0), dishModel->index(last, 2)),
                                 QItemSelectionModel::Select);
    }
    viewport()->update();
}
