// Text helpers: filtering, splitting, counting, reversing, spaces, numerals, dashes, storable texts.
#include "common/text/StorableText.h"
#include "common/text/StrFunc.h"
#include "platform/Cp932.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(StorableText, TheFirstCharacterWithoutACodePageFormIsNamedWhole)
{
    struct Case
    {
        const char *text;
        const char *first; // empty: every character has a form
    };
    // Each case pairs UTF-8 input with the first character the code page cannot store, returned
    // whole even when it is a surrogate pair, or with an empty string when every character can be
    // stored.
    const Case cases[] = {
        {"東京都府中市①～髙ｱ", ""},
        {"住所\xF0\x9F\x98\x80と\xF0\xA0\xAE\xB7", "\xF0\x9F\x98\x80"},
        {"Donn\xC3\xA9"
         "es",
         "\xC3\xA9"},
        {"\xF0\xA0\xAE\xB7野家", "\xF0\xA0\xAE\xB7"},
        {"", ""},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString first = QString::fromUtf8(c.first);
        EXPECT_EQ(FirstUnstorableCharacter(text), first) << c.text;
        // The message names the field and quotes the character, and its text includes trailing
        // spaces and a CRLF; it is empty when nothing is unstorable.
        EXPECT_EQ(UnstorableTextMessage(QStringLiteral("住所１"), text),
                  first.isEmpty()
                      ? QString()
                      : QStringLiteral("「住所１」に使用できない文字が含まれています  \r\n（%1）  ").arg(first))
            << c.text;
    }
    // A lone surrogate has no form either.
    EXPECT_EQ(FirstUnstorableCharacter(u'a' + QString(QChar(0xD800))), QString(QChar(0xD800)));
}

