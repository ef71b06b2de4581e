// Bevels, border, image placement, the owner's painting, the caption and auto-sizing of the panel.
#include "common/controls/PaintPanel.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Four quadrants of different colours, so a pixel tells which part of the image it shows.
QImage quadrants(int width, int height)
{
    // The second halves use width - width / 2 so odd sizes are fully covered; a 100 × 100 image
    // gives four 50 × 50 squares.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
    return image;
}

QRgb rgb(Qt::GlobalColor colour)
{
    return QColor(colour).rgb();
}

class PaintPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 40 × 30 on white. The first test expects the default outer bevel to be raised and 1 px
        // wide.
        panel.resize(40, 30);
        panel.SetColor(Qt::white);
    }

    // Converted to RGB32 so pixel() compares directly with QColor::rgb() values, both opaque.
    QImage shot() { return panel.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    TPaintPanel panel;
};

// From each edge there is a 1 px outer bevel (x 0), a 2 px border (1 and 2), a 1 px inner bevel
// (3), and then the image from 4 to 35. That 32 × 22 area shows the image's top-left corner, all
// inside the red square.
TEST_F(PaintPanel, BevelsAndBorderFrameTheImage)
{
    const QRgb light = panel.palette().color(QPalette::Light).rgb();
    const QRgb dark = panel.palette().color(QPalette::Dark).rgb();
    panel.SetBorderWidth(2);
    panel.SetBevelInner(bvLowered);
    panel.SetImage(quadrants(100, 100));
    const QImage image = shot();
    EXPECT_EQ(image.pixel(0, 0), light); // outer raised: light at the top left
    EXPECT_EQ(image.pixel(39, 29), dark);
    EXPECT_EQ(image.pixel(1, 1), rgb(Qt::white)); // border in the panel's colour
    EXPECT_EQ(image.pixel(3, 3), dark);           // inner lowered: dark at the top left
    EXPECT_EQ(image.pixel(36, 26), light);
    EXPECT_EQ(image.pixel(4, 4), rgb(Qt::red)); // the image from its top-left corner
    EXPECT_EQ(image.pixel(35, 25), rgb(Qt::red));
}

// With no bevel, the 40 × 30 window on a 100 × 100 image covers x 30 to 69 and y 35 to 64, so each
// corner falls in a different quadrant. A 10 × 10 image sits at (15, 10) to (24, 19), with white
// around it.
TEST_F(PaintPanel, CenterShowsTheMiddleOfTheImage)
{
    panel.SetBevelOuter(bvNone);
    panel.SetCenter(true);
    panel.SetImage(quadrants(100, 100));
    QImage image = shot();
    EXPECT_EQ(image.pixel(0, 0), rgb(Qt::red));
    EXPECT_EQ(image.pixel(39, 0), rgb(Qt::green));
    EXPECT_EQ(image.pixel(0, 29), rgb(Qt::blue));
    EXPECT_EQ(image.pixel(39, 29), rgb(Qt::yellow));

    // An image smaller than the panel sits in the middle on the panel's colour.
    panel.SetImage(quadrants(10, 10));
    image = shot();
    EXPECT_EQ(image.pixel(2, 2), rgb(Qt::white));
    EXPECT_EQ(image.pixel(15, 10), rgb(Qt::red));
    EXPECT_EQ(image.pixel(24, 19), rgb(Qt::yellow));
    EXPECT_EQ(image.pixel(26, 21), rgb(Qt::white));
}

// A 1 px outer bevel plus a 1 px border puts the rect at (2, 2), sized 40 - 4 by 30 - 4. The owner
// paints after the image, so black covers red only in its own 3 × 3 corner.
TEST_F(PaintPanel, OwnerPaintsOverTheImageInsideTheFrames)
{
    panel.SetBorderWidth(1);
    panel.SetImage(quadrants(100, 100));
    QRect painted;
    panel.OnPaint = [&](TPaintPanel *, QPainter &painter, const QRect &rect) {
        painted = rect;
        painter.fillRect(rect.left(), rect.top(), 3, 3, Qt::black);
    };
    const QImage image = shot();
    EXPECT_EQ(painted, QRect(2, 2, 36, 26));
    EXPECT_EQ(image.pixel(2, 2), rgb(Qt::black));
    EXPECT_EQ(image.pixel(5, 5), rgb(Qt::red));
}

TEST_F(PaintPanel, CaptionFollowsAlignment)
{
    panel.resize(200, 30);
    panel.SetBevelOuter(bvNone);
    panel.SetCaption("WWW");
    // Counts non-white pixels on each side of x 100, the middle of the 200 px panel.
    const auto inkSides = [&] {
        const QImage image = shot();
        int left = 0;
        int right = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != rgb(Qt::white))
                    (x < 100 ? left : right)++;
        return std::pair(left, right);
    };
    panel.SetAlignment(taLeftJustify);
    auto [left, right] = inkSides();
    EXPECT_GT(left, 0);
    EXPECT_EQ(right, 0);
    panel.SetAlignment(taRightJustify);
    std::tie(left, right) = inkSides();
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 0);
}

// With no image the size is left alone. A 20 × 10 image plus a 1 px outer bevel, 2 px border and 1
// px inner bevel on each side gives 28 × 18. With alTop the width stays 100 and only the height is
// fitted; with alLeft the width is fitted too. A null image makes CanAutoSize refuse.
TEST_F(PaintPanel, AutoSizeFitsTheImageAndItsFrames)
{
    panel.SetBorderWidth(2);
    panel.SetBevelInner(bvRaised);
    panel.SetAutoSize(true);
    EXPECT_EQ(panel.size(), QSize(40, 30)); // no image: nothing to fit
    panel.SetImage(quadrants(20, 10));
    EXPECT_EQ(panel.size(), QSize(28, 18));

    int width = 100;
    int height = 100;
    panel.SetAlign(alTop);
    EXPECT_TRUE(panel.CanAutoSize(width, height));
    EXPECT_EQ(QSize(width, height), QSize(100, 18));
    panel.SetAlign(alLeft);
    EXPECT_TRUE(panel.CanAutoSize(width, height));
    EXPECT_EQ(QSize(width, height), QSize(28, 18));

    panel.SetImage(QImage());
    EXPECT_TRUE(panel.Image().isNull());
    EXPECT_FALSE(panel.CanAutoSize(width, height));
}

} // namespace
