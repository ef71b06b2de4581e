// The text-object base: font fitting, printer font heights and margins, the render cache and when
// it is rebuilt, upside-down outputs, the record.
#include "drawing/model/MetaRect.h"

#include "drawing/model/DrawColor.h"
#include "drawing/model/DrawFactory.h"
#include "drawing/model/FontHeights.h"
#include "drawing/model/ObjectStream.h"
#include "support/FakeText.h"
#include "support/FileBytes.h"
#include "support/PdfRaster.h"
#include "tests/drawing/PrinterScope.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A text object that fills its contents in blue, writes one text and counts its rebuilds.
class SampleText : public TMetaRect
{
public:
    // Gives the class a name and a factory that builds a fresh SampleText.
    static const TDrawClass DrawClass;
    const TDrawClass &ClassType() const override { return DrawClass; }
    TDrawKind GetKind() const override { return TDrawKind::Word; }

    // Each call is one rebuild of the cache. It counts the rebuild, records the pixel size it was
    // given, and paints that whole area pure blue so BlueArea can find it. It then sends one
    // character at (10, 20) in the printer font through Output.
    void DrawContents(QPainter &Canvas, TextMetrics &, DrawSink &Sink, QSize Size) override
    {
        ++rebuilds;
        size = Size;
        Canvas.fillRect(QRect(QPoint(0, 0), Size), Qt::blue);
        TextOutput text;
        text.text = QStringLiteral("一");
        text.x = 10;
        text.y = 20;
        text.font = PrinterFontHeight();
        Output(Sink, text, Size);
    }

    using TMetaRect::Output;
    using TMetaRect::PrinterFontHeight;
    using TMetaRect::TextMargin;

    // BaseHeight is the height that SetFontScale and ResetFontSize scale from; the tests set it
    // directly.
    void setBase(qint32 h) { BaseHeight = h; }

    int rebuilds = 0;
    QSize size;
};
const TDrawClass SampleText::DrawClass = {"SampleText", [] { return std::unique_ptr<TDrawRect>(new SampleText); }};

TEST(MetaRect, FitFont)
{
    struct Case
    {
        qint32 height;
        double available, measured;
        bool grow;
        bool result;
        qint32 after;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {-40, 100, 0, false, true, -40},   // infinite ratio, no growing
        {-40, 100, 0, true, true, -40},    // infinite ratio with growing: kept, never truncated
        {-3, 20, 100, false, false, -3},   // -0.6 truncates to 0: the height would vanish
        {-40, 0, 0, true, true, -40},      // not a number
        {-40, nan, 50, true, true, -40},   //
        {-40, 50, 100, false, true, -20},  // shrinks
        {-40, 150, 100, false, true, -40}, // no growing
        {-40, 150, 100, true, true, -60},  // grows
        {-40, -10, 100, true, true, -40},  // negative ratio
        {-40, 70, 100, false, true, -28},  // Trunc(-40 × 0.7) in double precision
    };
    // The height is multiplied by available / measured and truncated toward zero. It changes when
    // the ratio is finite and positive, grows only with grow set, and a result of 0 leaves the
    // font as it was and returns false.
    for (const Case &c : cases) {
        TextFont font;
        font.height = c.height;
        EXPECT_EQ(TMetaRect::FitFont(font, c.available, c.measured, c.grow), c.result)
            << c.height << " " << c.available << "/" << c.measured;
        EXPECT_EQ(font.height, c.after) << c.height << " " << c.available << "/" << c.measured;
    }
}

TEST(MetaRect, PrinterFontHeightAndMargins)
{
    SampleText text;
    text.SetFontScale(1480);
    {
        PrinterScope printer({true, 600, 600, 0, 0});
        TFont font;
        font.Color = 0xFF;
        text.SetFont(font);
        // BaseHeight 0 → FontHeight 0; set a known height through the scale instead.
    }
    struct Case
    {
        PrinterMetrics printer;
        qint32 expectedHeight;
        QPoint margin;
    };
    // Heights scale -28 by dpiY / 96 (28 × 600 / 96 = 175), and margins are the DPI over 24 (600 /
    // 24 = 25). When the first flag is false, both come out as they would at 96 per inch: -28 and
    // 4.
    const Case cases[] = {
        {{true, 600, 600, 0, 0}, -175, {25, 25}},
        {{true, 300, 600, 0, 0}, -175, {13, 25}}, // 12.5 rounds away from zero
        {{false, 600, 600, 0, 0}, -28, {4, 4}},
    };
    for (const Case &c : cases) {
        PrinterScope printer(c.printer);
        SampleText object;
        object.SetFontScale(0);
        // FontHeight -28: a base of -28 at a postcard's length.
        object.setBase(-28);
        object.SetFontScale(1480);
        EXPECT_EQ(object.fontHeight(), -28);
        // PrinterFontHeight and TextMargin read the printer scope in force, so each case's metrics
        // apply.
        EXPECT_EQ(object.PrinterFontHeight().height, c.expectedHeight) << c.printer.dpiY;
        EXPECT_EQ(SampleText::TextMargin(), c.margin) << c.printer.dpiX;
    }
}

