/*
 * Converts design pixels and tenths of a millimetre to device pixels at a dpi, rounding half away
 * from zero.
 */
#include "common/units/Lengths.h"

DevicePx DesignToDevice(DesignPx length, double dpi)
{
    return DevicePx(qint32(RoundOff(dpi * length.value() / 96.0)));
}

DevicePx TenthMmToDevice(TenthMm length, double dpi)
{
    return DevicePx(qint32(RoundOff(length.value() / 254.0 * dpi)));
}
