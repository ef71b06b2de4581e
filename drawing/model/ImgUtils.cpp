/*
 * Reads bitmap and JPEG files with the resolution they state, mirrors and turns bitmaps pixel by
 * pixel, fills two-colour gradients, and draws bitmaps stretched by the nearest pixel, whole or
 * cut out. Cut-outs take one of two paths: DrawBanded renders the stretched bitmap in bands of at
 * most BandBytes of 24-bit rows and lets a callback make hidden pixels transparent before each
 * band is drawn, or a clip region that BitmapToRegion builds from a one-bit mask limits a plain
 * draw. MirrorBitmap and RotateBitmap share MovePixels, which copies each source pixel to the
 * position a mapping returns. LoadImageFile reads the whole file, picks the format by its first
 * bytes, trims a JPEG to its image end and converts the image to RGB888.
 */
#include "drawing/model/ImgUtils.h"

#include "common/app/AppError.h"
#include "common/units/Rounding.h"
#include "drawing/model/BmpReader.h"
#include "drawing/model/JpegImageEnd.h"
#include "drawing/model/MaskShapes.h"
#include "platform/FileErrorText.h"
#include "platform/RegularFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr int DefaultResolution = 72;
// DrawBanded and DrawTransparentBitmapByRegion both size their bands from this, so the two stay in
// step.
constexpr int BandBytes = 8388608; // 8 MiB of 24-bit rows per band

// QImageReader states its limit in MiB, and 0 means there is no limit; 128 gives 134,217,728
// bytes.
qint64 ImageAllocationLimitBytes()
{
    return qint64(QImageReader::allocationLimit()) * 1024 * 1024;
}

// The caller makes sure that both At and At + 1 lie inside the bytes.
int BigEndian16(const QByteArray &b, qsizetype at)
{
    return (uchar(b[at]) << 8) | uchar(b[at + 1]);
}

// Dots per inch of a bitmap file's info header: 72 for other headers and for no positive value.
int BitmapResolution(const QByteArray &bytes)
{
    // Offset 14 holds the info header's size, and 40 is the size of the common info header; only
    // that header is read, and a shorter file keeps 72.
    if (bytes.size() < 42 || qFromLittleEndian<qint32>(bytes.constData() + 14) != 40)
        return DefaultResolution;
    // The horizontal pixels per metre; the vertical value is not read.
    const qint32 perMetre = qFromLittleEndian<qint32>(bytes.constData() + 38);
    // Metres to inches: 2835 per metre gives 2835 / 1000 × 25.4 = 72.009, rounded to 72.
    const qint64 dpi = RoundOff(perMetre / 1000.0 * 25.4);
    return dpi > 0 && dpi <= 0x7fffffff ? int(dpi) : DefaultResolution;
}

// The JFIF density of a JPEG file: the segments are walked from the start of image to APP0. The walk
// also ends at a length below 2 (which would never advance), at the start of scan, at the end of image
// and at a byte that is no marker.
int JpegResolution(const QByteArray &bytes)
{
    // The walk starts after the two start-of-image bytes, which the caller has already matched.
    qsizetype at = 2;
    while (at + 2 <= bytes.size()) {
        const int marker = BigEndian16(bytes, at);
        at += 2;
        // A first byte other than FF means the walk has lost the segment structure.
        if ((marker >> 8) != 0xff || marker == 0xffda || marker == 0xffd9)
            break;
        if (marker == 0xffe0) {
            // Passes over the segment's length field and the header bytes before the horizontal
            // density, which is the value returned.
            at += 10;
            if (at + 2 > bytes.size())
                break;
            const int density = BigEndian16(bytes, at);
            // The units byte is not read, so the density is returned as it stands.
            return density > 0 ? density : DefaultResolution;
        }
        if (at + 2 > bytes.size())
            break;
        const int length = BigEndian16(bytes, at);
        // The length counts its own two bytes, so it is added to the position just after the
        // marker.
        if (length < 2)
            break;
        at += length;
    }
    return DefaultResolution;
}

// Bits per pixel of the formats that mirroring and turning keep; 0 for the others.
int PixelBits(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Mono:
        return 1;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
    case QImage::Format_Alpha8:
        return 8;
    case QImage::Format_RGB555:
    case QImage::Format_RGB16:
        return 16;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        return 24;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return 32;
    default:
        return 0;
    }
}

