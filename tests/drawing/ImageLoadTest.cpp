// Image files with their resolution, and our bitmap reader, from bytes the tests write.
#include "ImageFileBytes.h"

#include "common/app/AppError.h"
#include "drawing/model/BmpReader.h"
#include "drawing/model/ImgUtils.h"
#include "support/FileBytes.h"
#include "support/TestFolders.h"

#include <QImageReader>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Pairs what LoadImageFile returns with the resolution it writes through its reference. The -5
// start shows whether the call wrote the resolution at all: the png case keeps -5, while the
// unreadable .bmp case gets 72.
struct Loaded
{
    std::optional<TLoadedImage> image;
    int resolution = -5;
};

// Writes the bytes to a file of that name in the folder and loads it from there. A failed write is
// recorded as a test failure, but the load still runs.
Loaded LoadBytes(const TestFolders &folders, const QString &name, const QByteArray &bytes)
{
    const QString path = folders.file(name);
    EXPECT_TRUE(WriteFileBytes(path, bytes));
    Loaded result;
    result.image = LoadImageFile(path, result.resolution);
    return result;
}

// Kind 1 is a bitmap and 2 a JPEG, matched case-insensitively on the last extension. A bare "jpg"
// with no dot, a trailing ".txt" and a ".jpg" on a directory all give -1.
TEST(ImageFiles, KindFollowsTheExtension)
{
    const struct
    {
        const char *name;
        int kind;
    } cases[] = {{"a.bmp", 1},  {"A.BMP", 1}, {"x.jpg", 2},      {"x.JPEG", 2},
                 {"x.png", -1}, {"jpg", -1},  {"a.bmp.txt", -1}, {"dir.jpg/file", -1}};
    for (const auto &c : cases)
        EXPECT_EQ(GetImageFileType(QString::fromUtf8(c.name)), c.kind) << c.name;
}

TEST(ImageFiles, ResolutionFromTheBitmapHeaderOrTheJfifDensity)
{
    TestFolders folders;
    const QByteArray jpeg = JpegBytes();
    // Bitmap densities convert from per metre to per inch: 2835 × 0.0254 ≈ 72 and 3780 × 0.0254 ≈
    // 96. Zero, a negative density and the 124-byte header fall back to 72. The JFIF density is
    // taken as stored whatever its unit byte, and a density of 0 or a missing APP0 also gives 72.
    const struct
    {
        const char *label;
        QByteArray bytes;
        int resolution;
    } cases[] = {
        {"2835 per metre", BmpBytes({.pixelsPerMetre = 2835}), 72},
        {"3780 per metre", BmpBytes({.pixelsPerMetre = 3780}), 96},
        {"0 per metre", BmpBytes({.pixelsPerMetre = 0}), 72},
        {"negative per metre", BmpBytes({.pixelsPerMetre = -3780}), 72},
        {"124-byte header", BmpBytes({.headerSize = 124, .pixelsPerMetre = 3780}), 72},
        {"JFIF 300 per inch", WithJfifDensity(jpeg, 300, 1), 300},
        {"JFIF 300 per cm", WithJfifDensity(jpeg, 300, 2), 300},
        {"JFIF 300 no unit", WithJfifDensity(jpeg, 300, 0), 300},
        {"JFIF density 0", WithJfifDensity(jpeg, 0, 1), 72},
        {"no APP0", WithoutApp0(jpeg), 72},
    };
    for (const auto &c : cases) {
        // Every case is written as f.jpg, bitmaps included, so the kind checked below comes from
        // the leading bytes, not the name.
        const Loaded loaded = LoadBytes(folders, QStringLiteral("f.jpg"), c.bytes);
        ASSERT_TRUE(loaded.image) << c.label;
        EXPECT_EQ(loaded.resolution, c.resolution) << c.label;
        EXPECT_EQ(loaded.image->image.format(), QImage::Format_RGB888) << c.label;
        EXPECT_EQ(loaded.image->kind, c.bytes.startsWith("BM") ? 1 : 2) << c.label;
        // Only a JPEG keeps its file bytes, byte for byte; a bitmap leaves the field empty.
        EXPECT_EQ(loaded.image->jpeg, loaded.image->kind == 2 ? c.bytes : QByteArray()) << c.label;
    }
}

