/*
 * Holds stateless geometry for a designer's drawing surface: zoom choices and grid pitches, the
 * surface size, scroll bars and centring offset, the eight selection handles, and the arithmetic
 * for moving, resizing, arrow keys and half turns. It works on view rectangles (design rectangles
 * scaled by the zoom ratio) and on design rectangles. LayoutSurface chains FitRatio or the chosen
 * ratio, OuterSize, ScrollBarNeeds and SurfaceOffsets. ResizeOutlines builds on MovedEdges and,
 * when shift is held, on Proportional. Each function takes everything it needs as arguments.
 */
#include "designers/core/SurfaceGeometry.h"

#include "drawing/model/FigureRect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Index 0 holds 0, which LayoutSurface treats as fitting the page to the box; the other entries
// are ratios from 2.0 down to 0.5.
constexpr double ZoomValues[ZoomChoiceCount] = {0, 2.0, 1.75, 1.5, 1.25, 1.0, 0.75, 0.5};

// Zones 0 and 1 grab the left and right edges, and 2 and 3 the top and bottom; any other value
// moves neither edge on that axis.
bool MovesHorizontalEdge(int hzone)
{
    return hzone == 0 || hzone == 1;
}

bool MovesVerticalEdge(int vzone)
{
    return vzone == 2 || vzone == 3;
}

// A view rectangle from left, top, width and height.
ViewRectangle Sized(qint64 left, qint64 top, qint64 width, qint64 height)
{
    // Sums are computed in 64 bits and narrowed to 32 bits only at the end.
    return {qint32(left), qint32(top), qint32(left + width), qint32(top + height)};
}

// The union's edges moved by the delta for the grabbed zones, snapped with a pitch.
ViewRectangle MovedEdges(const ViewRectangle &u, int hzone, int vzone, QPoint delta, int snapPitch)
{
    // Each moved edge snaps on its own to the nearest grid line; a pitch of 0 leaves it where it
    // was dragged.
    const auto snapped = [snapPitch](int edge) { return snapPitch > 0 ? SnapToGrid(edge, snapPitch) : edge; };
    ViewRectangle n = u;
    if (hzone == 0)
        n.Left = snapped(u.Left + delta.x());
    else if (hzone == 1)
        n.Right = snapped(u.Right + delta.x());
    if (vzone == 2)
        n.Top = snapped(u.Top + delta.y());
    else if (vzone == 3)
        n.Bottom = snapped(u.Bottom + delta.y());
    return n;
}

// The moved edges redone in the union's proportions: the larger relative change leads, the other
// axis follows with the sign that makes both grow or shrink together.
ViewRectangle Proportional(const ViewRectangle &u, const ViewRectangle &n, int hzone, int vzone)
{
    qint64 dx = 0;
    qint64 dy = 0;
    double sx = 0;
    double sy = 0;
    // Only a grabbed axis gets a relative change; the other stays 0, so the grabbed axis leads.
    if (MovesHorizontalEdge(hzone)) {
        dx = hzone == 0 ? n.Left - u.Left : n.Right - u.Right;
        sx = double(n.width()) / u.width();
    }
    if (MovesVerticalEdge(vzone)) {
        dy = vzone == 2 ? n.Top - u.Top : n.Bottom - u.Bottom;
        sy = double(n.height()) / u.height();
    }
    const double aspect = double(u.width()) / u.height();
    // For example, a 200 × 100 union dragged by its right edge alone to width 260 gives dx 60, sx
    // 1.3 and sy 0, so dy = 60 / 2 = 30.
    if (std::abs(sx) >= std::abs(sy)) {
        dy = RoundOff(double(dx) / aspect);
        // Growing leftward makes dx negative and growing upward makes dy negative; these sign
        // flips make a growing width give a growing height whichever edges are held.
        if ((hzone == 1 && vzone == 2) || (hzone == 0 && vzone != 2))
            dy = -dy;
    } else {
        dx = RoundOff(double(dy) * aspect);
        if ((hzone != 0 && vzone == 2) || (hzone == 0 && vzone == 3))
            dx = -dx;
    }
    ViewRectangle p = u;
    if (hzone == 0) {
        p.Left = qint32(u.Left + dx);
    } else if (hzone == 1) {
        p.Right = qint32(u.Right + dx);
    } else {
        // An axis without a grabbed edge changes about its centre, by half the change on each
        // side, so the example's height grows 15 up and 15 down.
        p.Left = qint32(u.Left - Div(dx, 2));
        p.Right = qint32(u.Right + Div(dx, 2));
    }
    if (vzone == 2) {
        p.Top = qint32(u.Top + dy);
    } else if (vzone == 3) {
        p.Bottom = qint32(u.Bottom + dy);
    } else {
        p.Top = qint32(u.Top - Div(dy, 2));
        p.Bottom = qint32(u.Bottom + Div(dy, 2));
    }
    return p;
}

