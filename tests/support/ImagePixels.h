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

// Whether text inked in that colour shows in the rectangle: a pixel within `tolerance` of it in every
// channel. The anti-aliased strokes of a small font seldom reach the exact colour, while ink of another
// colour (black or blue where red is looked for) stays far from it.
inline bool RectHasInk(const QImage &image, const QRect &rect, QRgb colour, int tolerance = 80)
{
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAbs(qRed(pixel) - qRed(colour)) <= tolerance && qAbs(qGreen(pixel) - qGreen(colour)) <= tolerance &&
                qAbs(qBlue(pixel) - qBlue(colour)) <= tolerance)
                return true;
        }
    return false;
}

// The box of the pixels darker than middle grey (the ink of dark text on a light ground).
inline QRect DarkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}
