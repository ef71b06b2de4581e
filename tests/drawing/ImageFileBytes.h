// Image files written byte by byte for the readers' tests.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

struct BmpSpec
{
    int headerSize = 40; // 12, 40, 108, 124
    int width = 2;
    int height = 2; // negative: rows stored top down
    int bits = 24;
    quint32 compression = 0;
    QList<quint32> masks = {}; // bit fields after a 40-byte header, or inside a longer one
    QList<QRgb> palette = {};
    qint32 pixelsPerMetre = 2835;
    QByteArray rows = {}; // the pixel rows as stored (padding included); zeros when empty
};

QByteArray BmpBytes(const BmpSpec &form);
// A small JPEG file as the image library writes it (with a JFIF APP0 segment at offset 2).
QByteArray JpegBytes(int width = 8, int height = 8);
// The same with the APP0 density set, or the APP0 segment removed.
QByteArray WithJfifDensity(QByteArray jpeg, int density, int unit);
QByteArray WithoutApp0(const QByteArray &jpeg);
