// TMetafileEx: the render cache of a layout object. Its drawing is recorded once, in printer pixels
// with pixel-sized fonts, and replayed: stretched into a rectangle on the screen, or at its own size
// on the printer.
#pragma once

#include <QPicture>
#include <QRect>

#include <functional>

class QPainter;

class TMetafileEx
{
public:
    // Forgets the recording.
    void Clear();
    bool IsEmpty() const { return width == 0 || height == 0; }
    int Width() const { return width; }
    int Height() const { return height; }

    // Records a drawing of Width × Height pixels: Paint draws onto a painter whose coordinates are
    // those pixels; nothing outside the size is kept.
    void Record(int Width, int Height, const std::function<void(QPainter &)> &Paint);

    // Plays the recording stretched into Rect, which it covers exactly (right and bottom exclusive).
    void Draw(QPainter &Canvas, const QRect &Rect) const;

private:
    QPicture picture;
    int width = 0;
    int height = 0;
};
