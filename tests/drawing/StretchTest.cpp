// Scaling 24-bit bitmaps: the fixed-point set-up, the kernels' numbers and their properties.
#include "drawing/model/Stretch.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Each gray level is written to red, green and blue alike, so qRed of a result pixel reads the
// level back directly; a taller image repeats the same row on every line.
QImage Row(std::initializer_list<int> grays, int height = 1)
{
    QImage image(int(grays.size()), height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        int x = 0;
        for (int g : grays)
            image.setPixel(x++, y, qRgb(g, g, g));
    }
    return image;
}

// A fixed seed gives the same image on every run. OR-ing 0xff000000 keeps the alpha opaque, so the
// random top byte cannot affect the pixel() comparisons.
QImage Noise(int w, int h, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, random.generate() | 0xff000000);
    return image;
}

// The source is taken by value and resampled in place through the null destination, so the
// caller's image stays as it was.
QImage Scaled(QImage source, int w, int h, int mode)
{
    ResampleBitmap(source, nullptr, w, h, mode);
    return source;
}

TEST(Resample, FixedPointSetUpAndWeights)
{
    // The step is source width over target width in 16.16 fixed point: 50 -> 100 gives 65536 / 2 =
    // 32768.
    const TResampleSteps up = ResampleSteps(QSize(50, 50), 100, 100);
    EXPECT_EQ(up.dx, 32768);
    EXPECT_EQ(up.x0, -16383);
    // Shrinking 30 -> 10 steps 3 source pixels per target pixel, and x0 = (3 - 1) / 2 = 1 pixel,
    // 65536, so target column x samples source column 1 + 3x; the end of Properties relies on
    // this. The unchanged height gives a unit step and a zero start.
    const TResampleSteps down = ResampleSteps(QSize(30, 7), 10, 7);
    EXPECT_EQ(down.dx, 3 * 65536);
    EXPECT_EQ(down.x0, 65536);
    EXPECT_EQ(down.dy, 65536);
    EXPECT_EQ(down.y0, 0);
    // A whole position puts all 65536 on one tap. A half position splits the weight symmetrically,
    // with negative outer taps that can push a result past its inputs, which is why the edge check
    // in Properties needs clamping.
    EXPECT_EQ(CubicWeight(1.0L, 65536), (std::array<int, 4>{0, 65536, 0, 0}));
    EXPECT_EQ(CubicWeight(1.5L, 65536), (std::array<int, 4>{-8191, 40960, 40960, -8191}));
}

TEST(Resample, KernelNumbers)
{
    // Enlarging 50 -> 100 bilinearly: column 0 copies pixel 0.
    const QImage fifty = Noise(50, 3, 1);
    // Mode 0 is the bilinear case named in the comment above; the first and last target columns
    // must equal the edge source pixels.
    const QImage hundred = Scaled(fifty, 100, 3, 0);
    EXPECT_EQ(hundred.pixel(0, 1), fifty.pixel(0, 1));
    EXPECT_EQ(hundred.pixel(99, 1), fifty.pixel(49, 1));

    // Traced with dx = 32768 and x0 = -16383: target 1 falls a quarter of the way from 0 to 255,
    // 63.75 -> 64, and target 2 falls three quarters of the way, 191.25 -> 191. Targets 0 and 3
    // fall outside the pair and take the edge values.
    const QImage bilinear = Scaled(Row({0, 255}), 4, 1, 0);
    const int expected[] = {0, 64, 191, 255};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(qRed(bilinear.pixel(x, 0)), expected[x]) << x;

    QImage square(2, 2, QImage::Format_RGB888);
    square.setPixel(0, 0, qRgb(0, 0, 0));
    square.setPixel(1, 0, qRgb(0, 0, 0));
    square.setPixel(0, 1, qRgb(255, 255, 255));
    square.setPixel(1, 1, qRgb(255, 255, 255));
    // Halfway between the black row and the white row is 127.5, which comes out as 128 in every
    // channel.
    EXPECT_EQ(Scaled(square, 1, 1, 2).pixel(0, 0), qRgb(128, 128, 128));
}

