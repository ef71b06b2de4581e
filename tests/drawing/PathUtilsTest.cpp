// Path geometry of the figures, the captured flattened path and dashed stroking.
#include "drawing/model/PathUtils.h"

#include <QPainter>
#include <QPainterPath>

#include <numbers>

#include <gtest/gtest.h>

namespace {

// Lists the point of every element in order, so curve control points appear among the end points.
QList<QPointF> Elements(const QPainterPath &path)
{
    QList<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.append(QPointF(path.elementAt(i)));
    return points;
}

TEST(PathGeometry, ArcPiecesAndRectangles)
{
    QPainterPath quarter;
    // A quarter of the radius-100 circle about the origin, from angle 0 to pi/2, runs from (100,
    // 0) up to (0, -100) as one cubic. Its control points come out whole, 55 rather than the
    // circle's 55.2, since QPointF equality allows only a tiny margin.
    PathArcSegment(quarter, true, 0, 0, 100, 100, 0, std::numbers::pi / 2);
    EXPECT_EQ(Elements(quarter), (QList<QPointF>{{100, 0}, {100, -55}, {55, -100}, {0, -100}}));
    EXPECT_TRUE(quarter.elementAt(1).isCurveTo());

    QPainterPath rectangle;
    // A 10 by 5 box from the origin has exclusive right and bottom edges, so the captured corners
    // lie at 9 and 4. The last type differs from the two middle ones by the close flag, which
    // GetPoint reports as CloseFigure.
    PathRectangle(rectangle, 10, 5, 0, 0);
    TPath captured;
    captured.CaptureFromCanvas(rectangle);
    EXPECT_EQ(captured.Count, 4);
    EXPECT_EQ(captured.Points, (QList<QPoint>{{0, 0}, {9, 0}, {9, 4}, {0, 4}}));
    EXPECT_EQ(captured.Types, (QList<quint8>{6, 2, 2, 3}));
    const TPathPoint last = captured.GetPoint(3);
    EXPECT_EQ(last.Kind, 1);
    EXPECT_TRUE(last.CloseFigure);
    EXPECT_EQ(captured.GetPoint(0).Kind, 0);
    // Both -1 and Count, one past the last point, must throw the range error with its exact
    // message.
    for (int bad : {-1, captured.Count}) {
        try {
            captured.GetPoint(bad);
            ADD_FAILURE() << bad;
        } catch (const EPathError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("TPath.GetPoint: Index is Out of Range"));
        }
    }

    // An ellipse is four quarter pieces from its rightmost point, inside the box's exclusive edges.
    QPainterPath ellipse;
    // With exclusive edges a 101 by 51 box spans 0 to 100 and 0 to 50, so the start (100, 25) is
    // the middle of the right side.
    PathEllipse(ellipse, 0, 0, 101, 51);
    int curves = 0;
    for (int i = 0; i < ellipse.elementCount(); ++i)
        curves += ellipse.elementAt(i).isCurveTo();
    EXPECT_EQ(curves, 4);
    EXPECT_EQ(QPointF(ellipse.elementAt(0)), QPointF(100, 25));
    EXPECT_EQ(ellipse.boundingRect(), QRectF(0, 0, 100, 50));

    // A pie: the arc, the centre, back to the arc's start, closed.
    QPainterPath pie;
    // The radial points (200, 0) and (0, 100) sit on the 201 by 101 box; the centre (100, 50) is
    // among the path's points, and the last point returns to the first.
    PathPie(pie, 0, 0, 201, 101, 200, 0, 0, 100);
    const QList<QPointF> piePoints = Elements(pie);
    ASSERT_GE(piePoints.size(), 3);
    EXPECT_TRUE(piePoints.contains(QPointF(100, 50)));
    EXPECT_EQ(piePoints.last(), piePoints.first());

    // A rounded rectangle stays inside its box and keeps straight edges between the corners.
    QPainterPath round;
    PathRoundRect(round, 0, 0, 80, 40, 20, 10);
    // With exclusive edges the 80 by 40 box bounds to 79 by 39; the points (0, 35) and (79, 5) lie
    // on the straight left and right sides.
    EXPECT_EQ(round.boundingRect(), QRectF(0, 0, 79, 39));
    EXPECT_TRUE(Elements(round).contains(QPointF(0, 35)));
    EXPECT_TRUE(Elements(round).contains(QPointF(79, 5)));
}

// The colour runs of one row (true = drawn), as lengths.
QList<std::pair<bool, int>> Runs(const QImage &image, int y, int from, int to)
{
    QList<std::pair<bool, int>> runs;
    for (int x = from; x < to; ++x) {
        // Any pixel that is not pure white counts as drawn, so anti-aliased fringes belong to the
        // dash.
        const bool drawn = image.pixel(x, y) != qRgb(255, 255, 255);
        if (runs.isEmpty() || runs.last().first != drawn)
            runs.append({drawn, 0});
        ++runs.last().second;
    }
    return runs;
}

template <typename Draw>
QImage Stroked(Draw draw, QSize size = {200, 60})
{
    // Each drawing gets a fresh white RGB32 image, so pictures compare pixel for pixel, and a
    // blank one equals any picture with nothing drawn.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter);
    return image;
}

