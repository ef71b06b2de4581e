// Mirroring, turning, the gradient fill and the mask shapes.
#include "ImageFileBytes.h"

#include "drawing/model/BmpReader.h"
#include "drawing/model/ImgUtils.h"
#include "drawing/model/MaskShapes.h"
#include "support/TestFolders.h"

#include <QPainter>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// A W x H image of Format whose pixels all differ (as far as the depth allows).
QImage Numbered(QImage::Format format, int w, int h)
{
    QImage image(w, h, format);
    // Indexed formats get a colour table of 2 or 256 distinct entries, with pixels set by index.
    // The mono pattern (x² + 3y² + xy) mod 3 is lopsided so that a mirror differs from the source,
    // as the tests below require.
    if (format == QImage::Format_Mono || format == QImage::Format_Indexed8) {
        QList<QRgb> table;
        for (int i = 0; i < (format == QImage::Format_Mono ? 2 : 256); ++i)
            table.append(qRgb(i, 255 - i, i / 2));
        image.setColorTable(table);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y,
                               format == QImage::Format_Mono ? int((x * x + 3 * y * y + x * y) % 3 == 0)
                                                             : (x * 7 + y * 13) % 256);
        return image;
    }
    // Direct colours step by 20, 30 and 8 per pixel, wrapping at 256. The 555 and 565 formats keep
    // only the top bits, so neighbouring pixels may match there.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 20 % 256, y * 30 % 256, (x + y) * 8 % 256));
    return image;
}

TEST(MirrorAndTurn, MirroringTwiceGivesTheSourceInEveryKeptFormat)
{
    // A 4-bit image read from a bitmap. Each row of five nibbles fills three bytes and is padded
    // to four, and the three rows are stored bottom up.
    const QImage fourBits =
        ReadBitmapFile(BmpBytes({.width = 5,
                                 .height = 3,
                                 .bits = 4,
                                 .palette = {0, 0xff0000, 0x00ff00, 0x0000ff},
                                 .rows = QByteArray::fromHex("0123000032100000") + QByteArray::fromHex("02130000")}));
    ASSERT_FALSE(fourBits.isNull());
    const QList<QImage> images = {Numbered(QImage::Format_Mono, 13, 5),
                                  Numbered(QImage::Format_Indexed8, 7, 4),
                                  fourBits,
                                  Numbered(QImage::Format_RGB555, 6, 3),
                                  Numbered(QImage::Format_RGB16, 6, 3),
                                  Numbered(QImage::Format_RGB888, 5, 4),
                                  Numbered(QImage::Format_RGB32, 9, 2)};
    for (const QImage &image : images) {
        for (bool leftRight : {true, false}) {
            const QImage once = MirrorBitmap(image, leftRight);
            ASSERT_EQ(once.format(), image.format());
            // One mirror has to move pixels; an unchanged result would hide a mirror that does
            // nothing.
            EXPECT_NE(once, image);
            EXPECT_EQ(MirrorBitmap(once, leftRight), image) << image.format();
            // A left-right mirror moves column 0 to the last column (checked on row 1); a
            // top-bottom mirror moves row 0 to the last row (checked on column 1).
            const QPoint far = leftRight ? QPoint(image.width() - 1, 1) : QPoint(1, image.height() - 1);
            EXPECT_EQ(once.pixel(far), image.pixel(leftRight ? 0 : 1, leftRight ? 1 : 0)) << image.format();
        }
        // Turn 0 followed by turn 1 restores the source, so they are opposite quarter turns; two
        // half turns also restore it.
        EXPECT_EQ(RotateBitmap(RotateBitmap(image, 0), 1), image) << image.format();
        EXPECT_EQ(RotateBitmap(RotateBitmap(image, 2), 2), image) << image.format();
    }
}

TEST(MirrorAndTurn, TurnsPlacePixelsByTheirFormulas)
{
    const QImage source = Numbered(QImage::Format_RGB888, 3, 2);
    // Turn 0 is counter-clockwise: source (x, y) lands at (y, w - 1 - x), so a 3 × 2 source
    // becomes 2 × 3.
    const QImage left = RotateBitmap(source, 0);
    ASSERT_EQ(left.size(), QSize(2, 3));
    // The top row is the source's right column, read top to bottom.
    EXPECT_EQ(left.pixel(0, 0), source.pixel(2, 0));
    EXPECT_EQ(left.pixel(1, 0), source.pixel(2, 1));
    // Turn 1 is clockwise, taking (x, y) to (h - 1 - y, x). Turn 2 is a half turn, taking (x, y)
    // to (w - 1 - x, h - 1 - y).
    const QImage right = RotateBitmap(source, 1);
    const QImage half = RotateBitmap(source, 2);
    ASSERT_EQ(right.size(), QSize(2, 3));
    ASSERT_EQ(half.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(left.pixel(y, 3 - 1 - x), source.pixel(x, y));
            EXPECT_EQ(right.pixel(2 - 1 - y, x), source.pixel(x, y));
            EXPECT_EQ(half.pixel(3 - 1 - x, 2 - 1 - y), source.pixel(x, y));
        }
    }
    // Codes 3 and -1 give a null image. The mirror also gives a null image for a 64-bit RGBA
    // source and for a null source.
    EXPECT_TRUE(RotateBitmap(source, 3).isNull());
    EXPECT_TRUE(RotateBitmap(source, -1).isNull());
    EXPECT_TRUE(
        MirrorBitmap(Numbered(QImage::Format_RGB888, 3, 2).convertToFormat(QImage::Format_RGBA64), true).isNull());
    EXPECT_TRUE(MirrorBitmap(QImage(), true).isNull());
}

