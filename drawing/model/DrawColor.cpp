#include "drawing/model/DrawColor.h"

#include <array>

namespace {

// The system colours by index, as a standard desktop shows them; printed layouts use only a few
// (window text, window, button face), the others keep stored values drawable.
constexpr std::array<QRgb, 31> SystemColors = {
    0xFFC8C8C8, // 0 scroll bar
    0xFF000000, // 1 background
    0xFF99B4D1, // 2 active caption
    0xFFBFCDDB, // 3 inactive caption
    0xFFF0F0F0, // 4 menu
    0xFFFFFFFF, // 5 window
    0xFF646464, // 6 window frame
    0xFF000000, // 7 menu text
    0xFF000000, // 8 window text
    0xFF000000, // 9 caption text
    0xFFB4B4B4, // 10 active border
    0xFFF4F7FC, // 11 inactive border
    0xFFABABAB, // 12 application workspace
    0xFF3399FF, // 13 highlight
    0xFFFFFFFF, // 14 highlight text
    0xFFF0F0F0, // 15 button face
    0xFFA0A0A0, // 16 button shadow
    0xFF6D6D6D, // 17 grey text
    0xFF000000, // 18 button text
    0xFF434E54, // 19 inactive caption text
    0xFFFFFFFF, // 20 button highlight
    0xFF696969, // 21 3D dark shadow
    0xFFE3E3E3, // 22 3D light
    0xFF000000, // 23 info text
    0xFFFFFFE1, // 24 info background
    0xFF000000, // 25 (unused)
    0xFF0066CC, // 26 hot light
    0xFFB9D1EA, // 27 gradient active caption
    0xFFD7E4F2, // 28 gradient inactive caption
    0xFF3399FF, // 29 menu highlight
    0xFFF0F0F0, // 30 menu bar
};

} // namespace

QColor ColorFromTColor(qint32 color)
{
    if (color == clNone)
        return {};
    const quint32 value = quint32(color);
    const quint32 high = value >> 24;
    if (high == 0x80 || high == 0xFF) {
        const quint32 index = value & 0xFF;
        return QColor::fromRgb(index < SystemColors.size() ? SystemColors[index] : 0xFF000000);
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
