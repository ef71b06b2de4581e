// Bitmaps cut out by a mask shape or a transparent colour, in the banded alpha form and the clip-region
// form, and the region of a one-bit image.
#include "drawing/model/ImgUtils.h"
#include "drawing/model/MaskShapes.h"
#include "support/FileBytes.h"
#include "support/TestFolders.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Every canvas starts in this colour, so a pixel still equal to it marks a place where nothing was
// drawn; the tests compare whole images against canvases of it.
const QRgb CutOutBackground = qRgb(0, 128, 0);

// A small photograph-like source: smooth colours and a few exact key-colour pixels.
QImage Source(QRgb key)
{
    // 23 × 17 pixels in a 24-bit format; every pixel with (x + y) % 5 == 0 is the key, e.g. (0,
    // 0), (4, 1) and (2, 3), and the rest vary smoothly. With the key qRgb(1, 2, 3) no smooth
    // pixel can match it, since every smooth pixel's red is a multiple of 11.
    QImage image(23, 17, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x + y) % 5 == 0 ? key : qRgb(x * 11, 200 - y * 9, (x * y) % 256));
    return image;
}

QImage Canvas(QSize size = {120, 90})
{
    // A 32-bit format, so pixel() on the drawn result can be compared directly with qRgb values
    // and with other canvases.
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(CutOutBackground);
    return canvas;
}

template <typename Draw>
QImage Drawn(Draw draw, QSize size = {120, 90})
{
    // Each drawing gets a fresh background canvas and its own painter, so the two cut-out forms
    // and the reference never share pixels.
    QImage canvas = Canvas(size);
    QPainter painter(&canvas);
    draw(painter);
    return canvas;
}

// The plain stretched bitmap where Visible says so, the background elsewhere.
template <typename Visible>
QImage Reference(const QImage &bitmap, const QRect &dest, Visible visible, QSize size = {120, 90})
{
    // Visibility is decided per canvas pixel after the plain halftone stretch, so the expected
    // image has exactly the resampling the cut-out forms use. Only pixels inside both dest and the
    // canvas are looked at, and the callback gets coordinates relative to dest: under a dest whose
    // left is −5, canvas x 0 is x 5.
    const QImage plain = Drawn([&](QPainter &p) { DrawBitmapHalftone(p, bitmap, dest); }, size);
    QImage expected = Canvas(size);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (dest.contains(x, y) && visible(x - dest.left(), y - dest.top(), plain.pixel(x, y)))
                expected.setPixel(x, y, plain.pixel(x, y));
    return expected;
}

std::unique_ptr<TMaskShape> Shape(int number)
{
    // Callers assert the result is non-null before using it.
    return TMaskShape::Load(MaskShapeFile(TestProgramFolder(), number));
}

TEST(CutOut, MaskedBothFormsEqualTheReference)
{
    const QImage bitmap = Source(qRgb(1, 2, 3));
    // Three shapes; a destination inside the canvas and one hanging off its left edge; for each, a
    // mask rectangle equal to the destination and one shifted right and above it, so both aligned
    // and offset masks are covered.
    for (int number : {1, 5, 13}) {
        const auto shape = Shape(number);
        ASSERT_TRUE(shape);
        for (const QRect &dest : {QRect(10, 7, 97, 71), QRect(-5, 20, 60, 40)}) {
            for (const QRect &maskRect : {QRect(0, 0, dest.width(), dest.height()), QRect(12, -4, 50, 50)}) {
                // Mask pixel index 0 marks where the bitmap shows; the same monochrome mask drives
                // the reference, and both forms must match it pixel for pixel.
                const QImage mono = shape->monoMask(dest.size(), maskRect);
                const QImage expected =
                    Reference(bitmap, dest, [&](int x, int y, QRgb) { return mono.pixelIndex(x, y) == 0; });
                const QImage raster = Drawn([&](QPainter &p) { DrawMaskedBitmap(p, bitmap, *shape, dest, maskRect); });
                const QImage region =
                    Drawn([&](QPainter &p) { DrawMaskedBitmapByRegion(p, bitmap, *shape, dest, maskRect); });
                EXPECT_EQ(raster, expected) << number;
                EXPECT_EQ(region, expected) << number;
            }
        }
    }
}

