/*
 * Checks the helpers that copy settings from one drawing object onto another. Each case builds a
 * source from the DocumentSamples objects, copies onto a target, then checks which settings moved
 * and which stayed. Text defaults, figure settings and the QR code look are covered, as are line
 * lists and turning a text. So are the per-kind share of a primary text's settings and the set of
 * objects a font change reaches. The helpers take the target first and the source second.
 */
#include "designers/model/ObjectSettings.h"

#include "DocumentSamples.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/NameRect.h"

#include <gtest/gtest.h>

namespace {

// Size, style and colour are fixed, so two fonts built here differ only in name and charset, which
// are the parts the cases vary.
TFont SettingsFont(const char *name, qint32 charset)
{
    TFont font;
    font.Name = QString::fromUtf8(name);
    font.Charset = charset;
    font.Size = 17;
    font.Style = 3;
    font.Color = 0x336699;
    return font;
}

// A font whose charset is not SHIFTJIS_CHARSET is swapped for "ＭＳ Ｐゴシック" with that charset,
// keeping size, style and colour. The defaults also take orientation and layout, but keep their
// own lines.
TEST(TakeTextDefaults, FontOrientationAndLayoutTakenAFontWithoutJapaneseReplaced)
{
    struct Case
    {
        const char *name;
        qint32 charset;
        // The font name the defaults should end up with.
        const char *takenName;
    } const cases[] = {
        {"ＭＳ 明朝", SHIFTJIS_CHARSET, "ＭＳ 明朝"},
        {"Arial", 0, "ＭＳ Ｐゴシック"},
        {"Symbol", 2, "ＭＳ Ｐゴシック"},
    };
    for (const Case &c : cases) {
        // Labels each failure with the font name of the case that produced it.
        SCOPED_TRACE(c.name);
        std::unique_ptr<TWordRect> text = SampleWord(3);
        text->SetFont(SettingsFont(c.name, c.charset));
        TWordRect defaults;
        defaults.SetLineCount(1);
        defaults.SetLine(0, QStringLiteral("残る"));
        TakeTextDefaults(defaults, *text);

        // The expected charset is SHIFTJIS_CHARSET in every case, so the Japanese font comes
        // through unchanged while Arial and Symbol are replaced.
        TFont expected = SettingsFont(c.takenName, SHIFTJIS_CHARSET);
        EXPECT_EQ(defaults.font(), expected);
        EXPECT_EQ(defaults.horizontal(), text->horizontal());
        // Alignment, wrap, size index and spacing are expected to match the sample text's, since a
        // default-constructed target is filled from it.
        EXPECT_EQ(defaults.alignment(), 4);
        EXPECT_TRUE(defaults.wordWrap());
        EXPECT_EQ(defaults.fontSizeIndex(), 5);
        EXPECT_EQ(defaults.lineSpacing(), 2);
        EXPECT_EQ(defaults.GetLine(0), QStringLiteral("残る"));
        // The text itself keeps its own font.
        EXPECT_EQ(text->font().Name, QString::fromUtf8(c.name));
    }
}

// Everything the figure draws is copied: kind, corners, fill, gradient, line and colours. The
// target keeps its sector direction and design rectangle.
TEST(TakeFigureSettings, EverySettingButTheSectorDirectionAndTheRectangle)
{
    std::unique_ptr<TFigureRect> source = SampleFigure(1);
    source->SetSectorDirection(3);
    source->SetCornerSize(2, 2);
    TFigureRect target;
    target.SetSectorDirection(1);
    target.SetDesignRect({1, 2, 30, 40});
    // The target comes first and the source second.
    TakeFigureSettings(target, *source);

    EXPECT_EQ(target.kind(), fkRoundRect);
    EXPECT_EQ(target.GetCornerSize(0), 2);
    EXPECT_EQ(target.GetCornerSize(1), 1);
    EXPECT_EQ(target.GetCornerSize(2), 0);
    EXPECT_TRUE(target.fill());
    EXPECT_TRUE(target.gradient());
    EXPECT_EQ(target.lineType(), 2);
    EXPECT_EQ(target.lineWidth(), source->lineWidth());
    EXPECT_EQ(target.lineColor(), 0x00FF00);
    EXPECT_EQ(target.color1(), 0x123456);
    EXPECT_EQ(target.color2(), 0xFEDCBA);
    EXPECT_EQ(target.gradientAngle(), 90);
    EXPECT_EQ(target.sectorDirection(), 1);
    EXPECT_EQ(target.GetDesignRect(), (DesignRectangle{1, 2, 30, 40}));

    // A second source that is a line figure shows that line directions are copied too, still
    // without the sector direction.
    TFigureRect line;
    line.SetKind(fkLine);
    line.SetLineDirections(ldDiagonalUp | ldVertical);
    TakeFigureSettings(target, line);
    EXPECT_EQ(target.lineDirections(), ldDiagonalUp | ldVertical);
    EXPECT_EQ(target.sectorDirection(), 1);
}

// Only the cell size and the two colours are copied. The target's text and content kind stay, the
// latter checked against a default-constructed code.
TEST(TakeQRCodeLook, CellSizeAndColoursOnly)
{
    std::unique_ptr<TQRCodeRect> source = SampleQRCode(1);
    source->SetCellSize(5);
    source->SetForeColor(0x112233);
    source->SetBackColor(0x445566);
    TQRCodeRect target;
    target.SetText(QStringLiteral("残る内容"));
    TakeQRCodeLook(target, *source);
    EXPECT_EQ(target.CellSize, 5);
    EXPECT_EQ(target.ForeColor, 0x112233);
    EXPECT_EQ(target.BackColor, 0x445566);
    EXPECT_EQ(target.Text, QStringLiteral("残る内容"));
    EXPECT_EQ(target.ContentKind, TQRCodeRect().ContentKind);
}

// The three lists cover no lines, one line, and three lines with an empty one in the middle.
// Reading back equal lists shows SetTextLines replaces the whole list, without keeping the old
// count or trimming empty lines.
TEST(TextLines, LinesReplacedWholeFewerOrMore)
{
    for (const QStringList &lines : {QStringList{}, QStringList{QStringLiteral("一行")},
                                     QStringList{QStringLiteral("a"), QString(), QStringLiteral("髙橋①")}}) {
        std::unique_ptr<TWordRect> text = SampleWord(1);
        SetTextLines(*text, lines);
        EXPECT_EQ(TextLines(*text), lines);
    }
}

// TurnText swaps width and height around the top-left corner, and returns true only when the
// orientation actually changes. {10, 20, 110, 60} (100 × 40) becomes {10, 20, 50, 120} (40 × 100)
// in both directions. An unchanged orientation leaves the rectangle as it was.
TEST(TurnText, SidesExchangedAroundTheTopLeftOnlyOnAChange)
{
    struct Case
    {
        bool from;
        bool to;
        bool turned;
        DesignRectangle rect;
    } const cases[] = {
        {true, false, true, {10, 20, 50, 120}},
        {false, true, true, {10, 20, 50, 120}},
        {true, true, false, {10, 20, 110, 60}},
    };
    for (const Case &c : cases) {
        TWordRect text;
        text.SetHorizontal(c.from);
        text.SetDesignRect({10, 20, 110, 60});
        EXPECT_EQ(TurnText(text, c.to), c.turned);
        EXPECT_EQ(text.horizontal(), c.to);
        EXPECT_EQ(text.GetDesignRect(), c.rect);
    }
}

// The primary text is set apart from the samples in every setting, so each kind's expected values
// show exactly what it took.
TEST(TakeTextSettings, EachKindTakesItsPartOfThePrimaryText)
{
    auto document = SampleDocument(DesignerKind::Address);
    TWordRect primary;
    primary.SetFont(SettingsFont("ＭＳ ゴシック", SHIFTJIS_CHARSET));
    primary.SetHorizontal(false);
    primary.SetAlignment(7);
    primary.SetWordWrap(true);
    primary.SetFontSizeIndex(9);
    primary.SetLineSpacing(3);
    primary.frame().SetVisible(true);
    primary.frame().SetColor(0xABCDEF);
    primary.frame().SetBackFill(true);
    primary.frame().SetBackColor(0x00FFFF);

    // A data frame: the font only.
    auto *name = document->frames().FindAs<TNameRect>(false, {TFrameRole::Name});
    ASSERT_TRUE(TakesTextSettings(*name));
    // Kept to show that a data frame takes the font but not the orientation.
    const bool nameHorizontal = name->horizontal();
    TakeTextSettings(*name, primary);
    EXPECT_EQ(name->font(), primary.font());
    EXPECT_EQ(name->horizontal(), nameHorizontal);

    // An illustration: border and background.
    std::unique_ptr<TIllustRect> illust = SampleIllust(1);
    ASSERT_TRUE(TakesTextSettings(*illust));
    TakeTextSettings(*illust, primary);
    EXPECT_TRUE(illust->frame().visible());
    EXPECT_EQ(illust->frame().color(), 0xABCDEF);
    EXPECT_EQ(illust->frame().backColor(), 0x00FFFF);

    // A text: orientation (turned), font, alignment, wrap, border and background; its size index,
    // aspect ratio, spacing and lines stay.
    std::unique_ptr<TWordRect> text = SampleWord(2);
    text->SetAspectRatio(80);
    text->SetDesignRect({10, 20, 110, 60});
    // A horizontal sample against a vertical primary forces a turn, which is seen in the rectangle
    // swap below.
    ASSERT_TRUE(text->horizontal());
    ASSERT_TRUE(TakesTextSettings(*text));
    TakeTextSettings(*text, primary);
    EXPECT_FALSE(text->horizontal());
    EXPECT_EQ(text->GetDesignRect(), (DesignRectangle{10, 20, 50, 120}));
    EXPECT_EQ(text->font(), primary.font());
    EXPECT_EQ(text->alignment(), 7);
    EXPECT_TRUE(text->wordWrap());
    EXPECT_TRUE(text->frame().backFill());
    EXPECT_EQ(text->frame().color(), 0xABCDEF);
    // Size index 5, spacing 2 and the line are the sample's own values, not the primary's 9 and 3.
    EXPECT_EQ(text->fontSizeIndex(), 5);
    EXPECT_EQ(text->aspectRatio(), 80);
    EXPECT_EQ(text->lineSpacing(), 2);
    EXPECT_EQ(text->GetLine(0), QStringLiteral("御礼2"));

    // Barcodes, figures and QR codes take nothing.
    EXPECT_FALSE(TakesTextSettings(*document->frames().Find(false, {TFrameRole::Barcode})));
    EXPECT_FALSE(TakesTextSettings(*SampleFigure(1)));
    EXPECT_FALSE(TakesTextSettings(*SampleQRCode(1)));
}

// With true, FontTargets gives every frame of the current set except the barcode, hidden ones
// included, then the selected texts. With false, it gives only the selected objects that take a
// font. Neither list holds the primary text or the selected figure.
TEST(FontTargets, AllTextFramesOfTheCurrentSetAndAllTextsOrTheSelectedOnes)
{
    for (const bool split : {false, true}) {
        SCOPED_TRACE(split);
        auto document = SampleDocument(DesignerKind::Address, split);
        AddFreeObjects(*document, 2);
        const QList<TFrame> &set = document->frames().Current();
        // A hidden frame of the set is a target too.
        set[2].Object->setVisible(false);
        TDrawRect *primary = document->Words[0].get();
        // The selection stores z-order indexes, not pointers, so each selected object has to be in
        // ZOrder.
        const auto select = [&](TDrawRect *object) { document->Selection.append(document->ZIndexOf(object)); };
        TDrawRect *senderPost = document->frames().Find(split, {TFrameRole::PostCode, true});
        // The sender's post code frame is put into the drawing order so that it has a z-index to
        // select.
        document->ZOrder.append(senderPost);
        select(primary);
        select(senderPost);
        select(document->Figures[0].get());
        select(document->Words[1].get());

        QList<TDrawRect *> all;
        // The expected list follows the set's order and skips only the barcode role.
        for (const TFrame &frame : set)
            if (frame.Slot.Role != TFrameRole::Barcode)
                all.append(frame.Object);
        all.append(document->Words[1].get());
        EXPECT_EQ(FontTargets(*document, primary, true), all);
        EXPECT_EQ(FontTargets(*document, primary, false), (QList<TDrawRect *>{senderPost, document->Words[1].get()}));
    }
}

} // namespace