TEST(MetaRect, FontScaleAndResetTruncateTowardZero)
{
    SampleText object;
    object.setBase(-40);
    object.SetFontScale(1000); // -27.03
    EXPECT_EQ(object.fontHeight(), -27);
    // FontScaleLength is global. ResetFontSize scales from it rather than from the last
    // SetFontScale, and the value is put back for later tests.
    const qint32 saved = FontScaleLength;
    FontScaleLength = 2100; // -56.76
    object.ResetFontSize();
    EXPECT_EQ(object.fontHeight(), -56);
    FontScaleLength = saved;
}

TEST(MetaRect, RebuildDrawsTheContentsOnceIntoASquareCache)
{
    // Different X and Y densities show that each axis scales by its own DPI.
    PrinterScope printer({true, 600, 300, 0, 0});
    SampleText object;
    // Rectangles are left, top, right, bottom, so this one has zero width.
    object.SetDesignRect({10, 20, 10, 60}); // empty: nothing drawn, the cache stays invalid
    object.Update(false);
    EXPECT_EQ(object.rebuilds, 0);
    EXPECT_FALSE(object.cacheValid());
    EXPECT_TRUE(object.metafile().IsEmpty());

    object.SetDesignRect({10, 20, 58, 212}); // 48 × 192 → 300 × 600
    object.Update(false);
    EXPECT_EQ(object.rebuilds, 1);
    EXPECT_TRUE(object.cacheValid());
    EXPECT_EQ(object.size, QSize(300, 600));
    // The cache is square, its side the larger of 300 and 600.
    EXPECT_EQ(object.metafile().Width(), 600);
    EXPECT_EQ(object.metafile().Height(), 600);
    // A valid cache is reused; Update(true) forces the rebuild.
    object.Update(false);
    EXPECT_EQ(object.rebuilds, 1);
    object.Update(true);
    EXPECT_EQ(object.rebuilds, 2);
}

