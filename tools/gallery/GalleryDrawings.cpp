// One line per picture of drawn layout objects: each drawn at 96 dpi onto an image, and the same
// printed at 600 dpi into a PDF file and rasterised again, as the printer path gives it.
#include "tools/gallery/Gallery.h"

#include "drawing/model/RectFrame.h"
#include "support/PdfRaster.h"

#include <QPainter>

namespace {

constexpr int PrinterDpi = 600;

// The frames: rectangles and rounded rectangles, single and double lines, the three widths; every
// second one with a background. scale: pixels per 96-dpi pixel.
void Frames(QPainter &painter, double scale)
{
    int cell = 0;
    for (quint8 shape : {0, 1}) {
        for (bool doubleLine : {false, true}) {
            for (quint8 width : {0, 1, 2}) {
                TRectFrame frame;
                frame.SetVisible(true);
                frame.SetShape(shape);
                frame.SetDoubleLine(doubleLine);
                frame.SetWidthIndex(width);
                frame.SetColor(cell % 3 == 0 ? 0x00000000 : cell % 3 == 1 ? 0x000000C0 : 0x00804000);
                frame.SetBackFill(cell % 2 == 1);
                frame.SetBackColor(0x00D0F0FF);
                const int x = 10 + (cell % 6) * 90;
                const int y = 10 + (cell / 6) * 80;
                const auto px = [scale](int v) { return qint32(RoundOff(v * scale)); };
                DeviceRectangle inner;
                frame.Draw(painter, {px(x), px(y), px(x + 80), px(y + 65)}, scale, inner);
                // The inner rectangle the frame leaves, as a grey bar along its top and left.
                painter.fillRect(QRect(inner.Left, inner.Top, inner.width(), px(2)), Qt::gray);
                painter.fillRect(QRect(inner.Left, inner.Top, px(2), inner.height()), Qt::gray);
                ++cell;
            }
        }
    }
}

QImage AtScreen(QSize size, const std::function<void(QPainter &, double)> &paint)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, 1.0);
    return image;
}

QImage ThroughPdf(QSize size, const std::function<void(QPainter &, double)> &paint)
{
    const double scale = PrinterDpi / 96.0;
    return RasterThroughPdf(size * scale, PrinterDpi, [&](QPainter &painter) { paint(painter, scale); });
}

} // namespace

const QList<GalleryDrawing> &GalleryDrawings()
{
    static const QList<GalleryDrawing> drawings = {
        {QStringLiteral("Drawing-TRectFrame"), [] { return AtScreen(QSize(560, 180), Frames); }},
        {QStringLiteral("Drawing-TRectFrame-600dpi"), [] { return ThroughPdf(QSize(560, 180), Frames); }},
    };
    return drawings;
}
