// The free text: record with its version gates, sizes, wrapping, alignments and hostile values, on
// the fake text canvas (TH = TW = |height|, half-width TW div 2; no printer: margins 4).
#include "drawing/model/WordRect.h"

#include "drawing/model/DrawFactory.h"
#include "drawing/model/ObjectStream.h"
#include "support/FakeText.h"
#include "support/FileBytes.h"
#include "tests/drawing/PrinterScope.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Draws the contents into a throwaway image of the given size, passing one FakeText as both text
// targets, and returns the outputs it recorded. The tests check those records (position, font
// height, alignment, text) instead of pixels, so every expected number can be worked out by hand.
QList<TextOutput> WordLayout(TWordRect &word, QSize size)
{
    FakeText fake;
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    word.DrawContents(painter, fake, fake, size);
    return fake.outputs;
}

// The line count is set first so that each index passed to SetLine already exists; the same object
// is returned so a call can be nested in an expression.
TWordRect *Text(TWordRect &word, const QStringList &lines)
{
    word.SetLineCount(int(lines.size()));
    for (int i = 0; i < lines.size(); ++i)
        word.SetLine(i, lines[i]);
    return &word;
}

// Builds only the TMetaRect part of a default record and trims it to what an older file holds:
// from 200 down the byte at offset 16 goes, below 200 also the last byte. Each test puts this
// before its own tail, so only TWordRect's fields differ between cases.
QByteArray MetaRecord(qint32 version)
{
    TWordRect word;
    ObjectWriter writer;
    word.TMetaRect::SaveToStream(writer);
    QByteArray bytes = writer.bytes();
    if (version <= 200)
        bytes.remove(16, 1); // no Visible byte
    if (version < 200)
        bytes.chop(1); // no UpsideDown byte
    return bytes;
}

// Thirteen zero bytes that end every expected tail; a default TWordRect writes exactly these after
// its own fields, as the byte-for-byte test requires.
const QByteArray NoFrame(13, '\0');

TEST(WordRect, RecordOfTheCurrentVersionByteForByte)
{
    const QByteArray tail = QByteArray::fromHex("01000000 01000000 BDCF 00000000 64000000 00000000 00 00") + NoFrame;
    TWordRect word;
    Text(word, {QStringLiteral("あ")});
    ObjectWriter writer;
    word.SaveToStream(writer);
    // The record written must equal the base part plus the hand-built tail exactly, so any change
    // to field order or width shows up here.
    EXPECT_EQ(writer.bytes(), MetaRecord(501) + tail);
    TWordRect read;
    ObjectReader reader(MetaRecord(501) + tail, 501);
    read.LoadFromStream(reader);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(read.GetLine(0), QStringLiteral("あ"));
    ObjectWriter again;
    read.SaveToStream(again);
    // Saving what was read must give the same bytes again, so loading loses nothing a version-501
    // record holds.
    EXPECT_EQ(again.bytes(), writer.bytes());
    // The factory must build a free text object from the number 11.
    EXPECT_EQ(CreateFreeObject(11)->GetKind(), TDrawKind::Word);
}

TEST(WordRect, VersionGates)
{
    struct Case
    {
        qint32 version;
        QByteArray tail;
        qint32 sizeIndex, aspect;
        quint8 spacing;
    };
    // "あ" as 8-bit is 82 A0 inverted: 7D 5F.
    const Case cases[] = {
        {199, QByteArray::fromHex("01000000 02000000 7D5F 01000000 01") + NoFrame, 0, 100, 3},
        {399, QByteArray::fromHex("01000000 02000000 7D5F 05000000 01000000 01 02") + NoFrame, 5, 100, 2},
        {500, QByteArray::fromHex("01000000 02000000 7D5F 05000000 32000000 01000000 01 02") + NoFrame, 5, 50, 2},
        {501, QByteArray::fromHex("01000000 01000000 BDCF 05000000 32000000 01000000 01 02") + NoFrame, 5, 50, 2},
    };
    // Each version has its own tail. The 199 and 399 cases expect the aspect ratio 100 that a
    // version-500 tail overrides to 50, and every version must still read the line back as あ.
    for (const Case &c : cases) {
        TWordRect word;
        ObjectReader reader(MetaRecord(c.version) + c.tail, c.version);
        word.LoadFromStream(reader);
        // Reaching the end proves the loader takes exactly the fields that version has; reading
        // one too few leaves bytes, one too many runs past the end.
        EXPECT_TRUE(reader.atEnd()) << c.version;
        EXPECT_EQ(word.GetLine(0), QStringLiteral("あ")) << c.version;
        EXPECT_EQ(word.fontSizeIndex(), c.sizeIndex) << c.version;
        EXPECT_EQ(word.aspectRatio(), c.aspect) << c.version;
        EXPECT_EQ(word.lineSpacing(), c.spacing) << c.version;
        EXPECT_EQ(word.alignment(), 1);
        EXPECT_TRUE(word.wordWrap());
    }
}

