// The rounding rules of unit conversions and layouts.
#include "common/units/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// 1e12 + 0.5 is exactly representable as a double, so the half-way rule is also checked far from
// zero.
TEST(Rounding, RoundOffGoesAwayFromZero)
{
    const std::pair<double, qint64> cases[] = {
        {-2.5, -3}, {2.5, 3}, {2.4999, 2}, {-2.4999, -2}, {0.0, 0}, {-0.5, -1}, {1e12 + 0.5, 1000000000001}};
    for (const auto &[x, expected] : cases)
        EXPECT_EQ(RoundOff(x), expected) << x;
}

TEST(Rounding, TruncCeilAndHalfEven)
{
    struct Case
    {
        double x;
        qint64 trunc, ceil, halfEven;
    };
    // Ties go to the even neighbour: 0.5 to 0, 1.5 to 2, 2.5 to 2, -1.5 to -2. Trunc and Ceil both
    // take -0.6 to 0.
    const Case cases[] = {
        {-0.6, 0, 0, -1}, {2.9, 2, 3, 3},     {-2.9, -2, -2, -3}, {0.5, 0, 1, 0},         {1.5, 1, 2, 2},
        {2.5, 2, 3, 2},   {-2.5, -2, -2, -2}, {-1.5, -1, -1, -2}, {-28.0, -28, -28, -28}, {2.1, 2, 3, 2},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Trunc(c.x), c.trunc) << c.x;
        EXPECT_EQ(Ceil(c.x), c.ceil) << c.x;
        EXPECT_EQ(RoundHalfEven(c.x), c.halfEven) << c.x;
    }
}

// Infinite or out-of-range values clamp to the qint64 limits, and NaN gives 0.
TEST(Rounding, ValuesWithoutAnIntegerFormSaturate)
{
    const double inf = std::numeric_limits<double>::infinity();
    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();
    EXPECT_EQ(Trunc(inf), max);
    EXPECT_EQ(Trunc(-inf), min);
    EXPECT_EQ(Trunc(std::nan("")), 0);
    EXPECT_EQ(RoundOff(1e300), max);
    EXPECT_EQ(RoundOff(-1e300), min);
    EXPECT_EQ(Ceil(std::nan("")), 0);
    EXPECT_EQ(RoundHalfEven(-inf), min);
}

TEST(Rounding, DivTruncatesTowardZero)
{
    EXPECT_EQ(Div(-7, 2), -3);
    EXPECT_EQ(Div(7, 2), 3);
    EXPECT_EQ(Div(7, -2), -3);
    // Dividing by zero yields 0 instead of failing.
    EXPECT_EQ(Div(5, 0), 0);
}

} // namespace
