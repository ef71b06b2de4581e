// The render cache: recorded in printer pixels, replayed stretched onto images and into a PDF.
#include "drawing/model/MetafileEx.h"

#include "support/PdfRaster.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The bounding box of the pixels that are not white.
QRect Painted(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

QImage WhiteCanvas(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A filled rectangle over the whole recording, with a mark in its top-left quarter.
void Sample(TMetafileEx &cache, int w, int h)
{
    cache.Record(w, h, [w, h](QPainter &p) {
        p.fillRect(0, 0, w, h, Qt::red);
        p.fillRect(0, 0, w / 4, h / 4, Qt::blue);
        p.fillRect(w, 0, 50, 50, Qt::green); // outside the recording: not kept
    });
}

TEST(MetafileEx, ReplayCoversExactlyTheTargetRectangle)
{
    TMetafileEx cache;
    EXPECT_TRUE(cache.IsEmpty());
    Sample(cache, 100, 50);
    EXPECT_EQ(cache.Width(), 100);
    EXPECT_EQ(cache.Height(), 50);
    for (const QRect &target : {QRect(10, 10, 100, 50), QRect(3, 7, 200, 100), QRect(0, 0, 50, 25)}) {
        QImage image = WhiteCanvas(260, 160);
        QPainter painter(&image);
        cache.Draw(painter, target);
        painter.end();
        EXPECT_EQ(Painted(image), target);
        EXPECT_EQ(image.pixelColor(target.topLeft()), QColor(Qt::blue));
        EXPECT_EQ(image.pixelColor(target.bottomRight()), QColor(Qt::red));
    }
    cache.Clear();
    EXPECT_TRUE(cache.IsEmpty());
    QImage image = WhiteCanvas(20, 20);
    QPainter painter(&image);
    cache.Draw(painter, QRect(0, 0, 20, 20));
    painter.end();
    EXPECT_TRUE(Painted(image).isNull());
}

TEST(MetafileEx, ReplayInA600DpiPdfMatchesTheImageReplay)
{
    TMetafileEx cache;
    cache.Record(600, 300, [](QPainter &p) {
        p.fillRect(0, 0, 600, 300, Qt::white);
        p.fillRect(10, 10, 200, 100, Qt::black);
        p.fillRect(300, 150, 250, 120, QColor(0, 0, 255));
        p.setPen(QPen(Qt::red, 8));
        p.drawLine(20, 280, 580, 280);
    });
    const QRect target(100, 50, 600, 300);
    const auto replay = [&](QPainter &p) { cache.Draw(p, target); };
    const QImage pdf = RasterThroughPdf(QSize(800, 400), 600, replay);
    ASSERT_FALSE(pdf.isNull()) << "the PDF could not be rasterised";
    QImage image = WhiteCanvas(800, 400);
    QPainter painter(&image);
    replay(painter);
    painter.end();
    ASSERT_EQ(pdf.size(), image.size());
    int differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            differing += pdf.pixel(x, y) != image.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

} // namespace