int PreviousGridLine(int v, int pitch)
{
    // A line within 2 pixels behind v counts as reached and is skipped: with pitch 15, v 32 gives
    // 15 and v 33 gives 30.
    return int(pitch * (Ceil(double(v - 2) / pitch) - 1));
}

int NextGridLine(int v, int pitch)
{
    // A line within 2 pixels ahead is skipped: with pitch 15, v 27 gives 30 and v 28 gives 45.
    return int(pitch * (Trunc(double(v + 2) / pitch) + 1));
}

} // namespace

double ZoomChoiceValue(int item)
{
    // Items out of range give 0, the same value as the fit choice.
    return item >= 0 && item < ZoomChoiceCount ? ZoomValues[item] : 0;
}

QString ZoomStatusText(double ratio)
{
    return QStringLiteral("  表示： %1%").arg(RoundOff(ratio * 100));
}

// Levels 1 to 3 give pitches 15, 25 and 35; any other level gives 0, which throughout this code
// means no grid and no snapping.
int GridPitch(int gridLevel)
{
    switch (gridLevel) {
    case 1:
        return 15;
    case 2:
        return 25;
    case 3:
        return 35;
    default:
        return 0;
    }
}

QSize GridCount(QSize outer, int pitch)
{
    if (pitch <= 0)
        return {0, 0};
    return {int(Div(outer.width() - 2 * SurfaceMargin, pitch)), int(Div(outer.height() - 2 * SurfaceMargin, pitch))};
}

double FitRatio(QSize page, int availableWidth, int availableHeight)
{
    if (page.width() <= 0 || page.height() <= 0)
        return 0;
    // The smaller of the two ratios keeps the whole page inside the box with a margin on each
    // side.
    const double byHeight = double(availableHeight - 2 * SurfaceMargin) / page.height();
    const double byWidth = double(availableWidth - 2 * SurfaceMargin) / page.width();
    return std::min(byHeight, byWidth);
}

QSize OuterSize(QSize page, double ratio)
{
    // RoundHalfEven sends halves to the even neighbour, so 100.5 scaled pixels become 100 and
    // 101.5 become 102.
    return {int(RoundHalfEven(page.width() * ratio)) + 2 * SurfaceMargin,
            int(RoundHalfEven(page.height() * ratio)) + 2 * SurfaceMargin};
}

TScrollNeeds ScrollBarNeeds(int availableWidth, int availableHeight, QSize outer, bool fitToWindow, int hbarHeight,
                            int vbarWidth)
{
    TScrollNeeds needs;
    needs.Width = availableWidth;
    needs.Height = availableHeight;
    // When fitting to the window the page is sized to the box, so no bars are needed.
    if (fitToWindow)
        return needs;
    if (needs.Width < outer.width()) {
        needs.Horizontal = true;
        needs.Height -= hbarHeight;
    }
    // A horizontal bar takes height and can call for a vertical bar, whose width can in turn call
    // for the horizontal bar that was not needed at first.
    if (needs.Height < outer.height()) {
        needs.Vertical = true;
        needs.Width -= vbarWidth;
        if (!needs.Horizontal && needs.Width < outer.width()) {
            needs.Horizontal = true;
            needs.Height -= hbarHeight;
        }
    }
    return needs;
}

QPoint SurfaceOffsets(const TScrollNeeds &needs, QSize outer)
{
    // A scrolled axis starts at 0; otherwise the surface is centred in the free space, shifted one
    // pixel left or up.
    const int left = needs.Horizontal ? 0 : int(Div(needs.Width - outer.width(), 2)) - 1;
    const int top = needs.Vertical ? 0 : int(Div(needs.Height - outer.height(), 2)) - 1;
    return {left, top};
}

TSurfaceLayout LayoutSurface(const TSurfaceInput &input)
{
    TSurfaceLayout layout;
    const int width = input.Box.width() - 4;
    const int height = input.Box.height() - 4;
    // The ratio and outer size are recomputed when fitting (Chosen 0) or when the chosen ratio
    // differs from the current one; otherwise the current ratio and the spacer's size are reused.
    if (input.Chosen == 0 || input.Chosen != input.Ratio) {
        layout.Ratio = input.Chosen != 0 ? input.Chosen : FitRatio(input.Page, width, height);
        // A box too small for the margins (while the window is being built) would give the panel a
        // negative size.
        if (!(layout.Ratio > 0) || !std::isfinite(layout.Ratio))
            return layout;
        layout.Outer = OuterSize(input.Page, layout.Ratio);
    } else {
        layout.Ratio = input.Ratio;
        layout.Outer = input.Spacer;
    }
    layout.Needs = ScrollBarNeeds(width, height, layout.Outer, input.FitToWindow, input.HBarHeight, input.VBarWidth);
    layout.Offset = SurfaceOffsets(layout.Needs, layout.Outer);
    layout.Valid = true;
    return layout;
}

