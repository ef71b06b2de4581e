// The address in vertical and horizontal writing on the fake text canvas (TH = TW = |height|, a
// half-width character TW div 2; no printer: margins 4). Size level 5 gives the height -40, g 4.
#include "drawing/model/AddressRect.h"

#include "drawing/model/DrawFactory.h"
#include "tests/drawing/PrinterScope.h"
#include "tests/drawing/TextLayout.h"

#include <gtest/gtest.h>

namespace {

// One expected output: its text, its drawn position and whether it uses a horizontal font, as the
// digit runs set across a vertical column do.
struct Placed
{
    QString text;
    int x, y;
    bool horizontalFont;
};

// Sets level 5, resets the font to it and fills the lines from index 0. It returns the same
// object, so a call can be handed straight to LayoutOf.
TAddressRect *Address(TAddressRect &address, const QStringList &lines, bool horizontal)
{
    address.SetSizeLevel(5);
    address.ResetFontSize();
    address.SetHorizontal(horizontal);
    for (int i = 0; i < lines.size(); ++i)
        address.SetLine(i, lines[i]);
    return &address;
}

// The count is asserted first so the indexed checks never read past the outputs; every output
// shares the one expected height.
void ExpectPlaced(const QList<TextOutput> &outputs, const QList<Placed> &expected, int height, const char *name)
{
    ASSERT_EQ(outputs.size(), expected.size()) << name;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(outputs[i].text, expected[i].text) << name << " " << i;
        EXPECT_EQ(outputs[i].x, expected[i].x) << name << " " << i;
        EXPECT_EQ(outputs[i].y, expected[i].y) << name << " " << i;
        EXPECT_EQ(outputs[i].font.height, height) << name << " " << i;
        EXPECT_EQ(outputs[i].font.face.vertical, !expected[i].horizontalFont) << name << " " << i;
    }
}

// Full-width digit runs of up to four characters become half-width horizontal blocks, while a run
// of five stays vertical with its text. Half-width digits are never split out, and vertical
// numerals turn the splitting off. 𠮷 comes out as ? while the digit after it is still split off.
TEST(AddressRect, BlocksSetShortFullWidthDigitRunsAcross)
{
    using B = TAddressBlock;
    struct Case
    {
        QString line;
        bool verticalNumerals;
        QList<std::pair<quint8, QString>> blocks;
    };
    const Case cases[] = {
        {QStringLiteral("港区１２"),
         false,
         {{B::Vertical, QStringLiteral("港区")}, {B::Horizontal, QStringLiteral("12")}}},
        {QStringLiteral("１番地２３４５"),
         false,
         {{B::Horizontal, QStringLiteral("1")},
          {B::Vertical, QStringLiteral("番地")},
          {B::Horizontal, QStringLiteral("2345")}}},
        {QStringLiteral("１２３４５番"),
         false,
         {{B::Vertical, QStringLiteral("１２３４５")}, {B::Vertical, QStringLiteral("番")}}},
        {QStringLiteral("12番"), false, {{B::Vertical, QStringLiteral("12番")}}}, // half-width digits stay
        {QStringLiteral("港区１２"), true, {{B::Vertical, QStringLiteral("港区１２")}}},
        {QStringLiteral("𠮷野１"), false, {{B::Vertical, QStringLiteral("?野")}, {B::Horizontal, QStringLiteral("1")}}},
    };
    for (const Case &c : cases) {
        // AddressBlocks works on one line at a time and needs no object or printer.
        const QList<TAddressBlock> blocks = AddressBlocks(c.line, c.verticalNumerals);
        ASSERT_EQ(blocks.size(), c.blocks.size()) << c.line.toStdString();
        for (qsizetype i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(blocks[i].Kind, c.blocks[i].first) << c.line.toStdString() << " " << i;
            EXPECT_EQ(blocks[i].Text, c.blocks[i].second) << c.line.toStdString() << " " << i;
        }
    }
}

