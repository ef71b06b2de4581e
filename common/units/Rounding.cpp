/*
 * Builds each rounding rule on std::trunc, ceil or floor and passes the double through Saturated,
 * so NaN and values past the 64-bit range never reach the cast.
 */
#include "common/units/Rounding.h"

#include <cmath>
#include <limits>

namespace {

// A double outside the 64-bit range has no integer form; converting it is undefined in C++.
qint64 Saturated(double whole)
{
    if (std::isnan(whole))
        return 0;
    if (whole >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (whole <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(whole);
}

} // namespace

qint64 RoundOff(double x)
{
    // For example, 2.5 + 0.5 = 3.0 truncates to 3.
    return Saturated(x >= 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5));
}

qint64 Trunc(double x)
{
    return Saturated(std::trunc(x));
}

qint64 Ceil(double x)
{
    return Saturated(std::ceil(x));
}

qint64 RoundHalfEven(double x)
{
    const double whole = std::floor(x);
    const double rest = x - whole;
    // floor keeps rest in [0, 1). For −2.5, whole is −3 and rest is 0.5; fmod(−3, 2) is −1, which
    // is odd, so the result is −2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0))
        return Saturated(whole + 1.0);
    return Saturated(whole);
}
