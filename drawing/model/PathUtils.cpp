/*
 * Builds figure outlines into a QPainterPath from elliptic arc pieces and straight lines, captures
 * a flattened path as point and kind lists, and strokes polylines dashed. PathArcSegment is the
 * one place that emits a curve: the elliptic arc, arc, pie, round rectangle and ellipse builders
 * cut their sweep into pieces of at most a quarter turn and pass each piece to it, with the first
 * piece moving to its start and the later ones continuing from there. Every emitted coordinate
 * goes through N, so outlines pass through whole device points. TPath::DashStroke splits its
 * captured points into figures at each move and feeds each figure to the free DashStroke, which
 * walks the polyline while keeping a running length.
 */
#include "drawing/model/PathUtils.h"

#include "common/units/Rounding.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

constexpr double HalfPi = std::numbers::pi / 2;
// These are the kind codes stored in TPath::Types; GetPoint masks with 6, so the close bit 1 can
// be set on any kind.
constexpr quint8 MoveTo = 6, LineTo = 2, BezierTo = 4, CloseFigure = 1;

// Nearest integer, exact halves to the even one.
int N(double value)
{
    return int(RoundHalfEven(value));
}

QPoint ArcPoint(double cx, double cy, double rx, double ry, double angle)
{
    // The sine is subtracted because device y grows downward while angles run counter-clockwise
    // with y up. For example, centre (10, 10) with ry 5 at angle pi/2 gives the top point, y 5.
    return {N(cx + rx * std::cos(angle)), N(cy - ry * std::sin(angle))};
}

// The point at Back along the segment from B towards A.
QPoint Back(QPoint a, QPoint b, double back, double length)
{
    // Moves Back units from B towards A; Length is the A to B distance the caller already has. So
    // Back equal to Length lands on A, and Back 0 stays on B.
    return {N(b.x() + back * (a.x() - b.x()) / length), N(b.y() + back * (a.y() - b.y()) / length)};
}

