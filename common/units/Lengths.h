// Lengths as value types, so that 0.1 mm (paper and label sizes), 96-dpi design pixels (layouts)
// and device pixels (printer or screen) cannot be mixed up. Conversions are explicit functions and
// round half away from zero.
#pragma once

#include "common/units/Rounding.h"

#include <QRect>

#include <compare>

template <typename Unit>
class Length
{
public:
    constexpr Length() = default;
    constexpr explicit Length(qint32 value) : v(value) {}

    constexpr qint32 value() const { return v; }

    constexpr Length operator+(Length other) const { return Length(v + other.v); }
    constexpr Length operator-(Length other) const { return Length(v - other.v); }
    constexpr Length operator-() const { return Length(-v); }
    constexpr auto operator<=>(const Length &) const = default;

private:
    qint32 v = 0;
};

struct TenthMmUnit;
struct DesignUnit;
struct DeviceUnit;

using TenthMm = Length<TenthMmUnit>; // 0.1 mm
using DesignPx = Length<DesignUnit>; // 1/96 inch of the paper at zoom 1.0
using DevicePx = Length<DeviceUnit>; // pixels of the printer, the screen or an image

// dpi × design / 96.
DevicePx DesignToDevice(DesignPx length, double dpi);
// tenths / 254 × dpi.
DevicePx TenthMmToDevice(TenthMm length, double dpi);

// A rectangle (Left, Top, Right, Bottom), right and bottom exclusive, whose unit is in its type.
// Unlike QRect, Right is the first coordinate outside.
template <typename Unit>
struct UnitRect
{
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 0;
    qint32 Bottom = 0;

    constexpr qint32 width() const { return Right - Left; }
    constexpr qint32 height() const { return Bottom - Top; }
    constexpr bool isEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr UnitRect translated(qint32 dx, qint32 dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    constexpr UnitRect shrunk(qint32 d) const { return {Left + d, Top + d, Right - d, Bottom - d}; }
    constexpr bool contains(qint32 x, qint32 y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    QRect toQRect() const { return QRect(Left, Top, width(), height()); }
    static UnitRect fromQRect(const QRect &r)
    {
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    constexpr bool operator==(const UnitRect &) const = default;
};

struct ViewUnit; // pixels of the design surface at its zoom

using DesignRectangle = UnitRect<DesignUnit>;
using ViewRectangle = UnitRect<ViewUnit>;
using DeviceRectangle = UnitRect<DeviceUnit>;
