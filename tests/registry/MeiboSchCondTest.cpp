/*
 * Tests MeiboQuery, which turns a TMeiboSchCond into the SQL that lists CsmMeibo record numbers.
 * The first half compares texts only: ListStatement for each sort type, BuildWhere for each clause
 * alone and joined, and conditions that write no clause. The second half runs SelectRecNos on a
 * DatabaseFixture. SetUp fills it with three customers and four reservations through SQLWork. The
 * tests then check matches, sort orders, transactions being closed, and SetWhereParams binding
 * only the parameters of clauses that were written. A derived fixture adds rows where the engine's
 * LIKE is loose and checks that the list still returns exact results.
 */
#include "registry/model/MeiboSchCond.h"

#include "common/database/FbError.h"
#include "common/records/DayNumbers.h"
#include "common/text/WideNameText.h"
#include "support/DatabaseFixture.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Setter = std::function<void(TMeiboSchCond &)>;

// Every condition starts active with the chosen joiner, because an inactive condition writes no
// clause however its fields are set. The setter then fills only the fields a case needs.
TMeiboSchCond Condition(const Setter &set, bool andMode = true)
{
    TMeiboSchCond cond;
    cond.Active = true;
    cond.AndMode = andMode;
    set(cond);
    return cond;
}

// The date fields of a condition take day numbers as doubles, so each test date is converted here.
double Day(int y, int m, int d)
{
    return DateToDayNumber(QDate(y, m, d));
}

// ---- statement texts ----------------------------------------------------------------------

TEST(MeiboSchCondTest, ClearedConditionIsInactiveAndModeWithoutReservationCountBounds)
{
    const TMeiboSchCond cond;
    EXPECT_FALSE(cond.Active);
    EXPECT_TRUE(cond.AndMode);
    // The reservation-count bounds start at -1 rather than 0, because 0 is a real bound: 0 and 0
    // writes the HisCount clause.
    EXPECT_EQ(cond.MinHisCount, -1);
    EXPECT_EQ(cond.MaxHisCount, -1);
    EXPECT_EQ(cond.MinUseCount, 0);
    EXPECT_EQ(cond.BirthMode, 0);
    EXPECT_TRUE(cond.Tel.isEmpty() && cond.Menu.isEmpty());
    EXPECT_EQ(cond.BeginRsvDate, 0.0);
}

// The sort type adds its columns to the SELECT and ORDER BY. Direction applies to those columns,
// but the RecNo tie-break stays ASC. For example, type 4 descending sorts JisCode DESC, then Adrs2
// DESC, then RecNo ASC. For type 0, RecNo is itself the sorted column and takes the direction.
TEST(MeiboSchCondTest, ListStatementPerSortTypeAndDirection)
{
    const struct
    {
        int sortType;
        bool ascending;
        const char *sql;
    } cases[] = {
        {0, true, "SELECT RecNo FROM CsmMeibo CSM ORDER BY RecNo ASC"},
        {0, false, "SELECT RecNo FROM CsmMeibo CSM ORDER BY RecNo DESC"},
        {1, false, "SELECT RecNo, Tel1 FROM CsmMeibo CSM ORDER BY Tel1 DESC, RecNo ASC"},
        {2, true, "SELECT RecNo, Tel2 FROM CsmMeibo CSM ORDER BY Tel2 ASC, RecNo ASC"},
        {3, true, "SELECT RecNo, Tel3 FROM CsmMeibo CSM ORDER BY Tel3 ASC, RecNo ASC"},
        {4, false, "SELECT RecNo, JisCode, Adrs2 FROM CsmMeibo CSM ORDER BY JisCode DESC, Adrs2 DESC, RecNo ASC"},
        {5, true, "SELECT RecNo, CorpKana FROM CsmMeibo CSM ORDER BY CorpKana ASC, RecNo ASC"},
        {6, true, "SELECT RecNo, NameKana FROM CsmMeibo CSM ORDER BY NameKana ASC, RecNo ASC"},
        {7, false, "SELECT RecNo, UseCount FROM CsmMeibo CSM ORDER BY UseCount DESC, RecNo ASC"},
        {8, true, "SELECT RecNo, Memo1 FROM CsmMeibo CSM ORDER BY Memo1 ASC, RecNo ASC"},
        {9, false, "SELECT RecNo, Memo2 FROM CsmMeibo CSM ORDER BY Memo2 DESC, RecNo ASC"},
        // A sort type from outside the table is the first one.
        {10, true, "SELECT RecNo FROM CsmMeibo CSM ORDER BY RecNo ASC"},
        {-1, false, "SELECT RecNo FROM CsmMeibo CSM ORDER BY RecNo DESC"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sortType);
        // A default condition is inactive, so these statements have no WHERE.
        EXPECT_EQ(MeiboQuery::ListStatement(TMeiboSchCond{}, c.sortType, c.ascending), QString::fromLatin1(c.sql));
    }
}

TEST(MeiboSchCondTest, SortCaptions)
{
    const char *captions[] = {"登録順",   "電話番号１順", "電話番号２順", "電話番号３順", "住所順",
                              "会社名順", "名前順",       "利用回数順",   "名簿メモ１順", "名簿メモ２順"};
    // The captions are indexed like the sort types, and the count bounds the loop, so a new sort
    // type needs a caption here too.
    for (int i = 0; i < MeiboSortTypeCount; ++i)
        EXPECT_STREQ(MeiboSortTypes[i].Caption, captions[i]);
}

// One clause as BuildWhere writes it. The text is shared by the text test and the binding test.
struct ClauseCase
{
    const char *name;
    Setter set;
    QString clause;
};

