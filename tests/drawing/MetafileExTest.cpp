// The render cache: recorded in printer pixels, replayed stretched onto images and into a PDF.
#include "drawing/model/MetafileEx.h"

#include "support/ImagePixels.h"
#include "support/PdfRaster.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The bounding box of the pixels that are not white.
QRect Painted(const QImage &image)
{
    // The box starts null, and uniting each non-white pixel's 1 × 1 rectangle grows it, so an
    // all-white image returns a null rectangle; the cleared-cache check relies on that.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

QImage WhiteCanvas(int w, int h)
{
    // The canvas is filled white so that Painted sees only what a replay adds to it.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A filled rectangle over the whole recording, with a mark in its top-left quarter.
void Sample(TMetafileEx &cache, int w, int h)
{
    // The lambda captures w and h by value, so the recording keeps its own size; at 100 × 50 the
    // blue mark is 25 × 12, because the integer division turns 50 / 4 into 12.
    cache.Record(w, h, [w, h](QPainter &p) {
        p.fillRect(0, 0, w, h, Qt::red);
        p.fillRect(0, 0, w / 4, h / 4, Qt::blue);
        // The green square starts at x = w, just past the recording, so Painted would grow beyond
        // the target if the cache kept it.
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
    // The targets are the recording size offset, double size and half size; at (3, 7, 200, 100),
    // for example, pixel (3, 7) must be blue and (202, 106) red, so the replay is stretched edge
    // to edge.
    for (const QRect &target : {QRect(10, 10, 100, 50), QRect(3, 7, 200, 100), QRect(0, 0, 50, 25)}) {
        QImage image = WhiteCanvas(260, 160);
        QPainter painter(&image);
        cache.Draw(painter, target);
        // Painting is finished before the pixels are read.
        painter.end();
        EXPECT_EQ(Painted(image), target);
        EXPECT_EQ(image.pixelColor(target.topLeft()), QColor(Qt::blue));
        EXPECT_EQ(image.pixelColor(target.bottomRight()), QColor(Qt::red));
    }
    // After Clear the cache reports empty, and a Draw must leave the canvas untouched.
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
    // The recording has the same size as the target, so this replay is unscaled and only moved by
    // (100, 50).
    cache.Record(600, 300, [](QPainter &p) {
        p.fillRect(0, 0, 600, 300, Qt::white);
        p.fillRect(10, 10, 200, 100, Qt::black);
        p.fillRect(300, 150, 250, 120, QColor(0, 0, 255));
        p.setPen(QPen(Qt::red, 8));
        p.drawLine(20, 280, 580, 280);
    });
    const QRect target(100, 50, 600, 300);
    const auto replay = [&](QPainter &p) { cache.Draw(p, target); };
    // The same replay goes through RasterThroughPdf with an 800 × 400 size and 600 dpi; a null
    // image means that step failed, so the comparison stops there.
    const QImage pdf = RasterThroughPdf(QSize(800, 400), 600, replay);
    ASSERT_FALSE(pdf.isNull()) << "the PDF could not be rasterised";
    QImage image = WhiteCanvas(800, 400);
    QPainter painter(&image);
    replay(painter);
    painter.end();
    ASSERT_EQ(pdf.size(), image.size());
    // Every pixel must match exactly, with no tolerance.
    int differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            differing += pdf.pixel(x, y) != image.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

// A line of full-width characters 80 pixels high from the left edge, reaching past 400 pixels.
TextOutput CharacterLine()
{
    // Six characters 80 pixels high come to 480 pixels, past the 400 of the recordings below; x is
    // left at its default.
    TextOutput text;
    text.text = QStringLiteral("一二三四五六");
    text.y = 40;
    text.font.face.font.setFamily(QStringLiteral("IPAMincho"));
    text.font.height = -80;
    return text;
}

QImage Replayed(const TMetafileEx &cache, QSize canvas, const QRect &target)
{
    QImage image = WhiteCanvas(canvas.width(), canvas.height());
    QPainter painter(&image);
    cache.Draw(painter, target);
    return image;
}

TEST(MetafileEx, TextsLieOverThePaintingAndAreCutAndStretchedWithIt)
{
    // Kept: the left 200 pixels, which cut "三" (160 to 240) through its strokes.
    TMetafileEx cache;
    // The recording is 400 × 200 but keeps only QRect(0, 0, 200, 200); the painting is a pale
    // fill, and the text goes through the sink rather than the painter.
    cache.Record(400, 200, QRect(0, 0, 200, 200), 600, 600, [](QPainter &p, DrawSink &texts) {
        p.fillRect(0, 0, 400, 200, QColor(255, 255, 210));
        texts.Output(CharacterLine());
    });
    // The unscaled replay gives the reference box: the text begins near the left edge, stops at
    // the 200-pixel cut (right 199) and lies inside its 80-pixel height from y = 40.
    const QRect own = DarkBox(Replayed(cache, QSize(420, 220), QRect(0, 0, 400, 200)));
    ASSERT_FALSE(own.isNull()) << "the texts were drawn, over the painting";
    EXPECT_LT(own.left(), 20);
    EXPECT_EQ(own.right(), 199);
    EXPECT_GT(own.top(), 40);
    EXPECT_LT(own.bottom(), 160);
    struct Case
    {
        QRect target;
        double f;
    };
    // f is the target width over 400: 800 gives 2.0, 200 gives 0.5 and 500 gives 1.25, and the
    // heights 400, 100 and 250 match 200 × f.
    const Case cases[] = {{QRect(10, 20, 800, 400), 2.0}, {QRect(5, 7, 200, 100), 0.5}, {QRect(0, 0, 500, 250), 1.25}};
    for (const Case &c : cases) {
        const QRect dark = DarkBox(Replayed(cache, QSize(820, 430), c.target));
        // Each edge of the reference box maps to target origin + f × offset, within 2 pixels for
        // rounding; the right edge follows the cut, so at f = 2 it is 10 + 400 - 1 = 409.
        EXPECT_NEAR(dark.left(), c.target.left() + c.f * own.left(), 2) << c.f;
        EXPECT_NEAR(dark.top(), c.target.top() + c.f * own.top(), 2) << c.f;
        EXPECT_NEAR(dark.bottom(), c.target.top() + c.f * own.bottom(), 2) << c.f;
        EXPECT_NEAR(dark.right(), c.target.left() + c.f * 200 - 1, 1) << c.f;
    }
}

TEST(MetafileEx, RecordingAgainKeepsNoneOfTheEarlierTexts)
{
    TMetafileEx cache;
    cache.Record(400, 200, QRect(0, 0, 400, 200), 96, 96,
                 [](QPainter &, DrawSink &texts) { texts.Output(CharacterLine()); });
    EXPECT_FALSE(DarkBox(Replayed(cache, QSize(400, 200), QRect(0, 0, 400, 200))).isNull());
    // The plain overload with an empty painter leaves the cache non-empty, but it must replay
    // nothing dark, so no text from the first recording survives.
    cache.Record(400, 200, [](QPainter &) {});
    EXPECT_FALSE(cache.IsEmpty());
    EXPECT_TRUE(DarkBox(Replayed(cache, QSize(400, 200), QRect(0, 0, 400, 200))).isNull());
}

TEST(MetafileEx, PrintedTextsStayTextInThePdf)
{
    TMetafileEx cache;
    cache.Record(600, 200, QRect(0, 0, 600, 200), 600, 600,
                 [](QPainter &, DrawSink &texts) { texts.Output(CharacterLine()); });
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("texts.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A6));
        QPainter painter(&writer);
        cache.Draw(painter, QRect(100, 100, 600, 200));
    }
    QProcess extract;
    // pdftotext extracts only text, with "-" sending it to standard output, so finding the
    // characters shows that they reached the PDF as text and not as pixels.
    extract.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(extract.waitForFinished(60000) && extract.exitCode() == 0) << "pdftotext failed";
    EXPECT_TRUE(QString::fromUtf8(extract.readAllStandardOutput()).contains(QStringLiteral("一二三四五")));
}

} // namespace
