// Code page 932: round trips, undecodable bytes and cuts on character boundaries.
#include "platform/Cp932.h"

#include <gtest/gtest.h>

namespace {

struct RoundTrip
{
    const char *utf8;
    QByteArray cp932;
};

class Cp932RoundTrip : public ::testing::TestWithParam<RoundTrip>
{};

TEST_P(Cp932RoundTrip, EncodesAndDecodesExactly)
{
    const QString text = QString::fromUtf8(GetParam().utf8);
    bool ok = false;
    EXPECT_EQ(Cp932::FromUnicode(text, &ok), GetParam().cp932);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Cp932::ToUnicode(GetParam().cp932, &ok), text);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Cp932::ByteLength(text), GetParam().cp932.size());
}

INSTANTIATE_TEST_SUITE_P(Table, Cp932RoundTrip,
                         ::testing::Values(RoundTrip{"abc", "abc"}, RoundTrip{"あ", "\x82\xA0"},
                                           RoundTrip{"髙", "\xFB\xFC"}, RoundTrip{"①", "\x87\x40"},
                                           RoundTrip{"～", "\x81\x60"}, RoundTrip{"－", "\x81\x7C"},
                                           RoundTrip{"ｱｶﾞ", "\xB1\xB6\xDE"}, RoundTrip{"", ""},
                                           RoundTrip{"山田 太郎", "\x8E\x52\x93\x63\x20\x91\xBE\x98\x59"}));

TEST(Cp932, UnmappableCharacterBecomesQuestionMarkAndIsReported)
{
    bool ok = true;
    // U+20BB7 (a surrogate pair) and U+00E9 have no CP932 form.
    EXPECT_EQ(Cp932::FromUnicode(QString::fromUtf8("a\xF0\xA0\xAE\xB7"
                                                   "b\xC3\xA9"),
                                 &ok),
              QByteArray("a?b?"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(Cp932::FromUnicode(QString(QChar(0xD800)) + u'x', &ok), QByteArray("?x"));
    EXPECT_FALSE(ok);
}

TEST(Cp932, UndecodableBytesBecomeReplacementCharacters)
{
    struct Case
    {
        QByteArray bytes;
        QString expected;
    };
    const Case cases[] = {
        {QByteArray("a\x82", 2), QStringLiteral("a\uFFFD")},      // lead byte cut off at the end
        {QByteArray("\x82\x20z", 3), QStringLiteral("\uFFFD z")}, // lead byte with an invalid trail
        {QByteArray("\xFD\xFE\xFF", 3), QStringLiteral("\uFFFD\uFFFD\uFFFD")},
        {QByteArray("\x82\xA0\xA0", 3), QStringLiteral("あ\uFFFD")}, // 0xA0 is unassigned
    };
    for (const Case &c : cases) {
        bool ok = true;
        EXPECT_EQ(Cp932::ToUnicode(c.bytes, &ok), c.expected) << c.bytes.toHex().constData();
        EXPECT_FALSE(ok);
    }
}

TEST(Cp932, CharLengthWalksLeadAndTrailBytes)
{
    const QByteArray data("a\x82\xA0\xB1\x82", 5);
    EXPECT_EQ(Cp932::CharLength(data, 0), 1);
    EXPECT_EQ(Cp932::CharLength(data, 1), 2);
    EXPECT_EQ(Cp932::CharLength(data, 3), 1); // half-width katakana
    EXPECT_EQ(Cp932::CharLength(data, 4), 1); // lone lead byte at the end
}

struct CutCase
{
    const char *utf8;
    int maxBytes;
    const char *expected;
};

class Cp932Cut : public ::testing::TestWithParam<CutCase>
{};

TEST_P(Cp932Cut, NeverSplitsACharacter)
{
    const QString text = QString::fromUtf8(GetParam().utf8);
    const QString expected = QString::fromUtf8(GetParam().expected);
    EXPECT_EQ(Cp932::Cut(text, GetParam().maxBytes), expected);
    EXPECT_EQ(Cp932::Cut(Cp932::FromUnicode(text), GetParam().maxBytes), Cp932::FromUnicode(expected));
}

INSTANTIATE_TEST_SUITE_P(Table, Cp932Cut,
                         ::testing::Values(CutCase{"aあいうえおか", 12, "aあいうえお"}, // ends on a lead byte
                                           CutCase{"aあいうえおか", 11, "aあいうえお"}, // ends after a trail byte
                                           CutCase{"abcdef", 4, "abcd"},                // ASCII only
                                           CutCase{"ｱｲｳｴｵ", 3, "ｱｲｳ"},                  // single-byte katakana
                                           CutCase{"ｱあｲ", 2, "ｱ"}, CutCase{"あい", 0, ""}, CutCase{"あい", -1, ""},
                                           CutCase{"short", 50, "short"}));

TEST(Cp932, CutKeepsTheCallersOwnCharacters)
{
    // é and the surrogate pair count as the "?" they are stored as; 〜, − and ¥ are stored under
    // the codes of ～, － and \ but must come back as they were.
    const QString text = QString::fromUtf8("\xC3\xA9\xF0\xA0\xAE\xB7〜−¥あい");
    EXPECT_EQ(Cp932::Cut(text, 9), QString::fromUtf8("\xC3\xA9\xF0\xA0\xAE\xB7〜−¥あ"));
    EXPECT_EQ(Cp932::Cut(text, 8), QString::fromUtf8("\xC3\xA9\xF0\xA0\xAE\xB7〜−¥"));
    EXPECT_EQ(Cp932::Cut(text, 3), QString::fromUtf8("\xC3\xA9\xF0\xA0\xAE\xB7"));
}

} // namespace
