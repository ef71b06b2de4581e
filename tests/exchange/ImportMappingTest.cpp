/*
 * Tests the import mapping model. ImportItems lists a destination's items in a fixed row order.
 * TImportMapping keeps, for each item row, a run of slots that each hold either a source field
 * with its sample text or a fixed text. Rows here are 1-based (RowOf adds one to the item index),
 * and slots fill from slot 1 and refuse additions once the ninth is taken. assignByNames fills
 * rows by matching header names against each item's look-up aliases through ImportAliasMatches,
 * which trims, compares in half width, ignores case and ignores one pair of enclosing quotes.
 */
#include "exchange/model/ImportMapping.h"

#include <gtest/gtest.h>

namespace {

// ImportItems takes two memo item names from its caller. These two are used for every customer
// list in this file, so RowOf and CustomerMapping agree on row order.
const QString Memo1 = QStringLiteral("名簿メモ１"), Memo2 = QStringLiteral("名簿メモ２");

// Sized to the customer item count so that every customer row has slots.
TImportMapping CustomerMapping()
{
    TImportMapping mapping;
    mapping.reset(static_cast<int>(ImportItems(ImportDestCustomer, Memo1, Memo2).size()));
    return mapping;
}

// The 1-based row of the named customer item, or 0 when no item has that name. The first match
// wins, so a duplicate name maps to its earlier row.
int RowOf(const QString &name)
{
    const QList<TImportItem> items = ImportItems(ImportDestCustomer, Memo1, Memo2);
    for (int i = 0; i < items.size(); ++i)
        if (items[i].Name == name)
            return i + 1;
    return 0;
}

TEST(ImportItems, DestinationsHaveTheirItemsInRowOrder)
{
    const QList<TImportItem> customer = ImportItems(ImportDestCustomer, Memo1, QStringLiteral("好み"));
    // Spot checks at fixed indexes pin the row order that RowOf and assignByNames depend on. Index
    // 49 carries the name passed as the third argument.
    ASSERT_EQ(customer.size(), 52);
    EXPECT_EQ(customer[19].Name, QStringLiteral("名前"));
    EXPECT_EQ(customer[19].ConstLimit, 15);
    EXPECT_EQ(customer[24].Name, QStringLiteral("家族生年月日１"));
    // Lookups is a list of alias lists. This item has one look-up that accepts either of two
    // header names.
    EXPECT_EQ(customer[24].Lookups,
              (QList<QStringList>{{QStringLiteral("家族生年月日１"), QStringLiteral("家族誕生日１")}}));
    EXPECT_EQ(customer[43].Name, QStringLiteral("連名印刷対象５"));
    EXPECT_EQ(customer[49].Name, QStringLiteral("好み"));
    EXPECT_TRUE(customer[49].Lookups[0].contains(QStringLiteral("好み")));
    EXPECT_EQ(customer[51].Name, QStringLiteral("登録日"));
    const QList<TImportItem> calls = ImportItems(ImportDestCall, Memo1, Memo2);
    // The call destination has its own, much shorter item list.
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls[3].Name, QStringLiteral("新規既存区分"));
    EXPECT_EQ(calls[1].ConstLimit, 8);
}

TEST(ImportMapping, AFieldSlotShowsItsSampleOrItsNumberWhenTheSampleIsBlank)
{
    // The sample is shown trimmed. A sample that is empty, only spaces (half or full width) or
    // only one pair of quotes counts as an empty field and shows 項目 with the 1-based field number,
    // so field 1 shows 項目2. Three quotes are not just an enclosing pair, so that sample stays a
    // Field.
    const struct
    {
        int field;
        QString sample;
        TImportSlotKind kind;
        QString text;
    } cases[] = {
        {0, QStringLiteral(" 山田 "), TImportSlotKind::Field, QStringLiteral("山田")},
        {0, QStringLiteral("\"a,b\""), TImportSlotKind::Field, QStringLiteral("\"a,b\"")},
        {1, QStringLiteral("\"\""), TImportSlotKind::EmptyField, QStringLiteral("項目2")},
        {2, QString(), TImportSlotKind::EmptyField, QStringLiteral("項目3")},
        {3, QStringLiteral(" 　 "), TImportSlotKind::EmptyField, QStringLiteral("項目4")},
        {4, QStringLiteral("\"\"\""), TImportSlotKind::Field, QStringLiteral("\"\"\"")},
    };
    for (const auto &c : cases) {
        const TImportSlot slot = TImportMapping::FieldSlot(c.field, c.sample);
        EXPECT_EQ(slot.Kind, c.kind) << c.sample.toStdString();
        EXPECT_EQ(slot.Field, c.field);
        EXPECT_EQ(slot.Text, c.text);
    }
}

