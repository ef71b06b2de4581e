// The company line and the split at the middle space, on the fake text canvas (TH = TW = |height|;
// no printer: margins 4). Level 3 gives -40; "様" after a third of a character makes hon 13 + 40.
#include "drawing/model/CorpRect.h"

#include "drawing/model/CompanyBreak.h"
#include "drawing/model/DrawFactory.h"
#include "tests/drawing/PrinterScope.h"
#include "tests/drawing/TextLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(CompanyBreak, SplitsAtTheSeparatorNearestTheMiddle)
{
    struct Case
    {
        QString text;
        QString first, second;
        bool split;
    };
    const Case cases[] = {
        {QStringLiteral("ＡＢＣ　ＤＥＦ　ＧＨＩ　ＪＫＬ"), QStringLiteral("ＡＢＣ　ＤＥＦ"),
         QStringLiteral("ＧＨＩ　ＪＫＬ"), true},
        {QStringLiteral("ＡＢ　ＣＤＥＦ"), QStringLiteral("ＡＢ　ＣＤＥＦ"), QString(), false},
        {QStringLiteral("ＡＢＣＤＥＦ"), QStringLiteral("ＡＢＣＤＥＦ"), QString(), false},
        {QStringLiteral("株式会社　山田商店"), QStringLiteral("株式会社"), QStringLiteral("山田商店"), true},
        // m = 6; the separator before it (4) is as near as the one after (8): the earlier wins.
        {QStringLiteral("ＡＢＣ　ＤＥＦ　ＧＨ"), QStringLiteral("ＡＢＣ"), QStringLiteral("ＤＥＦ　ＧＨ"), true},
        // m = 7; 3 before it, 10 after: the later one is nearer.
        {QStringLiteral("ＡＢ　ＣＤＥＦＧＨ　ＩＪＫ"), QStringLiteral("ＡＢ　ＣＤＥＦＧＨ"), QStringLiteral("ＩＪＫ"),
         true},
        // A split leaving a short part is undone whole, separators and all.
        {QStringLiteral("ＡＢＣＤＥＦＧＨ　Ｉ　"), QStringLiteral("ＡＢＣＤＥＦＧＨ　Ｉ　"), QString(), false},
        {QStringLiteral("　　"), QStringLiteral("　　"), QString(), false},
    };
    for (const Case &c : cases) {
        QString first = c.text;
        QString second = QStringLiteral("old");
        EXPECT_EQ(BreakAtMiddleSpace(first, second), c.split) << c.text.toStdString();
        EXPECT_EQ(first, c.first) << c.text.toStdString();
        EXPECT_EQ(second, c.text.contains(u'　') ? c.second : QStringLiteral("old")) << c.text.toStdString();
    }
}

struct CorpPlaced
{
    QString text;
    int x, y;
};

