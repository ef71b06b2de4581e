// Image helpers of the layout objects: image files with their resolution, mirroring and turning,
// the figure's two-colour gradient, and drawing a bitmap stretched into a rectangle, plainly or cut out
// by a mask shape or a transparent colour.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRegion>
#include <QString>

#include <optional>

class QPainter;
class TMaskShape;

// Whether an image of that size (4 bytes a pixel) stays within the image allocation limit.
bool WithinImageAllocationLimit(qint64 width, qint64 height);
// The largest image file a picture is read from: twice the allocation limit's bytes and 1 MiB
// (269,484,032 bytes with Qt's default limit of 128 MiB). The largest image the limit lets through has
// limit / 4 pixels; as a bitmap its rows take at most 4 bytes a pixel (32 bits, or any depth one
// pixel wide, padded to 4 bytes), and as a JPEG file of noise at the highest quality without
// subsampling a little over 4, so no usable picture comes near 8 bytes a pixel; the MiB is for
// headers, colour tables and metadata segments. Never more than a document's int32 count can hold
// (the bound itself when there is no allocation limit).
qint64 MaxImageFileBytes();

// 1 for ".bmp", 2 for ".jpg" and ".jpeg" (any case), -1 for any other name.
int GetImageFileType(const QString &fileName);

struct TLoadedImage
{
    int kind = 0;    // 1 bitmap, 2 JPEG: by the content, whatever the name says
    QImage image;    // 24 bits per pixel (RGB888)
    QByteArray jpeg; // a JPEG file's bytes, kept by the illustration
};

// The image of a JPEG file held in Bytes, as its pixels are stored (no turn from its own tags); null when
// the bytes do not decode.
QImage DecodeJpeg(const QByteArray &bytes);
// The image as a JPEG file image with fixed settings (quality 85, chroma subsampled 4:2:0, baseline),
// so the same pixels always give the same bytes. Empty for a null image or when encoding fails.
QByteArray EncodeJpeg(const QImage &image);

// Loads a ".bmp", ".jpg" or ".jpeg" file. Nothing, and Resolution untouched, for another name; else
// Resolution becomes the file's dots per inch (72 when it states none or a value of 0 or less) and the
// image comes back, or nothing when the content is neither format or fails to decode. A JPEG file's
// kept bytes end with its image (JpegImageEnd). Throws EAppError, naming the file and the reason,
// when the file cannot be opened, is no regular file (a FIFO is never waited on) or is larger than
// MaxImageFileBytes (refused before it is read).
std::optional<TLoadedImage> LoadImageFile(const QString &fileName, int &resolution);
// The dots per inch that a bitmap or JPEG file's bytes state, read as LoadImageFile reads them (72 when
// they state none).
int ImageFileResolution(const QByteArray &fileBytes);

// A mirrored copy in the same pixel format: left to right, or top to bottom. Null for pixel formats
// other than 1, 8, 15, 16, 24 and 32 bits.
QImage MirrorBitmap(const QImage &bitmap, bool leftRight);
// A turned copy: 0 a quarter turn counter-clockwise (the right edge becomes the top), 1 clockwise,
// 2 a half turn. Null for turn 3, any other turn, and the formats MirrorBitmap refuses.
QImage RotateBitmap(const QImage &bitmap, int turn);

// Fills the whole bitmap with a gradient from ColorA to ColorB at Angle degrees (0: A at the top,
// 90: A at the left, 180: A at the bottom, 270: A at the right). The bitmap becomes RGB888 when it is not.
void GradientFill(QImage &bitmap, int angle, QRgb colorA, QRgb colorB);

// Draws the bitmap stretched into DestRect by the nearest pixel, colours never blended.
void DrawBitmapHalftone(QPainter &canvas, const QImage &bitmap, const QRect &destRect);

// How a banded cut-out went (for tests and measurements).
struct TCutOutBands
{
    int count = 0; // bands drawn
    int rowsPerBand = 0;
    int tallest = 0; // rows of the tallest band image made
};

// Bitmap stretched into DestRect, shown only where Mask, stretched into MaskRect of a mask of DestRect's
// size (MaskRect relative to DestRect's top-left), is black. Drawn band by band, each band at most
// 8 MiB of 24-bit rows.
void DrawMaskedBitmap(QPainter &canvas, const QImage &bitmap, const TMaskShape &mask, const QRect &destRect,
                      const QRect &maskRect, TCutOutBands *bands = nullptr);
// Bitmap stretched into DestRect, leaving the canvas where the bitmap has exactly TransparentColor.
void DrawTransparentBitmap(QPainter &canvas, const QImage &bitmap, QRgb transparentColor, const QRect &destRect,
                           TCutOutBands *bands = nullptr);
// The same two cut-outs through a clip region, for devices that take no alpha images well.
void DrawMaskedBitmapByRegion(QPainter &canvas, const QImage &bitmap, const TMaskShape &mask, const QRect &destRect,
                              const QRect &maskRect);
void DrawTransparentBitmapByRegion(QPainter &canvas, const QImage &bitmap, QRgb transparentColor,
                                   const QRect &destRect);

// The black pixels of a one-bit image as a region in the image's coordinates, built from row runs.
QRegion BitmapToRegion(const QImage &mask);