double Distance(QPoint a, QPoint b)
{
    // One operand is widened to double before subtracting, so distant int coordinates cannot
    // overflow the difference.
    const double dx = double(b.x()) - a.x(), dy = double(b.y()) - a.y();
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

namespace {

// Quarter pieces counter-clockwise while more than a quarter is left; Start and Sweep move on. True when
// no piece was appended (the next one moves first).
bool QuarterPieces(QPainterPath &path, double cx, double cy, double rx, double ry, double &start, double &sweep)
{
    bool first = true;
    // The test is strictly greater than a quarter, so a remainder of exactly pi/2 is left for the
    // caller's last piece. For example, sweep 2pi gives three pieces here and a fourth from the
    // caller.
    while (sweep > HalfPi) {
        PathArcSegment(path, first, cx, cy, rx, ry, start, HalfPi);
        first = false;
        sweep -= HalfPi;
        start += HalfPi;
    }
    return first;
}

} // namespace

void RaisePathError(const QString &message)
{
    throw EPathError(message);
}

void PathArcSegment(QPainterPath &path, bool moveFirst, double cx, double cy, double rx, double ry, double start,
                    double sweep)
{
    // A zero sweep still adds a point at the start, as a zero-length line, with a move first when
    // MoveFirst.
    if (sweep == 0) {
        const QPoint p = ArcPoint(cx, cy, rx, ry, start);
        if (moveFirst)
            path.moveTo(p);
        path.lineTo(p);
        return;
    }
    // The piece is built on the unit circle as an arc symmetric about the x axis, from local angle
    // phi to -phi, with control points (c + k, a) and (c + k, -a). It is then rotated by alpha,
    // the middle angle, and scaled by rx and ry. Local (c, s) lands at angle start and (c, -s) at
    // start + sweep, and this works for negative sweeps too.
    const double phi = sweep / 2;
    const double s = std::sin(phi), c = std::cos(phi);
    const double k = 4.0 / 3.0 * (1 - c);
    const double a = s - c * k / s;
    const double alpha = start + phi;
    const double ca = std::cos(alpha), sa = std::sin(alpha);
    // The -0.0001 sends exact halves down.
    auto place = [&](double x, double y) {
        // Without the offset N would round 3.5 to the even 4; with it, 3.4999 rounds to 3.
        return QPointF(N(cx + rx * (x * ca + y * sa) - 0.0001), N(cy + ry * (-x * sa + y * ca) - 0.0001));
    };
    if (moveFirst)
        path.moveTo(place(c, s));
    path.cubicTo(place(c + k, a), place(c + k, -a), place(c, -s));
}

void PathEllipticArc(QPainterPath &path, QPoint &startPoint, double cx, double cy, double rx, double ry, double start,
                     double sweep)
{
    // The start is filled in before the pieces, so a caller can close back to where the arc began.
    startPoint = ArcPoint(cx, cy, rx, ry, start);
    bool first = QuarterPieces(path, cx, cy, rx, ry, start, sweep);
    // Positive sweeps lose their whole quarters in QuarterPieces. Negative ones pass through it
    // untouched and lose quarters clockwise here, so at most one of the two loops runs.
    while (sweep < -HalfPi) {
        PathArcSegment(path, first, cx, cy, rx, ry, start, -HalfPi);
        first = false;
        sweep += HalfPi;
        start -= HalfPi;
    }
    // The remainder lies between -pi/2 and pi/2. For example, sweep 2pi ends with a full quarter
    // here, and sweep 0 ends with a zero piece.
    PathArcSegment(path, first, cx, cy, rx, ry, start, sweep);
}

void PathEllipticArc(QPainterPath &path, double cx, double cy, double rx, double ry, double start, double sweep)
{
    QPoint ignored;
    PathEllipticArc(path, ignored, cx, cy, rx, ry, start, sweep);
}

void PathArc(QPainterPath &path, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, QPoint &startPoint)
{
    // The radius is one unit less than the box span, halved. A box from x 0 to 11 gives rx 5 about
    // cx 5.5, and a box 1 wide or less gives 0.
    const double rx = std::max(0.0, (std::abs(x1 - x2) - 1) / 2.0);
    const double ry = std::max(0.0, (std::abs(y1 - y2) - 1) / 2.0);
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    // Scaling dy by rx and dx by ry has the same effect as dividing each by its own radius when
    // both radii are positive. So the ray through (X3, Y3) maps to the ellipse angle of that ray,
    // and dy is negated for y up.
    double start = std::atan2(-(y3 - cy) * rx, (x3 - cx) * ry);
    const double end = std::atan2(-(y4 - cy) * rx, (x4 - cx) * ry);
    double sweep = end - start;
    // The arc always runs counter-clockwise, so an end before the start wraps: start pi/2 and end
    // 0 give sweep 3pi/2. Equal angles give sweep 0, a single zero piece rather than a whole
    // ellipse.
    if (sweep < 0)
        sweep += 2 * std::numbers::pi;
    startPoint = ArcPoint(cx, cy, rx, ry, start);
    const bool first = QuarterPieces(path, cx, cy, rx, ry, start, sweep);
    if (sweep >= 0)
        PathArcSegment(path, first, cx, cy, rx, ry, start, sweep);
}

void PathPie(QPainterPath &path, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    QPoint start;
    PathArc(path, x1, y1, x2, y2, x3, y3, x4, y4, start);
    // The pie goes from the arc's end to the box centre, rounded like the arc points, then back to
    // the start point that PathArc filled in.
    path.lineTo(N((x1 + x2) / 2.0), N((y1 + y2) / 2.0));
    path.lineTo(start);
    path.closeSubpath();
}

void PathRectangle(QPainterPath &path, int x1, int y1, int x2, int y2)
{
    // Corners are normalised, and right and bottom are exclusive, so the outline runs through the
    // last pixels inside. For example, (0, 0)-(10, 5) traces x 0..9 and y 0..4.
    const int left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2), bottom = std::max(y1, y2);
    path.moveTo(left, top);
    path.lineTo(right - 1, top);
    path.lineTo(right - 1, bottom - 1);
    path.lineTo(left, bottom - 1);
    path.closeSubpath();
}