TEST(AddressRect, VerticalLinesJoinAndFit)
{
    PrinterScope printer;
    struct Case
    {
        const char *name;
        QStringList lines;
        QSize size;
        int height;
        QList<Placed> placed;
    };
    const Case cases[] = {
        // Four bytes join line 2 before any fit; the digits stand across the column centred on it.
        {"short first line",
         {QStringLiteral("東京"), QStringLiteral("港区１２")},
         {100, 208},
         -40,
         {{QStringLiteral("東京"), 70, 4, false},
          {QStringLiteral("港区"), 70, 84, false},
          {QStringLiteral("12"), 30, 164, true}}},
        // Three characters are a column of their own: line 2 ends at the bottom on the left.
        {"two columns",
         {QStringLiteral("東京都"), QStringLiteral("港区１２")},
         {100, 208},
         -40,
         {{QStringLiteral("東京都"), 92, 4, false},
          {QStringLiteral("港区"), 48, 84, false},
          {QStringLiteral("12"), 8, 164, true}}},
        // 200 + 120 exceeds the column by less than one character: one column, shrunk to 300 / 320.
        {"less than one character too long",
         {QStringLiteral("東京都港区"), QStringLiteral("芝公園")},
         {100, 308},
         -37,
         {{QStringLiteral("東京都港区"), 68, 4, false}, {QStringLiteral("芝公園"), 68, 189, false}}},
        {"one character too long",
         {QStringLiteral("東京都港区"), QStringLiteral("芝公園")},
         {100, 288},
         -40,
         {{QStringLiteral("東京都港区"), 92, 4, false}, {QStringLiteral("芝公園"), 48, 164, false}}},
        // Three lines that stay: x1 to x3 from the right, line 2 ending TW above the bottom.
        {"three columns",
         {QStringLiteral("東京都"), QStringLiteral("港区芝"), QStringLiteral("一１２３４")},
         {200, 208},
         -40,
         {{QStringLiteral("東京都"), 184, 4, false},
          {QStringLiteral("港区芝"), 140, 44, false},
          {QStringLiteral("一"), 76, 124, false},
          {QStringLiteral("1234"), 16, 164, true}}},
        // Lines 1 and 2 would fit as one and line 3 is the longest, not shorter than line 1: line 2
        // joins line 1 and line 3 moves up; the two are then fitted to 200 / 240.
        {"three lines, line 2 joins line 1",
         {QStringLiteral("東京都"), QStringLiteral("港区"), QStringLiteral("一二三四五")},
         {200, 208},
         -33,
         {{QStringLiteral("東京都"), 134, 4, false},
          {QStringLiteral("港区"), 134, 103, false},
          {QStringLiteral("一二三四五"), 98, 39, false}}},
        // Line 1 is the longest: line 3 joins line 2.
        {"three lines, line 3 joins line 2",
         {QStringLiteral("東京都港区"), QStringLiteral("芝公園"), QStringLiteral("一二三")},
         {200, 208},
         -28,
         {{QStringLiteral("東京都港区"), 129, 4, false},
          {QStringLiteral("芝公園"), 99, 36, false},
          {QStringLiteral("一二三"), 99, 120, false}}},
        // Lines 2 and 3 together are a character shorter than the column.
        {"three lines, short lines 2 and 3",
         {QStringLiteral("東京都港"), QStringLiteral("芝公園"), QStringLiteral("一")},
         {200, 248},
         -40,
         {{QStringLiteral("東京都港"), 142, 4, false},
          {QStringLiteral("芝公園"), 98, 84, false},
          {QStringLiteral("一"), 98, 204, false}}},
    };
    for (const Case &c : cases) {
        TAddressRect address;
        // Each case builds a fresh address in vertical writing.
        ExpectPlaced(LayoutOf(*Address(address, c.lines, false), c.size), c.placed, c.height, c.name);
    }
}

// With vertical numerals the four characters of 港区１２ stay one vertical run from 84 to 84 + 4 × 40
// = 244, the bottom margin of 248.
TEST(AddressRect, VerticalNumeralsKeepDigitsInTheColumn)
{
    PrinterScope printer;
    TAddressRect address;
    Address(address, {QStringLiteral("東京"), QStringLiteral("港区１２")}, false);
    address.SetVerticalNumerals(true);
    ExpectPlaced(LayoutOf(address, {100, 248}),
                 {{QStringLiteral("東京"), 70, 4, false}, {QStringLiteral("港区１２"), 70, 84, false}}, -40,
                 "vertical numerals");
}

