// The items a source can print: fixed texts and widths, the memo names of the settings.
#include "listprint/model/ItemTable.h"
#include "listprint/model/ListSource.h"

#include <gtest/gtest.h>

namespace {

// The pair is filled at keys 1 and 2, the first and second memo name of one source.
MemoNamePair Names(const char *first, const char *second)
{
    MemoNamePair names;
    names[1] = QString::fromUtf8(first);
    names[2] = QString::fromUtf8(second);
    return names;
}

TEST(ItemTable, EachSourceHasItsCountWithTheBlankAndTheRunningNumberFirst)
{
    const MemoNamePair csm = Names("名簿メモ１", "名簿メモ２");
    const MemoNamePair rsv = Names("予約メモ１", "予約メモ２");
    // For every source the table is as long as its ItemCount. Items 0 and 1 are the blank (width
    // 2) and the running number (width 4). removeDuplicates returns how many it removed, so 0
    // means every item name is distinct.
    for (int source = 0; source < ListSourceCount; ++source) {
        const TItemTable table = BuildItemTable(source, csm, rsv);
        ASSERT_EQ(table.size(), ListSourceAt(source).ItemCount) << source;
        EXPECT_EQ(table[0], (TItemFormat{QStringLiteral("＜空白＞"), 2, 0}));
        EXPECT_EQ(table[1], (TItemFormat{QStringLiteral("＜通番＞"), 4, 0}));
        QStringList names;
        for (const TItemFormat &item : table)
            names << item.Name;
        EXPECT_EQ(names.removeDuplicates(), 0) << source;
    }
    // The source indices 0, 1 and 2 are the customer list, the reservation history and the call
    // history, in that order.
    EXPECT_EQ(ListSourceAt(0).Text, QStringLiteral("お客様名簿"));
    EXPECT_EQ(ListSourceAt(1).Text, QStringLiteral("予約履歴"));
    EXPECT_EQ(ListSourceAt(2).Text, QStringLiteral("着信履歴"));
}

TEST(ItemTable, ItemsStandAtTheirIndexWithTheirWidth)
{
    // The memo names are unusual, so the cases can see where they land. The customer names appear
    // at 40 and 41, and the reservation names at 19 and 20. The reservation source also shows the
    // customer names with "（名簿）" appended, for example "好み" becomes "好み（名簿）" at 44.
    const MemoNamePair csm = Names("好み", "アレルギー");
    const MemoNamePair rsv = Names("席希望", "持込");
    struct Case
    {
        int source;
        int index;
        const char *name;
        int width;
    };
    const Case cases[] = {
        {0, 2, "電話番号１", 13},
        {0, 9, "住所コード", 5},
        {0, 20, "生年月日", 10},
        {0, 35, "家族生年月日５", 10},
        {0, 38, "利用回数", 4},
        {0, 39, "トラブル", 60},
        {0, 40, "好み", 30},
        {0, 41, "アレルギー", 30},
        {0, 42, "備考", 60},
        {0, 43, "登録日", 10},
        {1, 2, "受付日付", 10},
        {1, 14, "会計金額", 7},
        {1, 19, "席希望", 30},
        {1, 20, "持込", 30},
        {1, 23, "接客担当", 14},
        {1, 24, "電話番号１（名簿）", 13},
        {1, 30, "住所メモ（名簿）", 50},
        {1, 31, "フリー住所１（名簿）", 50},
        {1, 41, "生年月日（名簿）", 10},
        {1, 42, "利用回数（名簿）", 4},
        {1, 44, "好み（名簿）", 30},
        {1, 45, "アレルギー（名簿）", 30},
        {1, 46, "備考（名簿）", 60},
        {2, 2, "着信日付", 10},
        {2, 3, "着信時刻", 8},
        {2, 4, "電話番号", 13},
        {2, 5, "新規既存区分", 4},
    };
    for (const Case &c : cases) {
        const TItemTable table = BuildItemTable(c.source, csm, rsv);
        // ASSERT stops this case before table[c.index] is read past the end of the table.
        ASSERT_LT(c.index, table.size());
        EXPECT_EQ(table[c.index], (TItemFormat{QString::fromUtf8(c.name), c.width, 0}))
            << c.source << ":" << c.index << " " << table[c.index].Name.toStdString();
    }
}

} // namespace
