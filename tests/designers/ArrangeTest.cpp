#include "designers/model/Arrange.h"

#include <gtest/gtest.h>

namespace {

DesignRectangle At(qint32 left, qint32 top, qint32 width, qint32 height)
{
    return {left, top, left + width, top + height};
}

QList<qint32> Lefts(const QList<TSpacedRect> &spaced)
{
    QList<qint32> lefts;
    for (const TSpacedRect &item : spaced)
        lefts.append(item.Rect.Left);
    return lefts;
}

QList<int> Order(const QList<TSpacedRect> &spaced)
{
    QList<int> order;
    for (const TSpacedRect &item : spaced)
        order.append(item.Index);
    return order;
}

// The drawing order after the moves, as the letters of its items.
QString Moved(const QString &order, const QList<TZMove> &moves)
{
    QString result = order;
    for (const TZMove &move : moves) {
        const QChar item = result[move.OldIndex];
        result.remove(move.OldIndex, 1);
        result.insert(move.NewIndex, item);
    }
    return result;
}

TEST(Arrange, CentringOnThePaperTruncatesAndKeepsTheSize)
{
    struct Case
    {
        int tag;
        DesignRectangle rect;
        DesignRectangle expected;
    } cases[] = {
        {1, At(10, 20, 100, 50), At(233, 20, 100, 50)}, // (567 - 100) div 2
        {0, At(10, 20, 100, 50), At(10, 164, 100, 50)}, // (378 - 50) div 2
        {2, At(10, 20, 100, 50), At(233, 164, 100, 50)},
        {1, At(0, 0, 600, 10), At(-16, 0, 600, 10)}, // (567 - 600) div 2 = -16, toward zero
    };
    for (const Case &c : cases)
        EXPECT_EQ(CentredOnPaper(c.rect, c.tag, 567, 378), c.expected) << c.tag;
}

TEST(Arrange, EqualSpacingAcrossThePaper)
{
    struct Case
    {
        const char *name;
        QList<DesignRectangle> rects;
        int tag;
        QList<qint32> lefts;
    } cases[] = {
        {"gaps of 50", {At(300, 0, 100, 10), At(0, 5, 100, 10), At(120, 0, 100, 10)}, 0, {50, 200, 350}},
        {"overlapping evenly", {At(0, 0, 200, 10), At(10, 0, 200, 10), At(20, 0, 200, 10)}, 0, {0, 150, 300}},
        // S = 490 < 500: g = 10 div 3 = 3 and the objects start at g.
        {"small remainder", {At(0, 0, 245, 10), At(9, 0, 245, 10)}, 0, {3, 251}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Lefts(EqualSpacing(c.rects, c.tag, 500, 300)), c.lefts) << c.name;

    const QList<TSpacedRect> vertical = EqualSpacing({At(7, 200, 10, 50), At(8, 0, 10, 50)}, 1, 500, 300);
    ASSERT_EQ(vertical.size(), 2);
    // (300 - 100) div 3 = 66: tops 66 and 182, lefts and sizes kept, working order by Top.
    EXPECT_EQ(vertical[0], (TSpacedRect{1, At(8, 66, 10, 50)}));
    EXPECT_EQ(vertical[1], (TSpacedRect{0, At(7, 182, 10, 50)}));
}

TEST(Arrange, EqualSpacingBetweenTheOuterObjectsKeepsTheFirstAndEndsTheLastLessTheRemainder)
{
    // Range [10, 330], S = 90, g = (320 - 90) div 2 = 115: lefts 10, 155, 300; the last ends at 330 - 0.
    const QList<DesignRectangle> rects = {At(10, 0, 30, 5), At(40, 0, 30, 5), At(300, 0, 30, 5)};
    EXPECT_EQ(Lefts(EqualSpacing(rects, 2, 500, 300)), (QList<qint32>{10, 155, 300}));
    // Range [10, 331], S = 90, g = 231 div 2 = 115 remainder 1: the last ends at 330, one short of 331.
    const QList<TSpacedRect> spaced = EqualSpacing({At(10, 0, 30, 5), At(40, 0, 30, 5), At(301, 0, 30, 5)}, 2, 500, 0);
    EXPECT_EQ(spaced.first().Rect.Left, 10);
    EXPECT_EQ(spaced.last().Rect.Right, 330);
    // Vertically between the outer objects: tops from the first's Top.
    const QList<TSpacedRect> vertical =
        EqualSpacing({At(0, 20, 5, 10), At(0, 100, 5, 10), At(0, 40, 5, 30)}, 3, 0, 300);
    EXPECT_EQ(Order(vertical), (QList<int>{0, 2, 1}));
    // Range [20, 110], S = 50, g = 40 div 2 = 20: the second starts 20 below the first's bottom (30).
    EXPECT_EQ(vertical[1].Rect.Top, 50);
    EXPECT_EQ(vertical[2].Rect.Top, 100);
}

TEST(Arrange, EqualSpacingTiesKeepTheGivenOrderAndFewerThanTwoDoNothing)
{
    const QList<DesignRectangle> ties = {At(50, 0, 10, 5), At(50, 1, 10, 5), At(20, 2, 10, 5), At(50, 3, 10, 5)};
    EXPECT_EQ(Order(EqualSpacing(ties, 0, 500, 300)), (QList<int>{2, 0, 1, 3}));
    EXPECT_TRUE(EqualSpacing({At(5, 5, 10, 10)}, 2, 500, 300).isEmpty());
    EXPECT_TRUE(EqualSpacing({}, 0, 500, 300).isEmpty());
}

TEST(Arrange, EqualSpacingClampsObjectsOntoThePaper)
{
    // Widths 400 + 400 + 10 on W = 500, Tag 0: g = (500 - 810) div 2 = -155. Lefts 0, 245, then 490.
    QList<TSpacedRect> spaced = EqualSpacing({At(0, 0, 400, 5), At(1, 0, 400, 5), At(2, 0, 10, 5)}, 0, 500, 300);
    EXPECT_EQ(Lefts(spaced), (QList<qint32>{0, 245, 490}));
    // Between the outer objects with a huge overlap the next left lies beyond W: it ends at W.
    spaced = EqualSpacing({At(100, 0, 450, 5), At(480, 0, 10, 5), At(490, 0, 10, 5)}, 2, 500, 300);
    // g = (400 - 470) div 2 = -35: 100, 515 > 500 → right edge at 500 (left 490), then 465.
    EXPECT_EQ(Lefts(spaced), (QList<qint32>{100, 490, 465}));
    // A right edge below 0 moves to Left 0.
    spaced = EqualSpacing({At(-300, 0, 10, 5), At(-200, 0, 10, 5), At(-100, 0, 200, 5)}, 2, 500, 300);
    // Range [-300, 100], S = 220, g = 180 div 2 = 90: -300 → right -290 < 0 → 0; then p = 100, 200.
    EXPECT_EQ(Lefts(spaced), (QList<qint32>{0, 100, 200}));
}

TEST(Arrange, AlignmentAndSizeAgainstThePrimary)
{
    const DesignRectangle p = At(100, 200, 80, 60); // right 180, bottom 260
    const DesignRectangle r = At(10, 20, 30, 15);
    struct Case
    {
        int tag;
        DesignRectangle expected;
    } cases[] = {
        {0, At(10, 200, 30, 15)},  {1, At(10, 245, 30, 15)}, {2, At(150, 20, 30, 15)}, {3, At(100, 20, 30, 15)},
        {4, At(10, 222, 30, 15)}, // 200 + (60 - 15) div 2
        {5, At(125, 20, 30, 15)}, // 100 + (80 - 30) div 2
        {6, At(125, 222, 30, 15)}, {7, At(10, 20, 80, 15)},  {8, At(10, 20, 30, 60)},  {9, At(10, 20, 80, 60)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UnitedRect(r, p, c.tag), c.expected) << c.tag;
    // A larger object centred on a smaller primary: a negative half difference, toward zero.
    EXPECT_EQ(UnitedRect(At(0, 0, 85, 5), At(100, 0, 80, 5), 5), At(98, 0, 85, 5));
}

TEST(Arrange, ZOrderCommandsMoveTheSelectedObjectsKeepingTheirOrder)
{
    struct Case
    {
        const char *name;
        QList<bool> selected;
        int tag;
        const char *after;
        QList<TZMove> moves;
    } cases[] = {
        {"top", {false, false, true, false, true}, 0, "CEABD", {{0, 2}, {1, 4}}},
        {"bottom", {true, false, true, false, false}, 3, "BDEAC", {{4, 2}, {3, 0}}},
        {"up, adjacent", {false, false, true, true, false}, 1, "ACDBE", {{1, 2}, {2, 3}}},
        {"down, adjacent", {false, true, true, false, false}, 2, "ADBCE", {{3, 2}, {2, 1}}},
        {"top, already there", {true, true, false}, 0, "ABC", {}},
        {"bottom, already there", {false, true, true}, 3, "ABC", {}},
        {"up at the top", {true, false}, 1, "AB", {}},
        {"down at the bottom", {false, true}, 2, "AB", {}},
        {"nothing selected", {false, false}, 0, "AB", {}},
    };
    for (const Case &c : cases) {
        const QString order = QStringLiteral("ABCDE").left(c.selected.size());
        const QList<TZMove> moves = ZOrderMoves(c.selected, c.tag);
        EXPECT_EQ(moves, c.moves) << c.name;
        EXPECT_EQ(Moved(order, moves), QString::fromLatin1(c.after)) << c.name;
    }
}

TEST(Arrange, PastedObjectsMoveToTheOriginAndStayOnThePaper)
{
    struct Case
    {
        DesignRectangle rect;
        DesignRectangle expected;
    } cases[] = {
        {At(120, 80, 40, 20), At(0, 0, 40, 20)},
        {At(150, 200, 40, 20), At(30, 120, 40, 20)},
        {At(300, 90, 40, 20), At(180, 10, 40, 20)},
        {At(800, 80, 40, 20), At(460, 0, 40, 20)},  // left 680 beyond 500: right edge at 500
        {At(800, 80, 600, 20), At(0, 0, 600, 20)},  // wider than the paper: left 0
        {At(120, 500, 40, 50), At(0, 250, 40, 50)}, // top 420 beyond 300: bottom at 300
        {At(120, 500, 40, 350), At(0, 0, 40, 350)}, // higher than the paper: top 0
        {At(120, 380, 40, 20), At(0, 300, 40, 20)}, // top exactly at H stays
    };
    for (const Case &c : cases)
        EXPECT_EQ(PastedRect(c.rect, 120, 80, 500, 300), c.expected) << c.rect.Left << "," << c.rect.Top;
}

TEST(Arrange, FreeObjectsFollowAChangeOfPaper)
{
    // Half the width and height: every coordinate halved, halves rounded away from zero.
    EXPECT_EQ(ScaledToPaper({10, 21, 101, 60}, TenthMm(1000), TenthMm(1480), TenthMm(500), TenthMm(740)),
              (DesignRectangle{5, 11, 51, 30}));
    EXPECT_EQ(ScaledToPaper({-3, 0, 4, 8}, TenthMm(1000), TenthMm(1000), TenthMm(500), TenthMm(2000)),
              (DesignRectangle{-2, 0, 2, 16}));
    EXPECT_EQ(ScaledToPaper({10, 20, 30, 40}, TenthMm(0), TenthMm(1000), TenthMm(500), TenthMm(500)),
              (DesignRectangle{10, 10, 30, 20}));

    struct Case
    {
        DesignRectangle rect;
        DesignRectangle expected;
    } cases[] = {
        {At(10, 10, 50, 50), At(10, 10, 50, 50)},   // inside: stays
        {At(-20, 10, 50, 50), At(0, 10, 50, 50)},   // left below 0
        {At(180, 10, 50, 50), At(150, 10, 50, 50)}, // beyond the right edge
        {At(150, 10, 250, 50), At(0, 10, 250, 50)}, // wider than the paper
        {At(10, 280, 50, 50), At(10, 250, 50, 50)}, // beyond the bottom
        {At(10, -5, 50, 400), At(10, 0, 50, 400)},  // higher than the paper, top below 0
        {At(10, 50, 50, 400), At(10, 0, 50, 400)},  // higher than the paper
    };
    for (const Case &c : cases)
        EXPECT_EQ(MovedOntoPaper(c.rect, 200, 300), c.expected) << c.rect.Left << "," << c.rect.Top;
}

TEST(Arrange, TheBarcodeIsCentredInItsDefaultRectangle)
{
    EXPECT_EQ(CentredIn(At(100, 50, 200, 31), 181, 8), At(109, 61, 181, 8));
    EXPECT_EQ(CentredIn(At(100, 50, 20, 4), 181, 8), At(20, 48, 181, 8)); // larger: (-161) div 2 = -80
}

} // namespace
