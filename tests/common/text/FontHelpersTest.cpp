// Font attributes, the installed-font list and the writing-direction flags.
#include "common/text/FontHelpers.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

namespace {

// Loops over every combination of four style bits, starting each round from a font already set
// bold, so a pass needs SetFontAttr to replace the old style rather than add to it, and
// GetFontStyleBits to give back the same number.
TEST(FontHelpers, StyleBitsSurviveTheRoundTrip)
{
    for (int style = 0; style < 16; ++style) {
        DrawFont font;
        font.font.setBold(true); // cleared first
        ASSERT_TRUE(SetFontAttr(&font, ANSI_CHARSET, QStringLiteral("IPAGothic"), 12, style));
        EXPECT_EQ(GetFontStyleBits(font.font), style);
        EXPECT_EQ(font.charset, ANSI_CHARSET);
        EXPECT_EQ(font.font.family(), QStringLiteral("IPAGothic"));
        EXPECT_EQ(font.font.pointSize(), 12);
    }
    // A null target is expected to fail rather than write anywhere.
    EXPECT_FALSE(SetFontAttr(nullptr, SHIFTJIS_CHARSET, QStringLiteral("IPAGothic"), 12, 0));
}

TEST(FontHelpers, FontListHoldsScalableFontsWithTheirCharacterSet)
{
    QList<FontListEntry> all;
    // With the first flag false, every face is listed; the fixed-pitch pass below sets it to true.
    GetFontList(all, false, false);
    ASSERT_FALSE(all.isEmpty());
    bool sawJapanese = false;
    for (const FontListEntry &e : all) {
        // Names beginning with '@' are never listed.
        EXPECT_FALSE(e.name.startsWith(u'@'));
        // Each entry carries one of just two charsets, and the Japanese face checked below must
        // carry the Shift-JIS one.
        EXPECT_TRUE(e.charset == ANSI_CHARSET || e.charset == SHIFTJIS_CHARSET) << e.name.toStdString();
        if (e.name == QStringLiteral("IPAPGothic")) {
            sawJapanese = true;
            EXPECT_EQ(e.charset, SHIFTJIS_CHARSET);
        }
    }
    EXPECT_TRUE(sawJapanese);

    QList<FontListEntry> fixed;
    GetFontList(fixed, true, false);
    // The fixed list is strictly smaller, so at least one installed face must be proportional.
    EXPECT_LT(fixed.size(), all.size());
    for (const FontListEntry &e : fixed)
        EXPECT_TRUE(QFontDatabase::isFixedPitch(e.name)) << e.name.toStdString();
}

TEST(FontHelpers, DirectionAndWidthFlags)
{
    DrawFont japanese;
    SetVerticalFont(japanese);
    EXPECT_TRUE(japanese.vertical);
    // The vertical turn is 2700, and each RotateFont180 moves it by half a turn: 2700 goes to 900,
    // and 900 goes back to 2700.
    EXPECT_EQ(japanese.escapement, 2700);
    RotateFont180(japanese);
    EXPECT_EQ(japanese.escapement, 900);
    RotateFont180(japanese);
    EXPECT_EQ(japanese.escapement, 2700);
    SetHorizontalFont(japanese);
    EXPECT_FALSE(japanese.vertical);
    EXPECT_EQ(japanese.escapement, 0);

    // This font differs from the one above only in its charset, and with ANSI that alone keeps
    // vertical false while the escapement still turns.
    DrawFont western;
    western.charset = ANSI_CHARSET;
    SetVerticalFont(western); // turned, but no vertical glyph setting
    EXPECT_FALSE(western.vertical);
    EXPECT_EQ(western.escapement, 2700);

    SetFontWidthRatio(western, 0.5);
    EXPECT_EQ(western.widthRatio, 0.5);
    SetFontWidthRatio(western, 1.3);
    EXPECT_EQ(western.widthRatio, 1.3);
    // Zero and negative ratios fall back to 1.0 and do not keep the earlier value: 0.75 followed
    // by -2 still ends at 1.0.
    SetFontWidthRatio(western, 0);
    EXPECT_EQ(western.widthRatio, 1.0);
    SetFontWidthRatio(western, 0.75);
    SetFontWidthRatio(western, -2);
    EXPECT_EQ(western.widthRatio, 1.0);
    EXPECT_EQ(western.font.stretch(), QFont().stretch()); // the face itself is never narrowed
}

} // namespace
