/*
 * Tracks a mouse drag over a crop rectangle in view coordinates. Begin records whether the whole
 * rectangle moves and which edge zones were hit. Each Step moves or resizes from the new point,
 * optionally keeping the width-to-height ratio, and swaps edges dragged past their opposite so the
 * drag goes on from the other side. CropDropBack pulls a rectangle dropped wholly outside the
 * image back against the nearest edge.
 */
#include "drawing/model/CropDrag.h"

#include "common/units/Rounding.h"

#include <cmath>
#include <utility>

namespace {

// The new position of one axis: a dragged edge takes old edge + d, with no edge dragged both move
// apart by d div 2.
void ApplyAxis(qint32 &low, qint32 &high, qint32 oldLow, qint32 oldHigh, bool lowDragged, bool highDragged, qint64 d)
{
    if (lowDragged) {
        // With neither edge dragged, d = 7 moves low by -3 and high by +3, since the halves are
        // truncated.
        low = qint32(oldLow + d);
    } else if (highDragged) {
        high = qint32(oldHigh + d);
    } else {
        low = qint32(oldLow - d / 2);
        high = qint32(oldHigh + d / 2);
    }
}

} // namespace

TCropDrag TCropDrag::Begin(const ViewRectangle &Rect, QPoint Point, int Cursor)
{
    TCropDrag drag;
    drag.Moving = Cursor == crSizeAll;
    const quint16 hit = RectHitTest(Rect, Point.x(), Point.y());
    // The hit packs the horizontal zone in the low byte and the vertical zone in the high byte.
    drag.ZoneH = hit & 0xFF;
    drag.ZoneV = hit >> 8;
    drag.Last = Point;
    return drag;
}

ViewRectangle TCropDrag::Step(const ViewRectangle &Rect, QPoint Point, bool KeepRatio)
{
    // Last is updated on every step, so a move translates by the change since the previous point.
    const QPoint moved = Point - Last;
    Last = Point;
    if (Moving)
        return Rect.translated(moved.x(), moved.y());

    const bool left = ZoneH == hzLeft, right = ZoneH == hzRight;
    const bool top = ZoneV == hzTop, bottom = ZoneV == hzBottom;
    ViewRectangle r = Rect;
    if (left)
        r.Left = Point.x();
    if (right)
        r.Right = Point.x();
    if (top)
        r.Top = Point.y();
    if (bottom)
        r.Bottom = Point.y();

    // Proportions need a width and a height to divide by; a flat rectangle resizes freely.
    if (KeepRatio && Rect.width() > 0 && Rect.height() > 0) {
        qint64 dx = left ? Point.x() - Rect.Left : right ? Point.x() - Rect.Right : 0;
        qint64 dy = top ? Point.y() - Rect.Top : bottom ? Point.y() - Rect.Bottom : 0;
        const double rx = double(r.width()) / Rect.width();
        const double ry = double(r.height()) / Rect.height();
        const double a = double(Rect.width()) / Rect.height();
        // The axis that changed more leads and the other follows at ratio a: a 200×100 rectangle
        // dragged 40 to the right gives dy = 20, so it grows 10 up and 10 down.
        if (std::abs(rx) >= std::abs(ry)) {
            dy = RoundOff(dx / a);
            // The signs are flipped so that growing along one axis grows the other one too.
            if ((right && top) || (left && !top))
                dy = -dy;
        } else {
            dx = RoundOff(dy * a);
            if ((top && !left) || (left && bottom))
                dx = -dx;
        }
        r = Rect;
        ApplyAxis(r.Left, r.Right, Rect.Left, Rect.Right, left, right, dx);
        ApplyAxis(r.Top, r.Bottom, Rect.Top, Rect.Bottom, top, bottom, dy);
    }

    // Past its opposite edge the rectangle is normalised, and the zone flips so that later steps
    // drag the edge that is now under the pointer.
    if (r.Left > r.Right) {
        std::swap(r.Left, r.Right);
        if (left || right)
            ZoneH = left ? hzRight : hzLeft;
    }
    if (r.Top > r.Bottom) {
        std::swap(r.Top, r.Bottom);
        if (top || bottom)
            ZoneV = top ? hzBottom : hzTop;
    }
    return r;
}

ViewRectangle CropDropBack(const ViewRectangle &Rect, const ViewRectangle &Image)
{
    ViewRectangle r = Rect;
    // A rectangle wholly to the left is moved so that its left edge meets the image's left edge.
    if (r.Right <= Image.Left) {
        r = r.translated(Image.Left - r.Left, 0);
    } else if (r.Left >= Image.Right) {
        // One wholly to the right ends at the image's right edge, or starts at its left edge when
        // it is wider than the image.
        const qint32 to = Image.width() >= r.width() ? Image.Right - r.width() : Image.Left;
        r = r.translated(to - r.Left, 0);
    }
    if (r.Bottom <= Image.Top) {
        r = r.translated(0, Image.Top - r.Top);
    } else if (r.Top >= Image.Bottom) {
        const qint32 to = Image.height() >= r.height() ? Image.Bottom - r.height() : Image.Top;
        r = r.translated(0, to - r.Top);
    }
    return r;
}