TEST(ImageFiles, TheContentDecidesAndOtherNamesAreNotRead)
{
    TestFolders folders;
    // Bitmap bytes named .jpg load as kind 1, since the name only decides whether the file is
    // opened.
    Loaded bitmapNamedJpeg = LoadBytes(folders, QStringLiteral("b.jpg"), BmpBytes({}));
    ASSERT_TRUE(bitmapNamedJpeg.image);
    EXPECT_EQ(bitmapNamedJpeg.image->kind, 1);

    // A .png is turned away before reading, so the resolution keeps the caller's -5. A .bmp
    // holding text is read and fails, but by then its resolution has been set to the 72 default.
    Loaded png = LoadBytes(folders, QStringLiteral("b.png"), BmpBytes({}));
    EXPECT_FALSE(png.image);
    EXPECT_EQ(png.resolution, -5);

    Loaded text = LoadBytes(folders, QStringLiteral("t.bmp"), QByteArray("hello"));
    EXPECT_FALSE(text.image);
    EXPECT_EQ(text.resolution, 72);

    int resolution = 0;
    // A missing file throws EAppError instead of returning no image.
    EXPECT_THROW(LoadImageFile(folders.file(QStringLiteral("missing.bmp")), resolution), EAppError);
}

TEST(ImageFiles, ShortJpegSegmentLengthsEndTheWalk)
{
    TestFolders folders;
    // Each input is the JPEG start marker, a damaged or non-marker segment header, then zero
    // padding. None may load, and the resolution must still come back as 72, so reading the
    // segments has to stop rather than loop or run past the end.
    for (const char *segment : {"\xff\xe1\x00\x00", "\xff\xe1\x00\x01", "\xff\xe1", "\x12\x34\x00\x10"}) {
        const QByteArray bytes =
            QByteArray("\xff\xd8", 2) + QByteArray(segment, int(qstrlen(segment)) + 0) + QByteArray(64, '\0');
        const Loaded loaded = LoadBytes(folders, QStringLiteral("s.jpg"), bytes);
        EXPECT_FALSE(loaded.image);
        EXPECT_EQ(loaded.resolution, 72);
    }
}

// Builds raw pixel rows from byte values, each cut to a char. The rows in the cases below include
// their padding to a multiple of four bytes.
QByteArray Rows(std::initializer_list<int> bytes)
{
    QByteArray rows;
    for (int b : bytes)
        rows.append(char(b));
    return rows;
}

TEST(BitmapReader, PixelFormatsAndRowOrders)
{
    // Worked case, 1 bit at width 2: stored row 0x40 has bits 0 1 (white, then blue) and row 0x80
    // has bits 1 0. With a positive height the first stored row is the bottom, so the top row
    // reads blue, white. In the 24-bit case each pixel is stored blue, green, red, and the 6-byte
    // rows are padded to 8. A palette index past the table reads as black, and the 444 masks,
    // which fit neither 555 nor 565, expand to 32 bits.
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
    const struct
    {
        const char *label;
        BmpSpec form;
        QImage::Format format;
        QRgb topLeft, topRight, bottomLeft;
    } cases[] = {
        // Rows are stored bottom up unless the height is negative.
        {"1 bit",
         {.width = 2, .height = 2, .bits = 1, .palette = {white, blue}, .rows = Rows({0x40, 0, 0, 0, 0x80, 0, 0, 0})},
         QImage::Format_Mono,
         blue,
         white,
         white},
        {"4 bits",
         {.width = 3,
          .height = 2,
          .bits = 4,
          .palette = {white, red, green},
          .rows = Rows({0x10, 0x00, 0, 0, 0x20, 0x10, 0, 0})},
         QImage::Format_Indexed8,
         green,
         red,
         red},
        {"8 bits top down",
         {.width = 2, .height = -2, .bits = 8, .palette = {white, red, green}, .rows = Rows({1, 2, 0, 0, 0, 0, 0, 0})},
         QImage::Format_Indexed8,
         red,
         green,
         white},
        {"8 bits beyond a short palette",
         {.width = 2, .height = 1, .bits = 8, .palette = {red}, .rows = Rows({0, 200, 0, 0})},
         QImage::Format_Indexed8,
         red,
         qRgb(0, 0, 0),
         red},
        {"16 bits 555",
         {.width = 2, .height = 1, .bits = 16, .rows = Rows({0x00, 0x7c, 0x1f, 0x00})},
         QImage::Format_RGB555,
         red,
         blue,
         red},
        {"16 bits 565",
         {.width = 2,
          .height = 1,
          .bits = 16,
          .compression = 3,
          .masks = {0xf800, 0x07e0, 0x001f},
          .rows = Rows({0xe0, 0x07, 0x1f, 0x00})},
         QImage::Format_RGB16,
         green,
         blue,
         green},
        {"16 bits 444 fields",
         {.width = 1,
          .height = 1,
          .bits = 16,
          .compression = 3,
          .masks = {0x0f00, 0x00f0, 0x000f},
          .rows = Rows({0xf0, 0x0f, 0, 0})},
         QImage::Format_RGB32,
         qRgb(255, 255, 0),
         qRgb(255, 255, 0),
         qRgb(255, 255, 0)},
        {"24 bits",
         {.width = 2, .height = 2, .bits = 24, .rows = Rows({0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0})},
         QImage::Format_RGB888,
         blue,
         qRgb(0, 0, 0),
         red},
        {"32 bits",
         {.width = 1, .height = 1, .bits = 32, .rows = Rows({255, 0, 0, 0})},
         QImage::Format_RGB32,
         blue,
         blue,
         blue},
        {"32 bit fields, 124-byte header",
         {.headerSize = 124,
          .width = 1,
          .height = 1,
          .bits = 32,
          .compression = 3,
          .masks = {0xff, 0xff00, 0xff0000},
          .rows = Rows({255, 0, 0, 0})},
         QImage::Format_RGB32,
         red,
         red,
         red},
        {"core header",
         {.headerSize = 12,
          .width = 1,
          .height = 2,
          .bits = 8,
          .palette = {white, red},
          .rows = Rows({1, 0, 0, 0, 0, 0, 0, 0})},
         QImage::Format_Indexed8,
         white,
         white,
         red},
    };
    // Each case checks the kept format, the size with the height's sign dropped, and three corners
    // that fix both the row order and the column order.
    for (const auto &c : cases) {
        const QImage image = ReadBitmapFile(BmpBytes(c.form));
        ASSERT_FALSE(image.isNull()) << c.label;
        EXPECT_EQ(image.format(), c.format) << c.label;
        EXPECT_EQ(image.size(), QSize(c.form.width, std::abs(c.form.height))) << c.label;
        EXPECT_EQ(image.pixel(0, 0), c.topLeft) << c.label;
        EXPECT_EQ(image.pixel(image.width() - 1, 0), c.topRight) << c.label;
        EXPECT_EQ(image.pixel(0, image.height() - 1), c.bottomLeft) << c.label;
    }
}

