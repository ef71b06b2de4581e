/*
 * Parses a Windows bitmap held in memory into a QImage without going through Qt's image readers.
 * The file header and a core, info or longer info header give the size, depth, compression and
 * masks. A palette is read for depths up to 8 bits. The pixel offset and row stride are checked
 * against the bytes before any row is read. Each row, bottom-up unless the height is negative, is
 * then copied or converted into the chosen format, and any failed check returns a null image.
 */
#include "drawing/model/BmpReader.h"

#include "drawing/model/ImgUtils.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr quint32 BiRgb = 0;
constexpr quint32 BiBitfields = 3;

// Little-endian value at byte offset at; it does no bounds check of its own, so the size checks
// come before each call.
quint32 U32(QByteArrayView b, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(b.data()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 U16(QByteArrayView b, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(b.data()) + at;
    return quint16(p[0] | p[1] << 8);
}

// One channel of a bit-field pixel, scaled to 0-255.
struct Channel
{
    quint32 mask = 0;
    int shift = 0;
    quint32 max = 0;

    // The shift is the position of the mask's lowest set bit and max is the mask shifted down:
    // mask 0x03e0 gives shift 5 and max 31, so a field of 31 maps to 255 and 16 to 16*255/31 =
    // 131.
    explicit Channel(quint32 m) : mask(m)
    {
        if (m) {
            shift = std::countr_zero(m);
            max = m >> shift;
        }
    }
    // A zero mask yields 0 for that channel instead of dividing by zero.
    int value(quint32 pixel) const { return max ? int(((pixel & mask) >> shift) * 255 / max) : 0; }
};

} // namespace

QImage ReadBitmapFile(QByteArrayView bytes)
{
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M')
        return {};
    const quint32 fileSize = U32(bytes, 2);
    // A bfSize below the data length trims the view so that nothing past the file is read; a
    // bfSize under 26 or beyond the data is ignored.
    if (fileSize >= 26 && fileSize < quint32(bytes.size()))
        bytes = bytes.first(fileSize);
    const quint32 headerSize = U32(bytes, 14);

    qint64 width = 0;
    qint64 height = 0;
    int bits = 0;
    quint32 compression = BiRgb;
    quint32 colorsUsed = 0;
    int paletteEntry = 4;
    std::array<quint32, 4> masks{};
    bool hasMasks = false;
    // The core header has unsigned 16-bit width and height, so its rows are never top-down, and
    // three-byte palette entries.
    if (headerSize == 12) {
        width = U16(bytes, 18);
        height = U16(bytes, 20);
        bits = U16(bytes, 24);
        paletteEntry = 3;
    } else if (headerSize >= 40 && headerSize <= 124) {
        if (bytes.size() < 14 + 40)
            return {};
        // The info header's fields are signed; a negative height marks rows stored top-down.
        width = qint32(U32(bytes, 18));
        height = qint32(U32(bytes, 22));
        bits = U16(bytes, 28);
        compression = U32(bytes, 30);
        colorsUsed = U32(bytes, 46);
        if (compression == BiBitfields) {
            // The masks start at offset 54 in both cases: in the longer headers they are header
            // fields, and after a 40-byte header they follow it. Headers of 56 bytes or more carry
            // a fourth, alpha mask, which is read but not used for colour.
            const qsizetype at = 14 + 40; // inside the longer headers, after the info header otherwise
            const qsizetype count = headerSize >= 56 ? 4 : 3;
            if (bytes.size() < at + 12)
                return {};
            for (qsizetype i = 0; i < count && at + 4 * i + 4 <= bytes.size(); ++i)
                masks[i] = U32(bytes, at + 4 * i);
            hasMasks = true;
        }
    } else {
        return {};
    }
    const bool topDown = height < 0;
    height = topDown ? -height : height;
    if (width <= 0 || height <= 0 || width > 0x7fffffff || height > 0x7fffffff)
        return {};
    // Only uncompressed data, or bit fields at 16 or 32 bits, pass; run-length compression is
    // rejected here.
    if (compression != BiRgb && !(compression == BiBitfields && (bits == 16 || bits == 32)))
        return {};
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return {};

    const quint32 offBits = U32(bytes, 10);
    // After a 40-byte header with bit fields, the palette starts past the three masks.
    qsizetype paletteAt = 14 + headerSize + (headerSize == 40 && hasMasks ? 12 : 0);
    QList<QRgb> palette;
    if (bits <= 8) {
        const quint32 full = 1u << bits;
        // A colorsUsed of 0, or above 2^bits, means the full palette: 8 bits with colorsUsed 16
        // reads 16 entries.
        quint32 count = colorsUsed == 0 || colorsUsed > full ? full : colorsUsed;
        // Writers of the core header store fewer entries than the depth allows: what lies before the pixels.
        if (offBits > paletteAt)
            count = std::min<quint32>(count, (offBits - quint32(paletteAt)) / quint32(paletteEntry));
        if (paletteAt + qsizetype(count) * paletteEntry > bytes.size())
            return {};
        for (quint32 i = 0; i < count; ++i) {
            const auto *p = reinterpret_cast<const uchar *>(bytes.data()) + paletteAt + i * paletteEntry;
            // Entries are stored blue, green, red.
            palette.append(qRgb(p[2], p[1], p[0]));
        }
        // Indexes beyond a short palette must still name a colour.
        while (palette.size() < (bits == 1 ? 2 : 256))
            palette.append(qRgb(0, 0, 0));
    }

    // Rows are padded to four bytes: width 10 at 24 bits gives (240 + 31) / 32 * 4 = 32 bytes.
    const qint64 stride = ((width * bits + 31) / 32) * 4;
    // Divided rather than multiplied: the rows of a forged header overflow 64 bits.
    if (offBits < 14 + headerSize || qint64(offBits) > bytes.size() ||
        stride > (bytes.size() - qint64(offBits)) / height)
        return {};
    if (!WithinImageAllocationLimit(width, height))
        return {};

    QImage::Format format = QImage::Format_RGB32;
    bool generic = false;
    if (bits == 1)
        format = QImage::Format_Mono;
    else if (bits <= 8)
        format = QImage::Format_Indexed8;
    else if (bits == 24)
        format = QImage::Format_RGB888;
    else if (bits == 16) {
        // A 16-bit file without masks is 5-5-5.
        if (!hasMasks || (masks[0] == 0x7c00 && masks[1] == 0x03e0 && masks[2] == 0x001f))
            format = QImage::Format_RGB555;
        else if (masks[0] == 0xf800 && masks[1] == 0x07e0 && masks[2] == 0x001f)
            format = QImage::Format_RGB16;
        else
            generic = true;
    } else {
        // 32 bits without masks, or with the usual 8-8-8 masks, takes the byte path below; other
        // masks go through the channel scaling.
        generic = hasMasks && !(masks[0] == 0xff0000 && masks[1] == 0xff00 && masks[2] == 0xff);
    }
    QImage image(int(width), int(height), format);
    if (image.isNull())
        return {};
    if (!palette.isEmpty())
        image.setColorTable(palette);
    if (headerSize >= 40) {
        const qint32 xppm = qint32(U32(bytes, 38));
        const qint32 yppm = qint32(U32(bytes, 42));
        if (xppm > 0 && yppm > 0) {
            image.setDotsPerMeterX(xppm);
            image.setDotsPerMeterY(yppm);
        }
    }
    // These channels are used only on the generic path, where masks were read.
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    for (qint64 y = 0; y < height; ++y) {
        const auto *src =
            reinterpret_cast<const uchar *>(bytes.data()) + offBits + (topDown ? y : height - 1 - y) * stride;
        uchar *dst = image.scanLine(int(y));
        if (generic) {
            auto *out = reinterpret_cast<QRgb *>(dst);
            for (qint64 x = 0; x < width; ++x) {
                const quint32 pixel =
                    bits == 16 ? U16(QByteArrayView(src, stride), 2 * x) : U32(QByteArrayView(src, stride), 4 * x);
                out[x] = qRgb(red.value(pixel), green.value(pixel), blue.value(pixel));
            }
        } else if (bits == 4) {
            for (qint64 x = 0; x < width; ++x)
                dst[x] = x % 2 == 0 ? src[x / 2] >> 4 : src[x / 2] & 0x0f;
        } else if (bits == 24) {
            for (qint64 x = 0; x < width; ++x) {
                dst[3 * x] = src[3 * x + 2];
                dst[3 * x + 1] = src[3 * x + 1];
                dst[3 * x + 2] = src[3 * x];
            }
        } else if (bits == 32) {
            auto *out = reinterpret_cast<QRgb *>(dst);
            for (qint64 x = 0; x < width; ++x)
                out[x] = qRgb(src[4 * x + 2], src[4 * x + 1], src[4 * x]);
        } else {
            // 1, 8 and 16-bit rows already match the image's layout and are copied byte for byte.
            std::memcpy(dst, src, size_t((width * bits + 7) / 8));
        }
    }
    return image;
}
