/*
 * Checks how a paper's frames scale to a new size and how previews fit a paper or a sheet into a
 * given frame, then checks parsing of typed sizes. GeometryBase builds one postcard base with
 * frames in pixels, including a narrow frame, one with a negative left edge, and a barcode at
 * normal frame 3 and split frame 8. Passing AddressFixedFrames for the direction makes the barcode
 * keep its size and stay on the paper, while the other frames scale.
 */
#include "designers/model/PaperGeometry.h"

#include <gtest/gtest.h>

namespace {

// A postcard base of 1000 × 1480 (378 × 559 pixels) with a barcode as normal frame 3 and split
// frame 8.
TPaperFormat GeometryBase(int32_t direction, const DesignRectangle &barcode)
{
    TPaperFormat base;
    base.SetDirection(direction);
    base.SetWidth(TenthMm(1000));
    base.SetHeight(TenthMm(1480));
    base.SetNormalFrameCount(5);
    base.SetNormalFrame(0, {10, 20, 30, 40});
    base.SetNormalFrame(1, {100, 100, 104, 300});
    base.SetNormalFrame(2, {-8, 50, 200, 60});
    base.SetNormalFrame(3, barcode);
    base.SetNormalFrame(4, {5, 5, 370, 550});
    base.SetSplitFrameCount(9);
    for (int i = 0; i < 9; ++i)
        base.SetSplitFrame(i, i == 8 ? barcode : DesignRectangle{2 * i, 3 * i, 2 * i + 40, 3 * i + 40});
    return base;
}

TEST(PaperGeometry, WiderPaperScalesLeftAndRightByTheRatio)
{
    const TPaperFormat base = GeometryBase(0, {300, 100, 315, 444});
    TPaperFormat paper = base;
    // The width ratio is 1500 / 1000 = 1.5 with the height unchanged, so only left and right move:
    // frame 0's 10 and 30 become 15 and 45.
    ScaleFrames(paper, base, TenthMm(1500), TenthMm(1480), AddressFixedFrames(0));
    EXPECT_EQ(paper.Width(), TenthMm(1500));
    struct Case
    {
        int frame;
        DesignRectangle expected;
    } cases[] = {
        {0, {15, 20, 45, 40}},   {1, {150, 100, 160, 300}}, // 6 pixels wide after scaling: widened to 10 from its left
        {2, {-12, 50, 300, 60}}, {3, {450, 100, 465, 444}}, // the barcode keeps its size
        {4, {8, 5, 555, 550}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(paper.NormalFrame(c.frame), c.expected) << c.frame;
    EXPECT_EQ(paper.SplitFrame(8).width(), 15);
    // Split frame 2's left 4 and right 44 become 6 and 66.
    EXPECT_EQ(paper.SplitFrame(2), (DesignRectangle{6, 6, 66, 46}));
}

TEST(PaperGeometry, BarcodeKeptInsideThePaper)
{
    struct Case
    {
        const char *what;
        int32_t direction;
        DesignRectangle barcode;
        int width, height; // 0.1 mm
        DesignRectangle expected;
    } cases[] = {
        // Vertical writing, height 1000 (378 pixels): top 100 × 0.676 = 68, pushed up to end at 378.
        {"vertical, pushed off the bottom", 0, {300, 100, 315, 444}, 1000, 1000, {300, 378 - 344, 315, 378}},
        {"vertical, negative top", 0, {300, -30, 315, 314}, 1000, 1480, {300, 0, 315, 344}},
        // Horizontal writing, width 800 (302 pixels): left 40 × 0.8 = 32, moved left to end at 302.
        {"horizontal, moved left", 1, {40, 300, 384, 315}, 800, 1480, {302 - 344, 300, 302, 315}},
        {"horizontal, inside", 1, {10, 300, 250, 315}, 1000, 740, {10, 150, 250, 165}},
    };
    for (const Case &c : cases) {
        const TPaperFormat base = GeometryBase(c.direction, c.barcode);
        TPaperFormat paper = base;
        // The barcode keeps its 15 × 344 size; only its position follows the scale, then it is
        // shifted back inside the paper.
        ScaleFrames(paper, base, TenthMm(c.width), TenthMm(c.height), AddressFixedFrames(c.direction));
        EXPECT_EQ(paper.NormalFrame(3), c.expected) << c.what;
        EXPECT_EQ(paper.SplitFrame(8), c.expected) << c.what;
    }
}

TEST(PaperGeometry, ZeroSizedBaseScalesByOne)
{
    TPaperFormat base = GeometryBase(0, {300, 100, 315, 444});
    // With a zero base width the factor is taken as 1, so frame 0 is unchanged.
    base.SetWidth(TenthMm(0));
    TPaperFormat paper = base;
    ScaleFrames(paper, base, TenthMm(1500), TenthMm(1480), AddressFixedFrames(0));
    EXPECT_EQ(paper.NormalFrame(0), base.NormalFrame(0));
}

TEST(PaperGeometry, PreviewOfASinglePaperAndOfASheet)
{
    TPaperFormat paper = GeometryBase(0, {300, 100, 315, 444});
    // 378 × 559 pixels in a 200 × 300 frame: factor min(270 / 559, 180 / 378) = 0.4762.
    TPaperPreview single = NewLayoutPreview(paper, TSheetLayout(), QSize(200, 300));
    EXPECT_NEAR(single.Factor, 180.0 / 378, 1e-12);
    // The panel is centred: (200 − 180) / 2 = 10 and (300 − 266) / 2 = 17, where 266 is 559 ×
    // 0.4762 rounded.
    EXPECT_EQ(single.Panel, QRect(10, 17, 180, 266));
    EXPECT_EQ(single.Cell, QSize(180, 266));
    EXPECT_EQ(single.Frames.size(), 5);
    // Frame 0, {10, 20, 30, 40} × 0.4762, lands at (5, 10) with sides of 9.
    EXPECT_EQ(single.Frames[0], QRect(5, 10, 9, 9));

    paper.SetSheetIndex(1);
    const TSheetLayout sheet{TenthMm(2100), TenthMm(2970), 2, 2, TenthMm(50), TenthMm(5), TenthMm(0), TenthMm(0)};
    // The sheet is 794 × 1123 pixels: factor min(270 / 1123, 180 / 794).
    const TPaperPreview onSheet = NewLayoutPreview(paper, sheet, QSize(200, 300));
    const double f = 180.0 / 794;
    EXPECT_NEAR(onSheet.Factor, f, 1e-12);
    // 1123 × f = 254.6, which rounds to 255.
    EXPECT_EQ(onSheet.Panel.size(), QSize(180, 255));
    EXPECT_EQ(onSheet.Cell, QSize(86, 127)); // RoundOff(378 f + 0.5), RoundOff(559 f + 0.5)
    // Two cells of 86 leave (180 − 172) / 2 = 4 on each side across the panel.
    EXPECT_EQ(onSheet.FirstCell, QPoint(4, 0));
    EXPECT_EQ(onSheet.Columns, 2);
    // Cell (1, 1) starts one cell over and one down: 4 + 86 = 90 and 127.
    EXPECT_EQ(onSheet.CellRect(1, 1), QRect(90, 127, 86, 127));
    // Frame 0's left, 10 × f = 2.27, rounds to 2 inside the first cell at x 4.
    EXPECT_EQ(onSheet.Frames[0].topLeft(), QPoint(4 + 2, 5));
}

TEST(PaperGeometry, EmptyPreviewForZeroSides)
{
    TPaperFormat paper;
    paper.SetWidth(TenthMm(1000));
    // A zero height makes both previews empty.
    EXPECT_TRUE(NewLayoutPreview(paper, TSheetLayout(), QSize(200, 300)).IsEmpty());
    EXPECT_TRUE(CustomPaperPreview(paper, QSize(200, 300)).IsEmpty());
    paper.SetHeight(TenthMm(1000));
    EXPECT_TRUE(NewLayoutPreview(paper, TSheetLayout(), QSize(0, 300)).IsEmpty());
    paper.SetSheetIndex(1); // a sheet without size
    // An all-zero sheet empties the new-layout preview, but the custom preview ignores the sheet.
    EXPECT_TRUE(NewLayoutPreview(paper, TSheetLayout(), QSize(200, 300)).IsEmpty());
    EXPECT_FALSE(CustomPaperPreview(paper, QSize(200, 300)).IsEmpty());
}

TEST(PaperGeometry, CustomPreviewUsesTheUnroundedFrame)
{
    TPaperFormat paper;
    paper.SetWidth(TenthMm(1000));
    paper.SetHeight(TenthMm(1000)); // 378 × 378
    // 0.9 × 205 = 184.5: the new-paper preview rounds it to 185 first.
    EXPECT_NEAR(CustomPaperPreview(paper, QSize(205, 205)).Factor, 184.5 / 378, 1e-12);
    EXPECT_NEAR(NewLayoutPreview(paper, TSheetLayout(), QSize(205, 205)).Factor, 185.0 / 378, 1e-12);
}

TEST(PaperGeometry, TypedSizes)
{
    struct Case
    {
        const char *text;
        std::optional<qint64> tenths;
    } cases[] = {
        {"100", 1000},
        {"100.5", 1005},
        {"12.25", 123},
        {"99.94", 999},
        {".5", 5},
        {"7.", 70},
        {"0", 0},
        {"999999", 32767},
        {"", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,5", std::nullopt},
        {" 10", std::nullopt},
        {"-5", std::nullopt},
        {"１０", std::nullopt},
    };
    // Millimetre text becomes tenths, rounded half up (12.25 → 123, 99.94 → 999) and capped at
    // 32767. Empty text, a lone or second dot, a comma, a space, a sign or full-width digits give
    // nullopt.
    for (const Case &c : cases)
        EXPECT_EQ(PaperSizeFromText(QString::fromUtf8(c.text)), c.tenths) << c.text;
}

} // namespace