TEST(BitmapReader, OnlyTheFileSizeIsReadAndClaimsMustFit)
{
    BmpSpec form{.width = 4, .height = 4, .bits = 24};
    const QByteArray valid = BmpBytes(form);
    // Bytes after the file (the rest of a stream) are not part of it.
    EXPECT_FALSE(ReadBitmapFile(valid + QByteArray(100, 'x')).isNull());
    // A file size that cuts the pixels, a width that the bytes cannot hold, RLE, odd depths.
    QByteArray cutBySize = valid;
    // Sets the low byte of the file-size field at offset 2 to one less than the real length, so
    // the last pixel byte falls outside the claimed file.
    cutBySize[2] = char(valid.size() - 1);
    QByteArray wide = valid;
    // Offsets 18 to 21 hold the width; this makes it 0x0FFFFF while the pixel bytes still cover
    // only 4 × 4.
    wide[18] = char(0xff);
    wide[19] = char(0xff);
    wide[20] = char(0x0f);
    QByteArray huge = valid;
    // The top bytes of width and height both become 0x40, so each dimension claims over a billion
    // pixels.
    huge[21] = char(0x40);
    huge[25] = char(0x40);
    // Compression 1 is run-length coding, refused here like the 2-bit depth, a zero width and the
    // truncated headers.
    QByteArray rle = BmpBytes({.bits = 8, .compression = 1, .palette = {0}});
    QByteArray twoBits = BmpBytes({.bits = 2});
    QByteArray zeroWidth = BmpBytes({.width = 0});
    for (const QByteArray &bad : {cutBySize, wide, huge, rle, twoBits, zeroWidth, valid.left(40), QByteArray("BM")})
        EXPECT_TRUE(ReadBitmapFile(bad).isNull());
}

TEST(BitmapReader, ImagesBeyondTheAllocationLimitFailToDecode)
{
    const int limit = QImageReader::allocationLimit();
    // The limit is in megabytes and counts four bytes a pixel, as the 1 GiB case below shows. So
    // 1024 × 512 × 4 is 2 MiB, over the limit of 1, while 256 × 256 × 4 is 256 KiB.
    QImageReader::setAllocationLimit(1);
    const QImage big = ReadBitmapFile(BmpBytes({.width = 1024, .height = 512, .bits = 8, .palette = {0}}));
    const QImage small = ReadBitmapFile(BmpBytes({.width = 256, .height = 256, .bits = 8, .palette = {0}}));
    // The limit is process-wide, so it is put back before the checks and does not carry into later
    // tests.
    QImageReader::setAllocationLimit(limit);
    EXPECT_TRUE(big.isNull());
    EXPECT_FALSE(small.isNull());
}

