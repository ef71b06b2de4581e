// Rendering checks of text objects: what the program draws through an object's render cache, against
// a reference drawn from the outputs of the same layout with plain QPainter calls (one drawText per
// character, each in its cell). A difference in alignment, direction, vertical placement, width ratio
// or the cache's replay shows as misplaced ink.
#pragma once

#include "drawing/model/TextSeam.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <gtest/gtest.h>

class QPainter;
class TMetaRect;

// Draws one output with plain QPainter calls: the line turned by its escapement, each character at
// its advance, upright characters of a vertical line centred in their cells and standing.
void DrawOutputPlainly(QPainter &painter, const TextOutput &output);

// Draws the object's contents at origin (pixels of the painter) as its render cache holds them at the
// current resolution, except that texts are recorded and drawn plainly: what the canvas gets (frames,
// lines) is drawn directly. Gives the number of texts drawn.
int DrawObjectPlainly(TMetaRect &object, QPainter &painter, QPoint origin);

// Alike when both have ink and, both ways, every pixel whose grey differs by more than anti-aliasing
// explains finds a pixel of like grey within one pixel in the other picture, but for stray pixels
// where the rasterisers' edges disagree (one in 500 of the reference's ink). Otherwise both pictures
// are saved as PNG files (the message names them).
testing::AssertionResult PicturesAlike(const QImage &ours, const QImage &reference, const QString &name);
// Equal pixel for pixel, the reference with ink; otherwise both pictures are saved as above.
testing::AssertionResult PicturesEqual(const QImage &ours, const QImage &reference, const QString &name);