// A new image of Size in Source's format and colour table, every pixel (x, y) of Source copied to
// Place(x, y). The scan lines are fetched once, before the pixel loop.
template <typename PlaceFn>
QImage MovePixels(const QImage &source, QSize size, PlaceFn place)
{
    // The format is checked first, so a format that PixelBits does not list gives a null image
    // before anything is allocated.
    const int bits = PixelBits(source.format());
    if (bits == 0 || source.isNull())
        return {};
    QImage result(size, source.format());
    if (result.isNull())
        return {};
    result.setColorTable(source.colorTable());
    result.setDotsPerMeterX(source.dotsPerMeterX());
    result.setDotsPerMeterY(source.dotsPerMeterY());
    // One-bit pixels are only ever OR-ed in, so the image must start all zero; wider pixels are
    // each overwritten once because every mapping used here is one to one.
    if (bits == 1)
        result.fill(0);
    // The target row pointers are taken once, because scanLine on a non-const image can detach it
    // and has a cost on each call.
    std::vector<const uchar *> from(size_t(source.height()));
    std::vector<uchar *> to(size_t(result.height()));
    for (int y = 0; y < source.height(); ++y)
        from[size_t(y)] = source.constScanLine(y);
    for (int y = 0; y < result.height(); ++y)
        to[size_t(y)] = result.scanLine(y);
    const int bytes = bits / 8;
    for (int y = 0; y < source.height(); ++y) {
        const uchar *line = from[size_t(y)];
        for (int x = 0; x < source.width(); ++x) {
            // Place must return a point inside Size; it is not checked.
            const QPoint target = place(x, y);
            uchar *out = to[size_t(target.y())];
            if (bits == 1) {
                if (line[x >> 3] & (0x80 >> (x & 7)))
                    out[target.x() >> 3] |= uchar(0x80 >> (target.x() & 7));
            } else {
                std::memcpy(out + target.x() * bytes, line + x * bytes, size_t(bytes));
            }
        }
    }
    return result;
}

// Rows Top to Top + Rows - 1 of Bitmap stretched into a Width x Height rectangle by the nearest pixel,
// as a premultiplied ARGB image.
QImage StretchedBand(const QImage &bitmap, int width, int height, int top, int rows)
{
    // Only the band's rows are allocated, not the whole stretched image, which keeps the memory
    // bounded by BandBytes.
    QImage band(width, rows, QImage::Format_ARGB32_Premultiplied);
    if (band.isNull())
        return band;
    band.fill(Qt::transparent);
    QPainter painter(&band);
    // Source mode writes the bitmap's pixels as they are, so the transparent fill shows nowhere
    // the bitmap covers.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The full destination rectangle is shifted up by Top, so band row 0 shows destination row Top
    // and each band keeps the same stretch as one whole draw.
    DrawBitmapHalftone(painter, bitmap, QRect(0, -top, width, height));
    return band;
}

// The raster cut-out: band by band, the stretched bitmap with Clear(band, first row) making the
// hidden pixels transparent, drawn onto DestRect.
void DrawBanded(QPainter &canvas, const QImage &bitmap, const QRect &destRect, TCutOutBands *bands,
                const std::function<void(QImage &, int)> &clear)
{
    const int width = destRect.width();
    const int height = destRect.height();
    // A 24-bit row padded to 4 bytes: width 1001 gives 3003, padded to 3004.
    const qint64 stride = ((qint64(width) * 3 + 3) / 4) * 4;
    // For width 1000 the stride is 3000 and a band holds 8388608 / 3000 = 2796 rows; it is at
    // least 1 row and at most the whole height.
    const int rowsPerBand = int(std::clamp<qint64>(BandBytes / stride, 1, height));
    TCutOutBands seen;
    seen.rowsPerBand = rowsPerBand;
    for (int top = 0; top < height; top += rowsPerBand) {
        const int rows = std::min(rowsPerBand, height - top);
        QImage band = StretchedBand(bitmap, width, height, top, rows);
        if (band.isNull())
            break;
        // The callback receives the band's first destination row, so it can index a mask that
        // covers the whole DestRect.
        clear(band, top);
        canvas.drawImage(QPoint(destRect.left(), destRect.top() + top), band);
        ++seen.count;
        seen.tallest = std::max(seen.tallest, rows);
    }
    // Bands is filled in only after the loop, so it also records a run that stopped early because
    // a band image could not be allocated.
    if (bands)
        *bands = seen;
}