ViewRectangle TruncatedView(const DesignRectangle &rect, double ratio)
{
    // Each coordinate is scaled and truncated on its own, so the view width can differ by one from
    // the truncated scaled width.
    return {qint32(Trunc(rect.Left * ratio)), qint32(Trunc(rect.Top * ratio)), qint32(Trunc(rect.Right * ratio)),
            qint32(Trunc(rect.Bottom * ratio))};
}

std::array<QRect, 8> HandleSquares(const ViewRectangle &rect)
{
    // The handles are 7-pixel squares listed clockwise from the top-left corner; left and top
    // squares start 3 pixels before their edge, right and bottom ones 4 before it.
    const int left = rect.Left - 3;
    const int centre = rect.Left + int(Div(rect.Right - rect.Left, 2)) - 3;
    const int right = rect.Right - 4;
    const int top = rect.Top - 3;
    const int middle = rect.Top + int(Div(rect.Bottom - rect.Top, 2)) - 3;
    const int bottom = rect.Bottom - 4;
    const auto square = [](int x, int y) { return QRect(x, y, 7, 7); };
    return {square(left, top),     square(centre, top),    square(right, top),   square(right, middle),
            square(right, bottom), square(centre, bottom), square(left, bottom), square(left, middle)};
}

ViewRectangle Normalized(const ViewRectangle &rect)
{
    return {std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom), std::max(rect.Left, rect.Right),
            std::max(rect.Top, rect.Bottom)};
}

int SnapToGrid(int v, int pitch)
{
    // Rounds to the nearest multiple of the pitch: with pitch 15, v 22 gives 15 (22 / 15 ≈ 1.47)
    // and v 23 gives 30.
    return pitch > 0 ? int(RoundOff(double(v) / pitch) * pitch) : v;
}

QPoint MoveDelta(const ViewRectangle &primary, QPoint delta, int snapPitch, bool shift)
{
    QPoint d = delta;
    // The delta is adjusted so that the primary rectangle's top-left corner lands on a grid line.
    if (snapPitch > 0)
        d = QPoint(SnapToGrid(primary.Left + d.x(), snapPitch) - primary.Left,
                   SnapToGrid(primary.Top + d.y(), snapPitch) - primary.Top);
    // Shift keeps only the larger axis of the move; a tie keeps the vertical one.
    if (shift) {
        if (std::abs(d.y()) < std::abs(d.x()))
            d.setY(0);
        else
            d.setX(0);
    }
    return d;
}

QList<ViewRectangle> ResizeOutlines(const QList<ViewRectangle> &rects, int hzone, int vzone, QPoint delta,
                                    int snapPitch, bool shift)
{
    if (rects.isEmpty())
        return {};
    ViewRectangle u = rects.first();
    // The union of all rectangles is the frame the drag resizes; each rectangle is then scaled
    // within it.
    for (const ViewRectangle &r : rects)
        u = {std::min(u.Left, r.Left), std::min(u.Top, r.Top), std::max(u.Right, r.Right),
             std::max(u.Bottom, r.Bottom)};
    ViewRectangle n = MovedEdges(u, hzone, vzone, delta, snapPitch);
    // Proportions of a union without width or height would divide by zero: the plain resize stays.
    if (shift && u.width() != 0 && u.height() != 0)
        n = Proportional(u, n, hzone, vzone);

    // When the union has zero width, sx is 0 and each rectangle takes the new union's left edge
    // and width; height is handled the same way.
    const double sx = u.width() != 0 ? double(n.width()) / u.width() : 0;
    const double sy = u.height() != 0 ? double(n.height()) / u.height() : 0;
    QList<ViewRectangle> outlines;
    outlines.reserve(rects.size());
    for (const ViewRectangle &r : rects) {
        // For example, a union 200 wide stretched to 300 (sx 1.5), with its left edge at 0, turns
        // a rectangle at 100 of width 50 into one at 150 of width 75.
        const qint64 left = u.width() != 0 ? n.Left + RoundOff((r.Left - u.Left) * sx) : n.Left;
        const qint64 top = u.height() != 0 ? n.Top + RoundOff((r.Top - u.Top) * sy) : n.Top;
        const qint64 width = u.width() != 0 ? RoundOff(r.width() * sx) : n.width();
        const qint64 height = u.height() != 0 ? RoundOff(r.height() * sy) : n.height();
        outlines.append(Sized(left, top, width, height));
    }
    return outlines;
}

