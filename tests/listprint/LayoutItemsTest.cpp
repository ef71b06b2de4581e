// Stored layouts: two comma lists that must agree, and the entries a source can show.
#include "listprint/model/LayoutItems.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Numbers(3, 1) gives "1,2,3"; a count of 0 gives an empty string.
QString Numbers(int count, int first = 0)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << QString::number(first + i);
    return parts.join(QLatin1Char(','));
}

TEST(LayoutItems, CountsOnlyTheAsciiComma)
{
    EXPECT_EQ(CountCommas(QString()), 0);
    EXPECT_EQ(CountCommas(QStringLiteral("1,2,3")), 2);
    // "，" is full width; "中" and "ャ" carry no comma byte in any form.
    EXPECT_EQ(CountCommas(QStringLiteral("1，2,中ャ,")), 2);
}

TEST(LayoutItems, TakesAStoredPairOnlyWhenBothListsAgree)
{
    struct Case
    {
        QString itemNo;
        QString itemSize;
        qsizetype entries; // -1: refused
    };
    // Both lists need the same number of entries, neither may be empty, and every entry must be a
    // whole number, so a trailing comma or "5.5" refuses the pair. 100 entries are accepted and
    // 101 are refused.
    const Case cases[] = {
        {QStringLiteral("2,0,5"), QStringLiteral("13,2,8"), 3},
        {QStringLiteral("7"), QStringLiteral("50"), 1},
        {QStringLiteral("1,2"), QStringLiteral("4"), -1},
        {QString(), QStringLiteral("4"), -1},
        {QStringLiteral("4"), QString(), -1},
        {QStringLiteral("1,x"), QStringLiteral("4,5"), -1},
        {QStringLiteral("1,"), QStringLiteral("4,5"), -1},
        {QStringLiteral("1,2"), QStringLiteral("4,5.5"), -1},
        {Numbers(100), Numbers(100, 1), 100},
        {Numbers(101), Numbers(101, 1), -1},
    };
    for (const Case &c : cases) {
        const auto items = ParseLayoutLists(c.itemNo, c.itemSize);
        if (c.entries < 0)
            EXPECT_FALSE(items) << c.itemNo.toStdString() << " / " << c.itemSize.toStdString();
        else
            EXPECT_EQ(items ? items->size() : -1, c.entries) << c.itemNo.toStdString();
    }
    // Each pair is (item number, size), taken in list order.
    EXPECT_EQ(*ParseLayoutLists(QStringLiteral("2,0,5"), QStringLiteral("13,2,8")),
              (TLayoutItems{{2, 13}, {0, 2}, {5, 8}}));
}

TEST(LayoutItems, DropsWhatTheSourceCannotShow)
{
    // With 44 items: 99, 44 and -1 fall outside 0 to 43, and a repeated 5 keeps only its first
    // entry, while item 0 may repeat. Sizes 0 and 1000 are dropped, but 999 is kept. Order is
    // kept. With 6 items, 43 and 7 go too.
    const TLayoutItems stored{{99, 10},  {5, 8},  {0, 2},   {5, 9},   {0, 3},  {6, 0},
                              {6, 1000}, {-1, 4}, {43, 10}, {44, 10}, {7, 999}};
    EXPECT_EQ(UsableLayoutItems(stored, 44), (TLayoutItems{{5, 8}, {0, 2}, {0, 3}, {43, 10}, {7, 999}}));
    EXPECT_EQ(UsableLayoutItems(stored, 6), (TLayoutItems{{5, 8}, {0, 2}, {0, 3}}));
}

TEST(LayoutItems, FormatsWhatParseReadsBack)
{
    // Formatting writes the numbers and sizes in item order, and parsing the two lists again gives
    // the same items, including size 999.
    const TLayoutItems items{{2, 13}, {0, 2}, {1, 4}, {43, 999}};
    const LayoutLists lists = FormatLayoutLists(items);
    EXPECT_EQ(lists.ItemNo, QStringLiteral("2,0,1,43"));
    EXPECT_EQ(lists.ItemSize, QStringLiteral("13,2,4,999"));
    EXPECT_EQ(ParseLayoutLists(lists.ItemNo, lists.ItemSize), items);
}

} // namespace