TEST(CutOut, TransparentBothFormsEqualTheReference)
{
    const QRgb key = qRgb(1, 2, 3);
    const QImage bitmap = Source(key);
    // Destinations stretched up, shrunk below the 23 × 17 source, and at exact size.
    for (const QRect &dest : {QRect(10, 7, 97, 71), QRect(3, 3, 11, 9), QRect(0, 0, 23, 17)}) {
        // Visibility comes from the colour the plain stretch put at each pixel, so a pixel is
        // hidden wherever the stretch produced the key.
        const QImage expected = Reference(bitmap, dest, [&](int, int, QRgb pixel) { return pixel != key; });
        EXPECT_EQ(Drawn([&](QPainter &p) { DrawTransparentBitmap(p, bitmap, key, dest); }), expected);
        EXPECT_EQ(Drawn([&](QPainter &p) { DrawTransparentBitmapByRegion(p, bitmap, key, dest); }), expected);
    }
    // A one-pixel border of the transparent colour leaves the background there.
    QImage framed(10, 10, QImage::Format_RGB888);
    // A key border around an 8 × 8 red interior, drawn 1:1 at the canvas origin: (0, 0) and (9, 5)
    // are border pixels, (1, 1) and (8, 8) the interior's corners.
    framed.fill(key);
    for (int y = 1; y < 9; ++y)
        for (int x = 1; x < 9; ++x)
            framed.setPixel(x, y, qRgb(200, 0, 0));
    for (bool byRegion : {false, true}) {
        const QImage out = Drawn([&](QPainter &p) {
            byRegion ? DrawTransparentBitmapByRegion(p, framed, key, QRect(0, 0, 10, 10))
                     : DrawTransparentBitmap(p, framed, key, QRect(0, 0, 10, 10));
        });
        EXPECT_EQ(out.pixel(0, 0), CutOutBackground);
        EXPECT_EQ(out.pixel(9, 5), CutOutBackground);
        EXPECT_EQ(out.pixel(1, 1), qRgb(200, 0, 0));
        EXPECT_EQ(out.pixel(8, 8), qRgb(200, 0, 0));
    }
}

TEST(CutOut, AMaskWithoutBlackDrawsNothingAndTheClipComesBack)
{
    TestFolders folders;
    const QString file = folders.file(QStringLiteral("white.svg"));
    // An all-white mask has no black pixel, so no part of the bitmap is visible.
    ASSERT_TRUE(WriteFileBytes(file, "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                                     "<rect width=\"10\" height=\"10\" fill=\"#ffffff\"/></svg>"));
    const auto white = TMaskShape::Load(file);
    ASSERT_TRUE(white);
    const QImage bitmap = Source(0);
    const QRect dest(5, 5, 50, 40);
    // The banded form must leave the canvas exactly as it was.
    EXPECT_EQ(Drawn([&](QPainter &p) { DrawMaskedBitmap(p, bitmap, *white, dest, QRect(0, 0, 50, 40)); }), Canvas());
    EXPECT_EQ(Drawn([&](QPainter &p) {
                  // The region form clips while drawing; checking the clip inside the callback and
                  // then filling the whole canvas red shows the caller's 30 × 30 clip is back,
                  // since only that square may turn red.
                  p.setClipRect(QRect(0, 0, 30, 30));
                  DrawMaskedBitmapByRegion(p, bitmap, *white, dest, QRect(0, 0, 50, 40));
                  EXPECT_EQ(p.clipRegion(), QRegion(0, 0, 30, 30));
                  p.fillRect(QRect(0, 0, 120, 90), Qt::red);
              }),
              Drawn([&](QPainter &p) { p.fillRect(QRect(0, 0, 30, 30), Qt::red); }));
}

TEST(CutOut, LargeTargetsAreDrawnInBands)
{
    const auto shape = Shape(1);
    ASSERT_TRUE(shape);
    const QImage bitmap = Source(0);
    // A 6000 × 4000 destination placed so the 64 × 64 canvas lies at its middle, where the mask
    // ellipse shows the image.
    const QRect dest(-3000, -2000, 6000, 4000);
    // Integer division gives 466 rows per band; 4000 rows then need (4000 + 465) / 466 = 9 bands,
    // the first eight full height.
    const int rows = 8388608 / 18000;
    // Filled by the drawing call with the band layout it used.
    TCutOutBands bands;
    QImage canvas = Canvas({64, 64});
    {
        QPainter painter(&canvas);
        DrawMaskedBitmap(painter, bitmap, *shape, dest, QRect(0, 0, 6000, 4000), &bands);
    }
    EXPECT_EQ(bands.rowsPerBand, rows);
    EXPECT_EQ(bands.count, (4000 + rows - 1) / rows);
    EXPECT_EQ(bands.tallest, rows);
    // The middle of the ellipse shows the image.
    EXPECT_NE(canvas.pixel(0, 0), CutOutBackground);
    // The same TCutOutBands is passed again and reports one band of 10 rows, so each call replaces
    // the earlier figures; the temporary painter ends at the end of the statement.
    DrawTransparentBitmap(*std::make_unique<QPainter>(&canvas), bitmap, 0, QRect(0, 0, 100, 10), &bands);
    EXPECT_EQ(bands.count, 1);
    EXPECT_EQ(bands.tallest, 10);
}