// Every clause as the list writes it, field by field.
std::vector<ClauseCase> ClauseCases()
{
    // Telephone and most text fields match a prefix, but the address matches any part of Tdfkn,
    // Adrs1 and Adrs2 joined. Name searches also look at Family1 to Family5. Birth clauses leave
    // out a birthday equal to AddDate or to :NotSetDate. Count clauses use subqueries on RsvHis,
    // and Menu compares the customer's most frequent menu.
    return {
        {"Tel", [](TMeiboSchCond &c) { c.Tel = "03"; },
         "((Tel1 LIKE :Tel || '%') OR (Tel2 LIKE :Tel || '%') OR (Tel3 LIKE :Tel || '%'))"},
        {"Pos", [](TMeiboSchCond &c) { c.Pos = "100"; }, "(Pos LIKE :Pos || '%')"},
        {"Adrs", [](TMeiboSchCond &c) { c.Adrs = "梅田"; }, "(Tdfkn || Adrs1 || Adrs2 LIKE '%' || :Adrs || '%')"},
        {"Customer", [](TMeiboSchCond &c) { c.Customer = 2; }, "(Customer = :Customer)"},
        {"Rank", [](TMeiboSchCond &c) { c.Rank = "A"; }, "(Rank LIKE :Rank || '%')"},
        {"CorpKanji", [](TMeiboSchCond &c) { c.CorpKanji = "株式"; }, "(CorpKanji LIKE :CorpKanji || '%')"},
        {"CorpKana", [](TMeiboSchCond &c) { c.CorpKana = "ﾃｽ"; }, "(CorpKana LIKE :CorpKana || '%')"},
        {"NameKanji", [](TMeiboSchCond &c) { c.NameKanji = EncodeWideNameText("佐藤"); },
         "((NameKanji LIKE :NameKanji || '%') OR(Family1_Kanji LIKE :NameKanji || '%') OR"
         "(Family2_Kanji LIKE :NameKanji || '%') OR(Family3_Kanji LIKE :NameKanji || '%') OR"
         "(Family4_Kanji LIKE :NameKanji || '%') OR(Family5_Kanji LIKE :NameKanji || '%'))"},
        {"NameKana", [](TMeiboSchCond &c) { c.NameKana = "サトウ"; },
         "((NameKana LIKE :NameKana || '%') OR(Family1_Kana LIKE :NameKana || '%') OR"
         "(Family2_Kana LIKE :NameKana || '%') OR(Family3_Kana LIKE :NameKana || '%') OR"
         "(Family4_Kana LIKE :NameKana || '%') OR(Family5_Kana LIKE :NameKana || '%'))"},
        {"BirthYears",
         [](TMeiboSchCond &c) {
             c.BirthMode = 1;
             c.BeginBirthYear = 1985;
             c.EndBirthYear = 1995;
         },
         "((EXTRACT(YEAR FROM Birth) >= :BeginBirthYear AND EXTRACT(YEAR FROM Birth) <= :EndBirthYear AND NOT Birth = "
         "AddDate AND NOT Birth = :NotSetDate) OR (EXTRACT(YEAR FROM Family1_Birth) >= :BeginBirthYear AND "
         "EXTRACT(YEAR FROM Family1_Birth) <= :EndBirthYear AND NOT Family1_Birth = AddDate AND NOT Family1_Birth = "
         ":NotSetDate) OR (EXTRACT(YEAR FROM Family2_Birth) >= :BeginBirthYear AND EXTRACT(YEAR FROM Family2_Birth) "
         "<= :EndBirthYear AND NOT Family2_Birth = AddDate AND NOT Family2_Birth = :NotSetDate) OR (EXTRACT(YEAR FROM "
         "Family3_Birth) >= :BeginBirthYear AND EXTRACT(YEAR FROM Family3_Birth) <= :EndBirthYear AND NOT "
         "Family3_Birth = AddDate AND NOT Family3_Birth = :NotSetDate) OR (EXTRACT(YEAR FROM Family4_Birth) >= "
         ":BeginBirthYear AND EXTRACT(YEAR FROM Family4_Birth) <= :EndBirthYear AND NOT Family4_Birth = AddDate AND "
         "NOT Family4_Birth = :NotSetDate) OR (EXTRACT(YEAR FROM Family5_Birth) >= :BeginBirthYear AND EXTRACT(YEAR "
         "FROM Family5_Birth) <= :EndBirthYear AND NOT Family5_Birth = AddDate AND NOT Family5_Birth = :NotSetDate))"},
        {"BirthMonthsJanuaryAndDecember",
         [](TMeiboSchCond &c) {
             c.BirthMode = 2;
             // Bit 0 is January and bit 11 is December. So 1 | 1 << 11 writes one group for month
             // 1 and one for month 12, joined by OR.
             c.BirthMonths = 1 | 1 << 11;
         },
         "(((EXTRACT(MONTH FROM Birth) = 1 AND NOT Birth = AddDate AND NOT Birth = :NotSetDate) OR (EXTRACT(MONTH "
         "FROM Family1_Birth) = 1 AND NOT Family1_Birth = AddDate AND NOT Family1_Birth = :NotSetDate) OR "
         "(EXTRACT(MONTH FROM Family2_Birth) = 1 AND NOT Family2_Birth = AddDate AND NOT Family2_Birth = :NotSetDate) "
         "OR (EXTRACT(MONTH FROM Family3_Birth) = 1 AND NOT Family3_Birth = AddDate AND NOT Family3_Birth = "
         ":NotSetDate) OR (EXTRACT(MONTH FROM Family4_Birth) = 1 AND NOT Family4_Birth = AddDate AND NOT "
         "Family4_Birth = :NotSetDate) OR (EXTRACT(MONTH FROM Family5_Birth) = 1 AND NOT Family5_Birth = AddDate AND "
         "NOT Family5_Birth = :NotSetDate)) OR ((EXTRACT(MONTH FROM Birth) = 12 AND NOT Birth = AddDate AND NOT Birth "
         "= :NotSetDate) OR (EXTRACT(MONTH FROM Family1_Birth) = 12 AND NOT Family1_Birth = AddDate AND NOT "
         "Family1_Birth = :NotSetDate) OR (EXTRACT(MONTH FROM Family2_Birth) = 12 AND NOT Family2_Birth = AddDate AND "
         "NOT Family2_Birth = :NotSetDate) OR (EXTRACT(MONTH FROM Family3_Birth) = 12 AND NOT Family3_Birth = AddDate "
         "AND NOT Family3_Birth = :NotSetDate) OR (EXTRACT(MONTH FROM Family4_Birth) = 12 AND NOT Family4_Birth = "
         "AddDate AND NOT Family4_Birth = :NotSetDate) OR (EXTRACT(MONTH FROM Family5_Birth) = 12 AND NOT "
         "Family5_Birth = AddDate AND NOT Family5_Birth = :NotSetDate)))"},
        {"BirthdayOnRegistrationDate", [](TMeiboSchCond &c) { c.BirthMode = 3; },
         "((Birth = AddDate) OR (Family1_Birth = AddDate) OR (Family2_Birth = AddDate) OR (Family3_Birth = AddDate) OR "
         "(Family4_Birth = AddDate) OR (Family5_Birth = AddDate))"},
        {"UseCount",
         [](TMeiboSchCond &c) {
             c.MinUseCount = 1;
             c.MaxUseCount = 5;
         },
         "(UseCount >= :MinUseCount AND UseCount <= :MaxUseCount)"},
        {"HisCount",
         [](TMeiboSchCond &c) {
             // Unlike the -1 default, 0 and 0 write a clause, one that asks for customers with no
             // reservations.
             c.MinHisCount = 0;
             c.MaxHisCount = 0;
         },
         "(( SELECT COUNT(RecNo) FROM RsvHis   WHERE MeiboRecNo = CSM.RecNo) >= :MinHisCount AND( SELECT COUNT(RecNo) "
         "FROM RsvHis   WHERE MeiboRecNo = CSM.RecNo) <= :MaxHisCount)"},
        {"Memo1", [](TMeiboSchCond &c) { c.Memo1 = "いつも"; }, "(Memo1 LIKE :Memo1 || '%')"},
        {"Memo2", [](TMeiboSchCond &c) { c.Memo2 = "VIP"; }, "(Memo2 LIKE :Memo2 || '%')"},
        {"AddDate",
         [](TMeiboSchCond &c) {
             // The range is half-open (>= begin, < end), so 15 to 16 January selects the single
             // day 15 January.
             c.BeginAddDate = Day(2020, 1, 15);
             c.EndAddDate = Day(2020, 1, 16);
         },
         "(AddDate >= :BeginAddDate AND AddDate < :EndAddDate)"},
        {"RsvDate",
         [](TMeiboSchCond &c) {
             c.BeginRsvDate = Day(2024, 4, 1);
             c.EndRsvDate = Day(2024, 4, 2);
         },
         "(( SELECT FIRST 1 RsvDateTime FROM RsvHis   WHERE (MeiboRecNo = CSM.RecNo) AND         (RsvDateTime >= "
         ":BeginRsvDate) AND         (RsvDateTime < :EndRsvDate)) >= :BeginRsvDate AND( SELECT FIRST 1 RsvDateTime "
         "FROM RsvHis   WHERE (MeiboRecNo = CSM.RecNo) AND         (RsvDateTime >= :BeginRsvDate) AND         "
         "(RsvDateTime < :EndRsvDate)) < :EndRsvDate)"},
        {"BeforeCheck", [](TMeiboSchCond &c) { c.BeforeCheck = 2; },
         "( SELECT FIRST 1 BeforeCheck FROM RsvHis   WHERE (MeiboRecNo = CSM.RecNo) AND         (BeforeCheck = "
         ":BeforeCheck)) = :BeforeCheck"},
        {"Menu", [](TMeiboSchCond &c) { c.Menu = "コースA"; },
         "( SELECT FIRST 1 Menu FROM RsvHis   WHERE MeiboRecNo = CSM.RecNo   GROUP BY Menu   ORDER BY COUNT(RecNo) "
         "DESC) = :Menu"},
    };
}

