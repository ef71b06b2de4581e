// Code page 932: round trips, undecodable bytes and cuts on character boundaries.
#include "platform/Cp932.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <random>
#include <vector>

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

// glibc's decoding fed the whole text at once, an undecodable byte marked and skipped: what
// ToUnicode must give for any bytes.
QString IconvReference(const QByteArray &bytes, bool &clean)
{
    clean = true;
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    QString out(bytes.size() + 1, QChar());
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char *dst = reinterpret_cast<char *>(out.data());
    size_t outLeft = static_cast<size_t>(out.size()) * 2;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<size_t>(-1))
            break;
        clean = false;
        *reinterpret_cast<char16_t *>(dst) = 0xFFFD;
        dst += 2;
        outLeft -= 2;
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    out.resize((dst - reinterpret_cast<char *>(out.data())) / 2);
    return out;
}

TEST(Cp932, DecodesEveryByteEveryPairAndRandomBytesAsIconvDoes)
{
    std::vector<QByteArray> inputs;
    for (int b = 0; b < 256; ++b) {
        inputs.emplace_back(1, static_cast<char>(b));
        for (int t = 0; t < 256; ++t)
            inputs.push_back(QByteArray(1, static_cast<char>(b)) + static_cast<char>(t));
    }
    // Runs of lead, trail, kana, ASCII and unassigned bytes, cut anywhere.
    const char pool[] = {'\x81', '\x82', '\x88', '\x9F', '\xE0', '\xEA', '\xFA', '\xFC', '\x40', '\x7E', '\x7F',
                         '\xA0', '\xA1', '\xB1', '\xDF', '\xFD', '\x80', 'a',    ' ',    '\0',   '\x5C', '\xFF'};
    std::mt19937 random(41);
    for (int n = 0; n < 20000; ++n) {
        QByteArray bytes;
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i)
            bytes += pool[random() % sizeof pool];
        inputs.push_back(bytes);
    }
    for (const QByteArray &bytes : inputs) {
        bool expectedClean = true;
        const QString expected = IconvReference(bytes, expectedClean);
        bool clean = !expectedClean;
        ASSERT_EQ(Cp932::ToUnicode(bytes, &clean), expected) << bytes.toHex().constData();
        ASSERT_EQ(clean, expectedClean) << bytes.toHex().constData();
    }
}

// An exit handler registered before the first conversion runs after glibc has destroyed the
// thread's objects and the statics made since: the held calls are stored from such a handler.
void ConvertAtExit()
{
    const QString text = QStringLiteral("山田①髙～");
    const QByteArray bytes("\x8E\x52\x93\x63\x87\x40\xFB\xFC\x81\x60");
    const bool ok = Cp932::FromUnicode(text) == bytes && Cp932::ToUnicode(bytes) == text;
    std::fprintf(stderr, ok ? "converted at exit\n" : "wrong at exit\n");
    std::_Exit(ok ? 0 : 1);
}

void ConvertThenExit()
{
    std::atexit(ConvertAtExit);
    if (Cp932::ToUnicode(Cp932::FromUnicode(QStringLiteral("東京"))) != QStringLiteral("東京"))
        std::_Exit(2);
    std::exit(3);
}

TEST(Cp932, ConvertsInAnExitHandlerRegisteredBeforeItsFirstUse)
{
    // A fresh process, whose first conversion comes after the handler.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ConvertThenExit(), ::testing::ExitedWithCode(0), "converted at exit");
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