TEST(CorpRect, LinesBreakFitAndEndWithTheHonorific)
{
    PrinterScope printer;
    struct Case
    {
        const char *name;
        QString text;
        bool horizontal;
        QSize size;
        int height;
        QList<CorpPlaced> placed;
    };
    const QString fourWords = QStringLiteral("ＡＢＣ　ＤＥＦ　ＧＨＩ　ＪＫＬ");
    const Case cases[] = {
        // 600 + 53 - 80 > 400: two lines by the middle, the honorific ending at mX + aL.
        {"broken",
         fourWords,
         true,
         {408, 108},
         -40,
         {{QStringLiteral("ＡＢＣ　ＤＥＦ"), 4, 14},
          {QStringLiteral("ＧＨＩ　ＪＫＬ"), 71, 54},
          {QStringLiteral("様"), 364, 54}}},
        {"broken, vertical",
         fourWords,
         false,
         {108, 408},
         -40,
         {{QStringLiteral("ＡＢＣ　ＤＥＦ"), 94, 4},
          {QStringLiteral("ＧＨＩ　ＪＫＬ"), 54, 71},
          {QStringLiteral("様"), 54, 364}}},
        // The split is undone: one line at the size that two lines allowed, then fitted to 400 / 573.
        {"split undone",
         QStringLiteral("ＡＢ　ＣＤＥＦＧＨＩＪＫＬ"),
         true,
         {408, 108},
         -27,
         {{QStringLiteral("ＡＢ　ＣＤＥＦＧＨＩＪＫＬ"), 4, 40}, {QStringLiteral("様"), 364, 40}}},
        // Two lines need 2 TH = 80 of 60: at -30 the parts fit joined, so the line is whole again at
        // -40 and fitted to 240 / 333.
        {"rejoined at the reduced size",
         QStringLiteral("ＡＢＣ　ＤＥＦ"),
         true,
         {248, 68},
         -28,
         {{QStringLiteral("ＡＢＣ　ＤＥＦ"), 4, 20}, {QStringLiteral("様"), 209, 20}}},
        {"one line, vertical",
         QStringLiteral("営業部"),
         false,
         {108, 408},
         -40,
         {{QStringLiteral("営業部"), 74, 4}, {QStringLiteral("様"), 74, 4 + 120 + 13}}},
    };
    for (const Case &c : cases) {
        TCorpRect line;
        line.SetHorizontal(c.horizontal);
        line.SetCompanyBreak(true);
        line.SetText(c.text);
        line.SetHonorific(QStringLiteral("様"));
        const QList<TextOutput> outputs = LayoutOf(line, c.size);
        ASSERT_EQ(outputs.size(), c.placed.size()) << c.name;
        for (qsizetype i = 0; i < outputs.size(); ++i) {
            EXPECT_EQ(outputs[i].text, c.placed[i].text) << c.name << " " << i;
            EXPECT_EQ(outputs[i].x, c.placed[i].x) << c.name << " " << i;
            EXPECT_EQ(outputs[i].y, c.placed[i].y) << c.name << " " << i;
            EXPECT_EQ(outputs[i].font.height, c.height) << c.name << " " << i;
        }
    }
}

TEST(CorpRect, WithoutBreakOrHonorificTheLineIsFittedWhole)
{
    PrinterScope printer;
    TCorpRect line;
    line.SetText(QStringLiteral("ＡＢＣ　ＤＥＦ　ＧＨＩ　ＪＫＬ"));
    line.SetHonorific(QStringLiteral("様"));
    line.SetPrintHonorific(false);
    QList<TextOutput> outputs = LayoutOf(line, {408, 108});
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_EQ(outputs[0].font.height, -26); // 400 / 600
    EXPECT_EQ(outputs[0].y, (100 - 26) / 2 + 4);

    line.SetText(QString());
    EXPECT_TRUE(LayoutOf(line, {408, 108}).isEmpty());
    line.SetText(QStringLiteral("営業部"));
    EXPECT_TRUE(LayoutOf(line, {8, 108}).isEmpty()); // no room inside the margins
}

TEST(CorpRect, HonorificInvalidatesOnlyWhilePrinted)
{
    PrinterScope printer;
    TCorpRect line;
    line.SetDesignRect({0, 0, 200, 60});
    line.SetText(QStringLiteral("営業部"));
    line.SetPrintHonorific(false);
    line.Update(false);
    ASSERT_TRUE(line.cacheValid());
    line.SetHonorific(QStringLiteral("御中"));
    EXPECT_TRUE(line.cacheValid());
    EXPECT_EQ(line.honorific(), QStringLiteral("御中"));
    line.SetPrintHonorific(true);
    line.Update(false);
    line.SetHonorific(QStringLiteral("様"));
    EXPECT_FALSE(line.cacheValid());
    line.Update(false);
    line.SetCompanyBreak(true);
    EXPECT_FALSE(line.cacheValid());

    struct Case
    {
        bool sender, recipientSize;
        qint32 level, height;
    };
    const Case cases[] = {{false, false, 3, -40}, {true, false, 3, -29}, {true, true, 1, -20}, {true, false, 5, -40}};
    for (const Case &c : cases) {
        line.SetIsSender(c.sender);
        line.SetUseRecipientSize(c.recipientSize);
        line.SetSizeLevel(c.level);
        line.ResetFontSize();
        EXPECT_EQ(line.fontHeight(), c.height) << c.level;
        EXPECT_EQ(line.GetKind(), c.sender ? TDrawKind::SenderName : TDrawKind::RecipientName);
    }
    TCorpRect copy;
    copy.Assign(line);
    EXPECT_EQ(copy.sizeLevel(), 5);
    EXPECT_EQ(copy.text(), QString());
    line.ClearData();
    EXPECT_EQ(line.text(), QString());
    EXPECT_EQ(line.honorific(), QString());
}

} // namespace