TEST(MeiboSchCondTest, EachClauseText)
{
    for (const ClauseCase &c : ClauseCases()) {
        SCOPED_TRACE(c.name);
        // A single clause is still wrapped as " WHERE (clause)".
        EXPECT_EQ(MeiboQuery::BuildWhere(Condition(c.set)), " WHERE (" + c.clause + ")");
    }
}

TEST(MeiboSchCondTest, ClausesInOrderWithTheJoiner)
{
    // The fields are set in the order menu, telephone, birth, but the expected text is telephone,
    // birth, menu. BuildWhere's fixed order decides, not the order of setting.
    const Setter telAndMonths = [](TMeiboSchCond &c) {
        c.Menu = "コースA";
        c.Tel = "03";
        c.BirthMode = 3;
    };
    const QString tel = "((Tel1 LIKE :Tel || '%') OR (Tel2 LIKE :Tel || '%') OR (Tel3 LIKE :Tel || '%'))";
    const QString birth = "((Birth = AddDate) OR (Family1_Birth = AddDate) OR (Family2_Birth = AddDate) OR "
                          "(Family3_Birth = AddDate) OR (Family4_Birth = AddDate) OR (Family5_Birth = AddDate))";
    const QString menu = "( SELECT FIRST 1 Menu FROM RsvHis   WHERE MeiboRecNo = CSM.RecNo   GROUP BY Menu   ORDER "
                         "BY COUNT(RecNo) DESC) = :Menu";
    EXPECT_EQ(MeiboQuery::BuildWhere(Condition(telAndMonths, true)),
              " WHERE (" + tel + " AND " + birth + " AND " + menu + ")");
    EXPECT_EQ(MeiboQuery::BuildWhere(Condition(telAndMonths, false)),
              " WHERE (" + tel + " OR " + birth + " OR " + menu + ")");
}