// Format_Mono order: the highest bit of each byte is the leftmost pixel.
bool MaskBit(const uchar *line, int x)
{
    return line[x >> 3] & (0x80 >> (x & 7));
}

// Bitmap drawn into DestRect inside Region (in DestRect's coordinates); the painter's clip comes back.
void DrawClipped(QPainter &canvas, const QImage &bitmap, const QRect &destRect, const QRegion &region)
{
    canvas.save();
    // The region is in DestRect's coordinates, so it is moved to the canvas position before it
    // narrows the existing clip.
    canvas.setClipRegion(region.translated(destRect.topLeft()), Qt::IntersectClip);
    DrawBitmapHalftone(canvas, bitmap, destRect);
    canvas.restore();
}

// Every public draw checks this first, so the banding code can rely on a positive width and
// height.
bool Drawable(const QImage &bitmap, const QRect &destRect)
{
    return !bitmap.isNull() && destRect.width() > 0 && destRect.height() > 0;
}

} // namespace

// The decode happens from memory, with the format named, so the bytes are never sniffed as another
// format.
QImage DecodeJpeg(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    // EXIF orientation is not applied, so the pixels come back in stored order.
    reader.setAutoTransform(false);
    return reader.read();
}

bool WithinImageAllocationLimit(qint64 width, qint64 height)
{
    const qint64 limitBytes = ImageAllocationLimitBytes();
    // With no limit, or a size that is not positive, nothing is refused here.
    if (limitBytes <= 0 || width <= 0 || height <= 0)
        return true;
    // Four bytes a pixel, compared by division so that no size overflows.
    return width <= limitBytes / 4 / height;
}

qint64 MaxImageFileBytes()
{
    // A JPEG's bytes are kept in a document under an int32 count.
    const qint64 countLimit = std::numeric_limits<qint32>::max();
    const qint64 limitBytes = ImageAllocationLimitBytes();
    return limitBytes <= 0 ? countLimit : std::min(countLimit, 2 * limitBytes + 1024 * 1024);
}

// Only the suffix counts; the content can still turn out to be the other format, and LoadImageFile
// goes by the content.
int GetImageFileType(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toUpper();
    // A name without a dot has no suffix.
    if (!fileName.contains(u'.'))
        return -1;
    if (suffix == QLatin1String("BMP"))
        return 1;
    if (suffix == QLatin1String("JPG") || suffix == QLatin1String("JPEG"))
        return 2;
    return -1;
}

// The format is told by its signature: "BM" for a bitmap and FF D8 for a JPEG.
int ImageFileResolution(const QByteArray &fileBytes)
{
    if (fileBytes.startsWith("BM"))
        return BitmapResolution(fileBytes);
    if (fileBytes.startsWith("\xff\xd8"))
        return JpegResolution(fileBytes);
    return DefaultResolution;
}

std::optional<TLoadedImage> LoadImageFile(const QString &fileName, int &resolution)
{
    if (GetImageFileType(fileName) < 0)
        return std::nullopt;
    // Resolution changes only once the name has passed, as the header promises.
    resolution = DefaultResolution;
    QByteArray bytes;
    if (const RegularFileResult read = ReadRegularFile(fileName, MaxImageFileBytes(), bytes); !read)
        throw EAppError(CannotOpenFileText(fileName, read.reason));
    TLoadedImage loaded;
    // The kind follows the bytes, so a JPEG named ".bmp" still loads as a JPEG.
    if (bytes.startsWith("BM")) {
        resolution = ImageFileResolution(bytes);
        loaded.kind = 1;
        loaded.image = ReadBitmapFile(bytes);
    } else if (bytes.startsWith("\xff\xd8")) {
        // Trailing bytes after the end of the image are dropped before the resolution is read, the
        // image decoded and the bytes kept.
        bytes.truncate(JpegImageEnd(bytes));
        resolution = ImageFileResolution(bytes);
        loaded.kind = 2;
        loaded.image = DecodeJpeg(bytes);
        loaded.jpeg = bytes;
    }
    // Content of neither format leaves the image null, so it ends up here as well.
    if (loaded.image.isNull())
        return std::nullopt;
    // Every loaded image is handed out as RGB888, whatever its file depth.
    loaded.image = loaded.image.convertToFormat(QImage::Format_RGB888);
    if (loaded.image.isNull())
        return std::nullopt;
    return loaded;
}

