/*
 * Draws the background bitmap of each shipped paper. The image is white, at Scale pixels per 0.1
 * mm, with a grey one-pixel outline of the paper and each postal box of its rows in PostalBoxRed.
 * The finished image goes to WriteBitmapFile.
 */
#include "tools/shipped/ShippedBackgrounds.h"

#include "drawing/model/BmpWriter.h"
#include "tools/shipped/PostalBoxes.h"

#include <QImage>
#include <QPainter>

namespace {

// Pixels of the bitmap per 0.1 mm: 4 per millimetre, about the design surface at full size.
constexpr double Scale = 0.4;
const QColor Outline(128, 128, 128);

// No rounding: edges may fall between pixels and are antialiased, e.g. a box height of 80 tenths
// becomes 32 px.
QRectF Scaled(const QRect &tenths)
{
    return QRectF(tenths.x() * Scale, tenths.y() * Scale, tenths.width() * Scale, tenths.height() * Scale);
}

} // namespace

const QList<TShippedBackground> &ShippedBackgrounds()
{
    // Built on first call and returned by reference, so pointers into it, as BackgroundFor
    // returns, stay valid.
    static const QList<TShippedBackground> backgrounds = {
        {QStringLiteral("Hagaki.bmp"), 1000, 1480, true},
        {QStringLiteral("Naga3.bmp"), 1200, 2350, false},
        {QStringLiteral("Naga4.bmp"), 900, 2050, false},
    };
    return backgrounds;
}

QByteArray BackgroundBitmapFile(const TShippedBackground &background)
{
    // For Hagaki, 1000 x 1480 tenths give a 400 x 592 image.
    QImage image(qRound(background.Width * Scale), qRound(background.Height * Scale), QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Outline, 1));
    // The half-pixel offset centres the 1-pixel pen on the outermost pixels, so the antialiased
    // outline stays one sharp pixel inside the image.
    painter.drawRect(QRectF(0.5, 0.5, image.width() - 1, image.height() - 1));
    // Box lines of 0.5 mm, drawn inside the box.
    const double line = 5 * Scale;
    painter.setPen(QPen(PostalBoxRed, line));
    QList<QRect> rows = {RecipientBoxRow(background.Width)};
    // Only postcards add the sender's row.
    if (background.SenderBoxes)
        rows.append(SenderBoxRow(background.Height));
    // Each box is inset by half the 2-pixel pen, so the stroke covers the box's own outer 2 pixels
    // and does not spill past its size.
    for (const QRect &row : rows)
        for (const QRect &box : PostalBoxes(row))
            painter.drawRect(Scaled(box).adjusted(line / 2, line / 2, -line / 2, -line / 2));
    painter.end();
    return WriteBitmapFile(image);
}
