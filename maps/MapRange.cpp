/*
 * Tracks one range selection through button down, moves and button up. It gives the selection's
 * rectangle with only the end kept inside the client area.
 */
#include "maps/MapRange.h"

#include <algorithm>
#include <cstdlib>

void TMapRangeSelection::press(QPoint pixel, bool toolDown)
{
    if (!toolDown) {
        current = None;
        return;
    }
    current = InProgress;
    from = to = pixel;
}

bool TMapRangeSelection::move(QPoint pixel)
{
    if (current != InProgress || pixel == to)
        return false;
    to = pixel;
    return true;
}

bool TMapRangeSelection::release(QPoint pixel)
{
    if (current != InProgress)
        return false;
    to = pixel;
    current = to == from ? None : Shown;
    return true;
}

QRect TMapRangeSelection::frame(const QRect &client) const
{
    const QPoint clamped(std::clamp(to.x(), client.left(), client.right()),
                         std::clamp(to.y(), client.top(), client.bottom()));
    // From (10,10) to (-5,30) in (0,0,100,100), the end clamps to (0,30), giving x 0, y 10, width
    // 10, height 20.
    return QRect(std::min(from.x(), clamped.x()), std::min(from.y(), clamped.y()), std::abs(clamped.x() - from.x()),
                 std::abs(clamped.y() - from.y()));
}
