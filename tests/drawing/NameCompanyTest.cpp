// The company layout of the name object on the fake text canvas (TH = TW = |height|, a half-width
// character TW div 2; no printer: margins 4). The name height is -40 unless fitted smaller.
#include "drawing/model/NameRect.h"

#include "platform/FontSubstitutes.h"
#include "tests/drawing/PlainReference.h"
#include "tests/drawing/PrinterScope.h"
#include "tests/drawing/TextLayout.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

struct CompanyPlaced
{
    QString text;
    int x, y, height;
};

void ExpectCompanyPlaced(const QList<TextOutput> &outputs, const QList<CompanyPlaced> &expected, const char *name)
{
    ASSERT_EQ(outputs.size(), expected.size()) << name;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(outputs[i].text, expected[i].text) << name << " " << i;
        EXPECT_EQ(outputs[i].x, expected[i].x) << name << " " << i;
        EXPECT_EQ(outputs[i].y, expected[i].y) << name << " " << i;
        EXPECT_EQ(outputs[i].font.height, expected[i].height) << name << " " << i;
    }
}

// A company addressee: the company, department lines and post, a person's name and "様".
TNameRect *Company(TNameRect &name, const QString &company, const QString &department, const QString &post)
{
    name.SetCustomerKind(2);
    name.SetCompany(company);
    name.SetSubLine(0, department);
    name.SetPost(post);
    name.SetName(QStringLiteral("山田 太郎"));
    name.SetHonorific(QStringLiteral("様"));
    return &name;
}

TEST(NameCompany, CompanyDepartmentShortPostAndName)
{
    PrinterScope printer;
    // len = 160 + 21 + 20 + 53 + 20 + 40 (the post at 0.5) = 314; the company lines are 28 + 10 and
    // 24 + 2 high, 104 across with the name. The spacing 7 grows to 7 + 78 div 4 = 26.
    TNameRect name;
    Company(name, QStringLiteral("会社名"), QStringLiteral("営業部"), QStringLiteral("部長"));
    QList<TextOutput> outputs = LayoutOf(name, {400, 200});
    ExpectCompanyPlaced(outputs,
                        {{QStringLiteral("会社名"), 4, 48, -28},
                         {QStringLiteral("営業部"), 14, 78, -24},
                         {QStringLiteral("部長"), 4, 122, -20},
                         {QStringLiteral("山田 太郎"), 64, 112, -40},
                         {QStringLiteral("様"), 354, 112, -40}},
                        "horizontal");
    ASSERT_EQ(outputs.size(), 5);
    EXPECT_EQ(outputs[3].advances, (QList<int>{66, 66, 20, 66, 66}));
    EXPECT_EQ(outputs[4].font.face.widthRatio, 1.0);

    name.SetUpsideDown(true);
    const QList<TextOutput> turned = LayoutOf(name, {400, 200});
    ASSERT_EQ(turned.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(turned[i].x, 400 - outputs[i].x) << i;
        EXPECT_EQ(turned[i].y, 200 - outputs[i].y) << i;
        EXPECT_EQ(turned[i].font.face.escapement, 1800) << i;
    }

    TNameRect vertical;
    Company(vertical, QStringLiteral("会社名"), QStringLiteral("営業部"), QStringLiteral("部長"));
    vertical.SetHorizontal(false);
    outputs = LayoutOf(vertical, {200, 400});
    ExpectCompanyPlaced(outputs,
                        {{QStringLiteral("会社名"), 152, 4, -28},
                         {QStringLiteral("営業部"), 122, 14, -24},
                         {QStringLiteral("部長"), 78, 4, -20},
                         {QStringLiteral("山田 太郎"), 88, 64, -40},
                         {QStringLiteral("様"), 88, 354, -40}},
                        "vertical");
    EXPECT_TRUE(outputs[0].font.face.vertical);
}

TEST(NameCompany, LongPostStandsOnItsOwnLine)
{
    PrinterScope printer;
    // Lines 38, 26 and 20 + 2 high: across 126, the block from 37; the post after an extra 10 - 2,
    // without indent. No short post: the name starts half a character in; s = 7 + 118 div 4.
    TNameRect name;
    Company(name, QStringLiteral("会社名"), QStringLiteral("営業部"), QStringLiteral("代表取締役社長"));
    const QList<TextOutput> outputs = LayoutOf(name, {400, 200});
    ExpectCompanyPlaced(outputs,
                        {{QStringLiteral("会社名"), 4, 37, -28},
                         {QStringLiteral("営業部"), 14, 67, -24},
                         {QStringLiteral("代表取締役社長"), 4, 101, -20},
                         {QStringLiteral("山田 太郎"), 24, 123, -40},
                         {QStringLiteral("様"), 354, 123, -40}},
                        "long post");
    EXPECT_EQ(outputs[3].advances, (QList<int>{76, 76, 20, 76, 76}));
}

TEST(NameCompany, RatioLimitsLowerTheDepartmentLinesWithThem)
{
    PrinterScope printer;
    struct Case
    {
        const char *name;
        QString company, department0, department1;
        QList<int> heights; // of the three lines
    };
    const QString long16 = QStringLiteral("株式会社山田商事東京本社営業本部");
    const Case cases[] = {
        // 392 / (640 + 40): r0 0.576 lowers r1 and r2 from 0.6.
        {"company", long16, QStringLiteral("営業部"), QStringLiteral("第一課"), {-23, -23, -23}},
        // 392 / (640 + 10 + 40) for the first department line lowers the second with it.
        {"first department", QStringLiteral("会社名"), long16, QStringLiteral("第一課"), {-28, -22, -22}},
        // And the second department line lowers the first.
        {"second department", QStringLiteral("会社名"), QStringLiteral("営業部"), long16, {-28, -22, -22}},
    };
    for (const Case &c : cases) {
        TNameRect name;
        Company(name, c.company, c.department0, QString());
        name.SetSubLine(1, c.department1);
        const QList<TextOutput> outputs = LayoutOf(name, {400, 200});
        ASSERT_EQ(outputs.size(), 5) << c.name;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(outputs[i].font.height, c.heights[i]) << c.name << " " << i;
        EXPECT_EQ(name.companyRatio(), 0.7);
        EXPECT_EQ(name.departmentRatio(), 0.6);
    }
}

