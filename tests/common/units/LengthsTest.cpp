// Length value types, their conversions and the rectangles that carry their unit.
#include "common/units/Lengths.h"

#include <gtest/gtest.h>

namespace {

TEST(Lengths, ConversionsRoundHalfAwayFromZero)
{
    // 600 dpi: 1 design pixel is 6.25 device pixels; 100 tenths of a millimetre are 236.22 pixels.
    EXPECT_EQ(DesignToDevice(DesignPx(100), 600), DevicePx(625));
    EXPECT_EQ(DesignToDevice(DesignPx(2), 600), DevicePx(13));   // 12.5
    EXPECT_EQ(DesignToDevice(DesignPx(-2), 600), DevicePx(-13)); // -12.5
    EXPECT_EQ(DesignToDevice(DesignPx(37), 96), DevicePx(37));
    EXPECT_EQ(TenthMmToDevice(TenthMm(100), 600), DevicePx(236));
    EXPECT_EQ(TenthMmToDevice(TenthMm(127), 600), DevicePx(300));
    EXPECT_EQ(TenthMmToDevice(TenthMm(-50), 300), DevicePx(-59)); // -59.06
}

TEST(Lengths, RectanglesAreRightAndBottomExclusive)
{
    const DesignRectangle r{100, 100, 200, 150};
    EXPECT_EQ(r.width(), 100);
    EXPECT_EQ(r.height(), 50);
    EXPECT_TRUE(r.contains(100, 100));
    EXPECT_FALSE(r.contains(200, 120));
    EXPECT_FALSE(r.contains(150, 150));
    EXPECT_EQ(r.toQRect(), QRect(100, 100, 100, 50));
    EXPECT_EQ(r.toQRect().right(), 199); // QRect's right is inclusive: never a stand-in for Right
    EXPECT_EQ(DesignRectangle::fromQRect(QRect(100, 100, 100, 50)), r);
    EXPECT_TRUE((DesignRectangle{5, 5, 5, 9}.isEmpty()));
    EXPECT_TRUE((DesignRectangle{5, 5, 9, 4}.isEmpty()));
    EXPECT_EQ(r.shrunk(5), (DesignRectangle{105, 105, 195, 145}));
    EXPECT_EQ(r.translated(-100, 10), (DesignRectangle{0, 110, 100, 160}));
}

} // namespace
