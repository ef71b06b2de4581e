/*
 * Serialises any non-null QImage as an uncompressed 24-bit bitmap. The image is converted to
 * RGB888 when needed, both headers are written into a zeroed buffer, and the rows follow bottom-up
 * with red and blue swapped.
 */
#include "drawing/model/BmpWriter.h"

#include <QtEndian>

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;

void Put32(QByteArray &bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void Put16(QByteArray &bytes, qsizetype at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

} // namespace

QByteArray WriteBitmapFile(const QImage &image)
{
    if (image.isNull())
        return {};
    const QImage pixels =
        image.format() == QImage::Format_RGB888 ? image : image.convertToFormat(QImage::Format_RGB888);
    const qint64 width = pixels.width();
    const qint64 height = pixels.height();
    // Rows are padded to four bytes: width 5 gives 15 bytes, rounded up to 16.
    const qint64 stride = ((width * 3 + 3) / 4) * 4;
    const qint64 offBits = FileHeaderSize + InfoHeaderSize;
    const qint64 fileSize = offBits + stride * height;
    // The limit keeps the size within the signed 32-bit bfSize; a failed conversion leaves pixels
    // null.
    if (pixels.isNull() || fileSize > 0x7fffffff)
        return {};
    // Zero-filled, so compression, resolution, colour counts and row padding stay 0.
    QByteArray bytes(fileSize, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, quint32(fileSize));
    Put32(bytes, 10, quint32(offBits));
    Put32(bytes, 14, InfoHeaderSize);
    Put32(bytes, 18, quint32(width));
    Put32(bytes, 22, quint32(height));
    Put16(bytes, 26, 1);  // planes
    Put16(bytes, 28, 24); // bits per pixel
    Put32(bytes, 34, quint32(stride * height));
    for (qint64 y = 0; y < height; ++y) {
        // File row 0 holds the image's bottom row.
        const uchar *in = pixels.constScanLine(int(height - 1 - y));
        auto *out = reinterpret_cast<uchar *>(bytes.data()) + offBits + y * stride;
        for (qint64 x = 0; x < width; ++x) {
            out[3 * x] = in[3 * x + 2];
            out[3 * x + 1] = in[3 * x + 1];
            out[3 * x + 2] = in[3 * x];
        }
    }
    return bytes;
}
