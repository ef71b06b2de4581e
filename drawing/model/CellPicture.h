// Pictures made of cells (the bars of the customer barcode, the modules of a QR code): a one-bit
// image whose palette entry 0 is the background and entry 1 the cells, painted as rectangles, so
// that printing at any resolution keeps their sizes and no cell disappears on a small view.
#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

// The image as a one-bit picture (Format_Mono): pixels darker than mid-grey become entry 1; the
// palette becomes (background, cells).
QImage CellImage(const QImage &image, QRgb background, QRgb cells);

// The background over Dest, then the cells as one filled path, each cell Dest's size divided by the
// picture's. A cell run narrower or lower than one device pixel is widened to one. Nothing for an
// empty picture or Dest; a colour of the palette that is fully transparent is not painted.
void DrawCellPicture(QPainter &canvas, const QImage &picture, const QRectF &dest);