TEST(CutOut, PdfAtPrinterResolutionMatchesTheRasterDrawing)
{
    // pdftoppm turns the PDF back into pixels; without it the test is skipped.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    const auto shape = Shape(6);
    ASSERT_TRUE(shape);
    const QImage bitmap = Source(qRgb(1, 2, 3));
    const QRect dest(20, 30, 200, 150);
    TestFolders folders;
    const QString pdf = folders.file(QStringLiteral("cut.pdf"));
    for (bool byRegion : {false, true}) {
        {
            // A 15 × 10 mm page at 600 dpi is about 354 × 236 device pixels and pdftoppm renders
            // at the same 600 dpi, so page pixels line up with the 300 × 220 raster reference. The
            // inner block ends the painter, then the writer, so the file is complete before
            // pdftoppm reads it.
            QPdfWriter writer(pdf);
            writer.setResolution(600);
            writer.setPageSize(QPageSize(QSizeF(15, 10), QPageSize::Millimeter));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&writer);
            painter.fillRect(QRect(0, 0, 300, 220), CutOutBackground);
            byRegion ? DrawMaskedBitmapByRegion(painter, bitmap, *shape, dest, QRect(0, 0, 200, 150))
                     : DrawMaskedBitmap(painter, bitmap, *shape, dest, QRect(0, 0, 200, 150));
        }
        QProcess run;
        // With -singlefile the page is written to the given prefix plus .png, the cut.png read
        // below.
        run.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-png"),
                             QStringLiteral("-singlefile"), pdf, folders.file(QStringLiteral("cut"))});
        ASSERT_TRUE(run.waitForFinished(60000));
        const QImage rendered = QImage(folders.file(QStringLiteral("cut.png"))).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(rendered.isNull());
        const QImage expected = Drawn(
            [&](QPainter &p) { DrawMaskedBitmap(p, bitmap, *shape, dest, QRect(0, 0, 200, 150)); }, QSize(300, 220));
        // The file's images may be compressed lossily: away from colour edges the rendered page shows the
        // image where the drawing does and the background where it does not, in nearly the same colours.
        auto uniform = [&](int x, int y) {
            // A pixel is compared only when its 5 × 5 neighbourhood in the reference has one
            // colour, so mask edges and colour steps are skipped.
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (expected.pixel(x + dx, y + dy) != expected.pixel(x, y))
                        return false;
            return true;
        };
        int compared = 0, differing = 0, shown = 0;
        // Every second pixel from 12 on; the limits of 200 and 280 keep the neighbourhood inside
        // the 300 × 220 reference, and the others keep the pixel inside the rendered page.
        for (int y = 12; y < 200 && y < rendered.height() - 2; y += 2) {
            for (int x = 12; x < 280 && x < rendered.width() - 2; x += 2) {
                if (!uniform(x, y))
                    continue;
                ++compared;
                const QRgb e = expected.pixel(x, y), r = rendered.pixel(x, y);
                shown += e != CutOutBackground;
                // A pixel differs when any channel is more than 40 away.
                if (std::abs(qRed(e) - qRed(r)) > 40 || std::abs(qGreen(e) - qGreen(r)) > 40 ||
                    std::abs(qBlue(e) - qBlue(r)) > 40)
                    ++differing;
            }
        }
        // The floors keep the test from passing on too few samples: at least 500 image pixels and
        // 2000 background pixels compared, and at most one compared pixel in 200 differing.
        EXPECT_GT(shown, 500);
        EXPECT_GT(compared - shown, 2000);
        EXPECT_LE(differing, compared / 200) << (byRegion ? "region" : "raster");
    }
}

TEST(BitmapRegion, RunsOfBlackBecomeTheRegion)
{
    // Builds a Format_Mono image whose colour table puts black at index 0, and sets index 0 where
    // the predicate holds.
    auto mono = [](QSize size, auto black) {
        QImage image(size, QImage::Format_Mono);
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, black(x, y) ? 0 : 1);
        return image;
    };
    EXPECT_TRUE(BitmapToRegion(mono({20, 5}, [](int, int) { return false; })).isEmpty());
    // Black to the row's end closes at the width.
    EXPECT_EQ(BitmapToRegion(mono({20, 2}, [](int x, int y) { return y == 1 && x >= 15; })), QRegion(15, 1, 5, 1));
    // Columns 0 to 2 and column 5 over all four rows give two full-height rectangles.
    EXPECT_EQ(BitmapToRegion(mono({9, 4}, [](int x, int) { return x < 3 || x == 5; })),
              QRegion(0, 0, 3, 4).united(QRegion(5, 0, 1, 4)));
    // A checkerboard of more than 4000 runs equals the union of its pixels.
    const QImage board = mono({100, 90}, [](int x, int y) { return (x + y) % 2 == 0; });
    // Built row by row from 1 × 1 rectangles: 50 black pixels per row over 90 rows, 4500 runs in
    // all.
    QRegion expected;
    for (int y = 0; y < 90; ++y) {
        QRegion row;
        for (int x = y % 2; x < 100; x += 2)
            row += QRect(x, y, 1, 1);
        expected += row;
    }
    EXPECT_EQ(BitmapToRegion(board), expected);
    // A colour table the other way round still means black.
    QImage inverted = board;
    // Inverting the indices and swapping the table leaves the same pixels black, so the result has
    // to follow the colour, not the index.
    inverted.invertPixels();
    inverted.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    EXPECT_EQ(BitmapToRegion(inverted), expected);
}

} // namespace