// Only the mirrored coordinate changes: with w = 4, column 0 goes to 3 and column 3 goes to 0.
QImage MirrorBitmap(const QImage &bitmap, bool leftRight)
{
    const int w = bitmap.width();
    const int h = bitmap.height();
    if (leftRight)
        return MovePixels(bitmap, bitmap.size(), [w](int x, int y) { return QPoint(w - 1 - x, y); });
    return MovePixels(bitmap, bitmap.size(), [h](int x, int y) { return QPoint(x, h - 1 - y); });
}

// Turns 0 and 1 swap the width and height.
QImage RotateBitmap(const QImage &bitmap, int turn)
{
    const int w = bitmap.width();
    const int h = bitmap.height();
    switch (turn) {
    case 0:
        // The right edge becomes the top: with w = 3, pixel (2, 0) goes to (0, 0) and (0, 0) goes
        // to (0, 2).
        return MovePixels(bitmap, QSize(h, w), [w](int x, int y) { return QPoint(y, w - 1 - x); });
    case 1:
        return MovePixels(bitmap, QSize(h, w), [h](int x, int y) { return QPoint(h - 1 - y, x); });
    case 2:
        return MovePixels(bitmap, bitmap.size(), [w, h](int x, int y) { return QPoint(w - 1 - x, h - 1 - y); });
    default:
        return {};
    }
}

// The colours are compared without their alpha byte, and equal colours give a plain fill.
void GradientFill(QImage &bitmap, int angle, QRgb colorA, QRgb colorB)
{
    if (bitmap.format() != QImage::Format_RGB888)
        bitmap = bitmap.convertToFormat(QImage::Format_RGB888);
    const int w = bitmap.width();
    const int h = bitmap.height();
    if (bitmap.isNull() || w <= 0 || h <= 0)
        return;
    if ((colorA & 0xffffff) == (colorB & 0xffffff)) {
        bitmap.fill(QColor(colorA));
        return;
    }
    // A stored angle may be anything; 360 and -90 would make tan 0 and the steps infinite.
    angle = ((angle % 360) + 360) % 360;
    const int a[3] = {qRed(colorA), qGreen(colorA), qBlue(colorA)};
    const int b[3] = {qRed(colorB), qGreen(colorB), qBlue(colorB)};
    // Steps are kept as doubles; products and differences are worked out in long double and truncated.
    auto step = [&](int c, long double over) { return over > 0 ? double((long double)(a[c] - b[c]) / over) : 0.0; };
    // Truncated and clamped to 0-255 without a library call per channel: this runs for every pixel.
    auto channel = [](long double value) {
        return value <= 0 ? uchar(0) : value >= 255 ? uchar(255) : uchar(int(value));
    };

    // At the four axis angles one row or one column of values is worked out and then copied; the
    // divisor is count - 1, and a count of 1 gives step 0.
    if (angle == 0 || angle == 180 || angle == 90 || angle == 270) {
        const bool vertical = angle == 0 || angle == 180;
        const int count = vertical ? h : w;
        // From A = 255 to B = 0 red over 256 rows, each step is 1, so row i gets 255 - i.
        const double steps[3] = {step(0, count - 1), step(1, count - 1), step(2, count - 1)};
        std::vector<uchar> row(size_t(w) * 3);
        for (int i = 0; i < count; ++i) {
            uchar value[3];
            for (int c = 0; c < 3; ++c)
                value[c] = channel((long double)a[c] - (long double)i * steps[c]);
            if (vertical) {
                for (int x = 0; x < w; ++x)
                    std::memcpy(&row[size_t(x) * 3], value, 3);
                std::memcpy(bitmap.scanLine(angle == 0 ? i : h - 1 - i), row.data(), row.size());
            } else {
                std::memcpy(&row[size_t(angle == 90 ? i : w - 1 - i) * 3], value, 3);
            }
        }
        if (!vertical) {
            for (int y = 0; y < h; ++y)
                std::memcpy(bitmap.scanLine(y), row.data(), row.size());
        }
        return;
    }

    // Only the angle within its quarter sets the slope; the quarter q picks how the spans are
    // measured and which axes are flipped.
    const long double theta = (long double)(angle % 90) * 0.017453292519943295769L;
    const long double t = std::tan(theta);
    const int q = angle / 90;
    long double dx, dy;
    if (q == 0 || q == 2) {
        // The span the colour runs over in each direction; at 45° both are h + w - 1, so for a 100
        // × 100 bitmap the far corner gets A - 198/199 of A - B.
        dx = std::trunc(std::fabs((long double)h / t)) + w - 1;
        dy = std::trunc(std::fabs((long double)w * t)) + h - 1;
    } else {
        dx = std::trunc(std::fabs((long double)h * t)) + w - 1;
        dy = std::trunc(std::fabs((long double)w / t)) + h - 1;
    }
    const double sx[3] = {step(0, dx), step(1, dx), step(2, dx)};
    const double sy[3] = {step(0, dy), step(1, dy), step(2, dy)};
    for (int y = 0; y < h; ++y) {
        // For angles from 90 to 270 the rows are walked bottom up, which puts A nearer the bottom.
        uchar *line = bitmap.scanLine(angle < 90 || angle > 270 ? y : h - 1 - y);
        // The row's part of a - y·sy - x·sx: the sum runs left to right, so every pixel keeps its value.
        const long double rowBase[3] = {(long double)a[0] - (long double)y * sy[0],
                                        (long double)a[1] - (long double)y * sy[1],
                                        (long double)a[2] - (long double)y * sy[2]};
        for (int x = 0; x < w; ++x) {
            // From 180 degrees on, the columns are walked right to left.
            const int xs = angle < 180 ? x : w - 1 - x;
            for (int c = 0; c < 3; ++c)
                line[x * 3 + c] = channel(rowBase[c] - (long double)xs * sx[c]);
        }
    }
}

