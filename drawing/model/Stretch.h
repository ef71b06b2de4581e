// Scaling of 24-bit bitmaps in integer fixed-point arithmetic: bilinear, bicubic (cubic convolution)
// and area averaging for reductions. A 24-bit bitmap is an RGB888 image; the arithmetic is the same
// for every channel.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <array>

// Scales the whole source to NewWidth x NewHeight into Dst at (0, 0), or replaces the source when Dst
// is absent (or is the source itself).
void ResampleBitmap(QImage &src, QImage *dst, int newWidth, int newHeight, int mode);

// Produces Part (right and bottom exclusive) of the source scaled to NewWidth x NewHeight and writes it
// into Dst from DstPos on; without Dst the source becomes an image of Part's size + DstPos holding it.
// Mode 0 bilinear, 1 bicubic, 2 area averaging when the target is smaller in both directions, else
// bicubic; any other mode draws nothing. Invalid parts, a Dst too small, a size of 0 or less and an
// empty source change nothing. Other formats are made RGB888 first.
void ResampleBitmapRect(QImage &src, QImage *dst, int newWidth, int newHeight, const QRect &part, QPoint dstPos,
                        int mode);

// The kernels: both images RGB888, Dst large enough (the dispatcher sees to it).
void ResampleBilinear(const QImage &src, QImage &dst, int newWidth, int newHeight, const QRect &part, QPoint dstPos);
void ResampleBicubic(const QImage &src, QImage &dst, int newWidth, int newHeight, const QRect &part, QPoint dstPos);
void ResampleAreaAverage(const QImage &src, QImage &dst, int newWidth, int newHeight, const QRect &part, QPoint dstPos);

// The weights, in units of 1/Scale, of the four taps at distances X, X - 1, 2 - X and 3 - X for
// X = 1 + f (0 <= f < 1): Keys' cubic convolution with a = -1.
std::array<int, 4> CubicWeight(long double x, int scale);

// The source step per target pixel and the source position of target pixel 0, in 16.16 units.
struct TResampleSteps
{
    qint64 dx = 0, dy = 0, x0 = 0, y0 = 0;
};
TResampleSteps ResampleSteps(QSize source, int newWidth, int newHeight);
