// Pictures of the drawing room's graphics (no windows yet): each a label showing one composed image.
#pragma once

#include "tools/gallery/Gallery.h"

#include <QImage>

// A photograph of our own making: a landscape drawn in code, with a backdrop of one exact colour
// (PhotographBackdrop) for the transparent cut-out.
QImage SamplePhotograph(QSize size);
constexpr QRgb PhotographBackdrop = 0xff2080c0;

const QList<GalleryWindow> &DrawingPictures();
