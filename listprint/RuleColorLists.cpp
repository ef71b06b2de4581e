/*
 * Supplies the rule page's item delegates. Each one paints its own background and highlight, then
 * the row's content, and asks for rows a few pixels taller than the font. The line-type delegate
 * passes the drawing of the line to DrawLineTypeSample, with the row number as the type.
 */
#include "listprint/RuleColorLists.h"

#include "listprint/model/RuleStyle.h"

#include <QPainter>

namespace {

// Width in pixels of the number column at a colour row's left edge, where the swatch begins.
constexpr int NumberWidth = 16;

} // namespace

void TLineTypeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect cell = option.rect;
    const bool chosen = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(cell, chosen ? QColor(191, 222, 255) : option.palette.color(QPalette::Base));
    if (chosen) {
        QPen frame(Qt::black, 1, Qt::DotLine);
        frame.setCosmetic(true);
        painter->setPen(frame);
        painter->setBrush(Qt::NoBrush);
        // Shrunk by a pixel on the right and bottom so the one-pixel frame stays inside the cell.
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
    }
    // Restored before the sample is drawn, so the dotted pen and empty brush do not carry over
    // into DrawLineTypeSample.
    painter->restore();
    DrawLineTypeSample(*painter, cell, index.row());
}

QSize TLineTypeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), option.fontMetrics.height() + 4};
}

void TColorRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect row = option.rect;
    const bool chosen = option.state & QStyle::State_Selected;
    const QRect number(row.left(), row.top(), NumberWidth, row.height());
    painter->save();
    painter->fillRect(row, option.palette.color(QPalette::Base));
    if (chosen)
        painter->fillRect(number, option.palette.color(QPalette::Highlight));
    painter->setPen(option.palette.color(chosen ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(number, Qt::AlignCenter, QString::number(index.row() + 1));
    // The corner points are inclusive, so a row at 0,0 of 200 by 18 gives a swatch from 16,1 to
    // 198,16.
    const QRect swatch(QPoint(row.left() + NumberWidth, row.top() + 1), QPoint(row.right() - 1, row.bottom() - 1));
    painter->fillRect(swatch, index.data(RowColorRole).value<QColor>());
    painter->restore();
}

QSize TColorRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), option.fontMetrics.height() + 2};
}
