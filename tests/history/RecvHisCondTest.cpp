// The call filter's clauses and the list's column settings.
#include "history/model/RecvHisCond.h"
#include "history/model/RecvHisColumns.h"
#include "history/model/RecvHisQuery.h"

#include <gtest/gtest.h>

namespace {

// Starts from a default-constructed filter with only Active switched on, so each case below
// changes just the fields it names.
TNarrowConditionRecvHis Active()
{
    TNarrowConditionRecvHis cond;
    cond.Active = true;
    return cond;
}

// Midnight bounds for the date-range cases; the end is compared with <, so March6 itself falls
// outside the range.
const QDateTime March1(QDate(2024, 3, 1), QTime(0, 0));
const QDateTime March6(QDate(2024, 3, 6), QTime(0, 0));

} // namespace

TEST(RecvHisCond, ClearedIsInactiveWithAnd)
{
    // A cleared filter is inactive, has no dates, weekdays, number or new-call choice, and joins
    // its clauses with AND.
    const TNarrowConditionRecvHis cond = ClearedCondition();
    EXPECT_FALSE(cond.Active);
    EXPECT_FALSE(cond.BeginDate.isValid());
    EXPECT_FALSE(cond.EndDate.isValid());
    EXPECT_EQ(cond.Weeks, 0);
    EXPECT_TRUE(cond.Tel.isEmpty());
    EXPECT_EQ(cond.NewRecv, 0);
    EXPECT_TRUE(cond.AndMode);
}

TEST(RecvHisCond, DateRangeAloneGivesTheWholeStatement)
{
    TNarrowConditionRecvHis cond = Active();
    cond.BeginDate = March1;
    cond.EndDate = March6;
    // With only the range set, the WHERE clause sits between the fixed column list and the
    // newest-first ordering; a cleared filter gives the statement with no WHERE at all.
    EXPECT_EQ(RecNosSql(cond), "SELECT RecNo, RecvDateTime FROM RecvHis WHERE ((RecvDateTime >= :BeginDate AND "
                               "RecvDateTime < :EndDate)) ORDER BY RecvDateTime DESC");
    EXPECT_EQ(RecNosSql(ClearedCondition()), "SELECT RecNo, RecvDateTime FROM RecvHis ORDER BY RecvDateTime DESC");
}

TEST(RecvHisCond, ClausesInOrderJoinedByTheConjunction)
{
    // Each case starts from Active() and applies set; where is the whole expected WHERE text with
    // its leading space, or empty when no clause applies.
    const struct
    {
        const char *name;
        std::function<void(TNarrowConditionRecvHis &)> set;
        const char *where;
    } cases[] = {
        {"inactive filter ignores its fields",
         [](TNarrowConditionRecvHis &c) {
             // Active is switched off after Active() turned it on, so the number and weekdays set
             // here must be ignored.
             c.Active = false;
             c.Tel = "03";
             c.Weeks = 3;
         },
         ""},
        {"weekdays alone", [](TNarrowConditionRecvHis &c) { c.Weeks = 1 | 4 | 64; }, " WHERE (RecvWeek IN (1, 3, 7))"},
        {"weekdays and number, OR",
         [](TNarrowConditionRecvHis &c) {
             // Weeks is a bit set: value 2 is the second bit and gives RecvWeek 2, just as 1 | 4 |
             // 64 above gives 1, 3 and 7; AndMode false joins the clauses with OR.
             c.Weeks = 2;
             c.Tel = "0312";
             c.AndMode = false;
         },
         " WHERE (RecvWeek IN (2) OR (Tel LIKE :Tel || '%'))"},
        {"every clause, AND",
         [](TNarrowConditionRecvHis &c) {
             c.BeginDate = March1;
             c.EndDate = March6;
             // Clauses come in a fixed order: date range, weekdays, number, new-call flag; 32 is
             // the sixth bit and so RecvWeek 6.
             c.Weeks = 32;
             c.Tel = "090";
             c.NewRecv = 2;
         },
         " WHERE ((RecvDateTime >= :BeginDate AND RecvDateTime < :EndDate) AND RecvWeek IN (6) AND "
         "(Tel LIKE :Tel || '%') AND (NewRecv = :NewRecv))"},
        {"all seven weekdays count as none", [](TNarrowConditionRecvHis &c) { c.Weeks = AllWeeks; }, ""},
        {"active with an empty number takes no clause", [](TNarrowConditionRecvHis &c) { c.Tel.clear(); }, ""},
        {"a begin without an end is no date range", [](TNarrowConditionRecvHis &c) { c.BeginDate = March1; }, ""},
        {"new calls only", [](TNarrowConditionRecvHis &c) { c.NewRecv = 1; }, " WHERE ((NewRecv = :NewRecv))"},
    };
    for (const auto &c : cases) {
        TNarrowConditionRecvHis cond = Active();
        c.set(cond);
        // The case name goes into each failure message so the failing row can be told apart.
        EXPECT_EQ(BuildWhere(cond), QString::fromUtf8(c.where)) << c.name;
    }
}

