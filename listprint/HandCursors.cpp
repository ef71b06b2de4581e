#include "listprint/HandCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmap>

namespace {

constexpr int CursorSize = 32;

// A hand seen from its back: four fingers over the palm and the thumb at the left. Open, the
// fingers stand up and apart; gripping, only their folded tips show above the palm.
QCursor Hand(bool gripping)
{
    QPixmap pixmap(CursorSize, CursorSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.setFillRule(Qt::WindingFill);
    hand.addRoundedRect(QRectF(9, 14, 15, 12), 4, 4); // palm
    if (gripping) {
        for (int finger = 0; finger < 4; ++finger)
            hand.addRoundedRect(QRectF(9.5 + 3.5 * finger, 11, 4, 6), 2, 2);
        hand.addRoundedRect(QRectF(6, 15, 6, 4), 2, 2);
    } else {
        const qreal tops[4] = {6, 4, 5, 8};
        for (int finger = 0; finger < 4; ++finger)
            hand.addRoundedRect(QRectF(9 + 4 * finger, tops[finger], 3.5, 16 - tops[finger] + 2), 1.75, 1.75);
        // The thumb from the palm's left side up and out.
        QPainterPath thumb(QPointF(12, 23));
        thumb.lineTo(QPointF(5, 15));
        QPainterPathStroker stroker;
        stroker.setWidth(3.5);
        stroker.setCapStyle(Qt::RoundCap);
        hand.addPath(stroker.createStroke(thumb));
    }
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(Qt::white);
    painter.drawPath(hand.simplified());
    painter.end();
    return QCursor(pixmap, 16, 16);
}

} // namespace

QCursor HandOpenCursor()
{
    return Hand(false);
}

QCursor HandCatchCursor()
{
    return Hand(true);
}