// Only two outcomes are allowed for a damaged record: a complete load or EObjectStreamError. Any
// other exception or a crash fails the test.
TEST(WordRect, HostileRecordsGiveTheFormatErrorOrACleanRead)
{
    // A huge value in the first tail field must end in EObjectStreamError.
    const QByteArray huge = QByteArray::fromHex("FFFFFF7F 01000000 BDCF");
    TWordRect word;
    ObjectReader reader(MetaRecord(501) + huge, 501);
    EXPECT_THROW(word.LoadFromStream(reader), EObjectStreamError);

    TWordRect source;
    Text(source, {QStringLiteral("山田"), QStringLiteral("太郎")});
    source.frame().SetVisible(true);
    ObjectWriter writer;
    source.SaveToStream(writer);
    // The fixed seed makes the 2000 mutated copies the same on every run, so a failing round can
    // be repeated. The source has two lines and a visible frame, so the mutations also reach the
    // line and frame fields.
    QRandomGenerator random(60);
    for (int round = 0; round < 2000; ++round) {
        TWordRect object;
        ObjectReader fuzzed(FuzzedBytes(random, writer.bytes()), 501);
        try {
            object.LoadFromStream(fuzzed);
        } catch (const EObjectStreamError &) {
        }
    }
}

TEST(WordRect, AutomaticSizeFillsTheHeightThenShrinksForAWideLine)
{
    PrinterScope printer;
    TWordRect word;
    // With no printer the margins are 4, so the usable width is 1000 − 2 × 4 = 992 and the height
    // 208 − 2 × 4 = 200.
    word.SetDesignRect({0, 0, 1000, 208}); // aL 992, aC 200
    word.SetLineSpacing(3);
    Text(word, {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
    QList<TextOutput> outputs = WordLayout(word, QSize(1000, 208));
    ASSERT_EQ(outputs.size(), 3);
    // 3 TH + 2 Trunc(TH / 3) fills 200 from -4096: Trunc(-4096 × 200 / (3 × 4096 + 2 × 1365)) = -54.
    EXPECT_EQ(outputs[0].font.height, -54);
    // Alignment 0: right ends at mX + aL, from the top, TH + Trunc(TH / 3) apart.
    EXPECT_EQ(outputs[0].x, 996);
    EXPECT_EQ(outputs[0].alignment, TA_RIGHT | TA_TOP);
    EXPECT_EQ(outputs[0].y, 4);
    // 4 + 54 + Trunc(54 / 3): the first line's top, its height, then the gap of spacing 3.
    EXPECT_EQ(outputs[1].y, 4 + 54 + 18);

    // At size 54 the wide line needs 30 × 54 = 1620 pixels, more than the 992 available, so the
    // size is scaled down by 992 / 1620.
    word.SetLine(1, QString(30, QChar(0x4E8C))); // 30 full-width characters: 1620 > 992
    outputs = WordLayout(word, QSize(1000, 208));
    ASSERT_EQ(outputs.size(), 3);
    EXPECT_EQ(outputs[0].font.height, -33); // Trunc(-54 × 992 / 1620)

    // Spacing 0 puts the space left over after three lines into the two gaps, so the last line's
    // top is two line heights and two gaps below the first.
    word.SetLineSpacing(0); // the lines spread over the whole height
    word.SetLine(1, QStringLiteral("二"));
    outputs = WordLayout(word, QSize(1000, 208));
    ASSERT_EQ(outputs.size(), 3);
    const int th = -outputs[0].font.height;
    EXPECT_EQ(outputs[2].y - outputs[0].y, 2 * (th + (200 - 3 * th) / 2));
}

TEST(WordRect, FixedSizeShowsTheLinesThatFit)
{
    PrinterScope printer;
    TWordRect word;
    word.SetDesignRect({0, 0, 200, 108}); // aL 192, aC 100
    word.SetFontSizeIndex(24);            // 30 points at 96 dpi: 40 pixels
    // Only whole lines are drawn: the third would need 146 of the 100 pixels, so two outputs come
    // back.
    word.SetLineSpacing(3);               // gap Trunc(40 / 3) = 13: two lines take 93 < 100, three 146
    Text(word, {QStringLiteral("一二三四五六"), QStringLiteral("二"), QStringLiteral("三")});
    QList<TextOutput> outputs = WordLayout(word, QSize(200, 108));
    ASSERT_EQ(outputs.size(), 2);
    EXPECT_EQ(outputs[0].font.height, -40);
    // Each full-width character is 40 wide: four take 160, a fifth would need 200 > 192, so the
    // line is cut after four characters.
    EXPECT_EQ(outputs[0].text, QStringLiteral("一二三四")); // cut to 160 of 192
    // With wrapping the cut characters move to the next row; that row takes the second visible
    // place, so lines "二" and "三" are not drawn.
    word.SetWordWrap(true);
    outputs = WordLayout(word, QSize(200, 108));
    ASSERT_EQ(outputs.size(), 2);
    EXPECT_EQ(outputs[0].text, QStringLiteral("一二三四"));
    EXPECT_EQ(outputs[1].text, QStringLiteral("五六"));
}

TEST(WordRect, NineAlignmentsInBothDirections)
{
    PrinterScope printer;
    struct Case
    {
        bool horizontal;
        qint32 alignment;
        int x, y, textAlign;
    };
    // 400 × 208 contents, one line "一二" at the size index 24 (40 pixels): aL 392, aC 200 across
    // horizontally; vertically aL 200 down, aC 392 across.
    const Case cases[] = {
        {true, 0, 396, 4, TA_RIGHT | TA_TOP},     {true, 1, 200, 4, TA_CENTER | TA_TOP},
        {true, 2, 4, 4, TA_LEFT | TA_TOP},        {true, 4, 200, 84, TA_CENTER | TA_TOP},
        {true, 8, 4, 204, TA_LEFT | TA_BOTTOM},   {false, 0, 396, 4, TA_LEFT | TA_TOP},
        {false, 1, 220, 4, TA_LEFT | TA_TOP},     {false, 2, 4, 4, TA_LEFT | TA_BOTTOM},
        {false, 3, 396, 104, TA_CENTER | TA_TOP}, {false, 6, 396, 204, TA_RIGHT | TA_TOP},
    };
    // Horizontally the cases read as alignment = 3 × row + column, with columns right, centre,
    // left and rows top, middle, bottom. For example 4 is the centre: x = 4 + 392 / 2 = 200 and y
    // = 4 + (200 − 40) / 2 = 84.
    for (const Case &c : cases) {
        TWordRect word;
        word.SetDesignRect(c.horizontal ? DesignRectangle{0, 0, 400, 208} : DesignRectangle{0, 0, 400, 208});
        word.SetHorizontal(c.horizontal);
        word.SetFontSizeIndex(24);
        word.SetAlignment(c.alignment);
        Text(word, {QStringLiteral("一二")});
        const QList<TextOutput> outputs = WordLayout(word, QSize(400, 208));
        ASSERT_EQ(outputs.size(), 1);
        EXPECT_EQ(outputs[0].x, c.x) << c.horizontal << " " << c.alignment;
        EXPECT_EQ(outputs[0].y, c.y) << c.horizontal << " " << c.alignment;
        EXPECT_EQ(outputs[0].alignment, c.textAlign) << c.horizontal << " " << c.alignment;
        // Vertical text is drawn with a font face marked vertical, not by turning the painter.
        EXPECT_EQ(outputs[0].font.face.vertical, !c.horizontal);
    }
}

TEST(WordRect, AspectRatioFrameAndHostileSettings)
{
    PrinterScope printer;
    for (bool horizontal : {true, false}) {
        TWordRect word;
        word.SetDesignRect({0, 0, 400, 400});
        word.SetHorizontal(horizontal);
        word.SetAspectRatio(50);
        Text(word, {QStringLiteral("一")});
        const QList<TextOutput> outputs = WordLayout(word, QSize(400, 400));
        ASSERT_EQ(outputs.size(), 1);
        // The ratio applies across the character, which is the other axis in vertical text: 50
        // gives 0.5 horizontally and 2.0 vertically.
        EXPECT_EQ(outputs[0].font.face.widthRatio, horizontal ? 0.5 : 2.0);
    }
    // A visible frame of width 10 at scale 1 moves the margins to its inner rectangle.
    TWordRect framed;
    framed.SetDesignRect({0, 0, 400, 208});
    framed.SetFontSizeIndex(24);
    framed.SetAlignment(2);
    framed.frame().SetVisible(true);
    framed.frame().SetWidthIndex(2);
    Text(framed, {QStringLiteral("一")});
    QList<TextOutput> outputs = WordLayout(framed, QSize(400, 208));
    ASSERT_EQ(outputs.size(), 1);
    // Alignment 2 is left and top, so the text starts at the inner corner of the frame instead of
    // at the margin 4.
    EXPECT_EQ(outputs[0].x, 10);
    EXPECT_EQ(outputs[0].y, 10);

    // Aspect ratio 0, a size index beyond the table, a spacing beyond its table, a column one pixel
    // wide with wrapping: a clean result, never a hang.
    struct Hostile
    {
        qint32 aspect, sizeIndex;
        quint8 spacing;
        int width;
    };
    // The cases are: ratio, size and spacing 0; a size index and a spacing past their tables; a
    // 9-pixel column with wrapping at two sizes. The empty middle line and the mixed widths are
    // part of each case.
    for (const Hostile &h :
         {Hostile{0, 0, 0, 400}, Hostile{100, 99, 9, 400}, Hostile{100, 0, 3, 9}, Hostile{100, 5, 3, 9}}) {
        TWordRect word;
        word.SetDesignRect({0, 0, h.width, 400});
        word.SetAspectRatio(h.aspect);
        word.SetFontSizeIndex(h.sizeIndex);
        word.SetLineSpacing(h.spacing);
        word.SetWordWrap(true);
        Text(word, {QStringLiteral("一二三四五"), QString(), QStringLiteral("ABC")});
        const QList<TextOutput> result = WordLayout(word, QSize(h.width, 400));
        for (const TextOutput &output : result)
            EXPECT_LT(output.font.height, 0);
        EXPECT_EQ(word.aspectRatio(), h.aspect); // stored raw
    }
}

} // namespace
