/*
 * Builds image files in memory byte by byte for the readers' tests. BmpBytes assembles a BMP file
 * header, an info header of the requested size, a palette and the pixel rows from a BmpSpec.
 * JpegBytes has QImage encode a flat-coloured picture, and the two helpers after it patch or cut
 * that JPEG's first segment in place, assuming the APP0 segment starts at offset 2.
 */
#include "ImageFileBytes.h"

#include <QBuffer>
#include <QtEndian>

namespace {

void Put32(QByteArray &b, quint32 v)
{
    char bytes[4];
    qToLittleEndian(v, bytes);
    b.append(bytes, 4);
}

void Put16(QByteArray &b, quint16 v)
{
    char bytes[2];
    qToLittleEndian(v, bytes);
    b.append(bytes, 2);
}

} // namespace

QByteArray BmpBytes(const BmpSpec &form)
{
    // Rows are padded to whole 32-bit words; e.g. width 2 at 24 bits gives (48 + 31) / 32 = 2
    // words, so 8 bytes a row.
    const int stride = ((form.width * form.bits + 31) / 32) * 4;
    QByteArray rows = form.rows;
    if (rows.isEmpty())
        rows = QByteArray(stride * std::abs(form.height), '\0');
    QByteArray header;
    Put32(header, form.headerSize);
    // The 12-byte header has 16-bit sizes and no compression, image size or palette count fields.
    if (form.headerSize == 12) {
        Put16(header, quint16(form.width));
        Put16(header, quint16(form.height));
        Put16(header, 1);
        Put16(header, quint16(form.bits));
    } else {
        Put32(header, quint32(form.width));
        Put32(header, quint32(form.height));
        Put16(header, 1);
        Put16(header, quint16(form.bits));
        Put32(header, form.compression);
        // The image size field counts the rows as given, which need not match width and height.
        Put32(header, quint32(rows.size()));
        Put32(header, quint32(form.pixelsPerMetre));
        Put32(header, quint32(form.pixelsPerMetre));
        Put32(header, quint32(form.palette.size()));
        Put32(header, 0);
        // Longer headers hold the masks in the four words after the first 40 bytes; missing masks
        // become zero.
        if (form.headerSize > 40) {
            for (int i = 0; i < 4; ++i)
                Put32(header, quint32(i < form.masks.size() ? form.masks[i] : 0));
        }
        // Pads to the declared size, e.g. 56 written bytes to 108; a 40-byte header is already
        // full.
        header.resize(form.headerSize, '\0');
        if (form.headerSize == 40) {
            for (quint32 mask : form.masks)
                Put32(header, mask);
        }
    }
    // Palette entries are blue, green, red, plus a zero byte except after the 12-byte header.
    for (QRgb colour : form.palette) {
        header.append(char(qBlue(colour)));
        header.append(char(qGreen(colour)));
        header.append(char(qRed(colour)));
        if (form.headerSize != 12)
            header.append('\0');
    }
    QByteArray file("BM");
    // The total counts the 14-byte file header, the info header with palette, and the rows; the
    // pixel offset below skips the first two.
    Put32(file, quint32(14 + header.size() + rows.size()));
    Put32(file, 0);
    Put32(file, quint32(14 + header.size()));
    return file + header + rows;
}

QByteArray JpegBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(200, 100, 50));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

QByteArray WithJfifDensity(QByteArray jpeg, int density, int unit)
{
    // FFD8, FFE0, length, "JFIF\0", version, unit, horizontal density.
    jpeg[13] = char(unit);
    // The density is stored big-endian; only the horizontal value is set, the vertical one keeps
    // the encoder's bytes.
    jpeg[14] = char(density >> 8);
    jpeg[15] = char(density & 0xff);
    return jpeg;
}

QByteArray WithoutApp0(const QByteArray &jpeg)
{
    // The big-endian length at offsets 4 and 5 counts itself but not the marker, so the segment
    // ends at 4 + length; the start marker is kept in front of what follows.
    const int length = (uchar(jpeg[4]) << 8) | uchar(jpeg[5]);
    return jpeg.left(2) + jpeg.mid(4 + length);
}
