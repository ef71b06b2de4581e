// Our writer of Windows bitmap files, for pictures that have no file bytes of their own to keep.
#pragma once

#include <QByteArray>
#include <QImage>

// The image as a 24-bit bitmap file: a 14-byte file header, a 40-byte info header (no compression, no
// resolution, no palette), then the rows bottom up, each padded to four bytes. Empty for a null image.
QByteArray WriteBitmapFile(const QImage &image);
