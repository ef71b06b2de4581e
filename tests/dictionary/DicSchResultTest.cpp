// The search dialog's reading of dictionary answers: telephone-book entries as address records,
// the kana rows and the reading groups of town lists.
#include "dictionary/DicSchResult.h"
#include "TelBookSample.h"
#include "platform/Cp932.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The kind code's digits choose the legal-form mark in these cases: a leading 1 puts it behind the
// name and a leading 0 in front, while the second digit picks it (1 gives （株）, 3 （資）, 7 （社）, 0 and
// 9 none). An empty kind marks a person, Personal 1, with no mark.
TEST(TelBookResult, CompaniesGetTheirFormBeforeOrAfterTheNameAndPersonsNone)
{
    struct Case
    {
        QString kind;
        QString name;
        int personal;
    };
    const Case cases[] = {
        {QStringLiteral("13"), QStringLiteral("丸の内商事（資）"), 0},
        {QStringLiteral("03"), QStringLiteral("（資）丸の内商事"), 0},
        {QStringLiteral("01"), QStringLiteral("（株）丸の内商事"), 0},
        {QStringLiteral("17"), QStringLiteral("丸の内商事（社）"), 0},
        {QStringLiteral("00"), QStringLiteral("丸の内商事"), 0},
        {QStringLiteral("19"), QStringLiteral("丸の内商事"), 0}, // no form for this digit
        {QString(), QStringLiteral("丸の内商事"), 1},
    };
    for (const Case &c : cases) {
        // Only the kind varies between cases; it is streamed into each expectation so that a
        // failure names its case.
        const TDicSchResult result = TelBookResult(TelBookSample(c.kind, QStringLiteral("丸の内商事")));
        EXPECT_EQ(result.Name.Text(), c.name) << c.kind.toStdString();
        EXPECT_EQ(result.Personal, c.personal) << c.kind.toStdString();
    }
}

TEST(TelBookResult, AddressCodesAndCoordinates)
{
    const TDicSchResult result = TelBookResult(TelBookSample(QString(), QStringLiteral("山田太郎")));
    EXPECT_EQ(result.Tel.Text(), QStringLiteral("03-3581-0000"));
    EXPECT_EQ(result.Pos.Text(), QStringLiteral("100-0005"));
    EXPECT_EQ(result.Tdfkn.Text(), QStringLiteral("東京都"));
    EXPECT_EQ(result.Adrs1.Text(), QStringLiteral("千代田区"));
    EXPECT_EQ(result.Adrs2.Text(), QStringLiteral("丸の内１丁目１－１"));
    EXPECT_EQ(result.JisCode.Text(), QStringLiteral("13101"));
    EXPECT_EQ(result.TownCode.Text(), QStringLiteral("001001"));
    EXPECT_EQ(result.Kana.Text(), QStringLiteral("ﾏﾙﾉｳﾁ"));
    // Coordinates arrive in 1/256 seconds and come out in milliseconds: 256 / 256 = 1 s = 1000 ms,
    // and 384 / 256 = 1.5 s = 1500 ms.
    EXPECT_EQ(result.Latitude, 1000);  // 256 / 256 s
    EXPECT_EQ(result.Longitude, 1500); // 384 / 256 s

    TTelBookRec shortCode = TelBookSample(QString(), QStringLiteral("x"));
    // With only five digits and blank padding, the hyphen still goes after the third digit and the
    // padding is dropped, so "10000" becomes "100-00".
    PutBlankPadded(shortCode.PostCode, QStringLiteral("10000"));
    shortCode.Latitude = 128 + 1;      // 503.9 ms
    shortCode.Longitude = 0x80000000u; // far too large for milliseconds in 32 bits
    const TDicSchResult other = TelBookResult(shortCode);
    EXPECT_EQ(other.Pos.Text(), QStringLiteral("100-00"));
    // 129 / 256 s is 503.90625 ms, which the result rounds up to 504 rather than cutting to 503.
    EXPECT_EQ(other.Latitude, 504);
    // A value whose milliseconds do not fit in 32 bits comes out as 0 instead of a wrapped number.
    EXPECT_EQ(other.Longitude, 0);
}