// The painter's smooth-pixmap hint is turned off for the draw only and then set back to what it
// was.
void DrawBitmapHalftone(QPainter &canvas, const QImage &bitmap, const QRect &destRect)
{
    if (!Drawable(bitmap, destRect))
        return;
    const bool smooth = canvas.testRenderHint(QPainter::SmoothPixmapTransform);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    canvas.drawImage(QRectF(destRect), bitmap);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void DrawMaskedBitmap(QPainter &canvas, const QImage &bitmap, const TMaskShape &mask, const QRect &destRect,
                      const QRect &maskRect, TCutOutBands *bands)
{
    if (!Drawable(bitmap, destRect))
        return;
    // The mask has DestRect's size, so band row y at Top is mask row Top + y.
    const QImage shape = mask.monoMask(destRect.size(), maskRect);
    if (shape.isNull())
        return;
    // Pixels with a set mask bit become 0, which is fully transparent in premultiplied ARGB.
    DrawBanded(canvas, bitmap, destRect, bands, [&shape](QImage &band, int top) {
        for (int y = 0; y < band.height(); ++y) {
            const uchar *bits = shape.constScanLine(top + y);
            auto *pixels = reinterpret_cast<QRgb *>(band.scanLine(y));
            for (int x = 0; x < band.width(); ++x) {
                if (MaskBit(bits, x))
                    pixels[x] = 0;
            }
        }
    });
}

void DrawTransparentBitmap(QPainter &canvas, const QImage &bitmap, QRgb transparentColor, const QRect &destRect,
                           TCutOutBands *bands)
{
    if (!Drawable(bitmap, destRect))
        return;
    // Only the RGB bits are compared, so the alpha of either colour plays no part.
    const QRgb clear = transparentColor & 0xffffff;
    DrawBanded(canvas, bitmap, destRect, bands, [clear](QImage &band, int) {
        for (int y = 0; y < band.height(); ++y) {
            auto *pixels = reinterpret_cast<QRgb *>(band.scanLine(y));
            for (int x = 0; x < band.width(); ++x) {
                // The band holds the stretched bitmap's own colours, because stretching takes the
                // nearest pixel and never blends.
                if ((pixels[x] & 0xffffff) == clear)
                    pixels[x] = 0;
            }
        }
    });
}

void DrawMaskedBitmapByRegion(QPainter &canvas, const QImage &bitmap, const TMaskShape &mask, const QRect &destRect,
                              const QRect &maskRect)
{
    if (!Drawable(bitmap, destRect))
        return;
    DrawClipped(canvas, bitmap, destRect, BitmapToRegion(mask.monoMask(destRect.size(), maskRect)));
}

void DrawTransparentBitmapByRegion(QPainter &canvas, const QImage &bitmap, QRgb transparentColor, const QRect &destRect)
{
    if (!Drawable(bitmap, destRect))
        return;
    // The source's own mask (opaque black, transparent white), stretched like the bitmap.
    QImage sourceMask(bitmap.size(), QImage::Format_ARGB32_Premultiplied);
    if (sourceMask.isNull())
        return;
    // RGB32 gives every pixel one 32-bit word to compare, whatever the bitmap's format.
    const QImage pixels = bitmap.convertToFormat(QImage::Format_RGB32);
    const QRgb clear = transparentColor & 0xffffff;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(sourceMask.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            out[x] = (in[x] & 0xffffff) == clear ? 0xffffffff : 0xff000000;
    }
    const int width = destRect.width();
    const int height = destRect.height();
    QImage mono(width, height, QImage::Format_Mono);
    if (mono.isNull())
        return;
    // Index 0 black and index 1 white, so BitmapToRegion takes the clear bits (the kept pixels) as
    // the region.
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // The same banding as DrawBanded, here only to bound the stretched mask's memory.
    const qint64 stride = ((qint64(width) * 3 + 3) / 4) * 4;
    const int rowsPerBand = int(std::clamp<qint64>(BandBytes / stride, 1, height));
    for (int top = 0; top < height; top += rowsPerBand) {
        const int rows = std::min(rowsPerBand, height - top);
        // The mask is stretched the same way as the bitmap, so the region follows exactly the
        // pixels the bitmap draws.
        const QImage band = StretchedBand(sourceMask, width, height, top, rows);
        if (band.isNull())
            return;
        for (int y = 0; y < rows; ++y) {
            const auto *in = reinterpret_cast<const QRgb *>(band.constScanLine(y));
            uchar *out = mono.scanLine(top + y);
            // A new mono image's bytes are not cleared, and only set bits are OR-ed in, so each
            // row is zeroed first.
            std::memset(out, 0, size_t(mono.bytesPerLine()));
            for (int x = 0; x < width; ++x) {
                // Any non-zero blue byte marks a white, transparent-colour pixel; the black ones
                // have 0 there.
                if (in[x] & 0xff)
                    out[x >> 3] |= uchar(0x80 >> (x & 7));
            }
        }
    }
    // The bitmap is drawn whole through the region, so only the pixels not of the transparent
    // colour reach the canvas.
    DrawClipped(canvas, bitmap, destRect, BitmapToRegion(mono));
}

// A mask of another format is first reduced to one bit by a threshold, with no dithering.
QRegion BitmapToRegion(const QImage &maskImage)
{
    const QImage mask = maskImage.format() == QImage::Format_Mono
                            ? maskImage
                            : maskImage.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    if (mask.isNull())
        return {};
    // Which bit value is black follows the colour table (index 0 is black as a rule).
    const bool blackIsSet = mask.colorCount() >= 2 && qGray(mask.color(0)) >= 128 && qGray(mask.color(1)) < 128;
    // Runs are half-open [start, end), so a run reaching the right edge ends at the width.
    const int width = mask.width();
    // Rows with the same runs as the row above grow the band above, as a region keeps them.
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> runs, previous;
    size_t previousFirst = 0;
    // Example: rows 0 and 1 both with run (2, 5) give one rectangle at (2, 0), 3 wide and 2 high.
    for (int y = 0; y < mask.height(); ++y) {
        const uchar *line = mask.constScanLine(y);
        runs.clear();
        int start = -1;
        for (int x = 0; x < width; ++x) {
            const bool black = MaskBit(line, x) == blackIsSet;
            if (black && start < 0)
                start = x;
            else if (!black && start >= 0) {
                runs.emplace_back(start, x);
                start = -1;
            }
        }
        // A run still open at the end of the row is closed here.
        if (start >= 0)
            runs.emplace_back(start, width);
        // A merge needs the same runs, the same number of rectangles made for the row above, and
        // no gap row between; an empty row adds no rectangles, so the row after it always starts
        // new ones.
        if (!runs.empty() && runs == previous && rects.size() - previousFirst == runs.size() &&
            rects.back().bottom() == y - 1) {
            for (size_t i = previousFirst; i < rects.size(); ++i)
                rects[i].setBottom(y);
        } else {
            // The rectangles of this row start a new band that later rows may grow.
            previousFirst = rects.size();
            for (const auto &[from, to] : runs)
                rects.emplace_back(from, y, to - from, 1);
        }
        // After the swap, Runs holds the old row and is cleared at the top of the next pass.
        previous.swap(runs);
    }
    QRegion region;
    // An empty mask gives an empty region, and setRects is not called with no rectangles.
    if (!rects.empty())
        region.setRects(rects.data(), int(rects.size()));
    return region;
}
