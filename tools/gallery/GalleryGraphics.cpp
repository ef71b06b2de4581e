/*
 * Builds the gallery's pictures of the drawing helpers, each a grid of captioned cells laid out by
 * Sheet and painted through one QPainter. MaskShapesPicture shows every mask shape file found in
 * the program folder, and GradientsPicture shows four gradient angles. PhotographPicture and
 * ResampledPicture run a generated landscape from SamplePhotograph through cut-out, transparency,
 * mirror, rotation and resampling calls. The landscape's pond is painted in exactly
 * PhotographBackdrop, which the transparent draws are given as their backdrop colour.
 */
#include "tools/gallery/GalleryGraphics.h"

#include "common/app/Folders.h"
#include "drawing/model/ImgUtils.h"
#include "drawing/model/MaskShapes.h"
#include "drawing/model/Stretch.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

namespace {

// A sheet of Columns x Rows cells of CellSize with a caption under each.
struct Sheet
{
    // Light grey canvas; the cells, gutters and captions are all painted onto it.
    QImage image;
    QSize cell;
    int columns;

    Sheet(int cols, int rows, QSize cellSize) : cell(cellSize), columns(cols)
    {
        // Each cell takes a 16 px gutter beside it and 36 px below for its caption, plus one more
        // 16 px margin; for 7×2 cells of 62×62 that is 7·78+16 = 562 by 2·98+16 = 212.
        image = QImage(cols * (cell.width() + 16) + 16, rows * (cell.height() + 36) + 16, QImage::Format_RGB32);
        image.fill(qRgb(236, 236, 236));
    }
    QRect cellRect(int index) const
    {
        const int c = index % columns, r = index / columns;
        // Cells fill row by row: with 7 columns, index 8 is column 1, row 1, at (16+78, 16+98) =
        // (94, 114).
        return {16 + c * (cell.width() + 16), 16 + r * (cell.height() + 36), cell.width(), cell.height()};
    }
    void caption(QPainter &p, int index, const QString &text) const
    {
        const QRect r = cellRect(index);
        p.setPen(Qt::black);
        // The caption sits in a 24 px band starting 4 px under the cell.
        p.drawText(QRect(r.left(), r.bottom() + 4, r.width(), 24), Qt::AlignHCenter | Qt::AlignTop, text);
    }
};

} // namespace

QImage MaskShapesPicture()
{
    const QStringList files = ExistingMaskShapeFiles(ProgramFolder);
    // Room for 14 shapes, two rows of seven.
    Sheet sheet(7, 2, QSize(62, 62));
    QPainter painter(&sheet.image);
    for (int i = 0; i < files.size(); ++i) {
        const auto shape = TMaskShape::Load(files[i]);
        const QRect r = sheet.cellRect(i);
        painter.fillRect(r, Qt::white);
        // A shape that fails to load leaves a white cell that still gets its caption.
        if (shape)
            painter.drawImage(r.topLeft(), shape->monoMask(r.size(), QRect(QPoint(0, 0), r.size())));
        // Numbers are one-based and zero-padded to two digits, so the first file is captioned
        // Itm01.
        sheet.caption(painter, i, QStringLiteral("Itm%1").arg(i + 1, 2, 10, QChar(u'0')));
    }
    return sheet.image;
}

QImage PhotographPicture()
{
    const QImage photo = SamplePhotograph(QSize(160, 120));
    const QSize cell(200, 150);
    Sheet sheet(4, 2, cell);
    QPainter painter(&sheet.image);
    auto background = [&](int i) {
        const QRect r = sheet.cellRect(i);
        // A 10 px checkerboard under each picture shows through wherever the helper leaves pixels
        // undrawn; a 200×150 cell holds 20×15 squares.
        for (int y = 0; y < r.height(); y += 10)
            for (int x = 0; x < r.width(); x += 10)
                painter.fillRect(QRect(r.left() + x, r.top() + y, 10, 10),
                                 (x / 10 + y / 10) % 2 ? qRgb(255, 255, 255) : qRgb(200, 200, 200));
        return r;
    };
    // Cell 0 is the plain photograph, for comparison with the cut-outs and transforms after it.
    DrawBitmapHalftone(painter, photo, background(0));
    sheet.caption(painter, 0, QStringLiteral("そのまま"));
    const auto heart = TMaskShape::Load(MaskShapeFile(ProgramFolder, 6));
    const auto star = TMaskShape::Load(MaskShapeFile(ProgramFolder, 5));
    // Each cut-out cell is drawn only if its shape file loads, otherwise it is left as grey canvas
    // without a caption.
    if (heart) {
        const QRect r = background(1);
        DrawMaskedBitmap(painter, photo, *heart, r, QRect(20, 0, 160, 150));
        sheet.caption(painter, 1, QStringLiteral("型抜き (ハート)"));
    }
    if (star) {
        const QRect r = background(2);
        DrawMaskedBitmapByRegion(painter, photo, *star, r, QRect(0, 0, 200, 150));
        sheet.caption(painter, 2, QStringLiteral("型抜き (星, 領域)"));
    }
    DrawTransparentBitmap(painter, photo, PhotographBackdrop, background(3));
    sheet.caption(painter, 3, QStringLiteral("透明色"));
    DrawBitmapHalftone(painter, MirrorBitmap(photo, true), background(4));
    sheet.caption(painter, 4, QStringLiteral("左右反転"));
    DrawBitmapHalftone(painter, MirrorBitmap(photo, false), background(5));
    sheet.caption(painter, 5, QStringLiteral("上下反転"));
    const QImage left = RotateBitmap(photo, 0);
    const QRect r6 = background(6);
    // The rotated photograph goes into a 90×120 portrait rectangle centred across the 200 px cell
    // (55 + 90 + 55).
    DrawBitmapHalftone(painter, left, QRect(r6.left() + 55, r6.top(), 90, 120));
    sheet.caption(painter, 6, QStringLiteral("左90°"));
    const QRect r7 = background(7);
    // Cell 7 combines a rotation with the region-based transparent draw, keyed on the same
    // backdrop colour.
    DrawTransparentBitmapByRegion(painter, RotateBitmap(photo, 2), PhotographBackdrop, r7);
    sheet.caption(painter, 7, QStringLiteral("180° 透明色 (領域)"));
    return sheet.image;
}