TEST(NameCompany, BrokenLinesRejoinNarrowestFirst)
{
    PrinterScope printer;
    // Both lines are broken; four lines do not fit 112 across, so the name shrinks to -28. Joined
    // there, the department line (260) is narrower than the company line (361) and goes first; in
    // the next pass the name is -33 and the company line, 437 joined, stays broken.
    TNameRect name;
    Company(name, QStringLiteral("ＡＢＣＤＥＦＧＨＩＪ　ＫＬＭＮＯＰＱＲＳＴ"),
            QStringLiteral("営業本部長室　第一営業課長　東京支店"), QString());
    name.SetCompanyBreak(true);
    const QList<TextOutput> outputs = LayoutOf(name, {400, 120});
    ExpectCompanyPlaced(outputs,
                        {{QStringLiteral("ＡＢＣＤＥＦＧＨＩＪ"), 4, 6, -23},
                         {QStringLiteral("ＫＬＭＮＯＰＱＲＳＴ"), 143, 29, -23},
                         {QStringLiteral("営業本部長室　第一営業課長　東京支店"), 12, 54, -19},
                         {QStringLiteral("山田 太郎"), 20, 81, -33},
                         {QStringLiteral("様"), 361, 81, -33}},
                        "company break");
    ASSERT_EQ(outputs.size(), 5);
    EXPECT_EQ(outputs[3].advances, (QList<int>{80, 80, 16, 80, 80}));
}

TEST(NameCompany, CompanyNameAsTheName)
{
    PrinterScope printer;
    // No contact: no spacing, and honOff without the sixth of a character.
    TNameRect name;
    name.SetCustomerKind(2);
    name.SetNameIsCompany(true);
    name.SetCharSpacing(false);
    name.SetName(QStringLiteral("株式会社山田"));
    name.SetHonorific(QStringLiteral("御中"));
    QList<TextOutput> outputs = LayoutOf(name, {400, 100});
    ExpectCompanyPlaced(outputs, {{QStringLiteral("株式会社山田"), 4, 30, -40}, {QStringLiteral("御中"), 257, 30, -40}},
                        "company name");
    EXPECT_EQ(outputs[0].advances, (QList<int>{40, 40, 40, 40, 40, 40}));

    // Too long with CompanyBreak: two name lines, the honorific ending at mX + aL.
    name.SetCompanyBreak(true);
    name.SetName(QStringLiteral("株式会社山田商事　東京本社営業部"));
    outputs = LayoutOf(name, {400, 100});
    ExpectCompanyPlaced(outputs,
                        {{QStringLiteral("株式会社山田商事"), 4, 16, -34},
                         {QStringLiteral("東京本社営業部"), 79, 50, -34},
                         {QStringLiteral("御中"), 328, 50, -34}},
                        "two name lines");
}

TEST(NameCompany, NothingAtAVanishingHeight)
{
    PrinterScope printer;
    TNameRect name;
    name.SetCustomerKind(2);
    EXPECT_TRUE(LayoutOf(name, {400, 100}).isEmpty());

    // The name fits one pixel high; the company line's height would truncate to 0: it is left out.
    Company(name, QStringLiteral("会社名"), QString(), QString());
    const QList<TextOutput> outputs = LayoutOf(name, {400, 9});
    for (const TextOutput &output : outputs) {
        EXPECT_NE(output.text, QStringLiteral("会社名"));
        EXPECT_NE(output.font.height, 0);
    }
}

} // namespace

namespace {

TEST(NameCompany, DrawnThroughTheRenderCacheLikeItsOutputsDrawnPlainly)
{
    InstallFontSubstitutes(); // as the program does at start-up
    PrinterScope printer;
    struct Case
    {
        const char *name;
        bool horizontal, upsideDown;
        DesignRectangle rect;
    };
    const Case cases[] = {
        {"NameCompany-horizontal", true, false, {10, 10, 410, 210}},
        {"NameCompany-upside-down", true, true, {10, 10, 410, 210}},
        {"NameCompany-vertical", false, false, {10, 10, 210, 410}},
    };
    for (const Case &c : cases) {
        TNameRect name;
        name.SetFont(TFont());
        Company(name, QStringLiteral("会社名"), QStringLiteral("営業部"), QStringLiteral("部長"));
        name.SetHorizontal(c.horizontal);
        name.SetUpsideDown(c.upsideDown);
        name.SetDesignRect(c.rect);
        name.ResetFontSize();
        QImage ours(c.rect.Right + 10, c.rect.Bottom + 10, QImage::Format_RGB32);
        ours.fill(Qt::white);
        QImage reference = ours;
        {
            QPainter painter(&ours);
            name.Draw(painter, 0, 0);
        }
        QPainter painter(&reference);
        EXPECT_EQ(DrawObjectPlainly(name, painter, name.GetViewRect().toQRect().topLeft()), 5) << c.name;
        painter.end();
        EXPECT_TRUE(PicturesEqual(ours, reference, QString::fromLatin1(c.name)));
    }
}

} // namespace
