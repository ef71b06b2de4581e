// Pixel checks on drawn widgets.
#pragma once

#include <QImage>
#include <QRect>

// Whether a pixel of the image inside the rectangle has exactly that colour (text drawn in a
// colour leaves such pixels at its strokes' cores).
inline bool RectHasColour(const QImage &image, const QRect &rect, QRgb colour)
{
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}
