// Where the image of a JPEG file ends. A file may carry bytes after its image (a camera's appended
// data, padding, a second picture); the illustration keeps only the image itself.
#pragma once

#include <QByteArrayView>

// The length of the JPEG image at the start of Bytes: up to and including the end-of-image marker
// that follows its last scan. The segments are walked by their lengths and the scans' entropy-coded
// data by its markers, so a marker inside a segment (an embedded thumbnail's own end, for one) is
// never taken for the image's end; bytes that are no marker between them are passed over, as the
// decoder passes over them. The whole length when Bytes do not start a JPEG image or end
// before its end-of-image marker.
qsizetype JpegImageEnd(QByteArrayView bytes);