TEST(Resample, Properties)
{
    const QImage source = Noise(37, 23, 2);
    for (int mode : {0, 1, 2}) {
        // The same size copies exactly, also into a part of a larger image.
        EXPECT_EQ(Scaled(source, 37, 23, mode), source) << mode;
        QImage src = source;
        QImage dst(40, 30, QImage::Format_RGB888);
        dst.fill(Qt::red);
        // The scaled size equals the source size, so the part (5, 4, 10, 8) of the result is a
        // plain copy, written at (3, 2) of the red destination. Pixel (2, 2) lies just left of
        // that block and must stay red.
        ResampleBitmapRect(src, &dst, 37, 23, QRect(5, 4, 10, 8), QPoint(3, 2), mode);
        EXPECT_EQ(dst.copy(3, 2, 10, 8), source.copy(5, 4, 10, 8)) << mode;
        EXPECT_EQ(dst.pixel(2, 2), qRgb(255, 0, 0));

        // A part equals that crop of the whole result.
        for (QSize size : {QSize(91, 57), QSize(16, 9), QSize(20, 40)}) {
            const QImage whole = Scaled(source, size.width(), size.height(), mode);
            // The part is given in coordinates of the scaled result, not of the source.
            const QRect part(size.width() / 3, size.height() / 4, size.width() / 2, size.height() / 2);
            QImage again = source;
            // With no destination, the source is replaced by an image of the part's size plus the
            // offset, with the part placed at the offset.
            ResampleBitmapRect(again, nullptr, size.width(), size.height(), part, QPoint(2, 1), mode);
            ASSERT_EQ(again.size(), part.size() + QSize(2, 1));
            EXPECT_EQ(again.copy(2, 1, part.width(), part.height()), whole.copy(part)) << mode;
        }

        // A uniform colour stays that colour, up and down.
        QImage uniform(100, 100, QImage::Format_RGB888);
        // A uniform colour survives only if each pixel's weights sum to exactly one after
        // fixed-point rounding, the negative cubic taps included.
        uniform.fill(qRgb(12, 200, 77));
        for (QSize size : {QSize(50, 50), QSize(173, 141), QSize(3, 250)}) {
            const QImage out = Scaled(uniform, size.width(), size.height(), mode);
            ASSERT_EQ(out.size(), size);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    ASSERT_EQ(out.pixel(x, y), qRgb(12, 200, 77)) << mode << " " << x << "," << y;
        }

        // A one-pixel-wide source gives columns that repeat it.
        const QImage column = Noise(1, 5, 3);
        // With a single source column, every target column reads the same column clamped at both
        // edges, so columns 0 and 2 must match.
        const QImage wide = Scaled(column, 3, 10, mode);
        for (int y = 0; y < 10; ++y)
            EXPECT_EQ(wide.pixel(0, y), wide.pixel(2, y));
    }
    // Target pixels at whole source positions are the source pixels.
    const QImage third = Scaled(Noise(30, 30, 4), 10, 10, 1);
    const QImage noise = Noise(30, 30, 4);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(third.pixel(x, y), noise.pixel(1 + 3 * x, 1 + 3 * y));
    // Mode 2 narrower but taller is bicubic.
    EXPECT_EQ(Scaled(source, 20, 40, 2), Scaled(source, 20, 40, 1));
    EXPECT_NE(Scaled(source, 20, 11, 2), Scaled(source, 20, 11, 1));
    // A black-white edge overshoots in the kernel and is clamped, never wrapped.
    const QImage edge = Scaled(Row({0, 0, 0, 255, 255, 255}), 24, 1, 1);
    for (int x = 1; x < 24; ++x)
        EXPECT_GE(qRed(edge.pixel(x, 0)), qRed(edge.pixel(x - 1, 0))) << x;
    // Other formats are made 24 bits first.
    QImage rgb32 = source.convertToFormat(QImage::Format_RGB32);
    // An RGB32 image is converted to RGB888 and must then scale exactly as the 24-bit original
    // does.
    ResampleBitmap(rgb32, nullptr, 10, 10, 0);
    EXPECT_EQ(rgb32.format(), QImage::Format_RGB888);
    EXPECT_EQ(rgb32, Scaled(source, 10, 10, 0));
}