void PathRoundRect(QPainterPath &path, int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // Negative corner sizes become 0, and a corner as wide as the box makes the two half-corners
    // meet in the middle.
    const int w = std::clamp(cornerWidth, 0, x2 - x1);
    const int h = std::clamp(cornerHeight, 0, y2 - y1);
    // A corner of 0 would give a radius of -0.5, an arc turned inside out.
    const double rx = std::max(0.0, (w - 1) / 2.0), ry = std::max(0.0, (h - 1) / 2.0);
    const double pi = std::numbers::pi;
    // The corners come top-left, bottom-left, bottom-right, then top-right, each a
    // counter-clockwise quarter from pi/2, pi, 3pi/2 and 0. The straight sides between them follow
    // from the lineTo calls.
    PathArcSegment(path, true, x1 + w / 2.0, y1 + h / 2.0, rx, ry, pi / 2, HalfPi);
    // This uses integer h / 2 where the arc centres use h / 2.0, so with h 5 the side ends at y2 -
    // 2 while the centre row is y2 - 2.5.
    path.lineTo(x1, y2 - h / 2);
    PathArcSegment(path, false, x1 + w / 2.0, y2 - h / 2.0, rx, ry, pi, HalfPi);
    path.lineTo(x2 - w / 2, y2 - 1);
    PathArcSegment(path, false, x2 - w / 2.0, y2 - h / 2.0, rx, ry, 3 * pi / 2, HalfPi);
    path.lineTo(x2 - 1, y1 + h / 2);
    PathArcSegment(path, false, x2 - w / 2.0, y1 + h / 2.0, rx, ry, 0, HalfPi);
    path.closeSubpath();
}

void PathEllipse(QPainterPath &path, int x1, int y1, int x2, int y2)
{
    const double rx = std::max(0.0, (std::abs(x1 - x2) - 1) / 2.0);
    const double ry = std::max(0.0, (std::abs(y1 - y2) - 1) / 2.0);
    // A full turn from angle 0, the right-most point, gives four pieces: three from QuarterPieces
    // and the last from PathEllipticArc.
    PathEllipticArc(path, (x1 + x2) / 2.0, (y1 + y2) / 2.0, rx, ry, 0, 2 * std::numbers::pi);
    path.closeSubpath();
}

