// Our own reader of Windows bitmap files, so that a bitmap inside a layout stream is read from exactly
// its bfSize bytes and keeps its pixel format.
#pragma once

#include <QByteArrayView>
#include <QImage>

// The image of a bitmap file held in Bytes (which start with "BM"); bytes beyond the file's bfSize are
// not looked at. Header kinds: core (12 bytes), info (40) and the longer ones (52 to 124); palettes,
// bit fields and both row orders. Pixel formats: 1 bit Mono, 4 and 8 bits Indexed8 (the palette padded
// so that every index is defined), 16 bits RGB555 or RGB16 by their masks, 24 bits RGB888, 32 bits RGB32;
// other bit fields are read into RGB32. A null image for anything malformed, compressed with run
// lengths, larger than its file, or beyond the image allocation limit.
QImage ReadBitmapFile(QByteArrayView bytes);