// Each of these gives an empty WHERE and the same list statement as no condition. Examples are a
// month mode whose only bit is above December (1 << 12), one bound of a pair without the other,
// and birth mode 4.
TEST(MeiboSchCondTest, ConditionsThatWriteNoClause)
{
    const struct
    {
        const char *name;
        TMeiboSchCond cond;
    } cases[] = {
        {"inactive with fields set",
         [] {
             TMeiboSchCond c = Condition([](TMeiboSchCond &c) {
                 c.Tel = "03";
                 c.Customer = 1;
             });
             // Active is cleared after the fields are set, to show that the flag alone suppresses
             // them.
             c.Active = false;
             return c;
         }()},
        {"active without a field", Condition([](TMeiboSchCond &) {})},
        {"months mode without a month", Condition([](TMeiboSchCond &c) { c.BirthMode = 2; })},
        {"months mode with bits beyond December only", Condition([](TMeiboSchCond &c) {
             c.BirthMode = 2;
             c.BirthMonths = 1 << 12;
         })},
        {"one use count only", Condition([](TMeiboSchCond &c) { c.MaxUseCount = 5; })},
        {"one reservation-count bound only", Condition([](TMeiboSchCond &c) { c.MinHisCount = 2; })},
        {"one registration day only", Condition([](TMeiboSchCond &c) { c.BeginAddDate = Day(2020, 1, 1); })},
        {"one reservation day only", Condition([](TMeiboSchCond &c) { c.EndRsvDate = Day(2020, 1, 1); })},
        {"unknown birth mode", Condition([](TMeiboSchCond &c) { c.BirthMode = 4; })},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MeiboQuery::BuildWhere(c.cond), QString());
        EXPECT_EQ(MeiboQuery::ListStatement(c.cond, 0, true), "SELECT RecNo FROM CsmMeibo CSM ORDER BY RecNo ASC");
    }
}

// ---- against the engine ---------------------------------------------------------------------

class MeiboQueryTest : public DatabaseFixture
{
protected:
    using Values = std::vector<std::pair<const char *, QVariant>>;

    // Builds an INSERT whose named markers repeat the column names. Each value is bound by its
    // QVariant type: string, date or datetime, and anything else as an integer through toLongLong.
    // The insert runs in its own committed transaction.
    void insert(const char *table, const Values &values)
    {
        QStringList columns;
        QStringList markers;
        for (const auto &[column, value] : values) {
            columns << QString::fromLatin1(column);
            markers << u':' + QString::fromLatin1(column);
        }
        FbTransaction transaction(db());
        FbStatement &s = *dm->SQLWork;
        s.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(QString::fromLatin1(table), columns.join(u','), markers.join(u',')));
        for (const auto &[column, value] : values) {
            FbParam &p = s.param(QString::fromLatin1(column));
            if (value.typeId() == QMetaType::QString)
                p.setString(value.toString());
            else if (value.typeId() == QMetaType::QDate)
                p.setDate(value.toDate());
            else if (value.typeId() == QMetaType::QDateTime)
                p.setDateTime(value.toDateTime());
            else
                p.setInteger(value.toLongLong());
        }
        s.execute();
        transaction.commit();
    }

    // Family birthdays not given are stored as never entered, as the card stores them.
    void customer(int recNo, Values values)
    {
        const QDate notSet = DayNumberToDate(NotSetDate);
        for (const char *birth :
             {"Birth", "Family1_Birth", "Family2_Birth", "Family3_Birth", "Family4_Birth", "Family5_Birth"})
            if (std::none_of(values.begin(), values.end(),
                             [birth](const auto &v) { return qstrcmp(v.first, birth) == 0; }))
                values.emplace_back(birth, notSet);
        values.emplace_back("RecNo", recNo);
        insert("CsmMeibo", values);
    }

    // The acceptance time is set three days before the reservation. The tests only use the
    // reservation time, menu and BeforeCheck.
    void reservation(int recNo, int meiboRecNo, const QDateTime &when, const QString &menu, const QString &beforeCheck)
    {
        insert("RsvHis", {{"RecNo", recNo},
                          {"MeiboRecNo", meiboRecNo},
                          {"Tel", QString("@")},
                          {"AcptDateTime", when.addDays(-3)},
                          {"RsvDateTime", when},
                          {"Menu", menu},
                          {"BeforeCheck", beforeCheck}});
    }

    // Customer 1 is in Tokyo, born 1980-05-10, with use count 5 and three reservations (A twice, B
    // once). Customer 2 is in Osaka, with an own birth equal to AddDate and a family member born
    // 1990-03-20. It has use count 12 and one reservation at 00:00 on 2 April. Customer 3 has no
    // reservations and no birth.
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // If the fixture failed to open the database, inserting would only add follow-on failures.
        if (HasFatalFailure())
            return;
        customer(1, {{"Tel1", QString("0312345678")},
                     {"Pos", QString("1000005")},
                     {"Tdfkn", QString("東京都")},
                     {"Adrs1", QString("千代田区")},
                     {"Adrs2", QString("丸の内１－１")},
                     {"Customer", QString("0")},
                     {"Rank", QString("A")},
                     {"NameKanji", EncodeWideNameText("山田太郎")},
                     {"NameKana", QString("ヤマダタロウ")},
                     {"Birth", QDate(1980, 5, 10)},
                     {"UseCount", 5},
                     {"Memo1", QString("いつも窓際")},
                     {"AddDate", QDate(2020, 1, 15)}});
        // Written by the card: an empty Adrs1 is '' and not NULL.
        customer(2, {{"Tel2", QString("0398765432")},
                     {"Pos", QString("5300001")},
                     {"Tdfkn", QString("大阪府")},
                     {"Adrs1", QString("")},
                     {"Adrs2", QString("北区梅田")},
                     {"Customer", QString("1")},
                     {"Rank", QString("B")},
                     {"CorpKanji", QString("株式会社テスト")},
                     {"CorpKana", QString("ﾃｽﾄ")},
                     {"Birth", QDate(2021, 3, 1)},
                     {"Family1_Kanji", EncodeWideNameText("佐藤花子")},
                     {"Family1_Kana", QString("サトウハナコ")},
                     {"Family1_Birth", QDate(1990, 3, 20)},
                     {"UseCount", 12},
                     {"Memo2", QString("VIP")},
                     {"AddDate", QDate(2021, 3, 1)}});
        customer(3, {{"Tel3", QString("0311112222")},
                     {"Tdfkn", QString("東京都")},
                     {"Adrs1", QString("港区")},
                     {"Adrs2", QString("芝公園")},
                     {"Customer", QString("0")},
                     {"Memo1", QString("いつも")},
                     {"AddDate", QDate(2022, 7, 7)}});
        reservation(1, 1, QDateTime(QDate(2024, 4, 1), QTime(23, 59)), "コースA", "0");
        reservation(2, 1, QDateTime(QDate(2024, 3, 15), QTime(12, 0)), "コースB", "1");
        reservation(3, 1, QDateTime(QDate(2024, 5, 1), QTime(18, 0)), "コースA", "0");
        reservation(4, 2, QDateTime(QDate(2024, 4, 2), QTime(0, 0)), "コースB", "0");
    }

    QList<qint32> select(const TMeiboSchCond &cond, int sortType = 0, bool ascending = true)
    {
        // Runs the full search on SQLCsmMeibo, the statement the list itself uses.
        return MeiboQuery::SelectRecNos(*dm->SQLCsmMeibo, cond, sortType, ascending);
    }
};