void DashStroke(const QList<QPoint> &points, QPainter &canvas, const QColor &color, int width,
                const QList<double> &pattern, bool flatCaps)
{
    double sum = 0;
    for (double entry : pattern)
        sum += entry;
    // A pattern that never advances would loop for ever.
    if (points.isEmpty() || pattern.isEmpty() || !(width * sum > 0))
        return;
    canvas.save();
    canvas.setPen(QPen(color, width, Qt::SolidLine, flatCaps ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin));
    canvas.setBrush(Qt::NoBrush);
    // j is the vertex the walk has reached, and length is the distance along the polyline from
    // points[0] to it. from and to bound the current dash in that same distance, and index picks
    // the pattern entry.
    const qsizetype last = points.size() - 1;
    qsizetype j = 0;
    double length = 0; // along the polyline up to vertex j
    qsizetype index = 0;
    // The first dash spans 0 to Width times pattern[0]. For example, width 2 with pattern {3, 1}
    // gives dash 0..6, gap 6..8, then dash 8..14.
    double from = 0, to = width * pattern[0];
    QPolygon dash;
    for (;;) {
        // Walks forward to the first vertex at or past the dash start. Running out of vertices
        // ends the stroke and restores the painter state saved above.
        while (length < from) {
            if (j == last) {
                canvas.restore();
                return;
            }
            length += Distance(points[j], points[j + 1]);
            ++j;
        }
        dash.clear();
        // Length above from implies j is at least 1. The dash then starts inside the segment
        // ending at j, and its first point is placed length - from back from vertex j.
        if (from < length)
            dash.append(Back(points[j - 1], points[j], length - from, Distance(points[j - 1], points[j])));
        // Every vertex up to the dash end joins the dash; at the last vertex the dash stops there.
        while (length <= to) {
            dash.append(points[j]);
            if (j == last)
                break;
            length += Distance(points[j], points[j + 1]);
            ++j;
        }
        // A dash that ends inside a segment gets its end point cut back from vertex j by the
        // overshoot.
        if (to < length)
            dash.append(Back(points[j - 1], points[j], length - to, Distance(points[j - 1], points[j])));
        canvas.drawPolyline(dash);
        // Index steps twice per dash, once for the gap and once for the next dash. An odd-length
        // pattern therefore swaps roles on each pass: {3, 1, 2} gives dash 3, gap 1, dash 2, gap
        // 3, dash 1.
        index = (index + 1) % pattern.size();
        from = to + width * pattern[index];
        index = (index + 1) % pattern.size();
        to = from + width * pattern[index];
    }
}

void TPath::CaptureFromCanvas(const QPainterPath &path)
{
    Points.clear();
    Types.clear();
    // toSubpathPolygons turns curves into straight points, so only move and line kinds are
    // recorded here.
    for (const QPolygonF &polygon : path.toSubpathPolygons()) {
        qsizetype size = polygon.size();
        // A closed figure comes back to its first point: that point is not repeated but marks the close.
        const bool closed = size > 2 && polygon.first() == polygon.last();
        if (closed)
            --size;
        for (qsizetype i = 0; i < size; ++i) {
            Points.append(QPoint(N(polygon[i].x()), N(polygon[i].y())));
            Types.append(i == 0 ? MoveTo : LineTo);
        }
        if (closed && size > 0)
            Types.last() |= CloseFigure;
    }
    // Count is set to the captured point count.
    Count = int(Points.size());
}

void TPath::Assign(const TPath &source)
{
    Count = source.Count;
    Points = source.Points;
    Types = source.Types;
}

TPathPoint TPath::GetPoint(int index) const
{
    // Checked against both Count and the list size, since Count is a public field that can differ
    // from Points.
    if (index < 0 || index >= Count || index >= Points.size())
        RaisePathError(QStringLiteral("TPath.GetPoint: Index is Out of Range"));
    const quint8 type = Types[index];
    TPathPoint point;
    point.X = Points[index].x();
    point.Y = Points[index].y();
    // Masking with 6 drops the close bit. A result of 6 gives kind 0, 4 gives 2, and anything else
    // is taken as a line, 1.
    point.Kind = (type & 6) == MoveTo ? 0 : (type & 6) == BezierTo ? 2 : 1;
    point.CloseFigure = type & CloseFigure;
    return point;
}

void TPath::DashStroke(QPainter &canvas, const QColor &color, int width, const QList<double> &pattern,
                       bool flatCaps) const
{
    qsizetype i = 0;
    // Clamped so a Count larger than the point list cannot index past it.
    const qsizetype count = std::min<qsizetype>(Count, Points.size());
    // A figure runs from one move to the point before the next move. A one-point figure is
    // skipped, and a closed one gets its first point appended so the last dash can return to it.
    while (i < count - 1) {
        qsizetype end = i + 1;
        while (end < count && (Types[end] & 6) != MoveTo)
            ++end;
        if (end - i >= 2) {
            QList<QPoint> figure = Points.mid(i, end - i);
            if (Types[end - 1] & CloseFigure)
                figure.append(figure.first());
            ::DashStroke(figure, canvas, color, width, pattern, flatCaps);
        }
        i = end;
    }
}
