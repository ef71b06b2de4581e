// The postal code on the fake text canvas (TH = TW = |height|, a digit TW div 2) at 600 dpi: one
// centred string, or one digit centred in each of the seven boxes.
#include "drawing/model/PosRect.h"

#include "drawing/model/DrawFactory.h"
#include "tests/drawing/PrinterScope.h"
#include "tests/drawing/TextLayout.h"

#include <gtest/gtest.h>

namespace {

const PrinterMetrics Dpi600{true, 600, 600, 0, 0};

TEST(PosRect, PlainCodesAreOneCentredString)
{
    PrinterScope printer(Dpi600);
    struct Case
    {
        QString text;
        QSize size;
        int x, y, height;
    };
    // -24 at 600 dpi is -150: "〒" 150 wide, a digit or "-" 75.
    const Case cases[] = {
        {QStringLiteral("〒1234567"), {1128, 300}, (1128 - 675) / 2, 75, -150},
        {QStringLiteral("123-4567"), {1128, 300}, (1128 - 600) / 2, 75, -150},
        // Shrunk to the width: a digit is then 75 div 2 = 37 wide.
        {QStringLiteral("123-4567"), {300, 300}, (300 - 296) / 2, (300 - 75) / 2, -75},
        {QStringLiteral("〒123"), {1128, 100}, (1128 - 250) / 2, 0, -100}, // and to the height
    };
    for (const Case &c : cases) {
        TPosRect code;
        code.SetText(c.text);
        const QList<TextOutput> outputs = LayoutOf(code, c.size);
        ASSERT_EQ(outputs.size(), 1) << c.text.toStdString();
        EXPECT_EQ(outputs[0].text, c.text);
        EXPECT_TRUE(outputs[0].advances.isEmpty());
        EXPECT_EQ(outputs[0].x, c.x) << c.text.toStdString();
        EXPECT_EQ(outputs[0].y, c.y) << c.text.toStdString();
        EXPECT_EQ(outputs[0].font.height, c.height) << c.text.toStdString();
    }
}

TEST(PosRect, DigitsStandCentredInTheirBoxes)
{
    PrinterScope printer(Dpi600);
    // The box pitches at 600 dpi: 165, 165, 180, 161, 161, 161, 135 (1128 in all); a box is 135 wide
    // and a digit is fitted to RoundOff(3.9 mm) = 92, growing from 75.
    struct Case
    {
        QString text;
        QSize size;
        QList<int> advances;
        int x, y, height;
    };
    const Case cases[] = {
        {QStringLiteral("1234567"), {1128, 300}, {165, 165, 180, 161, 161, 161, 135}, (135 - 92) / 2, 58, -184},
        // An eighth character piles up beyond the seventh box.
        {QStringLiteral("12345678"), {1128, 300}, {165, 165, 180, 161, 161, 161, 135, 0}, 21, 58, -184},
        // "1234-567" is no plain code: its hyphen is not the fourth character.
        {QStringLiteral("1234-567"), {1128, 300}, {165, 165, 180, 161, 161, 161, 135, 0}, 21, 58, -184},
        // Twice as wide: every advance and the digit stretched by 2; x = (269 - 184) div 2.
        {QStringLiteral("1234567"), {2256, 600}, {330, 330, 360, 322, 322, 322, 270}, 42, 116, -368},
        // Too low for the grown digit: the height is fitted after the width.
        {QStringLiteral("1234567"), {1128, 100}, {165, 165, 180, 161, 161, 161, 135}, (135 - 50) / 2, 0, -100},
    };
    for (const Case &c : cases) {
        TPosRect code;
        code.SetText(c.text);
        const QList<TextOutput> outputs = LayoutOf(code, c.size);
        ASSERT_EQ(outputs.size(), 1) << c.text.toStdString();
        EXPECT_EQ(outputs[0].text, c.text);
        EXPECT_EQ(outputs[0].advances, c.advances) << c.text.toStdString();
        EXPECT_EQ(outputs[0].x, c.x) << c.text.toStdString();
        EXPECT_EQ(outputs[0].y, c.y) << c.text.toStdString();
        EXPECT_EQ(outputs[0].font.height, c.height) << c.text.toStdString();
    }
}

TEST(PosRect, SenderEmptyTextAndUpsideDown)
{
    PrinterScope printer(Dpi600);
    TPosRect code;
    EXPECT_EQ(code.GetKind(), TDrawKind::RecipientPostCode);
    EXPECT_EQ(code.fontHeight(), -24);
    EXPECT_TRUE(LayoutOf(code, {1128, 300}).isEmpty());

    code.SetIsSender(true);
    code.ResetFontSize();
    EXPECT_EQ(code.GetKind(), TDrawKind::SenderPostCode);
    EXPECT_EQ(code.fontHeight(), -19);
    code.SetUseRecipientSize(true);
    code.ResetFontSize();
    EXPECT_EQ(code.fontHeight(), -24);

    code.SetText(QStringLiteral("123-4567"));
    code.SetUpsideDown(true);
    const QList<TextOutput> outputs = LayoutOf(code, {1128, 300});
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_EQ(outputs[0].x, 1128 - 264);
    EXPECT_EQ(outputs[0].y, 300 - 75);
    EXPECT_EQ(outputs[0].font.face.escapement, 1800);

    code.ClearData();
    EXPECT_TRUE(code.text().isEmpty());
    EXPECT_EQ(FindDrawClass(QStringLiteral("TPosRect")), &TPosRect::DrawClass);
}

} // namespace
