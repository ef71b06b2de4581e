// Full-width and half-width conversions, voiced katakana included.
#include "common/text/WidthConversion.h"

#include <gtest/gtest.h>

namespace {

TEST(WidthConversion, HalfWidthOfLettersDigitsSymbolsAndKatakana)
{
    EXPECT_EQ(ToHalfWidth(QStringLiteral("ＡＢＣ１２３　ａ－（）")), QStringLiteral("ABC123 a-()"));
    EXPECT_EQ(ToHalfWidth(QStringLiteral("ガギパピヴァー")), QStringLiteral("ｶﾞｷﾞﾊﾟﾋﾟｳﾞｧｰ"));
    EXPECT_EQ(ToHalfWidth(QStringLiteral("。「」、・")), QStringLiteral("｡｢｣､･"));
    // Hiragana, kanji and katakana without a half-width form stay.
    EXPECT_EQ(ToHalfWidth(QStringLiteral("あ漢ヰヵ")), QStringLiteral("あ漢ヰヵ"));
}

TEST(WidthConversion, FullWidthJoinsVoicedMarks)
{
    EXPECT_EQ(ToFullWidth(QStringLiteral("ｶﾞｷﾞﾊﾟﾋﾟｳﾞ")), QStringLiteral("ガギパピヴ"));
    EXPECT_EQ(ToFullWidth(QStringLiteral("ﾊﾞﾝ1 a")), QStringLiteral("バン１　ａ"));
    // A mark that cannot join stays a mark of its own.
    EXPECT_EQ(ToFullWidth(QStringLiteral("ｱﾞﾏﾟ")), QStringLiteral("ア゛マ゜"));
}

TEST(WidthConversion, ShiftJisFormsNeverProduceCharactersOutsideCodePage932)
{
    // "ヷ" has no CP932 form: the Shift-JIS form keeps two characters, the Unicode form joins them.
    EXPECT_EQ(ToFullWidth(QStringLiteral("ﾜﾞ")), QStringLiteral("ワ゛"));
    EXPECT_EQ(ToFullWidthW(QStringLiteral("ﾜﾞ")), QStringLiteral("ヷ"));
    EXPECT_EQ(ToHalfWidthW(QStringLiteral("ヷ")), QStringLiteral("ﾜﾞ"));
}

TEST(WidthConversion, EveryKatakanaWithAHalfWidthFormComesBack)
{
    for (char16_t c = u'ァ'; c <= u'ヴ'; ++c) {
        const QString full(QChar{c});
        const QString half = ToHalfWidth(full);
        if (half != full) {
            EXPECT_EQ(ToFullWidth(half), full) << std::hex << int(c);
        }
    }
    for (char16_t c = 0x21; c <= 0x7E; ++c) {
        const QString ascii(QChar{c});
        EXPECT_EQ(ToHalfWidth(ToFullWidth(ascii)), ascii) << char(c);
        EXPECT_NE(ToFullWidth(ascii), ascii) << char(c);
    }
}

} // namespace