TEST(PathDashes, DashesAreMultiplesOfTheWidth)
{
    // Width 4 scales the pattern {3, 3} to dashes and gaps of 12 pixels each, eight runs filling
    // the first 96 pixels.
    const QImage type2 = Stroked([](QPainter &p) { DashStroke({{0, 20}, {100, 20}}, p, Qt::black, 4, {3, 3}, true); });
    EXPECT_EQ(Runs(type2, 20, 0, 96),
              (QList<std::pair<bool, int>>{
                  {true, 12}, {false, 12}, {true, 12}, {false, 12}, {true, 12}, {false, 12}, {true, 12}, {false, 12}}));
    const QImage type4 = Stroked([](QPainter &p) {
        TPath path;
        QPainterPath line;
        line.moveTo(0, 20);
        line.lineTo(150, 20);
        path.CaptureFromCanvas(line);
        path.DashStroke(p, Qt::black, 3, {9, 3, 3, 3, 3, 3}, true);
    });
    // Width 3 scales {9, 3, 3, 3, 3, 3} to 27, 9, 9, 9, 9, 9, so one period ends at 72, and the
    // sampled end at 93 cuts the next 27-pixel dash to 21.
    EXPECT_EQ(Runs(type4, 20, 0, 93),
              (QList<std::pair<bool, int>>{
                  {true, 27}, {false, 9}, {true, 9}, {false, 9}, {true, 9}, {false, 9}, {true, 21}}));
    // Vertical extent is the width.
    EXPECT_NE(type4.pixel(5, 19), qRgb(255, 255, 255));
    // A width-3 line centred on row 20 covers rows 19 to 21, so row 22 stays white.
    EXPECT_EQ(type4.pixel(5, 22), qRgb(255, 255, 255));
}

TEST(PathDashes, FiguresCarryDashesRoundCornersAndRestartThePattern)
{
    QPainterPath shapes;
    // Two identical rectangles in one path: equal runs at both left edges show the pattern
    // restarting with each figure rather than carrying on from the first.
    PathRectangle(shapes, 10, 10, 60, 40);
    PathRectangle(shapes, 100, 10, 150, 40);
    TPath path;
    path.CaptureFromCanvas(shapes);
    const QImage image = Stroked([&](QPainter &p) { path.DashStroke(p, Qt::black, 1, {18, 6}, true); });
    for (int left : {10, 100}) {
        // Top edge: dash 0-18 from the corner, gap, dash 24-42, then a dash from 48 that turns the corner
        // at 49 and runs down to 66 along the perimeter.
        EXPECT_EQ(Runs(image, 10, left, left + 48),
                  (QList<std::pair<bool, int>>{{true, 18}, {false, 6}, {true, 18}, {false, 6}}));
        // The right side is at left + 49 because the edges are exclusive; the dash that turns
        // there ends 17 pixels down, at row 27, so rows 20 and 25 are inked and row 29 falls in
        // the following gap.
        const int right = left + 49;
        EXPECT_NE(image.pixel(right, 20), qRgb(255, 255, 255)) << left;
        EXPECT_NE(image.pixel(right, 25), qRgb(255, 255, 255)) << left;
        EXPECT_EQ(image.pixel(right, 29), qRgb(255, 255, 255)) << left;
    }
}

TEST(PathDashes, DegenerateInputDrawsNothingOrStepsOver)
{
    const QImage blank = Stroked([](QPainter &) {});
    // An all-zero pattern, a zero width and an empty point list each leave the image blank.
    EXPECT_EQ(Stroked([](QPainter &p) { DashStroke({{0, 20}, {100, 20}}, p, Qt::black, 4, {0, 0}, true); }), blank);
    EXPECT_EQ(Stroked([](QPainter &p) { DashStroke({{0, 20}, {100, 20}}, p, Qt::black, 0, {3, 3}, true); }), blank);
    EXPECT_EQ(Stroked([](QPainter &p) { DashStroke({}, p, Qt::black, 4, {3, 3}, true); }), blank);
    // Repeated points are stepped over.
    const QImage repeated = Stroked([](QPainter &p) {
        // Zero-length segments consume none of the pattern, so the dashes match those of the plain
        // two-point line.
        DashStroke({{0, 20}, {0, 20}, {50, 20}, {50, 20}, {100, 20}}, p, Qt::black, 4, {3, 3}, true);
    });
    EXPECT_EQ(repeated, Stroked([](QPainter &p) { DashStroke({{0, 20}, {100, 20}}, p, Qt::black, 4, {3, 3}, true); }));
    // The painter's pen comes back.
    Stroked([](QPainter &p) {
        // DashStroke sets its own pen but must hand the painter back with the caller's pen.
        p.setPen(QPen(Qt::red, 7));
        DashStroke({{0, 20}, {100, 20}}, p, Qt::black, 4, {3, 3}, true);
        EXPECT_EQ(p.pen(), QPen(Qt::red, 7));
    });
    TPath single;
    QPainterPath dot;
    dot.moveTo(5, 5);
    single.CaptureFromCanvas(dot);
    // A path holding one move has no segment, so nothing is drawn.
    EXPECT_EQ(Stroked([&](QPainter &p) { single.DashStroke(p, Qt::black, 3, {3, 3}, true); }), blank);
}

} // namespace