TEST(Resample, BadInputChangesNothing)
{
    const QImage source = Noise(20, 10, 5);
    QImage dst(30, 30, QImage::Format_RGB888);
    dst.fill(Qt::blue);
    // These cases are valid except that the part placed at its offset does not fit the 30x30
    // destination. Without a destination they succeed, so only the destination call is expected to
    // refuse.
    const struct
    {
        int w, h;
        QRect part;
        QPoint pos;
        int mode;
        bool onlyDstTooSmall = false;
    } cases[] = {
        {40, 20, QRect(-1, 0, 5, 5), {0, 0}, 0},       {40, 20, QRect(0, -1, 5, 5), {0, 0}, 0},
        {40, 20, QRect(0, 0, 41, 5), {0, 0}, 1},       {40, 20, QRect(0, 0, 5, 21), {0, 0}, 1},
        {40, 20, QRect(0, 0, 5, 5), {-1, 0}, 2},       {40, 20, QRect(0, 0, 5, 5), {0, -2}, 2},
        {40, 20, QRect(0, 0, 31, 5), {0, 0}, 0, true}, {40, 20, QRect(0, 0, 20, 20), {11, 0}, 0, true},
        {40, 20, QRect(3, 3, 0, 5), {0, 0}, 0},        {0, 20, QRect(0, 0, 0, 5), {0, 0}, 0},
        {40, -3, QRect(0, 0, 5, 0), {0, 0}, 1},        {40, 20, QRect(0, 0, 5, 5), {0, 0}, 3},
    };
    for (const auto &c : cases) {
        QImage src = source;
        QImage target = dst;
        ResampleBitmapRect(src, &target, c.w, c.h, c.part, c.pos, c.mode);
        // A refused call must leave the destination pixel for pixel as it was.
        EXPECT_EQ(target, dst);
        if (c.onlyDstTooSmall)
            continue;
        ResampleBitmapRect(src, nullptr, c.w, c.h, c.part, c.pos, c.mode);
        EXPECT_EQ(src, source);
    }
    // A null source stays null instead of being scaled.
    QImage empty;
    ResampleBitmap(empty, nullptr, 10, 10, 0);
    EXPECT_TRUE(empty.isNull());
    // A destination that is the source is the source replaced.
    QImage self = source;
    // When the destination is the source itself, the result must equal scaling a separate copy.
    ResampleBitmap(self, &self, 7, 3, 1);
    EXPECT_EQ(self, Scaled(source, 7, 3, 1));
}

TEST(Resample, VeryWideSourcesKeepTheirColour)
{
    // Scaling 30000 columns to 1 makes the step 30000 x 65536 = 1,966,080,000, close to the 32-bit
    // limit of 2,147,483,647. Each kernel's sums over that range must still reproduce the colour.
    QImage wide(30000, 2, QImage::Format_RGB888);
    wide.fill(qRgb(90, 30, 150));
    for (int mode : {0, 1, 2}) {
        const QImage out = Scaled(wide, 1, 4, mode);
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(out.pixel(0, y), qRgb(90, 30, 150)) << mode;
    }
}

TEST(Resample, RandomSizesAndPartsStayInside)
{
    QRandomGenerator random(61);
    for (int i = 0; i < 300; ++i) {
        const int sw = 1 + random.bounded(40), sh = 1 + random.bounded(40);
        const int nw = 1 + random.bounded(90), nh = 1 + random.bounded(90);
        const int left = random.bounded(nw), top = random.bounded(nh);
        // The part always lies inside the nw x nh result: left < nw and width <= nw - left, and
        // likewise for the height. Only the output size is checked, across modes 0 to 2.
        const QRect part(left, top, 1 + random.bounded(nw - left), 1 + random.bounded(nh - top));
        const QPoint pos(random.bounded(4), random.bounded(4));
        QImage src = Noise(sw, sh, quint32(i));
        ResampleBitmapRect(src, nullptr, nw, nh, part, pos, random.bounded(3));
        EXPECT_EQ(src.size(), part.size() + QSize(pos.x(), pos.y()));
    }
}

} // namespace
