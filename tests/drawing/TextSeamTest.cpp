// The text seam: per-character origins along the escapement, Unicode output with advances, and the
// painter adapter's measures and alignment.
#include "drawing/model/TextSeam.h"

#include "support/FakeText.h"
#include "support/ImagePixels.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST(TextSeam, CharactersStartAtTheSumOfTheAdvancesBeforeThem)
{
    struct Case
    {
        int escapement, dpiX, dpiY;
        QList<QPoint> origins;
    };
    const QList<int> advances = {10, 12, 8};
    const Case cases[] = {
        {0, 600, 600, {{100, 50}, {110, 50}, {122, 50}}},
        {2700, 600, 600, {{100, 50}, {100, 60}, {100, 72}}},
        {900, 600, 600, {{100, 50}, {100, 40}, {100, 28}}},
        {900, 600, 300, {{100, 50}, {100, 45}, {100, 39}}}, // 5 and 11: halves to even
        {1800, 600, 600, {{100, 50}, {90, 50}, {78, 50}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CharacterOrigins(QPoint(100, 50), c.escapement, advances, c.dpiX, c.dpiY), c.origins) << c.escapement;
}

TEST(TextSeam, ExtTextOutWideHandsOverOneOutputWithItsAdvances)
{
    FakeText fake;
    TextFont font;
    font.height = -20;
    EXPECT_TRUE(ExtTextOutWide(fake, 5, 6, font, QStringLiteral("山田"), {20, 24}));
    EXPECT_FALSE(ExtTextOutWide(fake, 5, 6, font, QStringLiteral("山田"), {20}));
    ASSERT_EQ(fake.outputs.size(), 1);
    EXPECT_EQ(fake.outputs[0].text, QStringLiteral("山田"));
    EXPECT_EQ(fake.outputs[0].advances, (QList<int>{20, 24}));
    EXPECT_EQ(fake.TextWidth(font, QStringLiteral("山田A1")), 60);
    EXPECT_EQ(TextWidthW(fake, font, QStringLiteral("ｱ")), 10);
}

TEST(TextSeam, PainterMeasuresWithTheFontAloneAndScalesAlongTheLine)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    PainterText text(painter, 600, 600);
    TextFont font;
    font.face.font.setFamily(QStringLiteral("ＭＳ 明朝"));
    font.height = -40;
    const int th = text.TextHeight(font);
    const int tw = text.TextWidth(font, QStringLiteral("一"));
    EXPECT_GE(th, 40);
    EXPECT_LE(th, 60);
    EXPECT_EQ(tw, 40); // a full-width character is one em wide
    EXPECT_EQ(text.TextWidth(font, QStringLiteral("東京都")), 3 * tw);
    SetFontWidthRatio(font.face, 0.75);
    EXPECT_EQ(text.TextWidth(font, QStringLiteral("東京都")), 90);
    font.face.font.setFamily(QStringLiteral("@ＭＳ 明朝")); // a vertical face name draws as its face
    EXPECT_EQ(QtFont(font).family(), QtFont(TextFont{}).family());
}

TEST(TextSeam, AFaceGivenASubstituteAfterItsFirstUseDrawsAsItself)
{
    // Whether a face is installed is remembered; a substitute added later must still count.
    TextFont font;
    font.face.font.setFamily(QStringLiteral("ＱＶ 未登録書体"));
    const QString fallback = QtFont(TextFont{}).family();
    EXPECT_EQ(QtFont(font).family(), fallback);
    QFont::insertSubstitution(QStringLiteral("ＱＶ 未登録書体"), QStringLiteral("IPAGothic"));
    EXPECT_EQ(QtFont(font).family(), QStringLiteral("ＱＶ 未登録書体"));
    QFont::removeSubstitutions(QStringLiteral("ＱＶ 未登録書体"));
    EXPECT_EQ(QtFont(font).family(), fallback);
}

TEST(TextSeam, OutputsLieWhereTheirAlignmentAndDirectionPutThem)
{
    struct Case
    {
        int escapement;
        bool vertical;
        int alignment;
        QRect area; // where all ink must lie (give or take an edge pixel), around the output point (100, 100)
    };
    // "一二三" at 40 pixels: 120 along the line, one line height (about 40-60) across it.
    const Case cases[] = {
        {0, false, TA_LEFT | TA_TOP, QRect(100, 100, 120, 60)},
        {0, false, TA_RIGHT | TA_TOP, QRect(-20, 100, 120, 60)},
        {0, false, TA_CENTER | TA_BOTTOM, QRect(40, 40, 120, 60)},
        {2700, true, TA_LEFT | TA_TOP, QRect(40, 100, 60, 120)},
        {2700, true, TA_RIGHT | TA_TOP, QRect(40, -20, 60, 120)},
        {1800, false, TA_LEFT | TA_TOP, QRect(-20, 40, 120, 60)},
    };
    for (const Case &c : cases) {
        QImage image(240, 240, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(20, 20); // room for the texts that end before the point
        PainterText text(painter, 96, 96);
        TextOutput output;
        output.text = QStringLiteral("一二三");
        output.x = 100;
        output.y = 100;
        output.font.face.font.setFamily(QStringLiteral("ＭＳ 明朝"));
        output.font.height = -40;
        output.font.face.escapement = c.escapement;
        output.font.face.vertical = c.vertical;
        output.alignment = c.alignment;
        text.Output(output);
        painter.end();
        const QRect ink = DarkBox(image).translated(-20, -20);
        EXPECT_FALSE(ink.isEmpty()) << c.escapement << " " << c.alignment;
        EXPECT_TRUE(c.area.adjusted(-2, -2, 2, 2).contains(ink))
            << c.escapement << " " << c.alignment << ": " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
            << ink.height();
    }
}

} // namespace