TEST(ImportMapping, SlotsFillFromTheFirstAndANinthIsTheLast)
{
    TImportMapping mapping = CustomerMapping();
    // setField writes slot 1 and answers its number. Each addField then answers the next slot
    // number, and an add to a full row answers 0. addConst stores its text trimmed.
    EXPECT_EQ(mapping.setField(3, 0, QStringLiteral("a")), 1);
    for (int n = 2; n <= 8; ++n)
        EXPECT_EQ(mapping.addField(3, n, QStringLiteral("x")), n);
    EXPECT_FALSE(mapping.isFull(3));
    EXPECT_EQ(mapping.addConst(3, QStringLiteral(" 固定 ")), 9);
    EXPECT_EQ(mapping.slot(3, 9).Text, QStringLiteral("固定"));
    EXPECT_TRUE(mapping.isFull(3));
    EXPECT_EQ(mapping.addField(3, 1, QStringLiteral("y")), 0);
    EXPECT_EQ(mapping.addConst(3, QStringLiteral("z")), 0);
    // Fullness is kept per row: row 4 is untouched.
    EXPECT_FALSE(mapping.isFull(4));

    // deleteLast answers the number of the slot it cleared, or 0 when the row has none.
    EXPECT_EQ(mapping.deleteLast(3), 9);
    EXPECT_FALSE(mapping.isFull(3));
    EXPECT_EQ(mapping.addConst(3, QStringLiteral(" 　")), 0) << "a blank fixed text is not taken";
    mapping.clearRow(3);
    // Row 3 was the only row with slots, so clearing it leaves nothing set anywhere.
    EXPECT_FALSE(mapping.anySet());
    EXPECT_EQ(mapping.deleteLast(3), 0);
}

TEST(ImportMapping, MovingAFilledRowOntoAnEmptyOneLeavesTheFirstEmpty)
{
    TImportMapping mapping = CustomerMapping();
    mapping.setField(1, 2, QStringLiteral("0312345678"));
    mapping.addConst(1, QStringLiteral("内線"));
    // The slots are copied before the swap, so the comparison after it sees row 1's old contents.
    const TImportSlots moved = mapping.pieces(1);
    // Swapping with an empty row moves the filled one and leaves row 1 empty.
    mapping.swapRows(1, 2);
    EXPECT_FALSE(mapping.isSet(1));
    EXPECT_EQ(mapping.pieces(2), moved);
    mapping.clearAll();
    EXPECT_FALSE(mapping.anySet());
}

