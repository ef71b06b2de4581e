// Pictures of the drawing room's graphics helpers: cut-out shapes, image operations, resampling.
#pragma once

#include <QImage>

// A photograph of our own making: a landscape drawn in code, with a backdrop of one exact colour
// (PhotographBackdrop) for the transparent cut-out.
QImage SamplePhotograph(QSize size);
constexpr QRgb PhotographBackdrop = 0xff2080c0;

QImage MaskShapesPicture();
QImage PhotographPicture();
QImage GradientsPicture();
QImage ResampledPicture();
