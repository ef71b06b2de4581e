// How the rule page's two lists draw their rows: the line types as lines, the record colours as a
// number and a swatch.
#pragma once

#include <QStyledItemDelegate>

// The colour of a row of the record colour list.
constexpr int RowColorRole = Qt::UserRole;

// A row per line type (the row is the type): its line; the chosen row filled light blue and framed
// by a dotted rectangle. Rows of the font's height and four pixels.
class TLineTypeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// A row per record colour: its number from 1 centred in the left 16 pixels (in the highlight colours
// when chosen) and the colour from there to the right edge less 1, a pixel inside the row's top and
// bottom. Rows of the font's height and two pixels.
class TColorRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
