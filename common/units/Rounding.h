// The rounding rules of the layouts and of every unit conversion: half away from zero for pixels,
// truncation toward zero for font heights, halves to even for the sub-pixel geometry of arcs and
// dashes, and Pascal's integer division.
#pragma once

#include <QtGlobal>

// Rounds half away from zero: -2.5 → -3, 2.5 → 3.
qint64 RoundOff(double x);

// Toward zero: -0.6 → 0, 2.9 → 2. Values beyond the 64-bit range saturate; NaN gives 0.
qint64 Trunc(double x);

// Toward plus infinity: -0.6 → 0, 2.1 → 3 (saturating like Trunc).
qint64 Ceil(double x);

// To nearest, halves to the even neighbour: 0.5 → 0, 1.5 → 2, -2.5 → -2 (saturating like Trunc).
qint64 RoundHalfEven(double x);

// Integer division truncating toward zero, as "div": -7 div 2 = -3. A zero divisor gives 0.
constexpr qint64 Div(qint64 a, qint64 b)
{
    return b == 0 ? 0 : a / b;
}
