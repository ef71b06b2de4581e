// Outline geometry of the figures: shapes built as paths of our own pieces (elliptic arcs as cubic
// Bezier pieces of at most a quarter turn through rounded device points), the flattened path captured
// as points with their kinds, and dashed stroking whose dashes are multiples of the pen width.
// Coordinates are device units; angles are radians, counter-clockwise with y pointing up, so a point
// of an arc is (cx + rx cos t, cy - ry sin t). Right and bottom edges are exclusive.
#pragma once

#include "common/app/AppError.h"

#include <QColor>
#include <QList>
#include <QPoint>

class QPainter;
class QPainterPath;

class EPathError : public EAppError
{
public:
    using EAppError::EAppError;
};

[[noreturn]] void RaisePathError(const QString &message);

// One arc piece of |Sweep| <= pi/2, moving to its start first when MoveFirst.
void PathArcSegment(QPainterPath &path, bool moveFirst, double cx, double cy, double rx, double ry, double start,
                    double sweep);
// An arc of any sweep (negative: clockwise) in pieces of at most pi/2; StartPoint receives its rounded start.
void PathEllipticArc(QPainterPath &path, QPoint &startPoint, double cx, double cy, double rx, double ry, double start,
                     double sweep);
void PathEllipticArc(QPainterPath &path, double cx, double cy, double rx, double ry, double start, double sweep);
// The arc inside the box (X1, Y1)-(X2, Y2) from the radial point (X3, Y3) counter-clockwise to (X4, Y4).
void PathArc(QPainterPath &path, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, QPoint &startPoint);
// That arc closed through the centre.
void PathPie(QPainterPath &path, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
void PathRectangle(QPainterPath &path, int x1, int y1, int x2, int y2);
void PathRoundRect(QPainterPath &path, int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
void PathEllipse(QPainterPath &path, int x1, int y1, int x2, int y2);

// Strokes one polyline dashed: dash, gap, dash, ... of Width x the pattern's entries, with a solid pen of
// Width, flat or round ends and round joins, one polyline per dash. Nothing is drawn when Width times
// the pattern's sum is not positive.
void DashStroke(const QList<QPoint> &points, QPainter &canvas, const QColor &color, int width,
                const QList<double> &pattern, bool flatCaps);

struct TPathPoint
{
    int X = 0;
    int Y = 0;
    quint8 Kind = 0; // 0 move, 1 line, 2 Bezier
    bool CloseFigure = false;
};

// A flattened path: points with their kinds (6 move, 2 line, 4 Bezier; +1 where a figure closes).
class TPath
{
public:
    int Count = 0;
    QList<QPoint> Points;
    QList<quint8> Types;

    // Flattens the path (curves become lines) and keeps its points.
    void CaptureFromCanvas(const QPainterPath &path);
    void Assign(const TPath &source);
    // Throws EPathError for an index outside 0..Count - 1.
    TPathPoint GetPoint(int index) const;
    // Strokes every figure with the free DashStroke, each starting the pattern afresh.
    void DashStroke(QPainter &canvas, const QColor &color, int width, const QList<double> &pattern,
                    bool flatCaps) const;
};