// The Customer and BeforeCheck values of a condition are one more than the stored text. Customer 1
// finds the rows stored as "0", and BeforeCheck 2 finds the reservation stored as "1". Customer
// 2's own 2021 birth equals its AddDate, so only its family member's March birthday counts.
// Customer 1's reservations hold menu A twice and B once.
TEST_F(MeiboQueryTest, EveryClauseAgainstTheEngine)
{
    const struct
    {
        const char *name;
        Setter set;
        QList<qint32> expected;
    } cases[] = {
        {"Tel prefix in Tel2", [](TMeiboSchCond &c) { c.Tel = "0398"; }, {2}},
        {"Tel prefix in Tel1 or Tel3", [](TMeiboSchCond &c) { c.Tel = "031"; }, {1, 3}},
        {"Tel is a prefix, not a part", [](TMeiboSchCond &c) { c.Tel = "1234"; }, {}},
        {"Pos", [](TMeiboSchCond &c) { c.Pos = "530"; }, {2}},
        {"address over an empty Adrs1", [](TMeiboSchCond &c) { c.Adrs = "大阪府北区"; }, {2}},
        {"address part", [](TMeiboSchCond &c) { c.Adrs = "区"; }, {1, 2, 3}},
        {"person", [](TMeiboSchCond &c) { c.Customer = 1; }, {1, 3}},
        {"company", [](TMeiboSchCond &c) { c.Customer = 2; }, {2}},
        {"Rank", [](TMeiboSchCond &c) { c.Rank = "A"; }, {1}},
        {"CorpKanji", [](TMeiboSchCond &c) { c.CorpKanji = "株式"; }, {2}},
        {"CorpKana", [](TMeiboSchCond &c) { c.CorpKana = "ﾃｽ"; }, {2}},
        {"own name", [](TMeiboSchCond &c) { c.NameKanji = EncodeWideNameText("山田"); }, {1}},
        {"family member's name", [](TMeiboSchCond &c) { c.NameKanji = EncodeWideNameText("佐藤"); }, {2}},
        {"family member's reading", [](TMeiboSchCond &c) { c.NameKana = "サトウ"; }, {2}},
        {"birth years of the customer",
         [](TMeiboSchCond &c) {
             c.BirthMode = 1;
             c.BeginBirthYear = 1979;
             c.EndBirthYear = 1981;
         },
         {1}},
        {"birth years of a family member",
         [](TMeiboSchCond &c) {
             c.BirthMode = 1;
             c.BeginBirthYear = 1985;
             c.EndBirthYear = 1995;
         },
         {2}},
        {"birthday on the registration date never matches a year",
         [](TMeiboSchCond &c) {
             c.BirthMode = 1;
             c.BeginBirthYear = 2021;
             c.EndBirthYear = 2021;
         },
         {}},
        {"a birthday never entered never matches a year",
         [](TMeiboSchCond &c) {
             c.BirthMode = 1;
             c.BeginBirthYear = 1870;
             c.EndBirthYear = 1875;
         },
         {}},
        {"May",
         [](TMeiboSchCond &c) {
             c.BirthMode = 2;
             c.BirthMonths = 1 << 4;
         },
         {1}},
        {"January or March, only a family member's birthday counts",
         [](TMeiboSchCond &c) {
             // 1 | 1 << 2 selects January and March.
             c.BirthMode = 2;
             c.BirthMonths = 1 | 1 << 2;
         },
         {2}},
        {"August, the month of a birthday never entered",
         [](TMeiboSchCond &c) {
             c.BirthMode = 2;
             c.BirthMonths = 1 << 7;
         },
         {}},
        {"birthday on the registration date", [](TMeiboSchCond &c) { c.BirthMode = 3; }, {2}},
        {"use count",
         [](TMeiboSchCond &c) {
             c.MinUseCount = 10;
             c.MaxUseCount = 20;
         },
         {2}},
        {"no reservations",
         [](TMeiboSchCond &c) {
             // Only customer 3 has no reservation rows, so the count subquery gives 0 for it
             // alone.
             c.MinHisCount = 0;
             c.MaxHisCount = 0;
         },
         {3}},
        {"three reservations",
         [](TMeiboSchCond &c) {
             // Customer 1 has three reservations, which is inside 2 to 3. Customer 2 has one.
             c.MinHisCount = 2;
             c.MaxHisCount = 3;
         },
         {1}},
        {"Memo1", [](TMeiboSchCond &c) { c.Memo1 = "いつも"; }, {1, 3}},
        {"Memo2", [](TMeiboSchCond &c) { c.Memo2 = "VIP"; }, {2}},
        {"registered on one day",
         [](TMeiboSchCond &c) {
             c.BeginAddDate = Day(2020, 1, 15);
             c.EndAddDate = Day(2020, 1, 16);
         },
         {1}},
        {"reservation on 1 April, up to 23:59",
         [](TMeiboSchCond &c) {
             c.BeginRsvDate = Day(2024, 4, 1);
             // Customer 1's reservation at 23:59 on 1 April is in range. Customer 2's at 00:00 on
             // 2 April equals the exclusive end, so it is out.
             c.EndRsvDate = Day(2024, 4, 2);
         },
         {1}},
        {"reservation at midnight starting 2 April",
         [](TMeiboSchCond &c) {
             c.BeginRsvDate = Day(2024, 4, 2);
             c.EndRsvDate = Day(2024, 4, 3);
         },
         {2}},
        {"confirmed the day before", [](TMeiboSchCond &c) { c.BeforeCheck = 2; }, {1}},
        {"not confirmed the day before", [](TMeiboSchCond &c) { c.BeforeCheck = 1; }, {1, 2}},
        {"most frequent dish A", [](TMeiboSchCond &c) { c.Menu = "コースA"; }, {1}},
        {"most frequent dish B", [](TMeiboSchCond &c) { c.Menu = "コースB"; }, {2}},
        {"active without a clause lists everyone", [](TMeiboSchCond &c) { c.BirthMode = 2; }, {1, 2, 3}},
        {"AND: telephone and a month",
         [](TMeiboSchCond &c) {
             c.Tel = "03";
             c.BirthMode = 2;
             c.BirthMonths = 1 | 1 << 2;
         },
         {2}},
        {"AND: both must hold",
         [](TMeiboSchCond &c) {
             c.Rank = "A";
             c.Customer = 2;
         },
         {}},
    };
    // Every row is joined with AND, including those with one clause, where the joiner doesn't
    // matter.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(select(Condition(c.set, true)), c.expected);
    }

    const struct
    {
        const char *name;
        Setter set;
        QList<qint32> expected;
    } orCases[] = {
        {"OR: one of two suffices",
         [](TMeiboSchCond &c) {
             c.Rank = "A";
             c.Customer = 2;
         },
         {1, 2}},
        {"OR: telephone or a month",
         [](TMeiboSchCond &c) {
             c.Tel = "0311";
             c.BirthMode = 2;
             c.BirthMonths = 1 << 4;
         },
         {1, 3}},
        {"OR: every clause of the table",
         [](TMeiboSchCond &c) {
             c.Tel = "9";
             c.Pos = "9";
             c.Adrs = "無";
             c.Customer = 2;
             c.Rank = "Z";
             c.CorpKanji = "無";
             c.CorpKana = "ﾑ";
             c.NameKanji = EncodeWideNameText("無");
             c.NameKana = "ム";
             c.BirthMode = 1;
             c.BeginBirthYear = 1700;
             c.EndBirthYear = 1701;
             c.MinUseCount = 100;
             c.MaxUseCount = 200;
             c.MinHisCount = 0;
             c.MaxHisCount = 0;
             c.Memo1 = "無";
             c.Memo2 = "無";
             c.BeginAddDate = Day(2000, 1, 1);
             c.EndAddDate = Day(2000, 1, 2);
             c.BeginRsvDate = Day(2000, 1, 1);
             c.EndRsvDate = Day(2000, 1, 2);
             c.BeforeCheck = 2;
             c.Menu = "無";
         },
         {1, 2, 3}},
    };
    for (const auto &c : orCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(select(Condition(c.set, false)), c.expected);
    }
}