// Headers that claim more rows than 64 bits can count are refused by their sizes, not after an
// overflow.
TEST(BitmapReader, SizesBeyondSixtyFourBitsAreRefused)
{
    // Overwrites a valid 4 × 4 header's width at 18, height at 22 and bit count at 28, little
    // endian, leaving every other byte as it was.
    const auto forged = [](quint32 width, quint32 height, quint16 bits) {
        QByteArray bytes = BmpBytes({.width = 4, .height = 4, .bits = 24});
        qToLittleEndian(width, bytes.data() + 18);
        qToLittleEndian(height, bytes.data() + 22);
        qToLittleEndian(bits, bytes.data() + 28);
        return bytes;
    };
    // Height 0x80000001 is negative as a signed 32-bit value, meaning a top-down image of
    // 0x7FFFFFFF rows. Even the 1-bit case claims about 2^59 bytes of pixels.
    for (const QByteArray &bytes : {forged(0x7fffffff, 0x7fffffff, 32), forged(0x7fffffff, 0x80000001, 32),
                                    forged(0x40000000, 0x7fffffff, 24), forged(0x7fffffff, 0x7fffffff, 1)})
        EXPECT_TRUE(ReadBitmapFile(bytes).isNull());
}

TEST(BitmapReader, TheAllocationLimitHoldsForAnySize)
{
    const int limit = QImageReader::allocationLimit();
    // The limit is 1024 MiB. 16384 × 16384 × 4 is exactly 2^30 bytes and passes, while one more
    // row fails. 2^40 × 2^30 × 4 overflows 64 bits yet must still read as over the limit, and a
    // zero width needs no bytes at all.
    QImageReader::setAllocationLimit(1024);
    const struct
    {
        qint64 width;
        qint64 height;
        bool within;
    } cases[] = {
        {16384, 16384, true}, // exactly 1 GiB
        {16384, 16385, false},
        {0x7fffffff, 0x7fffffff, false}, // four bytes a pixel pass 64 bits
        {qint64(1) << 40, qint64(1) << 30, false},
        {0, 0x7fffffff, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WithinImageAllocationLimit(c.width, c.height), c.within) << c.width << " x " << c.height;
    QImageReader::setAllocationLimit(limit);
}

TEST(BitmapReader, FuzzedFilesNeverCrash)
{
    // The image library's complaints about broken JPEG data are expected here.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg=false"));
    // A fixed seed makes every run see the same 3300 inputs, so a failure reproduces.
    QRandomGenerator random(58);
    const QList<QByteArray> valid = {
        BmpBytes({.width = 5, .height = 3, .bits = 4, .palette = {0, 0xffffff}}),
        BmpBytes({.headerSize = 124,
                  .width = 3,
                  .height = -3,
                  .bits = 32,
                  .compression = 3,
                  .masks = {0xff, 0xff00, 0xff0000}}),
        BmpBytes({.width = 7, .height = 2, .bits = 1, .palette = {0, 0xffffff}}),
        BmpBytes({.headerSize = 12, .width = 3, .height = 3, .bits = 24}),
        BmpBytes({.width = 3, .height = 3, .bits = 16, .compression = 3, .masks = {0x7000, 0x0e00, 0x01ff}}),
    };
    TestFolders folders;
    const QString path = folders.file(QStringLiteral("fuzz.bmp"));
    for (int i = 0; i < 3000; ++i) {
        // Cycles through the five valid bitmaps, each mutated by FuzzedBytes.
        const QByteArray bytes = FuzzedBytes(random, valid[i % valid.size()]);
        const QImage image = ReadBitmapFile(bytes);
        if (!image.isNull()) {
            // Even a damaged file cannot decode to more pixels than one per input bit.
            EXPECT_LE(qint64(image.width()) * image.height(), qint64(bytes.size()) * 8);
        }
        // Every tenth input also goes through the file loader. The loader must not throw and must
        // leave a positive resolution whether or not an image came back.
        if (i % 10 == 0) {
            ASSERT_TRUE(WriteFileBytes(path, bytes));
            int resolution = 0;
            LoadImageFile(path, resolution);
            EXPECT_GT(resolution, 0);
        }
    }
    const QByteArray jpeg = JpegBytes();
    const QString jpegPath = folders.file(QStringLiteral("fuzz.jpg"));
    // Damaged JPEGs must likewise load without throwing and leave a positive resolution.
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(WriteFileBytes(jpegPath, FuzzedBytes(random, jpeg)));
        int resolution = 0;
        LoadImageFile(jpegPath, resolution);
        EXPECT_GT(resolution, 0);
    }
}

} // namespace
