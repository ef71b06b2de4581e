/*
 * Builds the paths of the mask shape files, loads a shape into an SVG renderer that stretches it
 * to any rectangle, and draws it straight or half-turned. Copies of a shape share one renderer
 * through a shared pointer; halfTurned only flips a flag on a copy. monoMask paints the shape onto
 * an 8-bit gray image, then thresholds each pixel into a one-bit image.
 */
#include "drawing/model/MaskShapes.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

QString MaskShapeFile(const QString &programFolder, int number)
{
    QString folder = programFolder;
    // The slash is added only when missing, so a folder given with or without a trailing slash
    // yields the same path.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    // The number is zero-padded to two digits: 3 gives Itm03.svg, and 13 gives Itm13.svg.
    return folder + QStringLiteral("Common/Mask/Itm%1.svg").arg(number, 2, 10, QChar(u'0'));
}

QStringList ExistingMaskShapeFiles(const QString &programFolder)
{
    QStringList files;
    for (int i = 1; i <= MaskShapeCount; ++i) {
        const QString file = MaskShapeFile(programFolder, i);
        if (QFileInfo(file).isFile())
            files.append(file);
    }
    return files;
}

std::unique_ptr<TMaskShape> TMaskShape::Load(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return nullptr;
    auto renderer = std::make_shared<QSvgRenderer>(path);
    if (!renderer->isValid())
        return nullptr;
    return std::unique_ptr<TMaskShape>(new TMaskShape(std::move(renderer)));
}

TMaskShape::TMaskShape(std::shared_ptr<QSvgRenderer> r) : renderer(std::move(r))
{
    // Ignoring the aspect ratio lets draw fill the target rectangle exactly, whatever its
    // proportions.
    renderer->setAspectRatioMode(Qt::IgnoreAspectRatio);
}

TMaskShape TMaskShape::halfTurned() const
{
    TMaskShape shape(*this);
    // Flipping the flag means turning a turned shape again gives back an upright one.
    shape.turned = !turned;
    return shape;
}

void TMaskShape::draw(QPainter &painter, const QRectF &rect) const
{
    if (!turned) {
        renderer->render(&painter, rect);
        return;
    }
    // A half turn about the rectangle's centre maps pixel centres onto pixel centres.
    painter.save();
    painter.translate(rect.center());
    painter.rotate(180);
    painter.translate(-rect.center());
    renderer->render(&painter, rect);
    painter.restore();
}

QImage TMaskShape::monoMask(QSize size, const QRect &rect) const
{
    QImage gray(size, QImage::Format_Grayscale8);
    // The gray image is null for an empty size or a failed allocation, and the result is then a
    // null image too.
    if (gray.isNull())
        return {};
    // Starts white, so anything the shape does not cover ends up white in the mask.
    gray.fill(255);
    {
        QPainter painter(&gray);
        painter.setRenderHint(QPainter::Antialiasing, false);
        draw(painter, QRectF(rect));
    }
    QImage mono(size, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < size.height(); ++y) {
        const uchar *in = gray.constScanLine(y);
        uchar *out = mono.scanLine(y);
        // Sets every byte of the line, padding bits included, to 1 (colour index 1, white) before
        // the dark pixels are cleared.
        std::fill(out, out + mono.bytesPerLine(), uchar(0xff));
        for (int x = 0; x < size.width(); ++x) {
            // A gray value below 128 clears the pixel's bit, selecting index 0, black. Bits run
            // from the high bit: x = 10 lands in byte 1 under mask 0x20.
            if (in[x] < 128)
                out[x >> 3] &= uchar(~(0x80 >> (x & 7)));
        }
    }
    return mono;
}