TEST(FilterChars, KeepsOnlyTheSelectedSingleByteCharacters)
{
    struct Case
    {
        QString text;
        int mask;
        QString expected;
    };
    // The cases show how the mask works: 1 keeps ASCII digits, 2 adds '-' and 4 adds '.'. So mask
    // 3 keeps the hyphens, mask 4 on "1.5-2" leaves only ".", and mask 0 keeps nothing.
    const Case cases[] = {
        {QStringLiteral("03-1234-5678"), 1, QStringLiteral("0312345678")},
        {QStringLiteral("03-1234-5678"), 3, QStringLiteral("03-1234-5678")},
        {QStringLiteral("Tel:03(1234)5678"), 1, QStringLiteral("0312345678")},
        {QStringLiteral("１２-3.5"), 7, QStringLiteral("-3.5")}, // full-width digits never survive
        {QStringLiteral("１２３"), 7, QString()},
        {QStringLiteral("1.5-2"), 4, QStringLiteral(".")},
        {QStringLiteral("1.5-2"), 0, QString()},
        {QString(), 7, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FilterChars(c.text, c.mask), c.expected) << c.text.toStdString() << " mask " << c.mask;
}

// Two "stale" entries are seeded after the text, so the results show that SplitText sizes the list
// to maxIndex + 1 and clears any slot it does not fill.
QStringList split(const QString &text, int maxIndex, int mode, int width = 0,
                  const QString &delimiter = QStringLiteral(","))
{
    QStringList parts{text, QStringLiteral("stale"), QStringLiteral("stale")};
    // parts[0] holds the input, and SplitText writes the pieces back into the same list.
    SplitText(parts, maxIndex, mode, width, delimiter);
    return parts;
}

TEST(SplitText, ModeZeroCutsAtAByteWidthWithoutSplittingACharacter)
{
    // Byte 10 starts "あ": nine bytes and a blank, the character moves on.
    const QStringList straddling = split(QStringLiteral("abcdefghiあいう"), 1, 0, 10);
    EXPECT_EQ(straddling, QStringList({QStringLiteral("abcdefghi "), QStringLiteral("あいう")}));
    EXPECT_EQ(Cp932::ByteLength(straddling[0]), 10);

    // Eight ASCII bytes plus the two bytes of "あ" come to exactly 10, so the character stays on
    // the first side.
    EXPECT_EQ(split(QStringLiteral("abcdefghあい"), 1, 0, 10),
              QStringList({QStringLiteral("abcdefghあ"), QStringLiteral("い")}));
    EXPECT_EQ(split(QStringLiteral("abcdefghijkl"), 1, 0, 10),
              QStringList({QStringLiteral("abcdefghij"), QStringLiteral("kl")}));
    EXPECT_EQ(split(QStringLiteral("short"), 2, 0, 10), QStringList({QStringLiteral("short"), QString(), QString()}));
    EXPECT_EQ(split(QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻ"), 1, 0, 10), // half-width katakana are single bytes
              QStringList({QStringLiteral("ｱｲｳｴｵｶｷｸｹｺ"), QStringLiteral("ｻ")}));
    // Characters that code page 932 stores under another character's code stay as they were given.
    EXPECT_EQ(split(QStringLiteral("〜2−3abcdefgh"), 1, 0, 10),
              QStringList({QStringLiteral("〜2−3abcd"), QStringLiteral("efgh")}));
    // 〜 and − count two bytes each, so "〜2−3" takes 6 bytes and "abc" brings it to 9. "あ" would
    // reach 11, so a blank pads the first part to 10; in the case above, "abcd" fills it to
    // exactly 10.
    EXPECT_EQ(split(QStringLiteral("〜2−3abcあ"), 1, 0, 10),
              QStringList({QStringLiteral("〜2−3abc "), QStringLiteral("あ")}));
}

TEST(SplitText, ModeOneCutsAtMostMaxIndexTimes)
{
    // Mode 1 cuts at the delimiter at most maxIndex times and leaves the remainder, delimiters
    // included, in the last slot; slots with no piece come back empty.
    EXPECT_EQ(split(QStringLiteral("a,b,c,d"), 2, 1),
              QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c,d")}));
    EXPECT_EQ(split(QStringLiteral("a,b"), 3, 1), QStringList({QStringLiteral("a"), QStringLiteral("b"), {}, {}}));
    EXPECT_EQ(split(QStringLiteral("abc"), 1, 1), QStringList({QStringLiteral("abc"), {}}));
    // Empty fields at either end are kept as empty strings.
    EXPECT_EQ(split(QStringLiteral(",x,"), 2, 1), QStringList({{}, QStringLiteral("x"), {}}));
    EXPECT_EQ(split(QStringLiteral("a::b::c"), 1, 1, 0, QStringLiteral("::")),
              QStringList({QStringLiteral("a"), QStringLiteral("b::c")}));
    // An empty delimiter never cuts, so the whole text stays in the first slot.
    EXPECT_EQ(split(QStringLiteral("a,b"), 1, 1, 0, QString()), QStringList({QStringLiteral("a,b"), {}}));
}

TEST(SplitText, QuotedModesKeepDelimitersInsideQuotes)
{
    const QString line = QStringLiteral("1,\"Tokyo, Japan\",x");
    // Mode 2 drops the enclosing quotes and mode 3 keeps them; in both, the comma inside the
    // quotes does not cut.
    EXPECT_EQ(split(line, 2, 2),
              QStringList({QStringLiteral("1"), QStringLiteral("Tokyo, Japan"), QStringLiteral("x")}));
    EXPECT_EQ(split(line, 2, 3),
              QStringList({QStringLiteral("1"), QStringLiteral("\"Tokyo, Japan\""), QStringLiteral("x")}));

    // Doubled quotes inside a field are left as they are.
    EXPECT_EQ(split(QStringLiteral("\"a \"\"b\"\", c\",d"), 1, 2),
              QStringList({QStringLiteral("a \"\"b\"\", c"), QStringLiteral("d")}));
    // A quote that never closes takes the rest of the line; it is not stripped.
    EXPECT_EQ(split(QStringLiteral("a,\"b,c"), 2, 2), QStringList({QStringLiteral("a"), QStringLiteral("\"b,c"), {}}));
    // A lone quote character is not a quoted field.
    EXPECT_EQ(split(QStringLiteral("\"\",\""), 1, 2), QStringList({QString(), QStringLiteral("\"")}));
}

TEST(CountSubStr, CountsOverlappingOccurrences)
{
    // Matches may overlap: "aaaa" holds "aa" at positions 0, 1 and 2.
    EXPECT_EQ(CountSubStr(QStringLiteral("aaaa"), QStringLiteral("aa")), 3);
    EXPECT_EQ(CountSubStr(QStringLiteral("abcabc"), QStringLiteral("abc")), 2);
    EXPECT_EQ(CountSubStr(QStringLiteral("ああああ"), QStringLiteral("ああ")), 3);
    EXPECT_EQ(CountSubStr(QStringLiteral("abc"), QStringLiteral("x")), 0);
    // An empty pattern counts zero rather than one match per position.
    EXPECT_EQ(CountSubStr(QStringLiteral("abc"), QString()), 0);
}

TEST(ReverseString, KeepsCharactersWhole)
{
    EXPECT_EQ(ReverseString(QStringLiteral("abc")), QStringLiteral("cba"));
    EXPECT_EQ(ReverseString(QStringLiteral("あいう")), QStringLiteral("ういあ"));
    // The surrogate pair keeps its two units in order while the characters around it swap.
    EXPECT_EQ(ReverseString(QStringLiteral("a\U00020BB7b")), QStringLiteral("b\U00020BB7a"));
    EXPECT_EQ(ReverseString(QString()), QString());
}

TEST(JapaneseText, SpacesNumeralsAndDashes)
{
    // Both half-width and ideographic spaces are removed everywhere, not only at the ends.
    EXPECT_EQ(RemoveSpacesW(QStringLiteral(" 山田 太郎　様　")), QStringLiteral("山田太郎様"));
    // Only full-width digits become kanji numerals; ASCII digits pass through.
    EXPECT_EQ(DigitsToKanjiW(QStringLiteral("１２番地０９号")), QStringLiteral("一二番地〇九号"));
    EXPECT_EQ(DigitsToKanjiW(QStringLiteral("12")), QStringLiteral("12"));
    // Mode 0 turns －, ― and ‐ into ー, mode 1 turns them into の, and mode 2 changes nothing; the
    // ASCII '-' is never touched.
    EXPECT_EQ(ReplaceDashW(QStringLiteral("１－２―３‐４-5"), 0), QStringLiteral("１ー２ー３ー４-5"));
    EXPECT_EQ(ReplaceDashW(QStringLiteral("１－２―３‐４"), 1), QStringLiteral("１の２の３の４"));
    EXPECT_EQ(ReplaceDashW(QStringLiteral("１－２"), 2), QStringLiteral("１－２"));
}

TEST(TrimText, DropsControlsAndHalfWidthBlanksButKeepsWideSpaces)
{
    struct Case
    {
        QString text;
        QString expected;
    };
    // Only the ends are trimmed, and only of controls and plain spaces; the no-break space, the
    // ideographic space and any inner runs count as text.
    const Case cases[] = {
        {QStringLiteral("  ランチ  "), QStringLiteral("ランチ")},
        {QStringLiteral("\t\r\n定食\x01\x1f"), QStringLiteral("定食")},
        {QStringLiteral("　定食　"), QStringLiteral("　定食　")}, // ideographic space stays
        {QStringLiteral(" \u00a0a b\u00a0 "), QStringLiteral("\u00a0a b\u00a0")},
        {QStringLiteral("a  b"), QStringLiteral("a  b")},
        {QStringLiteral(" \t "), QString()},
        {QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TrimText(c.text), c.expected) << c.text.toStdString();
}

TEST(FormatThousands, GroupsEveryThreeDigitsWithoutDecimals)
{
    struct Case
    {
        qint64 value;
        const char *expected;
    };
    // Negative values keep the sign in front of the first group, and the qint64 minimum, whose
    // magnitude has no positive qint64, must still format in full.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1200, "1,200"},
        {99999999, "99,999,999"},
        {100000, "100,000"},
        {-1, "-1"},
        {-1000, "-1,000"},
        {-123456, "-123,456"},
        {std::numeric_limits<qint64>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<qint64>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatThousands(c.value), QString::fromLatin1(c.expected)) << c.value;
}

} // namespace