TEST(RecvHisColumns, StoredWidthsOnlyWhenEightIntegers)
{
    // Scaling by two makes each result traceable: the column table's widths, doubled, must equal
    // defaults.
    const auto twice = [](int width) { return width * 2; };
    const RecvHisWidths defaults{112, 184, 132, 96, 232, 104, 464, 224};
    EXPECT_EQ(DefaultRecvHisWidths([&](const RecvHisColumn &column) { return twice(column.width); }), defaults);
    const struct
    {
        const char *text;
        RecvHisWidths expected;
    } cases[] = {
        {"10,20,30,40,50,60,70,80", {20, 40, 60, 80, 100, 120, 140, 160}},
        {" 10, 20,30,40,50,60,70,80 ", {20, 40, 60, 80, 100, 120, 140, 160}},
        {"56,92,66,48,116,52,232", defaults},
        {"10,20,30,40,50,60,70,80,90", defaults},
        {"10,20,x,40,50,60,70,80", defaults},
        {"10,20,,40,50,60,70,80", defaults},
        {"", defaults},
    };
    // Exactly eight comma-separated integers, with spaces around them allowed, are scaled; seven,
    // nine, a non-number, an empty item or empty text all give defaults unchanged.
    for (const auto &c : cases)
        EXPECT_EQ(RecvHisWidthsFromText(QString::fromUtf8(c.text), twice, defaults), c.expected) << c.text;
    // Writing goes the other way: each width is unscaled, then joined with commas and no spaces.
    EXPECT_EQ(RecvHisWidthsToText({20, 40, 60, 80, 100, 120, 140, 160}, [](int w) { return w / 2; }),
              "10,20,30,40,50,60,70,80");
}

TEST(RecvHisRowTexts, EightTextsOfTheColumnTable)
{
    const struct
    {
        RecvHisRowData data;
        QStringList texts;
    } cases[] = {
        {{QDateTime(QDate(2024, 3, 3), QTime(7, 5, 9)), " 0312345678 ", 0, " 山田商店 ", " 山田 "},
         {"1", "2024/03/03", "07:05:09", "日", "0312345678", "新規", "山田商店", "山田"}},
        {{QDateTime(QDate(2024, 3, 9), QTime(23, 59, 59)), "P", 1, {}, {}},
         {"1", "2024/03/09", "23:59:59", "土", "匿名着信", "既存", "", ""}},
        {{QDateTime(QDate(2024, 3, 4), QTime(12, 0)), "C", 1, {}, "@5C71@7530"},
         {"1", "2024/03/04", "12:00:00", "月", "公衆電話", "既存", "", "山田"}},
    };
    // Texts are the row number plus one, date, time, weekday, trimmed number, new-call flag and
    // trimmed names; the numbers P and C get fixed texts instead.
    for (const auto &c : cases)
        EXPECT_EQ(RecvHisRowTexts(0, c.data), c.texts) << c.data.Tel.toStdString();
    // The first text is the row index plus one, so index 41 gives 42.
    EXPECT_EQ(RecvHisRowTexts(41, {}).first(), "42");
}
