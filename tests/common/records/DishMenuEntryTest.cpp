// Dish-menu entries: what a reader takes as a dish and what it skips.
#include "common/records/DishMenuEntry.h"
#include "common/records/HisInfo.h"
#include "platform/Cp932.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

TEST(DishMenuEntry, ReadsNameBeforeTheFirstTabAndAnIntegerPrice)
{
    struct Case
    {
        QString entry;
        std::optional<TDishMenuItem> expected;
    };
    // The name is everything before the first TAB and may be empty. The price must be plain ASCII
    // digits with an optional sign that fit in qint32. -2147483647 - 1 is written this way because
    // 2147483648 on its own is not an int literal.
    const Case cases[] = {
        {QStringLiteral("天ぷら定食\t1200"), TDishMenuItem{QStringLiteral("天ぷら定食"), 1200}},
        {QStringLiteral("お子様ランチ\t0"), TDishMenuItem{QStringLiteral("お子様ランチ"), 0}},
        {QStringLiteral("値引き\t-300"), TDishMenuItem{QStringLiteral("値引き"), -300}},
        {QStringLiteral("+\t+5"), TDishMenuItem{QStringLiteral("+"), 5}},
        {QStringLiteral("\t500"), TDishMenuItem{QString(), 500}},
        {QStringLiteral("上限\t2147483647"), TDishMenuItem{QStringLiteral("上限"), 2147483647}},
        {QStringLiteral("下限\t-2147483648"), TDishMenuItem{QStringLiteral("下限"), -2147483647 - 1}},
        // Only the first TAB separates: a second one makes the price unreadable.
        {QStringLiteral("a\tb\t100"), std::nullopt},
        {QStringLiteral("カレー\t1,200"), std::nullopt},
        {QStringLiteral("カレー\t1200円"), std::nullopt},
        {QStringLiteral("カレー\t１２００"), std::nullopt}, // full-width digits
        {QStringLiteral("カレー\t 1200"), std::nullopt},
        {QStringLiteral("カレー\t"), std::nullopt},
        {QStringLiteral("カレー\t-"), std::nullopt},
        {QStringLiteral("カレー\t2147483648"), std::nullopt},
        {QStringLiteral("カレー\t-2147483649"), std::nullopt},
        {QStringLiteral("カレー\t99999999999999999999999"), std::nullopt},
        {QStringLiteral("カレー 1200"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case &c : cases) {
        // Presence is compared first with ASSERT, so *c.expected is never dereferenced when one
        // side is empty.
        const std::optional<TDishMenuItem> dish = ReadDishMenuEntry(c.entry);
        ASSERT_EQ(dish.has_value(), c.expected.has_value()) << c.entry.toStdString();
        if (dish) {
            EXPECT_EQ(*dish, *c.expected) << c.entry.toStdString();
        }
    }
}

TEST(DishMenuEntry, LongNamesAreCutToFiftyBytesOnACharacterBoundary)
{
    // 49 single bytes then a double-byte character: the character would straddle byte 50.
    const QString straddling = QString(49, u'a') + QStringLiteral("鍋焼き");
    // 49 bytes plus the 2 bytes of the next character make 51, over the limit of 50. That
    // character is dropped whole, leaving only the 49 single-byte letters.
    EXPECT_EQ(ReadDishMenuEntry(straddling + QStringLiteral("\t800"))->Name, QString(49, u'a'));
    const QString wide = QString(30, u'鍋');
    EXPECT_EQ(ReadDishMenuEntry(wide + QStringLiteral("\t800"))->Name, QString(25, u'鍋'));
    EXPECT_EQ(Cp932::ByteLength(ReadDishMenuEntry(wide + QStringLiteral("\t800"))->Name), 50);
}

TEST(DishMenuEntry, StoredFormReadsBack)
{
    const TDishMenuItem dish{QStringLiteral("海鮮丼"), 1580};
    // The stored form is the name, one TAB, then the price in decimal, with a minus sign when
    // negative. It reads back to an equal item.
    EXPECT_EQ(DishMenuEntryText(dish), QStringLiteral("海鮮丼\t1580"));
    EXPECT_EQ(ReadDishMenuEntry(DishMenuEntryText(dish)), dish);
    EXPECT_EQ(DishMenuEntryText({QStringLiteral("値引き"), -50}), QStringLiteral("値引き\t-50"));
}

TEST(DishMenuEntry, ListReaderSkipsMalformedEntriesAndKeepsTheOrder)
{
    TestFolders folders;
    // The list is built in a fresh folder with the true flag, so Load succeeds although no file
    // exists yet.
    THistoryData list(folders.file(QStringLiteral("data/History/DishMenu.mtd")), 60, true);
    ASSERT_TRUE(list.Load());
    // Two entries are malformed: one has no TAB and one has a non-numeric price. The menu must
    // skip both and keep the rest in insertion order.
    for (const char *entry : {"ラーメン\t750", "メモだけ", "餃子\t300", "セット\tお得", "ビール\t500"})
        list.Add(QString::fromUtf8(entry), 1);
    const QList<TDishMenuItem> expected{
        {QStringLiteral("ラーメン"), 750}, {QStringLiteral("餃子"), 300}, {QStringLiteral("ビール"), 500}};
    EXPECT_EQ(ReadDishMenu(list), expected);

    // A list that was never loaded, over a file that does not exist, yields an empty menu.
    EXPECT_TRUE(ReadDishMenu(THistoryData(folders.file(QStringLiteral("data/none.mtd")), 60, true)).isEmpty());
}

// A typed price keeps only its digits. "1,200円" gives 1200, and "-50" gives 50 because the sign is
// dropped. The digits of "2,147,483,648" overflow qint32, and text with no digits gives no price.
TEST(DishMenuEntry, TypedPriceIsItsDigitsWhenTheyMakeA32BitNumber)
{
    const struct
    {
        const char *typed;
        std::optional<qint32> price;
    } cases[] = {
        {"1200", 1200},
        {"1,200円", 1200},
        {"-50", 50}, // the price edit keeps digits only
        {"2147483647", 2147483647},
        {"2,147,483,648", std::nullopt},
        {"", std::nullopt},
        {"円", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PriceOfText(QString::fromUtf8(c.typed)), c.price) << c.typed;
}

} // namespace
