// Vertical writing glyph by glyph: which characters stand, the font's vertical forms, lengths along
// the column, and a column drawn as the reference sets it.
#include "platform/VerticalText.h"

#include "support/ImagePixels.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

// These tests need the IPAMincho face installed; the size is in pixels, so the measures do not
// depend on the screen's dpi.
QFont Mincho(int pixels)
{
    QFont font(QStringLiteral("IPAMincho"));
    font.setPixelSize(pixels);
    return font;
}

TEST(VerticalText, WhatStandsAndWhatTakesAVerticalForm)
{
    const QRawFont raw = QRawFont::fromFont(Mincho(40));
    ASSERT_TRUE(raw.isValid());
    // The map takes a glyph index to its vertical-form glyph.
    const QHash<quint32, quint32> forms = VerticalText::VerticalForms(raw);
    ASSERT_FALSE(forms.isEmpty()) << "IPAMincho carries vertical forms";
    struct Case
    {
        QString character;
        bool upright;
        bool substituted;
    };
    // Kanji, kana and full-width Latin stand upright, keeping their own glyphs. Latin, digits and
    // half-width katakana are turned. Punctuation, brackets, the long vowel mark and the wave dash
    // stand and take vertical forms.
    const Case cases[] = {
        {QStringLiteral("漢"), true, false}, {QStringLiteral("あ"), true, false}, {QStringLiteral("A"), false, false},
        {QStringLiteral("1"), false, false}, {QStringLiteral("ｱ"), false, false}, {QStringLiteral("、"), true, true},
        {QStringLiteral("。"), true, true},  {QStringLiteral("「"), true, true},  {QStringLiteral("ー"), true, true},
        {QStringLiteral("～"), true, true},  {QStringLiteral("Ａ"), true, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(VerticalText::StandsUpright(c.character.toUcs4().value(0)), c.upright) << c.character.toStdString();
        const quint32 glyph = raw.glyphIndexesForString(c.character).value(0);
        // A character counts as substituted only if its glyph maps to a different glyph.
        EXPECT_EQ(forms.contains(glyph) && forms.value(glyph) != glyph, c.substituted) << c.character.toStdString();
    }
    // An invalid raw font yields an empty map.
    EXPECT_TRUE(VerticalText::VerticalForms(QRawFont()).isEmpty());
}

TEST(VerticalText, TheLengthAlongAColumnIsTheSumOfHorizontalAdvances)
{
    VerticalText::Run run;
    run.font = Mincho(40);
    run.vertical = true;
    run.escapement = 2700;
    run.text = QStringLiteral("東京都");
    // Three full-width characters at 40 pixels give 120 along the column, and scale 0.5 halves
    // that to 60. Given advances sum to 30 under the same scale, so they are used as given rather
    // than scaled.
    EXPECT_DOUBLE_EQ(VerticalText::Length(run), 120.0);
    run.scale = 0.5;
    EXPECT_DOUBLE_EQ(VerticalText::Length(run), 60.0);
    run.advances = {10, 12, 8};
    EXPECT_DOUBLE_EQ(VerticalText::Length(run), 30.0);
    run.text = QStringLiteral("😀");
    run.advances.clear();
    // The emoji is a surrogate pair: two UTF-16 units, with the whole advance on the first and 0
    // on the second.
    EXPECT_EQ(VerticalText::Advances(run).size(), 2);
    EXPECT_EQ(VerticalText::Advances(run)[1], 0.0);
}

TEST(VerticalText, AdvancesAreEachCharacterLaidOutAloneInItsOwnFont)
{
    // Measured twice: the second time from what was kept, which must be told apart by the whole
    // font (face, size, style, hinting), not its family alone.
    QFont bold = Mincho(40);
    bold.setBold(true);
    QFont unhinted = Mincho(40);
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    QFont gothic(QStringLiteral("IPAPGothic"));
    gothic.setPixelSize(40);
    QFont latin(QStringLiteral("DejaVu Serif"));
    latin.setPixelSize(40);
    // The fonts differ in size, weight, hinting or family. Any cache keyed by family alone would
    // hand one font's values to another on the second pass.
    const QList<QFont> fonts = {Mincho(40), Mincho(17), bold, unhinted, gothic, latin};
    const QString text = QStringLiteral("東A1iW.ｱ😀");
    for (int pass = 0; pass < 2; ++pass)
        for (const QFont &font : fonts) {
            VerticalText::Run run;
            run.font = font;
            run.text = text;
            run.scale = 0.5;
            const QList<qreal> advances = VerticalText::Advances(run);
            const QFontMetricsF metrics(font);
            ASSERT_EQ(advances.size(), text.size());
            for (qsizetype i = 0; i < text.size(); ++i) {
                // A surrogate pair is measured as one character at its high unit's index; the loop
                // then skips the low unit.
                const qsizetype length = text[i].isHighSurrogate() ? 2 : 1;
                EXPECT_EQ(advances[i], metrics.horizontalAdvance(text.mid(i, length)) * 0.5)
                    << font.family().toStdString() << " " << font.pixelSize() << " " << i;
                i += length - 1;
            }
        }
}

QImage Blank()
{
    // The image is tall and narrow to hold one column.
    QImage image(160, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The glyph of one character, drawn upright (with its vertical form) or turned by a quarter,
// centred in its cell of the column as the helper sets it: placed by raw's metrics, with the glyph
// shapes of shapes.
void ReferenceCharacter(QPainter &painter, const QRawFont &raw, const QString &character, QPointF cellTopRight,
                        bool upright)
{
    QList<quint32> glyphs = raw.glyphIndexesForString(character);
    const QHash<quint32, quint32> forms = VerticalText::VerticalForms(raw);
    // Upright characters take their vertical form where the font has one, and otherwise keep their
    // own glyph.
    if (upright)
        glyphs[0] = forms.value(glyphs[0], glyphs[0]);
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions({QPointF(0, 0)});
    // The length along the column is the horizontal advance of the original glyph, even when the
    // form is drawn.
    const qreal advance = raw.advancesForGlyphIndexes(raw.glyphIndexesForString(character))[0].x();
    // The cell across the column is ascent plus descent.
    const qreal cell = raw.ascent() + raw.descent();
    painter.save();
    if (upright) {
        // The cell's centre lies half a cell left of its right edge and half an advance below its
        // top. The glyph is then shifted left by half its own advance and lowered by (ascent -
        // descent) / 2, which centres it on that point.
        painter.translate(cellTopRight.x() - cell / 2, cellTopRight.y() + advance / 2);
        painter.drawGlyphRun(
            QPointF(-raw.advancesForGlyphIndexes(glyphs)[0].x() / 2, (raw.ascent() - raw.descent()) / 2), run);
    } else {
        painter.translate(cellTopRight);
        // After the quarter turn, x runs down the column and y runs leftward. The baseline at
        // ascent therefore puts the glyph's top against the right edge.
        painter.rotate(90);
        painter.drawGlyphRun(QPointF(0, raw.ascent()), run);
    }
    painter.restore();
}

TEST(VerticalText, AColumnWithPunctuationBracketsALongVowelAndLatin)
{
    const QString column = QStringLiteral("「ラーメン」、A1。");
    VerticalText::Run run;
    run.font = Mincho(30);
    run.vertical = true;
    run.escapement = 2700;
    run.text = column;
    QImage drawn = Blank();
    {
        QPainter painter(&drawn);
        VerticalText::Draw(painter, QPointF(100, 10), run);
    }
    QImage expected = Blank();
    {
        QPainter painter(&expected);
        const QRawFont raw = QRawFont::fromFont(run.font);
        qreal y = 10;
        // The split yields single UTF-16 units, which is enough here because the column has no
        // surrogate pairs.
        for (const QString &character : column.split(QString(), Qt::SkipEmptyParts)) {
            const bool upright = VerticalText::StandsUpright(character.toUcs4().value(0));
            ReferenceCharacter(painter, raw, character, QPointF(100, y), upright);
            // Each cell follows the previous one by its horizontal advance, as in Length.
            y += raw.advancesForGlyphIndexes(raw.glyphIndexesForString(character))[0].x();
        }
    }
    // The run must match the reference pixel for pixel.
    EXPECT_EQ(drawn, expected);
}

TEST(VerticalText, GivenAdvancesPlaceTheOriginsAndEachCharacterKeepsItsOwnCell)
{
    // A spread name: the spacing follows each character, so the first starts at the run's origin
    // and the last ends where the layout measured it. Reference: each character drawn alone at the
    // sum of the advances before it.
    struct Case
    {
        const char *name;
        QString text;
        QList<int> advances;
        double scale;
    };
    const Case cases[] = {
        {"spread", QStringLiteral("吉祥亭"), {100, 100, 100}, 1.0},
        {"tight", QStringLiteral("東京都"), {22, 22, 22}, 1.0},
        {"spread at three quarters", QStringLiteral("年賀"), {80, 80}, 0.75},
        {"leading space and a turned letter", QStringLiteral(" 吉A祥"), {0, 90, 40, 90}, 1.0},
    };
    for (const Case &c : cases) {
        VerticalText::Run run;
        run.font = Mincho(30);
        run.vertical = true;
        run.escapement = 2700;
        run.scale = c.scale;
        run.text = c.text;
        run.advances = c.advances;
        QImage drawn = Blank();
        {
            QPainter painter(&drawn);
            VerticalText::Draw(painter, QPointF(100, 10), run);
        }
        QImage expected = Blank();
        {
            QPainter painter(&expected);
            int y = 10;
            for (qsizetype i = 0; i < c.text.size(); ++i) {
                // Each character is drawn alone at the sum of the given advances before it,
                // keeping its own cell. The advances are added unscaled, even at scale 0.75.
                VerticalText::Run alone = run;
                alone.text = c.text.mid(i, 1);
                alone.advances.clear();
                VerticalText::Draw(painter, QPointF(100, y), alone);
                y += c.advances[i];
            }
        }
        // The reference must contain ink, so that two blank images cannot pass the equality below.
        EXPECT_FALSE(DarkBox(expected).isNull()) << c.name;
        EXPECT_EQ(drawn, expected) << c.name;
    }
}

TEST(VerticalText, ACharacterTheFontLacksIsDrawnFromTheFaceTextFallsBackTo)
{
    // DejaVu Serif has no kanji: like drawText, the run takes them from a Japanese face rather than
    // drawing the font's empty box.
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(40);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.supportsCharacter(U'A'));
    ASSERT_FALSE(raw.supportsCharacter(U'山'));
    VerticalText::Run run;
    run.font = font;
    run.text = QStringLiteral("山A");
    QImage drawn = Blank();
    {
        QPainter painter(&drawn);
        VerticalText::Draw(painter, QPointF(20, 20), run);
    }
    QImage expected = Blank();
    {
        QPainter painter(&expected);
        painter.setFont(font);
        // The horizontal reference puts its baseline ascent below 20, so the text box starts at y
        // = 20, where the run starts.
        painter.drawText(QPointF(20, 20 + raw.ascent()), run.text);
    }
    const QRect ours = DarkBox(drawn), reference = DarkBox(expected);
    ASSERT_FALSE(reference.isNull());
    // Each edge of the ink must agree within one pixel.
    EXPECT_NEAR(ours.left(), reference.left(), 1);
    EXPECT_NEAR(ours.right(), reference.right(), 1);
    EXPECT_NEAR(ours.top(), reference.top(), 1);
    EXPECT_NEAR(ours.bottom(), reference.bottom(), 1);
}

} // namespace