TEST_F(MeiboQueryTest, EveryClauseAtOnceInAndMode)
{
    // Only customer 1 satisfies each clause. Its May 1980 birth, use count 5, three reservations,
    // 15 January 2020 registration, 1 April reservation, "1" check and menu A fall inside every
    // bound.
    const TMeiboSchCond cond = Condition([](TMeiboSchCond &c) {
        c.Tel = "0312";
        c.Pos = "100";
        c.Adrs = "丸の内";
        c.Customer = 1;
        c.Rank = "A";
        c.NameKanji = EncodeWideNameText("山田");
        c.NameKana = "ヤマダ";
        c.BirthMode = 1;
        c.BeginBirthYear = 1980;
        c.EndBirthYear = 1980;
        c.MinUseCount = 1;
        c.MaxUseCount = 5;
        c.MinHisCount = 3;
        c.MaxHisCount = 3;
        c.Memo1 = "いつも";
        c.BeginAddDate = Day(2020, 1, 1);
        c.EndAddDate = Day(2021, 1, 1);
        c.BeginRsvDate = Day(2024, 4, 1);
        c.EndRsvDate = Day(2024, 4, 2);
        c.BeforeCheck = 2;
        c.Menu = "コースA";
    });
    EXPECT_EQ(select(cond), QList<qint32>{1});
}