ViewRectangle DroppedOutline(const ViewRectangle &outline, double ratio)
{
    ViewRectangle o = Normalized(outline);
    // The minimum size is given in design units and scaled to the view by the ratio.
    const qint32 minimum = qint32(RoundOff(ratio * MinimumObjectSize));
    if (o.width() < minimum)
        o.Right = o.Left + minimum;
    if (o.height() < minimum)
        o.Bottom = o.Top + minimum;
    return o;
}

QPoint DesignMoveStep(const ViewRectangle &outline, const ViewRectangle &view, double ratio)
{
    // A zero, negative or undefined ratio gives no move instead of dividing by it.
    if (!(ratio > 0))
        return {};
    return {int(RoundOff((outline.Left - view.Left) / ratio)), int(RoundOff((outline.Top - view.Top) / ratio))};
}

DesignRectangle KeepOnPaper(const DesignRectangle &rect, int paperWidth, int paperHeight)
{
    DesignRectangle r = rect;
    // An object wholly left of the paper is moved so its left edge is at 0; one wholly to the
    // right is moved so its right edge meets the paper's edge, or to 0 if it is wider than the
    // paper.
    if (r.Right < 0)
        r = r.translated(-r.Left, 0);
    else if (r.Left > paperWidth)
        r = r.translated(r.width() > paperWidth ? -r.Left : paperWidth - r.Right, 0);
    if (r.Bottom < 0)
        r = r.translated(0, -r.Top);
    else if (r.Top > paperHeight)
        r = r.translated(0, r.height() > paperHeight ? -r.Top : paperHeight - r.Bottom);
    return r;
}

QPoint ArrowStep(TArrowKey key, bool ctrl, bool shift, const ViewRectangle &primary, int snapPitch, double ratio)
{
    const bool horizontal = key == TArrowKey::Left || key == TArrowKey::Right;
    const bool back = key == TArrowKey::Left || key == TArrowKey::Up;
    int step;
    if (snapPitch > 0 && ratio > 0) {
        // With ctrl the far edge (right or bottom) steps to the grid; otherwise the near edge
        // does.
        const int v = horizontal ? (ctrl ? primary.Right : primary.Left) : (ctrl ? primary.Bottom : primary.Top);
        const int line = back ? PreviousGridLine(v, snapPitch) : NextGridLine(v, snapPitch);
        // The view distance to the grid line is converted into design units: at ratio 1.5, a
        // 15-pixel gap gives a step of 10.
        step = int(RoundOff((line - v) / ratio));
    } else {
        // Without a grid the step is 1 design unit, or 10 with shift.
        step = (shift ? 10 : 1) * (back ? -1 : 1);
    }
    return horizontal ? QPoint(step, 0) : QPoint(0, step);
}

DesignRectangle ArrowResized(const DesignRectangle &rect, QPoint step)
{
    DesignRectangle r = rect;
    // Only the right and bottom edges move; the rectangle is then normalised and held to at least
    // MinimumObjectSize on each axis.
    r.Right += step.x();
    r.Bottom += step.y();
    r = {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right), std::max(r.Top, r.Bottom)};
    if (r.width() < MinimumObjectSize)
        r.Right = r.Left + MinimumObjectSize;
    if (r.height() < MinimumObjectSize)
        r.Bottom = r.Top + MinimumObjectSize;
    return r;
}

DesignRectangle Mirror180(const DesignRectangle &rect, int paperWidth, int paperHeight)
{
    // Each edge takes its opposite's distance from the other side: on a 1000 × 800 paper, left 100
    // and right 300 become left 700 and right 900.
    return {paperWidth - rect.Right, paperHeight - rect.Bottom, paperWidth - rect.Left, paperHeight - rect.Top};
}

quint8 TurnedLineDirections(quint8 directions)
{
    constexpr quint8 diagonals = ldDiagonalDown | ldDiagonalUp;
    // When exactly one diagonal is set it is exchanged for the other; with both or neither set the
    // value is kept, and the other direction bits are kept too.
    const quint8 held = directions & diagonals;
    return held == ldDiagonalDown || held == ldDiagonalUp ? quint8(directions ^ diagonals) : directions;
}

quint8 TurnedSectorDirection(quint8 direction)
{
    // Directions 0 to 3 map to 3 down to 0 (0↔3, 1↔2); higher values are kept.
    return direction <= 3 ? quint8(3 - direction) : direction;
}

qint32 TurnedGradientAngle(qint32 angle)
{
    // Adding or taking away 180 keeps angles from 0 to 359 in range: 90 becomes 270, and 200
    // becomes 20.
    return angle < 180 ? angle + 180 : angle - 180;
}