// One pixel of GradientFill worked out as the fill is specified, for angles off the axes.
QRgb GradientPixel(int angle, int w, int h, int x, int y, QRgb a, QRgb b)
{
    // Tangent of the angle within its quarter, converted from degrees to radians in long double.
    const long double t = std::tan((long double)(angle % 90) * 0.017453292519943295769L);
    // Quarters 0 and 2 use h / t and w × t, while quarters 1 and 3 swap them. At a multiple of 90,
    // t is 0, which is why only off-axis angles use this function.
    const bool even = (angle / 90) % 2 == 0;
    // The spans in pixels along each axis. Worked example, 30 degrees on 13 × 7: t ≈ 0.5774, so dx
    // = trunc(7 / 0.5774) + 12 = 12 + 12 = 24 and dy = trunc(13 × 0.5774) + 6 = 7 + 6 = 13.
    const long double dx = std::trunc(std::fabs(even ? h / t : h * t)) + w - 1;
    const long double dy = std::trunc(std::fabs(even ? w * t : w / t)) + h - 1;
    // Rows count from the bottom for angles 90 to 270, and columns from the right from 180 on, so
    // the corner where A sits moves with the angle.
    const int row = angle < 90 || angle > 270 ? y : h - 1 - y;
    const int column = angle < 180 ? x : w - 1 - x;
    int c[3];
    const int ca[3] = {qRed(a), qGreen(a), qBlue(a)}, cb[3] = {qRed(b), qGreen(b), qBlue(b)};
    for (int i = 0; i < 3; ++i) {
        // Each channel's step per column and per row is narrowed to double. The value at the pixel
        // is then truncated and clamped to 0..255.
        const double sx = double((ca[i] - cb[i]) / dx), sy = double((ca[i] - cb[i]) / dy);
        c[i] =
            int(std::clamp<long double>(std::trunc(ca[i] - (long double)row * sy - (long double)column * sx), 0, 255));
    }
    return qRgb(c[0], c[1], c[2]);
}

