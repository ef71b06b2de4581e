// A drawing printed into a PDF file and rasterised again, without anti-aliasing, to compare what
// the printer path gives with a plain image.
#pragma once

#include <QImage>
#include <QSize>

#include <functional>

class QPainter;

// Paints into a PDF page of size pixels at dpi (no margins, painter coordinates in those pixels),
// rasterises it with pdftoppm at the same dpi and returns the picture; a null image when the PDF
// could not be written or pdftoppm failed.
QImage RasterThroughPdf(QSize size, int dpi, const std::function<void(QPainter &)> &paint);
