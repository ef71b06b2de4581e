/*
 * Round-trips a drawing through QPdfWriter and pdftoppm, both at the same dpi, inside a temporary
 * folder that is removed on return. Any failure along the way gives a null image.
 */
#include "support/PdfRaster.h"

#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

QImage RasterThroughPdf(QSize size, int dpi, const std::function<void(QPainter &)> &paint)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    {
        // The writer and painter end with this block, which finishes the PDF file before pdftoppm
        // reads it.
        QPdfWriter writer(pdf);
        writer.setResolution(dpi);
        // The page is sized in points: 600×300 pixels at 300 dpi is 144×72 points, which pdftoppm
        // at 300 dpi renders back as 600×300 pixels. ExactMatch keeps that size rather than
        // snapping to a standard paper size.
        writer.setPageSize(QPageSize(QSizeF(size.width() * 72.0 / dpi, size.height() * 72.0 / dpi), QPageSize::Point,
                                     QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        if (!painter.isActive())
            return {};
        paint(painter);
    }
    QProcess rasteriser;
    rasteriser.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-aa"), QStringLiteral("no"),
                      QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-singlefile"),
                      QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("page"))});
    if (!rasteriser.waitForFinished(60000) || rasteriser.exitCode() != 0)
        return {};
    QImage image(dir.filePath(QStringLiteral("page.png")));
    return image.convertToFormat(QImage::Format_RGB32);
}