TEST(Gradient, FillsByAngle)
{
    const QRgb a = qRgb(250, 10, 100), b = qRgb(10, 240, 30);
    // A colour of 0 means the default A or B. The white fill shows any pixel the gradient leaves
    // out.
    auto filled = [&](int angle, int w, int h, QRgb from = 0, QRgb to = 0) {
        QImage image(w, h, QImage::Format_RGB888);
        image.fill(Qt::white);
        GradientFill(image, angle, from ? from : a, to ? to : b);
        return image;
    };
    // Equal colours: one colour.
    const QImage plain = filled(37, 9, 5, qRgb(1, 2, 3), qRgb(1, 2, 3));
    EXPECT_EQ(plain.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(plain.pixel(8, 4), qRgb(1, 2, 3));

    // On the axes, A and B sit at opposite edges: 0 runs top to bottom, 90 runs left to right, and
    // 180 and 270 reverse those. 360 and -90 behave as 0 and 270.
    const struct
    {
        int angle;
        QSize size;
        QPoint atA, atB;
    } cases[] = {
        {0, {4, 11}, {2, 0}, {2, 10}},   {180, {4, 11}, {2, 10}, {2, 0}}, {90, {11, 4}, {0, 2}, {10, 2}},
        {270, {11, 4}, {10, 2}, {0, 2}}, {360, {4, 11}, {2, 0}, {2, 10}}, {-90, {11, 4}, {10, 2}, {0, 2}},
    };
    for (const auto &c : cases) {
        const QImage image = filled(c.angle, c.size.width(), c.size.height());
        EXPECT_EQ(image.pixel(c.atA), a) << c.angle;
        EXPECT_EQ(image.pixel(c.atB), b) << c.angle;
    }
    EXPECT_EQ(filled(360, 7, 6), filled(0, 7, 6));
    // A one-pixel-wide image at 90: every pixel is A.
    const QImage thin = filled(90, 1, 6);
    for (int y = 0; y < 6; ++y)
        EXPECT_EQ(thin.pixel(0, y), a);
    // 45 on a square: A exactly at the top left.
    const QImage square = filled(45, 20, 20);
    EXPECT_EQ(square.pixel(0, 0), a);
    // Off the axes, the pixels of the formula.
    for (int angle : {30, 45, 135, 200, 300, 359}) {
        const QImage image = filled(angle, 13, 7);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(image.pixel(x, y), GradientPixel(angle, 13, 7, x, y, a, b)) << angle << " " << x << "," << y;
    }
    // Another format becomes 24 bits.
    QImage other(5, 5, QImage::Format_RGB32);
    GradientFill(other, 0, a, b);
    EXPECT_EQ(other.format(), QImage::Format_RGB888);
    EXPECT_EQ(other.pixel(0, 0), a);
}

TEST(MaskShapes, AllThirteenLoadAndDrawBlackAndWhite)
{
    // Looks for the shape files under the folder the test program runs from and expects exactly
    // MaskShapeCount of them.
    const QStringList files = ExistingMaskShapeFiles(TestProgramFolder());
    ASSERT_EQ(files.size(), MaskShapeCount);
    for (const QString &file : files) {
        const auto shape = TMaskShape::Load(file);
        ASSERT_TRUE(shape) << file.toStdString();
        // Index 0 is black. Each shape must cover more than a quarter of the 62 × 62 square, but
        // not all of it.
        const QImage mono = shape->monoMask(QSize(62, 62), QRect(0, 0, 62, 62));
        ASSERT_EQ(mono.format(), QImage::Format_Mono);
        int black = 0;
        for (int y = 0; y < 62; ++y)
            for (int x = 0; x < 62; ++x)
                black += mono.pixelIndex(x, y) == 0;
        EXPECT_GT(black, 62 * 62 / 4) << file.toStdString();
        EXPECT_LT(black, 62 * 62) << file.toStdString();
        // Stretched into a part: nothing black outside it.
        const QImage part = shape->monoMask(QSize(62, 62), QRect(31, 0, 31, 62));
        for (int y = 0; y < 62; ++y)
            for (int x = 0; x < 31; ++x)
                ASSERT_EQ(part.pixelIndex(x, y), 1) << file.toStdString();
    }
    TestFolders folders;
    // An empty folder has no shape files: loading one fails and the listing is empty.
    EXPECT_FALSE(TMaskShape::Load(folders.file(QStringLiteral("Common/Mask/Itm01.svg"))));
    EXPECT_TRUE(ExistingMaskShapeFiles(folders.rootPath()).isEmpty());
    // The file name is the root, then Common/Mask, then Itm and a two-digit number.
    EXPECT_EQ(MaskShapeFile(QStringLiteral("/p"), 7), QStringLiteral("/p/Common/Mask/Itm07.svg"));
}

// The bytes after the first marker of that code (0xFF, code, then its two-byte length).
QByteArray JpegSegment(const QByteArray &jpeg, quint8 code)
{
    // Finds the first 0xFF, code pair; skipping four bytes passes the marker and its length. A
    // missing marker gives empty bytes.
    const qsizetype at = jpeg.indexOf(QByteArray("\xFF") + char(code));
    return at < 0 ? QByteArray() : jpeg.mid(at + 4);
}

TEST(EncodeJpeg, FixedSettingsGiveTheSameBytesForTheSamePixels)
{
    QImage image(135, 200, QImage::Format_RGB888);
    image.fill(QColor(200, 30, 60));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 135; ++x)
            image.setPixelColor(x, y, QColor(x, 255 - y, 90));
    const QByteArray jpeg = EncodeJpeg(image);
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8"));
    EXPECT_EQ(EncodeJpeg(image), jpeg);
    // A 32-bit copy of the same pixels encodes to identical bytes, so the input format does not
    // reach the output.
    EXPECT_EQ(EncodeJpeg(image.convertToFormat(QImage::Format_RGB32)), jpeg);
    // Baseline, three components: luminance sampled 2 × 2, both chroma components 1 × 1 (4:2:0).
    const QByteArray frame = JpegSegment(jpeg, 0xC0);
    ASSERT_GE(frame.size(), 15);
    EXPECT_EQ(quint8(frame[5]), 3);
    EXPECT_EQ(quint8(frame[7]), 0x22);
    EXPECT_EQ(quint8(frame[10]), 0x11);
    EXPECT_EQ(quint8(frame[13]), 0x11);
    // Quality 85 scales the standard luminance table's first entry 16 to 5.
    const QByteArray tables = JpegSegment(jpeg, 0xDB);
    ASSERT_GE(tables.size(), 2);
    EXPECT_EQ(quint8(tables[0]), 0);
    EXPECT_EQ(quint8(tables[1]), 5);

    const QImage decoded = DecodeJpeg(jpeg);
    ASSERT_EQ(decoded.size(), image.size());
    // Pixel (100, 150) lies below the 40 patterned rows, in the plain fill, where the lossy coding
    // must stay within 6 per channel.
    const QColor colour = decoded.pixelColor(100, 150);
    EXPECT_NEAR(colour.red(), 200, 6);
    EXPECT_NEAR(colour.green(), 30, 6);
    EXPECT_NEAR(colour.blue(), 60, 6);
    // A null image encodes to no bytes.
    EXPECT_TRUE(EncodeJpeg(QImage()).isEmpty());
}

} // namespace
