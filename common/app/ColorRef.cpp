/*
 * Converts between the packed colour number, which keeps red in its low byte, and QColor.
 */
#include "common/app/ColorRef.h"

QColor ColorFromColorRef(qint64 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

int ColorRefFromColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}
