/*
 * Checks the design surface's geometry functions case by case. LayoutSurface places the zoomed
 * page with a 40-pixel margin in the view box and decides the scroll bars. Other tests cover zoom
 * texts and choices, grid pitches and counts, and the handle squares. They also cover moving,
 * resizing and proportional resizing of outlines against the grid, minimum outline sizes, keeping
 * objects on the paper, arrow key steps, and the half turn of rectangles, line bits, sectors and
 * gradient angles. Every function takes plain values and returns one, so each case is a single
 * call compared with numbers worked out by hand.
 */
#include "designers/core/SurfaceGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A postcard in design pixels.
const QSize PostcardPage(378, 559);

QString RectText(const ViewRectangle &r)
{
    // Used only in failure messages.
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

TEST(SurfaceGeometry, LayoutOfTheZoomChoices)
{
    struct Case
    {
        const char *what;
        TSurfaceInput input;
        double ratio;
        QSize outer;
        bool horizontal, vertical;
        QPoint offset;
    } cases[] = {
        // W 1000, H 600: the height limits the ratio to 560 / 559; centred across with (W − outer) div 2 − 1.
        {"fit, box wider than the paper",
         {{1004, 604}, 0, 0, PostcardPage, {}, true, 17, 17},
         560.0 / 559,
         {419, 600},
         false,
         false,
         {(1000 - 419) / 2 - 1, -1}},
        // W 300, H 200 against 796 × 1158: both bars, the spacer at the box's origin.
        {"200 % in a small box",
         {{304, 204}, 2.0, 1.0, PostcardPage, {}, false, 17, 17},
         2.0,
         {796, 1158},
         true,
         true,
         {0, 0}},
        {"100 % in a large box",
         {{1004, 804}, 1.0, 0.5, PostcardPage, {}, false, 17, 17},
         1.0,
         {418, 599},
         false,
         false,
         {(1000 - 418) / 2 - 1, (800 - 599) / 2 - 1}},
        // Only the height is short; the vertical bar then leaves 413 < 418 and brings the horizontal one.
        {"the vertical bar brings the horizontal",
         {{434, 504}, 1.0, 0, PostcardPage, {}, false, 17, 17},
         1.0,
         {418, 599},
         true,
         true,
         {0, 0}},
        // 378 × 0.75 = 283.5 rounds to 284: the width needs a bar, the height fits and is centred.
        {"horizontal bar only",
         {{304, 504}, 0.75, 0, {378, 378}, {}, false, 17, 17},
         0.75,
         {324, 324},
         true,
         false,
         {0, (500 - 17 - 324) / 2 - 1}},
        {"same zoom: the spacer keeps its size",
         {{1004, 804}, 1.0, 1.0, PostcardPage, {500, 700}, false, 17, 17},
         1.0,
         {500, 700},
         false,
         false,
         {(1000 - 500) / 2 - 1, (800 - 700) / 2 - 1}},
        // Outer sizes round halves to even: 378 × 1.25 = 472.5 → 472.
        {"125 %",
         {{2004, 2004}, 1.25, 0, PostcardPage, {}, false, 17, 17},
         1.25,
         {512, 739},
         false,
         false,
         {(2000 - 512) / 2 - 1, (2000 - 739) / 2 - 1}},
    };
    // The input is the box, the zoom, the previous zoom, the page, the previous spacer size, the
    // fit flag and the two bar thicknesses. The box loses 4 pixels (1004 gives 1000), and the
    // outer size is the zoomed page plus 40, e.g. 378 + 40 = 418 at 100 % and 559 × 1.25 = 698.75
    // → 699, plus 40 = 739. A side that fits is centred with (room − outer) / 2 − 1, so an exact
    // fit gives −1, while a side with a bar starts at 0. When the zoom equals the previous zoom,
    // the given spacer size is kept.
    for (const Case &c : cases) {
        const TSurfaceLayout layout = LayoutSurface(c.input);
        ASSERT_TRUE(layout.Valid) << c.what;
        EXPECT_DOUBLE_EQ(layout.Ratio, c.ratio) << c.what;
        EXPECT_EQ(layout.Outer, c.outer) << c.what;
        EXPECT_EQ(layout.Needs.Horizontal, c.horizontal) << c.what;
        EXPECT_EQ(layout.Needs.Vertical, c.vertical) << c.what;
        EXPECT_EQ(layout.Offset, c.offset) << c.what;
    }
}

TEST(SurfaceGeometry, FittingIntoNoRoomLeavesTheLayoutAlone)
{
    struct Case
    {
        const char *what;
        QSize box;
        QSize page;
    } cases[] = {
        {"a box of the margins' size", {44, 400}, PostcardPage},
        {"a box smaller than the margins", {10, 10}, PostcardPage},
        {"no page", {800, 800}, {0, 559}},
    };
    for (const Case &c : cases) {
        const TSurfaceLayout layout = LayoutSurface({c.box, 0, 0, c.page, {}, true, 17, 17});
        // Valid is false when the box leaves no room inside the margins or the page has no width,
        // so the caller can leave its layout alone.
        EXPECT_FALSE(layout.Valid) << c.what;
    }
}

TEST(SurfaceGeometry, ZoomTextsValuesAndGrid)
{
    // The percentage rounds halves up, 12.5 giving 13, unlike the outer sizes.
    EXPECT_EQ(ZoomStatusText(0.75), QStringLiteral("  表示： 75%"));
    EXPECT_EQ(ZoomStatusText(560.0 / 559), QStringLiteral("  表示： 100%"));
    EXPECT_EQ(ZoomStatusText(0.125), QStringLiteral("  表示： 13%"));
    // Item 0 is the fit choice with value 0, as the fit case above passes, and items outside the
    // list also give 0.
    const double values[] = {0, 2.0, 1.75, 1.5, 1.25, 1.0, 0.75, 0.5};
    for (int item = 0; item < ZoomChoiceCount; ++item)
        EXPECT_DOUBLE_EQ(ZoomChoiceValue(item), values[item]) << item;
    EXPECT_EQ(ZoomChoiceValue(-1), 0);
    EXPECT_EQ(ZoomChoiceValue(ZoomChoiceCount), 0);

    // Levels 0 and 4 give no grid.
    const int pitches[] = {0, 15, 25, 35, 0};
    for (int level = 0; level <= 4; ++level)
        EXPECT_EQ(GridPitch(level), pitches[level]) << level;
    EXPECT_EQ(GridCount({418, 599}, 25), QSize(15, 22));
    // Pitch 0 gives no grid lines.
    EXPECT_EQ(GridCount({418, 599}, 0), QSize(0, 0));

    // Scaling to view pixels truncates: 51 × 0.75 = 38.25 → 38 and 81 × 0.75 = 60.75 → 60.
    EXPECT_EQ(TruncatedView({10, 20, 51, 81}, 0.75), (ViewRectangle{7, 15, 38, 60}));
}

TEST(SurfaceGeometry, HandleSquaresAroundTheOutline)
{
    // Eight 7 × 7 squares are centred on the corners and edge midpoints, clockwise from the
    // top-left. The right and bottom are exclusive, so the right squares centre on 50 and start at
    // 47, and the middle ones centre on (10 + 51) / 2 = 30.
    const std::array<QRect, 8> squares = HandleSquares({10, 20, 51, 80});
    const QPoint corners[] = {{7, 17}, {27, 17}, {47, 17}, {47, 47}, {47, 76}, {27, 76}, {7, 76}, {7, 47}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(squares[size_t(i)].topLeft(), corners[i]) << i;
        EXPECT_EQ(squares[size_t(i)].size(), QSize(7, 7)) << i;
        EXPECT_NE(squares[size_t(i)].topLeft(), QPoint(27, 47)) << "no centre square";
    }
}

TEST(SurfaceGeometry, MoveDeltas)
{
    const ViewRectangle primary{32, 41, 82, 91};
    struct Case
    {
        const char *what;
        QPoint delta;
        int pitch;
        bool shift;
        QPoint expected;
    } cases[] = {
        {"plain", {7, -3}, 0, false, {7, -3}},
        {"Shift keeps the larger component", {7, -3}, 0, true, {7, 0}},
        {"Shift with equal components keeps the vertical one", {-5, 5}, 0, true, {0, 5}},
        // 39 → 45 and 38 → 45 on a 15 grid: the primary's top-left lands on grid lines.
        {"snap", {7, -3}, 15, false, {45 - 32, 45 - 41}},
        {"snap back", {-10, -6}, 15, false, {15 - 32, 30 - 41}},
        {"snap, then Shift", {7, -3}, 15, true, {13, 0}},
    };
    // Snapping moves the primary's top-left to the nearest grid line: 32 + 7 = 39 and 41 − 3 = 38
    // both go to 45, while 22 and 35 go back to 15 and 30. Shift then keeps the larger component
    // of the snapped delta, so (13, 4) becomes (13, 0).
    for (const Case &c : cases)
        EXPECT_EQ(MoveDelta(primary, c.delta, c.pitch, c.shift), c.expected) << c.what;
}

TEST(SurfaceGeometry, ResizeScalesEveryOutlineWithTheUnion)
{
    // Their union runs from 0, 0 to 200, 100.
    const QList<ViewRectangle> rects = {{0, 0, 100, 50}, {100, 50, 200, 100}};
    struct Case
    {
        const char *what;
        int hzone, vzone;
        QPoint delta;
        int pitch;
        QList<ViewRectangle> expected;
    } cases[] = {
        {"right edge", 1, 5, {100, 40}, 0, {{0, 0, 150, 50}, {150, 50, 300, 100}}},
        {"bottom edge", 5, 3, {30, 100}, 0, {{0, 0, 100, 100}, {100, 100, 200, 200}}},
        {"top-left corner", 0, 2, {50, 50}, 0, {{50, 50, 125, 75}, {125, 75, 200, 100}}},
        // 212 → 210 and 123 → 120 on the 15 grid.
        {"bottom-right snapped", 1, 3, {12, 23}, 15, {{0, 0, 105, 60}, {105, 60, 210, 120}}},
        {"the centre of both axes changes nothing", 4, 4, {30, 30}, 0, rects},
    };
    for (const Case &c : cases) {
        // Every outline is scaled by the union's change, anchored at the edge that stays. Dragging
        // the right edge 100 further scales across by 300 / 200 = 1.5, and the top-left drag to
        // 50, 50 scales by 0.75 and 0.5, so 0..100 becomes 50..125. Zones 0 and 1 move the left
        // and right edges, 2 and 3 the top and bottom, and the other values here leave that axis
        // alone.
        const QList<ViewRectangle> outlines = ResizeOutlines(rects, c.hzone, c.vzone, c.delta, c.pitch, false);
        ASSERT_EQ(outlines.size(), c.expected.size()) << c.what;
        for (qsizetype i = 0; i < outlines.size(); ++i)
            EXPECT_EQ(outlines[i], c.expected[i]) << c.what << " " << i << " " << RectText(outlines[i]).toStdString();
    }
}

TEST(SurfaceGeometry, ShiftKeepsTheProportionsFromEveryHandle)
{
    // 200 × 100: aspect 2.
    const ViewRectangle u{100, 100, 300, 200};
    struct Case
    {
        const char *what;
        int hzone, vzone;
        QPoint delta;
        ViewRectangle expected;
    } cases[] = {
        {"bottom-right", 1, 3, {40, 5}, {100, 100, 340, 220}},
        {"top-left", 0, 2, {-40, -5}, {60, 80, 300, 200}},
        {"top-right", 1, 2, {40, -5}, {100, 80, 340, 200}},
        {"bottom-left", 0, 3, {-40, 5}, {60, 100, 300, 220}},
        {"right", 1, 4, {40, 0}, {100, 90, 340, 210}},
        {"left", 0, 4, {-40, 7}, {60, 90, 300, 210}},
        {"top", 4, 2, {3, -20}, {80, 80, 320, 200}},
        {"bottom", 4, 3, {0, 20}, {80, 100, 320, 220}},
        {"bottom-right led by the height", 1, 3, {2, 30}, {100, 100, 360, 230}},
        // 0.8 across against 0.97 down: the height leads, 3 down bring 6 across.
        {"top-left shrinking: the larger factor leads", 0, 2, {40, 3}, {106, 103, 300, 200}},
        {"bottom-left led by the height", 0, 3, {-2, 30}, {40, 100, 300, 230}},
        {"top-right led by the height", 1, 2, {2, -30}, {100, 70, 360, 200}},
    };
    for (const Case &c : cases) {
        // With Shift the larger of the two factors leads and the other side follows. On the
        // bottom-right, (40, 5) gives 240 / 200 = 1.2 against 1.05, so the result is 240 × 120. A
        // handle on one edge grows the other axis around its middle, so the right handle makes the
        // height 120, running from 90 to 210.
        const QList<ViewRectangle> outlines = ResizeOutlines({u}, c.hzone, c.vzone, c.delta, 0, true);
        ASSERT_EQ(outlines.size(), 1);
        const ViewRectangle &r = outlines.first();
        EXPECT_EQ(r, c.expected) << c.what << " " << RectText(r).toStdString();
        // The aspect of 2 holds to within one pixel.
        EXPECT_LE(std::abs(r.height() - r.width() / 2.0), 1.0) << c.what;
    }
}

TEST(SurfaceGeometry, ShiftOnAFlatUnionMakesNoProportionalStep)
{
    // No height: the aspect and the vertical factor would divide by zero.
    const QList<ViewRectangle> outlines = ResizeOutlines({{10, 10, 50, 10}}, 1, 3, {10, 10}, 0, true);
    ASSERT_EQ(outlines.size(), 1);
    // With the proportional step skipped, the edges move by the plain delta: right 50 → 60, bottom
    // 10 → 20.
    EXPECT_EQ(outlines.first(), (ViewRectangle{10, 10, 60, 20}));
    const QList<ViewRectangle> upright = ResizeOutlines({{10, 10, 10, 50}}, 0, 2, {-10, -10}, 0, true);
    ASSERT_EQ(upright.size(), 1);
    // The zero-width outline likewise moves its left and top by −10.
    EXPECT_EQ(upright.first(), (ViewRectangle{0, 0, 10, 50}));
}

TEST(SurfaceGeometry, DroppedOutlinesAndMoves)
{
    struct Case
    {
        const char *what;
        ViewRectangle outline;
        double ratio;
        ViewRectangle expected;
    } cases[] = {
        {"normalised", {50, 60, 10, 20}, 1.0, {10, 20, 50, 60}},
        {"narrower than 10 design pixels at 0.75 (8 view pixels)", {10, 20, 15, 60}, 0.75, {10, 20, 18, 60}},
        {"flat and reversed at 2.0", {30, 40, 10, 35}, 2.0, {10, 35, 30, 55}},
        {"exactly the minimum", {10, 20, 18, 28}, 0.75, {10, 20, 18, 28}},
    };
    // Outlines are normalised and grown to at least 10 design pixels each way, measured in view
    // pixels (7.5 becomes 8 at 0.75, and 20 at 2.0) by moving the far edge.
    for (const Case &c : cases)
        EXPECT_EQ(DroppedOutline(c.outline, c.ratio), c.expected) << c.what;

    // 7 view pixels at 0.75 are 9.33 design pixels.
    EXPECT_EQ(DesignMoveStep({17, 5, 47, 35}, {10, 10, 40, 40}, 0.75), QPoint(9, -7));
    // A ratio of 0 gives no step.
    EXPECT_EQ(DesignMoveStep({17, 5, 47, 35}, {10, 10, 40, 40}, 0), QPoint(0, 0));
}

TEST(SurfaceGeometry, KeepOnThePaper)
{
    struct Case
    {
        const char *what;
        DesignRectangle rect, expected;
    } cases[] = {
        {"entirely right", {400, 10, 450, 60}, {328, 10, 378, 60}},
        {"entirely right and wider than the paper", {400, 10, 800, 60}, {0, 10, 400, 60}},
        {"entirely left", {-60, 10, -10, 60}, {0, 10, 50, 60}},
        {"still overlapping", {350, -20, 420, 30}, {350, -20, 420, 30}},
        {"entirely below", {10, 600, 60, 650}, {10, 509, 60, 559}},
        {"entirely below and higher than the paper", {10, 600, 60, 1200}, {10, 0, 60, 600}},
        {"entirely above and left", {-70, -70, -20, -20}, {0, 0, 50, 50}},
        {"touching the right edge", {378, 10, 400, 60}, {378, 10, 400, 60}},
    };
    // Only an outline wholly off the paper is moved back, just far enough to touch the edge, or to
    // the origin when it is larger than the paper. An outline that still overlaps stays, as does
    // one whose left edge lies exactly on the right edge.
    for (const Case &c : cases)
        EXPECT_EQ(KeepOnPaper(c.rect, 378, 559), c.expected) << c.what;
}

TEST(SurfaceGeometry, ArrowSteps)
{
    struct Case
    {
        const char *what;
        TArrowKey key;
        bool ctrl, shift;
        ViewRectangle primary;
        int pitch;
        double ratio;
        QPoint expected;
    } cases[] = {
        {"left", TArrowKey::Left, false, false, {32, 47, 60, 90}, 0, 1.0, {-1, 0}},
        {"up with Shift", TArrowKey::Up, false, true, {32, 47, 60, 90}, 0, 1.0, {0, -10}},
        {"right with Ctrl", TArrowKey::Right, true, false, {32, 47, 60, 90}, 0, 1.0, {1, 0}},
        {"down with Shift at 0.5", TArrowKey::Down, false, true, {32, 47, 60, 90}, 0, 0.5, {0, 10}},
        // 32 is 2 past the line 30: moving back goes on to 15.
        {"grid left, 2 past a line", TArrowKey::Left, false, false, {32, 47, 60, 90}, 15, 1.0, {-17, 0}},
        {"grid left, 3 past a line", TArrowKey::Left, false, false, {33, 47, 60, 90}, 15, 1.0, {-3, 0}},
        // 28 is 2 before 30: moving on goes to 45.
        {"grid right, 2 before a line", TArrowKey::Right, false, false, {28, 47, 60, 90}, 15, 1.0, {17, 0}},
        {"grid up", TArrowKey::Up, false, false, {32, 47, 60, 90}, 15, 1.0, {0, -17}},
        {"grid down", TArrowKey::Down, false, false, {32, 47, 60, 90}, 15, 1.0, {0, 13}},
        {"grid Ctrl right moves the right edge", TArrowKey::Right, true, false, {32, 47, 60, 90}, 15, 1.0, {15, 0}},
        {"grid Ctrl down moves the bottom", TArrowKey::Down, true, false, {32, 47, 60, 90}, 25, 1.0, {0, 10}},
        {"grid steps in design pixels at 0.5", TArrowKey::Left, false, false, {32, 47, 60, 90}, 15, 0.5, {-34, 0}},
        {"grid at 0.75", TArrowKey::Right, false, false, {28, 47, 60, 90}, 15, 0.75, {23, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ArrowStep(c.key, c.ctrl, c.shift, c.primary, c.pitch, c.ratio), c.expected) << c.what;
}

TEST(SurfaceGeometry, ArrowResizeNeverBelowTheMinimum)
{
    struct Case
    {
        const char *what;
        DesignRectangle rect;
        QPoint step;
        DesignRectangle expected;
    } cases[] = {
        {"wider", {10, 10, 50, 50}, {1, 0}, {10, 10, 51, 50}},
        {"lower", {10, 10, 50, 50}, {0, 10}, {10, 10, 50, 60}},
        {"narrower than 10", {10, 10, 50, 50}, {-35, 0}, {10, 10, 20, 50}},
        {"at the minimum", {10, 10, 20, 20}, {0, -1}, {10, 10, 20, 20}},
        {"past the left edge: normalised", {10, 10, 50, 50}, {-60, 0}, {-10, 10, 10, 50}},
        {"past the left edge by less than 10", {10, 10, 50, 50}, {-45, 0}, {5, 10, 15, 50}},
    };
    // The step moves the right or bottom edge. The result is then normalised and kept at least 10
    // wide and high by moving the right or bottom edge, so 50 − 45 = 5 gives 5..10, widened to
    // 5..15.
    for (const Case &c : cases)
        EXPECT_EQ(ArrowResized(c.rect, c.step), c.expected) << c.what;
}

TEST(SurfaceGeometry, HalfTurn)
{
    const DesignRectangle rect{10, 20, 51, 80};
    const DesignRectangle turned = Mirror180(rect, 378, 559);
    // Each edge is reflected across the paper: left 378 − 51 = 327, top 559 − 80 = 479.
    EXPECT_EQ(turned, (DesignRectangle{327, 479, 368, 539}));
    EXPECT_EQ(Mirror180(turned, 378, 559), rect);

    struct Bits
    {
        quint8 before, after;
    } lines[] = {{4, 8}, {8, 4}, {12, 12}, {1 | 4, 1 | 8}, {2 | 8, 2 | 4}, {0, 0}, {3, 3}};
    for (const Bits &b : lines) {
        // Bits 4 and 8 trade places while 1 and 2 stay, and turning twice gives the input back.
        EXPECT_EQ(TurnedLineDirections(b.before), b.after) << int(b.before);
        EXPECT_EQ(TurnedLineDirections(TurnedLineDirections(b.before)), b.before) << int(b.before);
    }
    const quint8 sectors[] = {3, 2, 1, 0};
    // Sector d turns to 3 − d.
    for (quint8 d = 0; d < 4; ++d)
        EXPECT_EQ(TurnedSectorDirection(d), sectors[d]) << int(d);
    const qint32 angles[][2] = {{0, 180}, {90, 270}, {179, 359}, {180, 0}, {270, 90}, {359, 179}};
    // Angles add 180, modulo 360.
    for (const auto &a : angles)
        EXPECT_EQ(TurnedGradientAngle(a[0]), a[1]) << a[0];
}

} // namespace
