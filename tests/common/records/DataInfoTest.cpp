// Column tables of the customer and reservation lists, and clearing the in-memory records.
#include "common/records/DataInfo.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Turns one table row into strings so that a whole row can be compared in a single EXPECT_EQ. It
// walks the ColumnDef with range-for, so every entry must be a C string that reads as UTF-8.
QStringList row(const ColumnDef &def)
{
    QStringList texts;
    for (const char *text : def)
        texts.append(QString::fromUtf8(text));
    return texts;
}

// Checks the two numbering entries of every row. Entry 0 must equal the row position and entry 6
// the position plus one, so row 6 holds "6" and "7". A gap or a swapped row in either table fails
// here before any spot check.
template <std::size_t N>
void expectNumbering(const std::array<ColumnDef, N> &table)
{
    for (std::size_t i = 0; i < N; ++i) {
        EXPECT_EQ(QString::fromUtf8(table[i][0]), QString::number(i));
        EXPECT_EQ(QString::fromUtf8(table[i][6]), QString::number(i + 1));
    }
}

TEST(ColumnDefs, TypeIdsAndDefaultOrdersFollowTheRows)
{
    expectNumbering(MeiboColumnDefs);
    expectNumbering(RsvHisColumnDefs);
}

TEST(ColumnDefs, RowsAsTabled)
{
    struct Case
    {
        const ColumnDef &def;
        QStringList expected;
    };
    // Spot checks of single rows; rows not listed are covered only by the numbering check. Entry 2
    // is compared as written, so multi-field text such as "Tdfkn, Adrs1, Adrs2" and the expression
    // "Persons * Price AS Money" must stay verbatim.
    const Case cases[] = {
        {MeiboColumnDefs[0], {"0", "No.", "RecNo", "1", "56", "1", "1"}},
        {MeiboColumnDefs[6], {"6", "住所", "Tdfkn, Adrs1, Adrs2", "0", "232", "1", "7"}},
        {MeiboColumnDefs[21], {"21", "家族1 生年月日", "Family1_Birth", "0", "112", "0", "22"}},
        {MeiboColumnDefs[36], {"36", "利用回数", "UseCount", "1", "76", "0", "37"}},
        {MeiboColumnDefs[38], {"38", "メモ1", "Memo1", "0", "128", "0", "39"}},
        {MeiboColumnDefs[41], {"41", "登録日付", "AddDate", "0", "92", "0", "42"}},
        {RsvHisColumnDefs[3], {"3", "前日確認", "BeforeCheck", "2", "76", "1", "4"}},
        {RsvHisColumnDefs[11], {"11", "会計金額", "Persons * Price AS Money", "1", "112", "1", "12"}},
        {RsvHisColumnDefs[16], {"16", "メモ１", "Memo1", "0", "128", "1", "17"}},
        {RsvHisColumnDefs[20], {"20", "接客担当", "SvcPIC", "0", "112", "0", "21"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(row(c.def), c.expected);
}

TEST(Records, FamilyMembersAreNumberedOneToFiveLikeTheirColumns)
{
    TMeiboData meibo;
    // Family is indexed 1 to 5, in step with the Family1 to Family5 column names.
    for (int n = 1; n <= 5; ++n)
        meibo.Family[n].Kana = QStringLiteral("Family%1_Kana").arg(n);
    EXPECT_EQ(meibo.Family[1].Kana, QStringLiteral("Family1_Kana"));
    EXPECT_EQ(meibo.Family[5].Kana, QStringLiteral("Family5_Kana"));
    // Indexes just outside that range, 0 and 6, must throw std::out_of_range.
    EXPECT_THROW(meibo.Family[0], std::out_of_range);
    EXPECT_THROW(meibo.Family[6], std::out_of_range);
}

TEST(Records, ClearingDropsTheListsAndEmptiesEveryField)
{
    TMeiboData meibo;
    meibo.RecNo = 7;
    meibo.NameKanji = QStringLiteral("山田");
    meibo.FreeAdrs1 = QStringList{QStringLiteral("a")};
    meibo.Trouble = QStringList{QStringLiteral("b")};
    meibo.Note = QStringList{QStringLiteral("c")};
    meibo.Family[5].HasBirth = true;
    meibo.JointPrint3 = true;
    // The record was given a number, text, three string lists, a nested family flag and a bool, so
    // clearing is checked against each kind of field.
    ClearMeiboData(&meibo);
    EXPECT_EQ(meibo.RecNo, 0);
    EXPECT_TRUE(meibo.NameKanji.isEmpty());
    // The string-list fields are tested for truth, so each must read as false after clearing,
    // dropped rather than just emptied. FreeAdrs2 was never set but is checked as well.
    EXPECT_FALSE(meibo.FreeAdrs1 || meibo.FreeAdrs2 || meibo.Trouble || meibo.Note);
    EXPECT_FALSE(meibo.Family[5].HasBirth);
    EXPECT_FALSE(meibo.JointPrint3);

    TRsvHisData rsv;
    rsv.Price = 5000;
    rsv.Note = QStringList{QStringLiteral("窓側")};
    ClearRsvHisData(&rsv);
    EXPECT_EQ(rsv.Price, 0);
    EXPECT_FALSE(rsv.Note);

    // Both clear functions must accept a null record; the test only needs these calls to return.
    ClearMeiboData(nullptr);
    ClearRsvHisData(nullptr);
}

} // namespace
