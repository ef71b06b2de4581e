// Prefecture and company-form tables, and the stored form of wide names.
#include "common/text/CorpTypes.h"
#include "common/text/Prefectures.h"
#include "common/text/WideNameText.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(Prefectures, TablesFollowTheJisCodes)
{
    // Index i holds the prefecture with JIS code i + 1, so code 13 sits at [12] and code 47 at
    // [46].
    EXPECT_EQ(PrefectureNames[0], QStringLiteral("北海道"));
    EXPECT_EQ(PrefectureNames[12], QStringLiteral("東京都"));
    EXPECT_EQ(PrefectureNames[25], QStringLiteral("京都府"));
    EXPECT_EQ(PrefectureNames[46], QStringLiteral("沖縄県"));
    EXPECT_EQ(PrefectureReadings[0], QStringLiteral("ﾎﾂｶｲﾄﾞｳ"));
    EXPECT_EQ(PrefectureReadings[12], QStringLiteral("ﾄｳｷﾖｳﾄ"));
    EXPECT_EQ(PrefectureReadings[46], QStringLiteral("ｵｷﾅﾜｹﾝ"));
    for (int i = 0; i < PrefectureCount; ++i) {
        // Every name ends in one of the four suffix characters.
        EXPECT_TRUE(QStringLiteral("都道府県").contains(PrefectureNames[i].back())) << i;
        // The range 0xFF70–0xFF9F starts above the small half-width kana, so readings use
        // full-size letters, as ﾖ in ﾄｳｷﾖｳﾄ.
        for (const QChar c : PrefectureReadings[i])
            EXPECT_TRUE(c.unicode() >= 0xFF70 && c.unicode() <= 0xFF9F) << i; // half-width, no small kana
    }
}

TEST(Prefectures, SplitAtTheStartOnly)
{
    // The output starts as "stale" so the failed split below can show that it clears the
    // prefecture.
    QString prefecture = QStringLiteral("stale"), rest;
    EXPECT_TRUE(SplitPrefecture(QStringLiteral("東京都千代田区"), prefecture, rest));
    EXPECT_EQ(prefecture, QStringLiteral("東京都"));
    EXPECT_EQ(rest, QStringLiteral("千代田区"));
    // 京都府 is only matched as a whole prefix; the 京都 inside 東京都 in the first case did not turn into
    // a match.
    EXPECT_TRUE(SplitPrefecture(QStringLiteral("京都府京都市"), prefecture, rest));
    EXPECT_EQ(prefecture, QStringLiteral("京都府"));
    EXPECT_EQ(rest, QStringLiteral("京都市"));

    // A prefecture that is not at the start fails the split, clears the prefecture and returns the
    // whole text as the rest.
    EXPECT_FALSE(SplitPrefecture(QStringLiteral("千代田区東京都"), prefecture, rest));
    EXPECT_EQ(prefecture, QString());
    EXPECT_EQ(rest, QStringLiteral("千代田区東京都"));

    EXPECT_TRUE(SplitPrefectureKana(QStringLiteral("ｵｵｻｶﾌｵｵｻｶｼ"), prefecture, rest));
    EXPECT_EQ(prefecture, QStringLiteral("ｵｵｻｶﾌ"));
    EXPECT_EQ(rest, QStringLiteral("ｵｵｻｶｼ"));
    // Empty input fails.
    EXPECT_FALSE(SplitPrefectureKana(QString(), prefecture, rest));
}

TEST(Prefectures, RemoveEveryOccurrence)
{
    // Removal is not tied to the start, and it takes out every occurrence.
    EXPECT_EQ(RemovePrefectureW(QStringLiteral("東京都と大阪府と東京都")), QStringLiteral("とと"));
    EXPECT_EQ(RemovePrefectureW(QStringLiteral("千代田区")), QStringLiteral("千代田区"));
}

TEST(CorpTypes, VariantsAndConversions)
{
    // Each abbreviation comes in six forms, in this order: both full-width parentheses, opening
    // only, closing only, then the same three with ASCII parentheses. Entry 8 therefore ends at 8
    // × 6 + 5 = 53, the ASCII closing-only form of 学校法人.
    const auto &v = CorpTypeVariants();
    const QStringList firstSix = {v[0], v[1], v[2], v[3], v[4], v[5]};
    EXPECT_EQ(firstSix, QStringList({QStringLiteral("（株）"), QStringLiteral("（株"), QStringLiteral("株）"),
                                     QStringLiteral("(株)"), QStringLiteral("(株"), QStringLiteral("株)")}));
    EXPECT_EQ(v[53], QStringLiteral("学)"));
    EXPECT_EQ(CorpTypeNames[8].longForm, QStringLiteral("学校法人"));

    struct Case
    {
        QString text;
        QString normalized;
    };
    // Any variant, anywhere in the text and any number of times, expands to its long form; a long
    // form passes through unchanged.
    const Case cases[] = {
        {QStringLiteral("（株）"), QStringLiteral("株式会社")},
        {QStringLiteral("株式会社"), QStringLiteral("株式会社")},
        {QStringLiteral("(有)山田商店"), QStringLiteral("有限会社山田商店")},
        {QStringLiteral("山田(資"), QStringLiteral("山田合資会社")},
        {QStringLiteral("（宗）一心寺と学)"), QStringLiteral("宗教法人一心寺と学校法人")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NormalizeCorpTypeW(c.text), c.normalized) << c.text.toStdString();

    // The flag selects full-width parentheses when true and ASCII ones when false, and it applies
    // to every long form found.
    EXPECT_EQ(ConvertCorpTypeW(QStringLiteral("有限会社"), false), QStringLiteral("(有)"));
    EXPECT_EQ(ConvertCorpTypeW(QStringLiteral("株式会社山田と財団法人"), true), QStringLiteral("（株）山田と（財）"));
}

TEST(WideNameText, EncodesEveryUtf16Unit)
{
    // Each UTF-16 unit becomes '@' followed by four uppercase hex digits, so a character outside
    // the BMP takes two groups.
    EXPECT_EQ(EncodeWideNameText(QStringLiteral("A")), QStringLiteral("@0041"));
    EXPECT_EQ(EncodeWideNameText(QStringLiteral("\U00020BB7")), QStringLiteral("@D842@DFB7"));
    EXPECT_EQ(EncodeWideNameText(QString()), QString());
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("髙橋\U00020BB7"), QStringLiteral("@Bob")})
        EXPECT_EQ(DecodeWideNameText(EncodeWideNameText(name)), name);
}

TEST(WideNameText, AnythingButWholeGroupsIsPlainText)
{
    struct Case
    {
        QString stored;
        QString name;
    };
    // Decoding happens only when the whole text is complete groups, in either letter case; a short
    // group, a non-hex group or a stray character leaves the text as stored.
    const Case cases[] = {
        {QStringLiteral("@0041"), QStringLiteral("A")},
        {QStringLiteral("@d842@dfb7"), QStringLiteral("\U00020BB7")},
        {QStringLiteral("山田"), QStringLiteral("山田")},
        {QStringLiteral("@Bob"), QStringLiteral("@Bob")},
        {QStringLiteral("@Bobby"), QStringLiteral("@Bobby")}, // five characters, not hexadecimal
        {QStringLiteral("@0041@00"), QStringLiteral("@0041@00")},
        {QStringLiteral("@0041x0042"), QStringLiteral("@0041x0042")},
        {QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DecodeWideNameText(c.stored), c.name) << c.stored.toStdString();
}

} // namespace