// What the cache holds, replayed at its own size onto white.
QImage Replay(const TMetafileEx &cache)
{
    QImage image(cache.Width(), cache.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Replayed at full size, so pixel positions in the image are positions in the cache.
    cache.Draw(painter, QRect(0, 0, cache.Width(), cache.Height()));
    return image;
}

QRect BlueArea(const QImage &image)
{
    // Unites a 1 × 1 rectangle for each pure-blue pixel; an image without blue gives an empty
    // QRect.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0, 0, 255))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

TEST(MetaRect, ClipSidesKeepTheirPartOfTheContents)
{
    PrinterScope printer({false, 96, 96, 0, 0});
    // Side 0 keeps everything. Side 1 keeps the part left of the clip, 2 the top, 3 the right and
    // 4 the bottom.
    struct Case
    {
        quint8 side;
        QRect kept; // of the 100 × 50 contents at (100, 100)
    };
    // Clip position 130 across and 120 down: 30 and 20 pixels into the contents.
    const Case cases[] = {
        {0, QRect(0, 0, 100, 50)}, {1, QRect(0, 0, 30, 50)},   {2, QRect(0, 0, 100, 20)},
        {3, QRect(30, 0, 70, 50)}, {4, QRect(0, 20, 100, 30)},
    };
    for (const Case &c : cases) {
        SampleText object;
        object.SetDesignRect({100, 100, 200, 150});
        object.SetClipSide(c.side);
        // Sides 2 and 4 cut across rows, so they take the vertical position.
        object.SetClipPos(c.side == 2 || c.side == 4 ? 120 : 130);
        object.Update(false);
        EXPECT_EQ(BlueArea(Replay(object.metafile())), c.kept) << int(c.side);
    }
}

TEST(MetaRect, WhatInvalidatesTheCache)
{
    PrinterScope printer({false, 96, 96, 0, 0});
    struct Step
    {
        const char *name;
        std::function<void(SampleText &)> change;
        int rebuilds; // at the next Draw
    };
    // The steps run in order on one object, so each starts from the state the previous one left.
    // Moving, repeating a value, the ratio, and a clip position with no side set all leave the
    // cache as it is.
    const Step steps[] = {
        {"move",
         [](SampleText &o) {
             o.SetViewRect({20, 20, 120, 70});
         },
         0},
        {"same move again",
         [](SampleText &o) {
             o.SetViewRect({20, 20, 120, 70});
         },
         0},
        {"resize",
         [](SampleText &o) {
             o.SetViewRect({20, 20, 130, 70});
         },
         1},
        {"design rectangle",
         [](SampleText &o) {
             o.SetDesignRect({20, 20, 130, 70});
         },
         1},
        {"font",
         [](SampleText &o) {
             TFont f;
             f.Size = 12;
             o.SetFont(f);
         },
         1},
        {"horizontal", [](SampleText &o) { o.SetHorizontal(false); }, 1},
        {"horizontal unchanged", [](SampleText &o) { o.SetHorizontal(false); }, 0},
        {"upside down", [](SampleText &o) { o.SetUpsideDown(true); }, 1},
        {"clip position without a side", [](SampleText &o) { o.SetClipPos(50); }, 0},
        {"clip side", [](SampleText &o) { o.SetClipSide(1); }, 1},
        {"clip position", [](SampleText &o) { o.SetClipPos(60); }, 1},
        {"clip side unchanged", [](SampleText &o) { o.SetClipSide(1); }, 0},
        {"ratio", [](SampleText &o) { o.SetRatio(2); }, 0},
        {"clear", [](SampleText &o) { o.ClearData(); }, 1},
    };
    SampleText object;
    object.SetDesignRect({10, 10, 110, 60});
    QImage image(400, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    // The first Draw builds the cache, so every step is measured from a valid one.
    object.Draw(painter, 0, 0);
    ASSERT_EQ(object.rebuilds, 1);
    for (const Step &step : steps) {
        const int before = object.rebuilds;
        step.change(object);
        object.Print(painter, 0, 0); // printing never rebuilds
        EXPECT_EQ(object.rebuilds, before) << step.name;
        object.Draw(painter, 0, 0);
        EXPECT_EQ(object.rebuilds - before, step.rebuilds) << step.name;
    }
}

TEST(MetaRect, UpsideDownMirrorsTheOutputsAndTurnsTheirFont)
{
    for (bool vertical : {false, true}) {
        SampleText object;
        object.SetUpsideDown(true);
        FakeText fake;
        TextOutput text;
        text.x = 30;
        text.y = 5;
        if (vertical)
            SetVerticalFont(text.font.face);
        // Output flips the position within the given size (200 - 30 = 170 and 100 - 5 = 95). It
        // sets escapement 1800 for a horizontal face, or 900 for a vertical one.
        object.Output(fake, text, QSize(200, 100));
        ASSERT_EQ(fake.outputs.size(), 1);
        EXPECT_EQ(fake.outputs[0].x, 170);
        EXPECT_EQ(fake.outputs[0].y, 95);
        EXPECT_EQ(fake.outputs[0].font.face.escapement, vertical ? 900 : 1800);
    }
}

TEST(MetaRect, RecordGatesUpsideDownFrom200AndKeepsTheFontWhole)
{
    // Rectangle, visible, charset 128, "ＭＳ 明朝", 11 pt, bold and an unknown style bit, blue,
    // vertical, upside down.
    const QByteArray rect = QByteArray::fromHex("01000000 02000000 03000000 04000000");
    const QByteArray font = QByteArray::fromHex("80000000 09000000 7D937D8DDF69416D56 0B000000 11000000 0000FF00");
    struct Case
    {
        qint32 version;
        QByteArray bytes;
        bool upsideDown;
    };
    // Version 199 records end after the horizontal byte, and 200 adds the upside-down byte.
    // Version 501 also carries a flag byte between the rectangle and the font.
    const Case cases[] = {
        {199, rect + font + QByteArray::fromHex("00"), false},
        {200, rect + font + QByteArray::fromHex("00 01"), true},
        {501, rect + QByteArray::fromHex("01") + font + QByteArray::fromHex("00 01"), true},
    };
    for (const Case &c : cases) {
        SampleText object;
        ObjectReader reader(c.bytes, c.version);
        object.LoadFromStream(reader);
        EXPECT_TRUE(reader.atEnd()) << c.version;
        // Font bytes: the charset first, a 9-byte name after its count, size 11, style 0x11, then
        // the colour read little endian, 00 00 FF 00 giving 0x00FF0000.
        EXPECT_EQ(object.font().Charset, 128);
        EXPECT_EQ(object.font().Name, QStringLiteral("ＭＳ 明朝"));
        EXPECT_EQ(object.font().Size, 11);
        EXPECT_EQ(object.font().Style, 0x11);
        EXPECT_EQ(object.font().Color, 0x00FF0000);
        EXPECT_FALSE(object.horizontal());
        EXPECT_EQ(object.upsideDown(), c.upsideDown) << c.version;
        // Loading leaves the cache invalid, so the next draw rebuilds.
        EXPECT_FALSE(object.cacheValid());
    }
    SampleText object;
    const QByteArray current = rect + QByteArray::fromHex("01") + font + QByteArray::fromHex("00 01");
    ObjectReader reader(current, 501);
    object.LoadFromStream(reader);
    ObjectWriter writer;
    object.SaveToStream(writer);
    // Saving writes the current layout, so a version-501 record comes back byte for byte.
    EXPECT_EQ(writer.bytes(), current);
    // Every shorter prefix, the empty one included, must throw the stream error rather than yield
    // a partial object.
    for (qsizetype cut = 0; cut < current.size(); ++cut) {
        SampleText fresh;
        ObjectReader cutReader(current.left(cut), 501);
        EXPECT_THROW(fresh.LoadFromStream(cutReader), EObjectStreamError) << cut;
    }
}

TEST(MetaRect, PrintedIntoA600DpiPdfMatchesTheImageReplay)
{
    // At 600 per inch, the 96 × 48 design becomes 600 × 300 pixels.
    PrinterScope printer({true, 600, 600, 0, 0});
    SampleText object;
    TFont font;
    font.Color = clBlack;
    object.SetFont(font);
    object.setBase(-28);
    object.ResetFontSize();
    object.SetDesignRect({0, 0, 96, 48});
    object.SetPrintOffset(QPoint(0, 0), true);
    object.Update(false);
    const auto print = [&](QPainter &p) { object.Print(p, 20, 10); };
    const QImage pdf = RasterThroughPdf(QSize(700, 400), 600, print);
    ASSERT_FALSE(pdf.isNull());
    QImage image(700, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Text antialiasing is off so the image has solid strokes for the pixel comparison.
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    print(painter);
    painter.end();
    // The contents fill 600 × 300 pixels at (20, 10) in both; the text's strokes differ by at most
    // the rasterisers' edge pixels.
    EXPECT_EQ(BlueArea(pdf).united(BlueArea(image)), QRect(20, 10, 600, 300));
    // Dark counts pixels below gray 64 in the image; fewer than a quarter of that many may differ
    // between the two rasters.
    int differing = 0, dark = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 700; ++x) {
            differing += pdf.pixel(x, y) != image.pixel(x, y);
            dark += qGray(image.pixel(x, y)) < 64;
        }
    EXPECT_GT(dark, 500); // the text was drawn
    EXPECT_LT(differing, dark / 4);
}

} // namespace

namespace {

TEST(MetaRect, FuzzedRecordsGiveTheFormatErrorOrACleanRead)
{
    SampleText source;
    source.SetDesignRect({1, 2, 300, 400});
    TFont font;
    font.Name = QStringLiteral("ＭＳ Ｐゴシック");
    source.SetFont(font);
    ObjectWriter writer;
    source.SaveToStream(writer);
    const QByteArray valid = writer.bytes();
    // A fixed seed repeats the same 3000 mutated records on each run.
    QRandomGenerator random(57);
    for (int round = 0; round < 3000; ++round) {
        SampleText object;
        ObjectReader reader(FuzzedBytes(random, valid), 501);
        // Either a clean read or EObjectStreamError is allowed; any other exception fails the
        // test.
        try {
            object.LoadFromStream(reader);
        } catch (const EObjectStreamError &) {
        }
    }
    // Counts at the name: the largest and a negative one.
    for (const char *count : {"FFFFFF7F", "FFFFFFFF"}) {
        QByteArray bytes = valid;
        // Offset 21 is the name's count, after the 16-byte rectangle, the flag byte and the 4-byte
        // charset.
        bytes.replace(21, 4, QByteArray::fromHex(count));
        SampleText object;
        ObjectReader reader(bytes, 501);
        try {
            object.LoadFromStream(reader);
            // Reached only if the read succeeded, which the test allows for the negative count
            // alone.
            EXPECT_EQ(QByteArray(count), QByteArray("FFFFFFFF")) << "only a negative count reads cleanly";
        } catch (const EObjectStreamError &) {
            // The largest positive count must fail with the stream error.
            EXPECT_EQ(QByteArray(count), QByteArray("FFFFFF7F"));
        }
    }
}

} // namespace
