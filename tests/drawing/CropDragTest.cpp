// The cropping rectangle's drag: moves, resizes with and without kept proportions, edges dragged
// across each other, and the return of a rectangle dropped beside the image.
#include "drawing/model/CropDrag.h"

#include <gtest/gtest.h>

#include <ostream>

template <typename Unit>
void PrintTo(const UnitRect<Unit> &r, std::ostream *os)
{
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

namespace {

struct DragCase
{
    const char *what;
    ViewRectangle rect;
    QPoint press;
    int cursor;
    QPoint to;
    bool shift;
    ViewRectangle expected;
};

TEST(CropDrag, OneStepMovesOrResizes)
{
    const DragCase cases[] = {
        {"move", {10, 10, 50, 40}, {30, 25}, crSizeAll, {35, 20}, false, {15, 5, 55, 35}},
        {"bottom-right, free", {10, 10, 50, 40}, {49, 39}, crSizeNWSE, {60, 70}, false, {10, 10, 60, 70}},
        {"top edge, free", {10, 10, 50, 40}, {30, 10}, crSizeNS, {80, 0}, false, {10, 0, 50, 40}},
        // 40 × 20: the wider change wins and the other side follows at 2:1.
        {"bottom-right, Shift", {0, 0, 40, 20}, {39, 19}, crSizeNWSE, {60, 25}, true, {0, 0, 60, 30}},
        {"top-right, Shift", {0, 0, 40, 20}, {39, 0}, crSizeNESW, {60, -5}, true, {0, -10, 60, 20}},
        {"bottom-left, Shift", {0, 0, 40, 20}, {0, 19}, crSizeNESW, {-20, 21}, true, {-20, 0, 40, 30}},
        {"top-left, Shift, taller change", {0, 0, 40, 20}, {0, 0}, crSizeNWSE, {-2, -10}, true, {-20, -10, 40, 20}},
        // An edge handle with Shift grows the other direction on both sides.
        {"left edge, Shift", {0, 0, 40, 20}, {0, 10}, crSizeWE, {-20, 10}, true, {-20, -5, 40, 25}},
        {"bottom edge, Shift", {0, 0, 40, 20}, {20, 19}, crSizeNS, {20, 30}, true, {-10, 0, 50, 30}},
        // A flat rectangle has no proportions to keep: it resizes freely instead of dividing by 0.
        {"flat, Shift", {10, 10, 50, 10}, {49, 10}, crSizeNESW, {60, 30}, true, {10, 10, 60, 30}},
    };
    for (const DragCase &c : cases) {
        TCropDrag drag = TCropDrag::Begin(c.rect, c.press, c.cursor);
        EXPECT_EQ(drag.Step(c.rect, c.to, c.shift), c.expected) << c.what;
    }
}

TEST(CropDrag, AnEdgeDraggedPastTheOtherSwapsTheZones)
{
    ViewRectangle rect{10, 10, 50, 40};
    TCropDrag drag = TCropDrag::Begin(rect, {10, 25}, crSizeWE);
    rect = drag.Step(rect, {70, 25}, false);
    EXPECT_EQ(rect, (ViewRectangle{50, 10, 70, 40}));
    EXPECT_EQ(drag.ZoneH, hzRight);
    // The edge under the mouse is now the right one: it keeps following.
    rect = drag.Step(rect, {80, 25}, false);
    EXPECT_EQ(rect, (ViewRectangle{50, 10, 80, 40}));

    rect = {10, 10, 50, 40};
    drag = TCropDrag::Begin(rect, {49, 39}, crSizeNWSE);
    rect = drag.Step(rect, {0, 0}, false);
    EXPECT_EQ(rect, (ViewRectangle{0, 0, 10, 10}));
    EXPECT_EQ(drag.ZoneH, hzLeft);
    EXPECT_EQ(drag.ZoneV, hzTop);
}

TEST(CropDrag, MovesFollowTheMouseStepByStep)
{
    ViewRectangle rect{10, 10, 50, 40};
    TCropDrag drag = TCropDrag::Begin(rect, {30, 25}, crSizeAll);
    rect = drag.Step(rect, {31, 27}, false);
    rect = drag.Step(rect, {40, 20}, true);
    EXPECT_EQ(rect, (ViewRectangle{20, 5, 60, 35})) << "Shift does not change a move";
}

TEST(CropDrag, ARectangleDroppedBesideTheImageComesBack)
{
    struct Case
    {
        const char *what;
        ViewRectangle rect, image, expected;
    };
    const Case cases[] = {
        {"wholly right, wider image", {120, 10, 150, 40}, {0, 0, 100, 80}, {70, 10, 100, 40}},
        {"wholly right, narrower image", {30, 10, 60, 40}, {0, 0, 20, 80}, {0, 10, 30, 40}},
        {"wholly left", {-50, 10, -10, 40}, {0, 0, 100, 80}, {0, 10, 40, 40}},
        {"touching the left edge from outside", {-40, 10, 0, 40}, {0, 0, 100, 80}, {0, 10, 40, 40}},
        {"wholly below", {10, 90, 40, 120}, {0, 0, 100, 80}, {10, 50, 40, 80}},
        {"wholly below, lower image", {10, 90, 40, 190}, {0, 0, 100, 80}, {10, 0, 40, 100}},
        {"wholly above", {10, -60, 40, -20}, {5, 5, 100, 80}, {10, 5, 40, 45}},
        {"below and right", {120, 90, 150, 120}, {0, 0, 100, 80}, {70, 50, 100, 80}},
        {"overlapping stays", {90, 70, 130, 100}, {0, 0, 100, 80}, {90, 70, 130, 100}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CropDropBack(c.rect, c.image), c.expected) << c.what;
}

} // namespace