QImage GradientsPicture()
{
    Sheet sheet(4, 1, QSize(150, 100));
    QPainter painter(&sheet.image);
    const int angles[] = {0, 45, 90, 200};
    for (int i = 0; i < 4; ++i) {
        // The gradient is rendered at the exact cell size so it can be copied in without scaling.
        QImage fill(sheet.cell, QImage::Format_RGB888);
        GradientFill(fill, angles[i], qRgb(255, 40, 40), qRgb(40, 40, 255));
        painter.drawImage(sheet.cellRect(i).topLeft(), fill);
        sheet.caption(painter, i, QStringLiteral("%1°").arg(angles[i]));
    }
    return sheet.image;
}

// The photograph resampled in each mode: a detail enlarged three times, and the whole reduced.
QImage ResampledPicture()
{
    const QImage photo = SamplePhotograph(QSize(160, 120));
    Sheet sheet(4, 2, QSize(240, 180));
    QPainter painter(&sheet.image);
    // An 80×60 detail, which 240×180 enlarges exactly three times.
    const QImage detail = photo.copy(70, 10, 80, 60);
    painter.drawImage(sheet.cellRect(0).topLeft(), detail);
    sheet.caption(painter, 0, QStringLiteral("元 (80×60)"));
    painter.drawImage(sheet.cellRect(4).topLeft(), photo);
    sheet.caption(painter, 4, QStringLiteral("元 (160×120)"));
    const char *names[] = {"バイリニア", "バイキュービック", "面積平均"};
    // Each mode fills one column twice: the enlarged detail in the top row (cells 1–3) and the
    // reduced whole in the bottom row (cells 5–7).
    for (int mode = 0; mode < 3; ++mode) {
        QImage up = detail;
        ResampleBitmap(up, nullptr, 240, 180, mode);
        painter.drawImage(sheet.cellRect(1 + mode).topLeft(), up);
        sheet.caption(painter, 1 + mode, QStringLiteral("%1 ×3").arg(QString::fromUtf8(names[mode])));
        QImage down = photo;
        // 160×120 down to 57×43 is not a whole ratio, so every output pixel straddles source
        // pixels.
        ResampleBitmap(down, nullptr, 57, 43, mode);
        painter.drawImage(sheet.cellRect(5 + mode).topLeft(), down);
        sheet.caption(painter, 5 + mode, QStringLiteral("%1 57×43").arg(QString::fromUtf8(names[mode])));
    }
    return sheet.image;
}

QImage SamplePhotograph(QSize size)
{
    QImage image(size, QImage::Format_RGB888);
    const qreal w = size.width(), h = size.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h * 0.6);
    sky.setColorAt(0, QColor(70, 130, 210));
    sky.setColorAt(1, QColor(250, 200, 150));
    p.fillRect(QRectF(0, 0, w, h), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 120));
    // Both radii are w·0.08, so the sun is a circle even when the size is not 4:3.
    p.drawEllipse(QPointF(w * 0.75, h * 0.25), w * 0.08, w * 0.08);
    QPainterPath far;
    far.moveTo(0, h * 0.6);
    far.lineTo(w * 0.3, h * 0.25);
    far.lineTo(w * 0.5, h * 0.5);
    far.lineTo(w * 0.7, h * 0.3);
    far.lineTo(w, h * 0.6);
    far.lineTo(w, h);
    far.lineTo(0, h);
    p.setBrush(QColor(90, 110, 140));
    p.drawPath(far);
    p.setBrush(QColor(240, 245, 250));
    QPainterPath snow;
    snow.moveTo(w * 0.3, h * 0.25);
    snow.lineTo(w * 0.36, h * 0.32);
    snow.lineTo(w * 0.24, h * 0.32);
    p.drawPath(snow);
    QLinearGradient field(0, h * 0.6, 0, h);
    field.setColorAt(0, QColor(80, 150, 60));
    field.setColorAt(1, QColor(40, 90, 30));
    p.setBrush(field);
    p.drawRect(QRectF(0, h * 0.62, w, h * 0.38));
    // A pond of one exact colour, drawn without smoothing so that its edge keeps that colour.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(QColor(PhotographBackdrop));
    p.drawEllipse(QRectF(w * 0.1, h * 0.72, w * 0.45, h * 0.18));
    // The painter must finish before the pixels are edited directly below.
    p.end();
    // Grain, kept off the pond.
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            // Pixels exactly equal to the backdrop are skipped, so the pond keeps the one colour
            // the transparent draws remove.
            if (image.pixel(x, y) == PhotographBackdrop)
                continue;
            for (int c = 0; c < 3; ++c)
                line[x * 3 + c] = uchar(std::clamp(int(line[x * 3 + c]) + int(random.bounded(9)) - 4, 0, 255));
        }
    }
    return image;
}