TEST_F(MeiboQueryTest, SortOrders)
{
    const struct
    {
        int sortType;
        bool ascending;
        QList<qint32> expected;
    } cases[] = {
        {0, true, {1, 2, 3}},
        {0, false, {3, 2, 1}},
        // The NULL Tel1 of customers 2 and 3 sorts first ascending; RecNo breaks the tie ascending.
        {1, true, {2, 3, 1}},
        {1, false, {1, 2, 3}},
        {7, false, {2, 1, 3}},
        {7, true, {3, 1, 2}},
        // JisCode is NULL everywhere; Adrs2 in code order: 丸 (8ADB), 芝 (8EC5), 北 (966B).
        {4, true, {1, 3, 2}},
    };
    // The expected lists depend on the engine sorting NULLs first ascending and last descending,
    // as in the UseCount rows where customer 3 has none.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sortType);
        EXPECT_EQ(select(TMeiboSchCond{}, c.sortType, c.ascending), c.expected);
    }
}

TEST_F(MeiboQueryTest, QueryLeavesNoTransactionOpen)
{
    // ① is one of the characters the list checks itself. Both this path and the plain list must
    // end with the connection's transaction closed.
    select(Condition([](TMeiboSchCond &c) { c.Adrs = "①"; }));
    EXPECT_FALSE(db().inTransaction());
    select(TMeiboSchCond{});
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(MeiboQueryTest, ParametersOfUnwrittenClausesAreNeverBound)
{
    // Binding a name the statement lacks throws, so each single clause is bound on its own text.
    for (const ClauseCase &c : ClauseCases()) {
        SCOPED_TRACE(c.name);
        const TMeiboSchCond cond = Condition(c.set);
        FbStatement &s = *dm->SQLCsmMeibo;
        s.setSql(MeiboQuery::ListStatement(cond, 0, true));
        // Binding into the statement built from the same condition must find every name it sets.
        EXPECT_NO_THROW(MeiboQuery::SetWhereParams(cond, s));
    }
    // And a statement without a condition takes no parameter at all.
    FbStatement &s = *dm->SQLCsmMeibo;
    TMeiboSchCond inactive = Condition([](TMeiboSchCond &c) { c.Tel = "03"; });
    inactive.Active = false;
    s.setSql(MeiboQuery::ListStatement(inactive, 0, true));
    EXPECT_NO_THROW(MeiboQuery::SetWhereParams(inactive, s));
}

// The engine's LIKE takes any character outside JIS X 0208 for any other; the list must not.
class MeiboLooseCharacterTest : public MeiboQueryTest
{
protected:
    // Tdfkn and Adrs1 are left empty for rows 11 to 15, so Adrs2 alone decides an address match.
    // Row 15 also has Rank B, and row 16 carries the loose characters in Rank and Memo1 instead.
    void SetUp() override
    {
        MeiboQueryTest::SetUp();
        if (HasFatalFailure())
            return;
        customer(11, {{"Tdfkn", QString("")}, {"Adrs1", QString("")}, {"Adrs2", QString("丸の内①番")}});
        customer(12, {{"Tdfkn", QString("")}, {"Adrs1", QString("")}, {"Adrs2", QString("髙島屋")}});
        customer(13, {{"Tdfkn", QString("")}, {"Adrs1", QString("")}, {"Adrs2", QString("丸の内②番")}});
        customer(14, {{"Tdfkn", QString("")}, {"Adrs1", QString("")}, {"Adrs2", QString("㈱島屋")}});
        customer(
            15, {{"Tdfkn", QString("")}, {"Adrs1", QString("")}, {"Adrs2", QString("﨑島屋")}, {"Rank", QString("B")}});
        customer(16, {{"Rank", QString("①")}, {"Memo1", QString("髙")}});
    }

    // Runs the address LIKE directly on the engine, without the list's own check, and counts the
    // matching rows inside its own transaction.
    qint64 engineCount(const QString &pattern)
    {
        FbTransaction transaction(db());
        FbStatement &s = *dm->SQLWork;
        s.setSql("SELECT COUNT(*) FROM CsmMeibo WHERE Tdfkn || Adrs1 || Adrs2 LIKE '%' || :Adrs || '%'");
        s.param("Adrs").setString(pattern);
        s.execute();
        return s.field(0).asInteger();
    }
};

TEST_F(MeiboLooseCharacterTest, TheEngineAloneMatchesTooMany)
{
    // Shows that the fixture holds the fault the list corrects.
    EXPECT_GT(engineCount("①"), 1);
    EXPECT_GT(engineCount("髙"), 1);
}

// The list keeps the user's _ and % as wildcards. "丸__①%" covers の内 with two underscores, while
// "丸_①" has one too few and matches nothing. In OR mode a row that fails the exact check for 髙
// still stays when Rank B holds, as rows 2 and 15 do.
TEST_F(MeiboLooseCharacterTest, ResultsAreExactInBothModes)
{
    const struct
    {
        const char *name;
        bool andMode;
        Setter set;
        QList<qint32> expected;
    } cases[] = {
        {"address ①", true, [](TMeiboSchCond &c) { c.Adrs = "①"; }, {11}},
        {"address 髙", true, [](TMeiboSchCond &c) { c.Adrs = "髙"; }, {12}},
        {"address ① in OR mode", false, [](TMeiboSchCond &c) { c.Adrs = "①"; }, {11}},
        {"address 髙 in OR mode", false, [](TMeiboSchCond &c) { c.Adrs = "髙"; }, {12}},
        {"around the character", true, [](TMeiboSchCond &c) { c.Adrs = "内①番"; }, {11}},
        {"the user's own wildcards stay", true, [](TMeiboSchCond &c) { c.Adrs = "丸__①%"; }, {11}},
        {"the user's own wildcards stay, other row", true, [](TMeiboSchCond &c) { c.Adrs = "丸__②_"; }, {13}},
        {"one wildcard is one character", true, [](TMeiboSchCond &c) { c.Adrs = "丸_①"; }, {}},
        {"prefix clause", true, [](TMeiboSchCond &c) { c.Rank = "①"; }, {16}},
        {"OR: a row failing the check stays when another clause holds",
         false,
         [](TMeiboSchCond &c) {
             c.Adrs = "髙";
             c.Rank = "B";
         },
         {2, 12, 15}},
        {"OR: two loose clauses",
         false,
         [](TMeiboSchCond &c) {
             c.Adrs = "①";
             c.Memo1 = "髙";
         },
         {11, 16}},
        {"AND: the exact clause and the checked one",
         true,
         [](TMeiboSchCond &c) {
             c.Adrs = "﨑";
             c.Rank = "B";
         },
         {15}},
        {"AND: both loose clauses must hold",
         true,
         [](TMeiboSchCond &c) {
             c.Rank = "①";
             c.Memo1 = "髙";
         },
         {16}},
        {"AND: a loose clause that fails",
         true,
         [](TMeiboSchCond &c) {
             c.Adrs = "髙";
             c.Rank = "B";
         },
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(select(Condition(c.set, c.andMode)), c.expected);
    }
}

TEST_F(MeiboLooseCharacterTest, APatternTheCodePageCannotHoldMatchesNoRow)
{
    // Every searchable text of this customer holds a literal "?".
    customer(20, {{"Tdfkn", QString("?")},
                  {"Adrs1", QString("?")},
                  {"Adrs2", QString("?")},
                  {"Rank", QString("?")},
                  {"CorpKanji", QString("?")},
                  {"CorpKana", QString("?")},
                  {"NameKanji", QString("?")},
                  {"NameKana", QString("?")},
                  {"Memo1", QString("?")},
                  {"Memo2", QString("?")}});
    reservation(20, 20, QDateTime(QDate(2024, 6, 1), QTime(12, 0)), "?", "0");
    // This character is the name of the test's "a character the code page cannot hold". If it
    // reached the engine as "?", it would match row 20.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const std::function<void(TMeiboSchCond &, const QString &)> fields[] = {
        [](TMeiboSchCond &c, const QString &v) { c.Adrs = v; },
        [](TMeiboSchCond &c, const QString &v) { c.Rank = v; },
        [](TMeiboSchCond &c, const QString &v) { c.CorpKanji = v; },
        [](TMeiboSchCond &c, const QString &v) { c.CorpKana = v; },
        [](TMeiboSchCond &c, const QString &v) { c.NameKanji = v; },
        [](TMeiboSchCond &c, const QString &v) { c.NameKana = v; },
        [](TMeiboSchCond &c, const QString &v) { c.Memo1 = v; },
        [](TMeiboSchCond &c, const QString &v) { c.Memo2 = v; },
        [](TMeiboSchCond &c, const QString &v) { c.Menu = v; },
    };
    // Each field is tried alone with "?", with the character, and with both. The character must
    // find nothing even when "?" comes before it.
    for (size_t i = 0; i < std::size(fields); ++i) {
        SCOPED_TRACE(i);
        // The same field with "?" shows the row is there to be found.
        EXPECT_EQ(select(Condition([&](TMeiboSchCond &c) { fields[i](c, QStringLiteral("?")); })), QList<qint32>{20});
        EXPECT_EQ(select(Condition([&](TMeiboSchCond &c) { fields[i](c, emoji); })), QList<qint32>{});
        EXPECT_EQ(select(Condition([&](TMeiboSchCond &c) { fields[i](c, QStringLiteral("?") + emoji); })),
                  QList<qint32>{});
        // In OR mode the other clauses still hold.
        EXPECT_EQ(select(Condition(
                      [&](TMeiboSchCond &c) {
                          // With OR and Customer 2, the other clause alone must decide, so only
                          // customer 2 is listed.
                          fields[i](c, emoji);
                          c.Customer = 2;
                      },
                      false)),
                  QList<qint32>{2});
    }
}

TEST_F(MeiboLooseCharacterTest, ThePatternIsComparedInTheFormTheColumnReadsBack)
{
    // 〜 (U+301C) and − (U+2212) are stored as ～ and －; ③ sends the row to the exact check.
    customer(21, {{"Tdfkn", QString("")}, {"Adrs1", QString("")}, {"Adrs2", QString::fromUtf8("本町③\u301C5\u22121")}});
    customer(22, {{"Tdfkn", QString("")}, {"Adrs1", QString("")}, {"Adrs2", QString::fromUtf8("本町④～5－1")}});
    const struct
    {
        const char *pattern;
        QList<qint32> expected;
    } cases[] = {
        {"③\u301C5\u22121", {21}},
        {"③～5－1", {21}},
        {"町_\u301C", {21, 22}},
        {"④\u301C5", {22}},
    };
    // In "町_〜", the underscore covers ③ or ④ and 〜 compares equal to the stored ～, so both rows
    // match.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(select(Condition([&](TMeiboSchCond &cond) { cond.Adrs = QString::fromUtf8(c.pattern); })),
                  c.expected);
    }
}

TEST_F(MeiboLooseCharacterTest, OrderOfTheListIsKept)
{
    const TMeiboSchCond cond = Condition(
        [](TMeiboSchCond &c) {
            c.Adrs = "①";
            c.Memo1 = "髙";
        },
        false);
    // RecNo descending must survive the exact check, giving 16 before 11.
    EXPECT_EQ(select(cond, 0, false), (QList<qint32>{16, 11}));
}

} // namespace