TEST(ImportMapping, AssignByNamesMatchesEachLookUpOnce)
{
    const QList<TImportItem> items = ImportItems(ImportDestCustomer, Memo1, Memo2);
    TImportMapping mapping = CustomerMapping();
    // assignByNames works on a mapping that already holds a fixed text.
    mapping.addConst(7, QStringLiteral("残る筈のない固定値"));
    // Each header's list position is its field number, so " 氏名 " is field 0 and "メモ" is field 7.
    // The expected cell texts show each header trimmed and turned into half-width upper case, for
    // example "e-mail" becomes "E-MAIL".
    mapping.assignByNames(items, {QStringLiteral(" 氏名 "), QStringLiteral("〒"), QStringLiteral("e-mail"),
                                  QStringLiteral("都道府県"), QStringLiteral("ＴＥＬ"), QStringLiteral("住所"),
                                  QStringLiteral("電話"), QStringLiteral("メモ")});
    const struct
    {
        QString item;
        QList<QPair<int, QString>> pieces; // field and cell text of slots 1, 2, ...
    } expected[] = {
        {QStringLiteral("名前"), {{0, QStringLiteral("氏名")}}},
        {QStringLiteral("郵便番号"), {{1, QStringLiteral("〒")}}},
        {QStringLiteral("メールアドレス１"), {{2, QStringLiteral("E-MAIL")}}},
        {QStringLiteral("メールアドレス２"), {}},
        // Two look-ups: the prefecture first, then the address.
        {QStringLiteral("住所１"), {{3, QStringLiteral("都道府県")}, {5, QStringLiteral("住所")}}},
        // Half-width comparison; the first field that matches any alias wins, one field per look-up.
        {QStringLiteral("電話番号１"), {{4, QStringLiteral("TEL")}}},
        {QStringLiteral("住所２"), {}},
        {Memo1, {{7, QStringLiteral("メモ")}}},
    };
    // For each item, the first slots must hold exactly the listed fields in order and every later
    // slot must be unfilled. The items with no pieces show that a header already taken, such as
    // "e-mail" and "住所", is not given to a second item.
    for (const auto &e : expected) {
        const int row = RowOf(e.item);
        ASSERT_GT(row, 0) << e.item.toStdString();
        for (int n = 1; n <= ImportSlotCount; ++n) {
            const TImportSlot &slot = mapping.slot(row, n);
            if (n <= e.pieces.size()) {
                EXPECT_EQ(slot.Kind, TImportSlotKind::Field) << e.item.toStdString() << n;
                EXPECT_EQ(slot.Field, e.pieces[n - 1].first) << e.item.toStdString() << n;
                EXPECT_EQ(slot.Text, e.pieces[n - 1].second) << e.item.toStdString() << n;
            } else {
                EXPECT_FALSE(slot.filled()) << e.item.toStdString() << n;
            }
        }
    }
}

// Full-width "ｔｅｌ１" matches "TEL1", but a space inside the value does not, and an empty value
// never matches.
TEST(ImportMapping, AliasesCompareTrimmedInHalfWidthIgnoringCase)
{
    EXPECT_TRUE(ImportAliasMatches(QStringLiteral(" ｔｅｌ１ "), QStringLiteral("TEL1")));
    EXPECT_TRUE(ImportAliasMatches(QStringLiteral("緯度(MSEC)"), QStringLiteral("緯度(msec)")));
    EXPECT_TRUE(ImportAliasMatches(QStringLiteral("ﾒｰﾙ"), QStringLiteral("ﾒｰﾙ")));
    EXPECT_FALSE(ImportAliasMatches(QStringLiteral("TEL 1"), QStringLiteral("TEL1")));
    EXPECT_FALSE(ImportAliasMatches(QString(), QStringLiteral("TEL")));
}

TEST(ImportMapping, AliasesIgnoreOnePairOfEnclosingQuotes)
{
    // Trimming happens both outside and inside the quote pair, so " \" ｔｅｌ１ \" " matches.
    // Unbalanced quotes match nothing, and a bare pair leaves an empty value, which matches
    // nothing.
    const struct
    {
        QString value;
        bool matches;
    } cases[] = {
        {QStringLiteral("\"TEL1\""), true},      {QStringLiteral(" \" ｔｅｌ１ \" "), true},
        {QStringLiteral("\"\"TEL1\"\""), false}, // only one pair belongs to the line's quoting
        {QStringLiteral("\"TEL1"), false},       {QStringLiteral("TEL1\""), false},
        {QStringLiteral("\""), false},           {QStringLiteral("\"\""), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ImportAliasMatches(c.value, QStringLiteral("TEL1")), c.matches) << c.value.toStdString();
}

} // namespace