TEST(TelBookResult, LongNamesAreCutOnACharacterBoundary)
{
    const TDicSchResult result = TelBookResult(TelBookSample(QStringLiteral("11"), QString(56, u'商')));
    // Fifty-six two-byte characters fill exactly 112 bytes in CP932.
    EXPECT_EQ(result.Name.Length, 112);
    EXPECT_EQ(result.Name.Text(), QString(56, u'商')); // the form does not fit behind 112 bytes
    const TDicSchResult odd =
        TelBookResult(TelBookSample(QStringLiteral("01"), QStringLiteral("a") + QString(56, u'商')));
    // The leading mark takes 6 bytes and "a" takes 1, so 52 characters bring the total to 111
    // bytes. A 53rd would need 113, so the name stops one byte short instead of splitting a
    // character.
    EXPECT_EQ(odd.Name.Length, 111);
    EXPECT_EQ(odd.Name.Text(), QStringLiteral("（株）a") + QString(52, u'商'));
}

TEST(KanaRows, ReadingsFallUnderTheRowOfTheirFirstByte)
{
    // Row 0 is the whole list, and rows 1 to 10 are the kana rows from あ to わ, eleven entries in
    // all.
    ASSERT_EQ(KanaRows.size(), 11);
    EXPECT_EQ(KanaRows.first(), QStringLiteral("すべて"));
    struct Case
    {
        QString reading;
        int row; // the only row besides 0 that takes it; -1 none
    };
    // ｦ, ﾝ, Latin text and the empty reading belong to no kana row, so only row 0 takes them.
    const Case cases[] = {
        {QStringLiteral("ｱｶｻｶ"), 1},    {QStringLiteral("ｵｵﾃﾏﾁ"), 1},   {QStringLiteral("ｶﾝﾀﾞ"), 2},
        {QStringLiteral("ｿﾄｶﾝﾀﾞ"), 3},  {QStringLiteral("ﾄﾗﾉﾓﾝ"), 4},   {QStringLiteral("ﾉｹﾞ"), 5},
        {QStringLiteral("ﾎﾝｺﾞｳ"), 6},   {QStringLiteral("ﾓﾄｱｻﾞﾌﾞ"), 7}, {QStringLiteral("ﾖﾂﾔ"), 8},
        {QStringLiteral("ﾛｯﾎﾟﾝｷﾞ"), 9}, {QStringLiteral("ﾜｾﾀﾞ"), 10},   {QStringLiteral("ｦ"), -1},
        {QStringLiteral("ﾝ"), -1},      {QStringLiteral("abc"), -1},    {QString(), -1},
    };
    for (const Case &c : cases) {
        // The readings are converted to CP932 because KanaRowPasses takes a byte array and judges
        // by its first byte.
        const QByteArray bytes = Cp932::FromUnicode(c.reading);
        // Row 0 passes every reading, the empty one and non-kana text included.
        EXPECT_TRUE(KanaRowPasses(0, bytes));
        for (int row = 1; row <= 10; ++row)
            EXPECT_EQ(KanaRowPasses(row, bytes), row == c.row) << c.reading.toStdString() << " row " << row;
    }
}

TEST(ReadingGroup, HiraganaOfTheFirstKana)
{
    // The first half-width kana becomes its hiragana. In ｶﾞ the voicing mark is a separate
    // character after ｶ, so the group is か.
    EXPECT_EQ(ReadingGroup(QStringLiteral("ｶﾝﾀﾞ")), QStringLiteral("か"));
    EXPECT_EQ(ReadingGroup(QStringLiteral("ｦｶﾞﾜ")), QStringLiteral("を"));
    EXPECT_EQ(ReadingGroup(QStringLiteral("ﾝ")), QStringLiteral("ん"));
    EXPECT_EQ(ReadingGroup(QStringLiteral("ｶﾞ")), QStringLiteral("か"));
    EXPECT_EQ(ReadingGroup(QStringLiteral("ﾞ")), QStringLiteral("ﾞ")); // not in the table: as it is
    // An empty reading gives an empty group.
    EXPECT_EQ(ReadingGroup(QString()), QString());
}

} // namespace
