// TMetafileEx: the render cache of a layout object. Its drawing is recorded once, in printer pixels
// with pixel-sized fonts, and replayed: stretched into a rectangle on the screen, or at its own size
// on the printer. Painting is kept as a picture; texts are kept as texts and drawn again through the
// painter adapter on replay, so that a printer receives text rather than glyph outlines.
#pragma once

#include "drawing/model/TextSeam.h"

#include <QList>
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
    // The same, keeping only the part Kept of the drawing. Texts sent to the sink are kept as texts,
    // laid out for DpiX × DpiY, and drawn over the painting in the order sent.
    void Record(int Width, int Height, const QRect &Kept, int DpiX, int DpiY,
                const std::function<void(QPainter &, DrawSink &)> &Paint);

    // Plays the recording stretched into Rect, which it covers exactly (right and bottom exclusive).
    void Draw(QPainter &Canvas, const QRect &Rect) const;

private:
    QPicture picture; // null when nothing was painted
    QList<TextOutput> texts;
    QRect kept;
    int dpiX = 96;
    int dpiY = 96;
    int width = 0;
    int height = 0;
};
