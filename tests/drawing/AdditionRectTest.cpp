// The additional-information line on the fake text canvas (TH = TW = |height|, half-width TW div 2;
// no printer: margins 4). Level 5 gives -28, a half-width character 14.
#include "drawing/model/AdditionRect.h"

#include "tests/drawing/PrinterScope.h"
#include "tests/drawing/TextLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(AdditionRect, HeadTwoSpacesAndValueFitted)
{
    PrinterScope printer;
    struct Case
    {
        const char *name;
        QString head, value;
        bool horizontal;
        QSize size;
        QString text;
        int x, y, height;
    };
    // y centres the text: (48 − 28) / 2 = 10, and (48 − 23) / 2 = 12 in the narrow case. There -23
    // gives 17 × 11 = 187 of the 200, where -24 would give 17 × 12 = 204. In the vertical case x
    // 38 is 10 + 28, the right side of a 28-wide column centred in 48. The low case has 29 − 8 =
    // 21 of room, so the height drops to -21 at the top margin.
    const Case cases[] = {
        {"horizontal",
         QStringLiteral("TEL"),
         QStringLiteral("03-1234-5678"),
         true,
         {308, 48},
         QStringLiteral("TEL  03-1234-5678"),
         4,
         10,
         -28},
        {"no head",
         QString(),
         QStringLiteral("03-1234-5678"),
         true,
         {308, 48},
         QStringLiteral("03-1234-5678"),
         4,
         10,
         -28},
        // 17 half-width characters, 238, into 200.
        {"narrow",
         QStringLiteral("TEL"),
         QStringLiteral("03-1234-5678"),
         true,
         {208, 48},
         QStringLiteral("TEL  03-1234-5678"),
         4,
         12,
         -23},
        {"vertical",
         QStringLiteral("会員"),
         QStringLiteral("１２３"),
         false,
         {48, 308},
         QStringLiteral("会員  １２３"),
         38,
         4,
         -28},
        {"low", QString(), QStringLiteral("ご来店"), true, {308, 29}, QStringLiteral("ご来店"), 4, 4, -21},
    };
    for (const Case &c : cases) {
        TAdditionRect line;
        // ResetFontSize after SetSizeLevel turns level 5 into the -28 the cases expect.
        line.SetSizeLevel(5);
        line.ResetFontSize();
        line.SetHorizontal(c.horizontal);
        line.SetHead(c.head);
        line.SetValue(c.value);
        const QList<TextOutput> outputs = LayoutOf(line, c.size);
        ASSERT_EQ(outputs.size(), 1) << c.name;
        EXPECT_EQ(outputs[0].text, c.text) << c.name;
        EXPECT_EQ(outputs[0].x, c.x) << c.name;
        EXPECT_EQ(outputs[0].y, c.y) << c.name;
        EXPECT_EQ(outputs[0].font.height, c.height) << c.name;
        EXPECT_EQ(outputs[0].font.face.vertical, !c.horizontal) << c.name;
    }
    TAdditionRect line;
    line.SetHead(QStringLiteral("TEL"));
    EXPECT_TRUE(LayoutOf(line, {308, 48}).isEmpty()); // an empty value draws nothing, head or not
}

TEST(AdditionRect, FixedTextSurvivesTheRecordChange)
{
    struct Case
    {
        quint8 kind;
        bool kept;
    };
    // Only kind 0 keeps its value through Assign and its head and value through ClearData; kinds 1
    // and 23 lose them in both.
    const Case cases[] = {{0, true}, {1, false}, {23, false}};
    for (const Case &c : cases) {
        TAdditionRect line;
        line.SetItemKind(c.kind);
        line.SetHead(QStringLiteral("TEL"));
        line.SetValue(QStringLiteral("ご予約承ります"));
        TAdditionRect copy;
        copy.Assign(line);
        // The kind itself is copied whatever happens to the value.
        EXPECT_EQ(copy.itemKind(), c.kind);
        EXPECT_EQ(copy.value(), c.kept ? line.value() : QString()) << int(c.kind);
        line.ClearData();
        EXPECT_EQ(line.value().isEmpty(), !c.kept) << int(c.kind);
        EXPECT_EQ(line.head().isEmpty(), !c.kept) << int(c.kind);
    }
    TAdditionRect line;
    // A fresh line, with no size level set, has the height -21 rather than level 5's -28.
    EXPECT_EQ(line.GetKind(), TDrawKind::Addition);
    EXPECT_EQ(line.fontHeight(), -21);
}

} // namespace
