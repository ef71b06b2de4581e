/*
 * Draws a focusable column of five equal-height cells, each holding a horizontal line in one Qt
 * pen style. The chosen row is tinted and, while the widget has focus, also gets a focus frame.
 * Clicks and the Up, Down, Home and End keys go through Choose, which changes the row and then
 * calls OnSelect. SetRow changes the row without calling OnSelect.
 */
#include "objectdialogs/LineTypeGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

TLineTypeGrid::TLineTypeGrid(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    // The Base role gives the list the colour of a text field.
    setBackgroundRole(QPalette::Base);
}

void TLineTypeGrid::SetRow(int value)
{
    // Setting the row it already has causes no repaint.
    if (value < 0 || value >= RowCount || value == row)
        return;
    row = value;
    update();
}

QRect TLineTypeGrid::CellRect(int index) const
{
    // Cell heights use integer division, so the leftover pixels at the bottom belong to no cell.
    // For example, a height of 102 gives cells of 20 ending at 100.
    const int h = height() / RowCount;
    return QRect(0, index * h, width(), h);
}

void TLineTypeGrid::Choose(int value)
{
    // These are the same checks as in SetRow, repeated so OnSelect only fires when the row really
    // changes.
    if (value < 0 || value >= RowCount || value == row)
        return;
    SetRow(value);
    if (OnSelect)
        OnSelect();
}

void TLineTypeGrid::paintEvent(QPaintEvent *)
{
    static constexpr Qt::PenStyle styles[RowCount] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                      Qt::DashDotDotLine};
    QPainter painter(this);
    // When disabled, the list is painted in the Button colour so it looks greyed.
    painter.fillRect(rect(), palette().color(isEnabled() ? QPalette::Base : QPalette::Button));
    for (int i = 0; i < RowCount; ++i) {
        const QRect cell = CellRect(i);
        if (i == row) {
            painter.fillRect(cell, QColor(0xBF, 0xDF, 0xFF));
            if (hasFocus()) {
                QStyleOptionFocusRect option;
                option.initFrom(this);
                option.rect = cell.adjusted(1, 1, -1, -1);
                style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
            }
        }
        // FlatCap makes the dashes end exactly where the pattern ends.
        painter.setPen(QPen(Qt::black, 2, styles[i], Qt::FlatCap));
        const int y = cell.top() + cell.height() / 2;
        painter.drawLine(cell.left() + 4, y, cell.right() - 4, y);
    }
}

void TLineTypeGrid::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    // The check h > 0 keeps a widget shorter than five pixels from dividing by zero. A click in
    // the leftover strip gives 5 (for example y = 101 with h = 20), which Choose ignores.
    const int h = height() / RowCount;
    if (event->button() == Qt::LeftButton && h > 0)
        Choose(event->position().toPoint().y() / h);
}

void TLineTypeGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        Choose(row - 1);
        break;
    case Qt::Key_Down:
        Choose(row + 1);
        break;
    case Qt::Key_Home:
        Choose(0);
        break;
    case Qt::Key_End:
        Choose(RowCount - 1);
        break;
    default:
        // Other keys, such as Tab, go to the default handling.
        QWidget::keyPressEvent(event);
    }
}
