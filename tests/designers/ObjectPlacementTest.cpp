// Sizes and places of new free objects: illustrations at their natural size shrunk into the printable
// area, texts and figures fitted into the paper, grid snapping and the drop points of files.
#include "designers/model/ObjectPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

// How a failing comparison shows a rectangle (found by argument lookup, so outside the anonymous namespace).
template <typename Unit>
void PrintTo(const UnitRect<Unit> &r, std::ostream *out)
{
    *out << '(' << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ')';
}

namespace {

// The natural size scales pixels by 96 over the resolution. PlaceIllustration then shrinks it by a
// single factor so it fits both the printable width and height, bounded by the paper, and never
// enlarges it. For example, 960 by 480 at 96 in a 500-wide area shrinks by 500/960 to 500 by 250,
// and 600 by 300 at 300 gives 192 by 96.
TEST(ObjectPlacement, IllustrationsShowAtTheirNaturalSizeShrunkIntoThePrintableArea)
{
    struct Case
    {
        const char *what;
        QSize pixels;
        int resolution;
        DesignRectangle printable;
        QSize paper;
        DesignRectangle placed;
    };
    // 72 by 36 at 72 grows to 96 by 48, and 100 by 1400 shrinks by 700/1400 to 50 by 700. 1 by 1
    // at 600 rounds to 0 and is kept at 1. A printable left of 600 lies beyond its right of 500,
    // so there is no room and nothing shrinks. A resolution of 0 or below counts as 96, and a
    // negative printable origin is clamped to 0.
    const Case cases[] = {
        {"too wide: shrunk by 500/960", {960, 480}, 96, {0, 0, 500, 700}, {800, 1000}, {0, 0, 500, 250}},
        {"small: never enlarged", {600, 300}, 300, {0, 0, 500, 700}, {800, 1000}, {0, 0, 192, 96}},
        {"origin left of the paper: at 0", {96, 48}, 96, {-20, -10, 500, 700}, {800, 1000}, {0, 0, 96, 48}},
        {"origin inside: at the printable corner", {96, 48}, 96, {15, 25, 500, 700}, {800, 1000}, {15, 25, 111, 73}},
        {"resolution 0 taken as 96", {960, 480}, 0, {0, 0, 2000, 2000}, {2000, 2000}, {0, 0, 960, 480}},
        {"negative resolution taken as 96", {100, 50}, -3, {0, 0, 2000, 2000}, {2000, 2000}, {0, 0, 100, 50}},
        {"72 dpi grows by 4/3", {72, 36}, 72, {0, 0, 2000, 2000}, {2000, 2000}, {0, 0, 96, 48}},
        {"printable beyond the paper: the paper bounds",
         {960, 480},
         96,
         {0, 0, 2000, 2000},
         {480, 700},
         {0, 0, 480, 240}},
        {"too tall: shrunk by the height", {100, 1400}, 96, {0, 0, 500, 700}, {800, 1000}, {0, 0, 50, 700}},
        {"a side rounding to 0 is 1", {1, 1}, 600, {0, 0, 500, 700}, {800, 1000}, {0, 0, 1, 1}},
        {"no room: nothing shrunk", {960, 480}, 96, {600, 0, 500, 700}, {800, 1000}, {600, 0, 1560, 480}},
    };
    for (const Case &c : cases) {
        const QSize natural = NaturalIllustrationSize(c.pixels, c.resolution);
        const QPoint origin = IllustrationOrigin(c.printable);
        EXPECT_EQ(PlaceIllustration(origin, natural, c.printable, c.paper.width(), c.paper.height()), c.placed)
            << c.what;
    }
}

// Standing at 300,100, the 960 by 480 picture still shrinks by 500/960 to 500 by 250, so its right
// edge lands at 800, past the printable right edge of 500.
TEST(ObjectPlacement, RestoredIllustrationsShrinkFromTheirOwnCorner)
{
    // The available area is the printable area's, wherever the illustration stands.
    EXPECT_EQ(PlaceIllustration({300, 100}, {960, 480}, {0, 0, 500, 700}, 800, 1000),
              (DesignRectangle{300, 100, 800, 350}));
}

// A shape wider or taller than the paper has all four coordinates scaled by the smaller of the two
// ratios, then is moved back onto the paper. For example, 50,50,300,200 on a 200-wide paper scales
// by 200/250 to 40,40,240,160 and moves left by 40 to 0,40,200,160. A shape that already fits is
// only moved, and only when an edge passes the paper.
TEST(ObjectPlacement, NewTextsAndFiguresAreFittedIntoThePaper)
{
    struct Case
    {
        const char *what;
        DesignRectangle start;
        QSize paper;
        DesignRectangle fitted;
    };
    const Case cases[] = {
        {"scaled by 200/250, then moved left", {50, 50, 300, 200}, {200, 300}, {0, 40, 200, 160}},
        {"fits: unchanged", {50, 50, 300, 200}, {1000, 1000}, {50, 50, 300, 200}},
        {"only its right end beyond: moved left", {50, 50, 300, 200}, {280, 300}, {30, 50, 280, 200}},
        {"only its bottom beyond: moved up", {50, 50, 300, 300}, {400, 280}, {50, 30, 300, 280}},
        {"vertical start on a small paper", {50, 50, 200, 300}, {200, 300}, {50, 50, 200, 300}},
        {"taller than the paper: scaled by the height, moved up", {50, 50, 300, 300}, {400, 125}, {25, 0, 150, 125}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FitIntoPaper(c.start, c.paper.width(), c.paper.height()), c.fitted) << c.what;
}

// Outward snapping moves left and top down to a grid line and right and bottom up to one; top-left
// snapping moves only the corner and keeps the size. With pitch 25, 60,60,310,210 becomes
// 50,50,325,225 outward and 50,50,300,200 top-left. Division truncates toward zero, so -10 snaps
// to 0 while -30 snaps to -25. A pitch of 0 leaves the rectangle unchanged.
TEST(ObjectPlacement, GridSnapping)
{
    struct Case
    {
        const char *what;
        ViewRectangle view;
        qint32 pitch;
        ViewRectangle outward;
        ViewRectangle topLeft;
    };
    const Case cases[] = {
        {"normal grid", {60, 60, 310, 210}, 25, {50, 50, 325, 225}, {50, 50, 300, 200}},
        {"small grid, left of 40", {40, 52, 140, 100}, 15, {30, 45, 150, 105}, {30, 45, 130, 93}},
        {"already on lines", {70, 35, 105, 140}, 35, {70, 35, 105, 140}, {70, 35, 105, 140}},
        {"negative edges truncate toward 0", {-10, -30, 20, 20}, 25, {0, -25, 25, 25}, {0, -25, 30, 25}},
        {"no pitch yet: unchanged", {61, 62, 63, 64}, 0, {61, 62, 63, 64}, {61, 62, 63, 64}},
    };
    for (const Case &c : cases) {
        const ViewRectangle outward = SnapOutwardToGrid(c.view, c.pitch);
        const ViewRectangle topLeft = SnapTopLeftToGrid(c.view, c.pitch);
        EXPECT_EQ(outward, c.outward) << c.what;
        EXPECT_EQ(topLeft, c.topLeft) << c.what;
    }
}

TEST(ObjectPlacement, DroppedFilesLandTenUnitsApart)
{
    struct Case
    {
        QPoint screen;
        QPoint origin;
        double zoom;
        int index;
        QPoint position;
    };
    const Case cases[] = {
        {{300, 200}, {100, 50}, 2.0, 0, {100, 75}}, {{300, 200}, {100, 50}, 2.0, 1, {110, 85}},
        {{300, 200}, {100, 50}, 2.0, 2, {120, 95}}, {{300, 200}, {100, 50}, 0.75, 0, {267, 200}},
        {{100, 50}, {101, 50}, 0.4, 0, {-3, 0}},    {{300, 200}, {100, 50}, 0.0, 1, {210, 160}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DropPosition(c.screen, c.origin, c.zoom, c.index), c.position) << c.zoom << ' ' << c.index;
}

// Each axis is handled on its own. A rectangle whose right edge is below 0 is moved so its left is
// 0, and one whose bottom is below 0 is moved so its top is 0, keeping its size. So -50,-40,-1,20
// moves only across, to 0,-40,49,20, because its bottom still reaches the paper.
TEST(ObjectPlacement, ObjectsResizedOffThePaperComeBackToItsEdge)
{
    struct Case
    {
        DesignRectangle rect;
        DesignRectangle kept;
    };
    const Case cases[] = {
        {{-50, -40, -10, -5}, {0, 0, 40, 35}},
        {{-50, 10, 10, 60}, {-50, 10, 10, 60}}, // still reaches the paper
        {{-50, -40, -1, 20}, {0, -40, 49, 20}},
        {{5, 5, 10, 10}, {5, 5, 10, 10}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KeepReachable(c.rect), c.kept) << c.rect.Left << ',' << c.rect.Top;
}

} // namespace
