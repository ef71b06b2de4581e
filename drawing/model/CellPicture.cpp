/*
 * Turns images into one-bit cell pictures and paints them as vector rectangles. CellImage
 * thresholds each pixel on its grey level. DrawCellPicture merges each row's runs of set pixels
 * into rectangles of one path, then fills the background and the cells.
 */
#include "drawing/model/CellPicture.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

QImage CellImage(const QImage &image, QRgb background, QRgb cells)
{
    QImage mono(image.size(), QImage::Format_Mono);
    if (mono.isNull())
        return {};
    mono.setColorTable({background, cells});
    // Every pixel starts as background; only dark ones are set below.
    mono.fill(0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                mono.setPixel(x, y, 1);
    return mono;
}

void DrawCellPicture(QPainter &canvas, const QImage &picture, const QRectF &dest)
{
    if (picture.isNull() || picture.colorCount() < 2 || dest.width() <= 0 || dest.height() <= 0)
        return;
    const double cellW = dest.width() / picture.width();
    const double cellH = dest.height() / picture.height();
    // One device pixel in the painter's coordinates.
    const QTransform device = canvas.deviceTransform();
    const double pixelW = std::abs(device.m11()) > 0 ? 1.0 / std::abs(device.m11()) : 1.0;
    const double pixelH = std::abs(device.m22()) > 0 ? 1.0 / std::abs(device.m22()) : 1.0;
    QPainterPath cells;
    // Winding fill keeps overlapping rectangles, widened to a pixel, from cancelling each other
    // out.
    cells.setFillRule(Qt::WindingFill);
    for (int y = 0; y < picture.height(); ++y) {
        const double top = dest.top() + y * cellH;
        const double height = std::max(cellH, pixelH);
        for (int x = 0; x < picture.width();) {
            if (picture.pixelIndex(x, y) != 1) {
                ++x;
                continue;
            }
            const int start = x;
            // A run of adjacent cells becomes one rectangle, so no seams show between cells of the
            // same row.
            while (x < picture.width() && picture.pixelIndex(x, y) == 1)
                ++x;
            cells.addRect(QRectF(dest.left() + start * cellW, top, std::max((x - start) * cellW, pixelW), height));
        }
    }
    canvas.save();
    // Antialiasing is off so that edges land on whole pixels.
    canvas.setRenderHint(QPainter::Antialiasing, false);
    const QColor background = QColor::fromRgba(picture.color(0));
    const QColor foreground = QColor::fromRgba(picture.color(1));
    if (background.alpha() != 0)
        canvas.fillRect(dest, background);
    if (foreground.alpha() != 0)
        canvas.fillPath(cells, foreground);
    canvas.restore();
}