TEST(AddressRect, HorizontalLinesStandLeftAndRightOfTheMiddle)
{
    PrinterScope printer;
    struct Case
    {
        const char *name;
        QStringList lines;
        QSize size;
        int height;
        QList<Placed> placed;
    };
    const Case cases[] = {
        {"two lines",
         {QStringLiteral("東京都港区"), QStringLiteral("芝公園一丁目")},
         {400, 108},
         -40,
         {{QStringLiteral("東京都港区"), 4, 10, true}, {QStringLiteral("芝公園一丁目"), 156, 54, true}}},
        // A first line of four characters joins the second; 400 is then fitted into 392.
        {"short first line",
         {QStringLiteral("東京都港"), QStringLiteral("芝公園一丁目")},
         {400, 108},
         -39,
         {{QStringLiteral("東京都港芝公園一丁目"), 4, 34, true}}},
        {"three lines",
         {QStringLiteral("東京都港区"), QStringLiteral("芝公園一丁目"), QStringLiteral("ＡＢＣビル")},
         {400, 148},
         -40,
         {{QStringLiteral("芝公園一丁目"), 116, 54, true},
          {QStringLiteral("東京都港区"), 4, 10, true},
          {QStringLiteral("ＡＢＣビル"), 196, 98, true}}},
        // Lines 1 and 2 would fit as one and line 1 is the widest: line 3 joins line 2.
        {"three lines, line 3 joins line 2",
         {QStringLiteral("東京都港区芝"), QStringLiteral("公園"), QStringLiteral("一丁目")},
         {400, 148},
         -40,
         {{QStringLiteral("東京都港区芝"), 4, 30, true}, {QStringLiteral("公園一丁目"), 196, 74, true}}},
        // Lines 2 and 3 with a character more are narrower than the room: they become one line.
        {"three lines, short lines 2 and 3",
         {QStringLiteral("東京都港区芝公"), QStringLiteral("園一丁目"), QStringLiteral("ＡＢＣ")},
         {400, 148},
         -40,
         {{QStringLiteral("東京都港区芝公"), 4, 30, true}, {QStringLiteral("園一丁目ＡＢＣ"), 116, 74, true}}},
        {"nothing", {}, {400, 148}, 0, {}},
    };
    for (const Case &c : cases) {
        TAddressRect address;
        ExpectPlaced(LayoutOf(*Address(address, c.lines, true), c.size), c.placed, c.height, c.name);
    }
}

// Upside down maps each position to (100 − x, 208 − y) within the rectangle. 東京 goes from (70, 4)
// to (30, 204), and the digits from (30, 164) to (70, 44).
TEST(AddressRect, UpsideDownMirrorsEveryOutput)
{
    PrinterScope printer;
    TAddressRect address;
    Address(address, {QStringLiteral("東京"), QStringLiteral("港区１２")}, false);
    address.SetUpsideDown(true);
    const QList<TextOutput> outputs = LayoutOf(address, {100, 208});
    ExpectPlaced(outputs,
                 {{QStringLiteral("東京"), 30, 204, false},
                  {QStringLiteral("港区"), 30, 124, false},
                  {QStringLiteral("12"), 70, 44, true}},
                 -40, "upside down");
    EXPECT_EQ(outputs[0].font.face.escapement, 900);
    EXPECT_EQ(outputs[2].font.face.escapement, 1800);
}

TEST(AddressRect, SettersKindsAndSizes)
{
    PrinterScope printer;
    TAddressRect address;
    // An address with no level set has the height -28.
    EXPECT_EQ(address.fontHeight(), -28);
    EXPECT_EQ(address.GetKind(), TDrawKind::RecipientAddress);
    address.SetDesignRect({0, 0, 100, 200});
    address.SetLine(0, QStringLiteral("東京都"));
    // Index 3 is beyond the lines kept: setting it is dropped, and reading it gives an empty
    // string.
    address.SetLine(3, QStringLiteral("beyond"));
    EXPECT_EQ(address.GetLine(0), QStringLiteral("東京都"));
    EXPECT_EQ(address.GetLine(3), QString());
    // Update fills the cache. Setting a line to the text it already holds keeps the cache, while
    // changing vertical numerals invalidates it.
    address.Update(false);
    ASSERT_TRUE(address.cacheValid());
    address.SetLine(0, QStringLiteral("東京都"));
    EXPECT_TRUE(address.cacheValid());
    address.SetVerticalNumerals(true);
    EXPECT_FALSE(address.cacheValid());

    struct Case
    {
        bool sender, recipientSize;
        qint32 level, height;
    };
    // At level 1 a recipient gets -18 and a sender -15. At level 5 a sender that uses the
    // recipient size gets the recipient's -40, otherwise -30.
    const Case cases[] = {{false, false, 1, -18}, {true, false, 1, -15}, {true, true, 5, -40}, {true, false, 5, -30}};
    for (const Case &c : cases) {
        address.SetIsSender(c.sender);
        address.SetUseRecipientSize(c.recipientSize);
        address.SetSizeLevel(c.level);
        address.ResetFontSize();
        EXPECT_EQ(address.fontHeight(), c.height) << c.level;
        EXPECT_EQ(address.GetKind(), c.sender ? TDrawKind::SenderAddress : TDrawKind::RecipientAddress);
    }
    TAddressRect copy;
    // Assign carries the size level, 5 from the last case, but no line texts.
    copy.Assign(address);
    EXPECT_EQ(copy.sizeLevel(), 5);
    EXPECT_EQ(copy.GetLine(0), QString()); // texts come from the merge, not from the copy
    // ClearData empties the lines the object holds itself.
    address.ClearData();
    EXPECT_EQ(address.GetLine(0), QString());
}

} // namespace
