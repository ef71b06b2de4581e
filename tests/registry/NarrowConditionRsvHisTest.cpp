// The reservation filter's clause list: its texts and parameters, and what it selects in the engine.
#include "registry/model/NarrowConditionRsvHis.h"

#include "common/database/FbError.h"
#include "common/records/DayNumbers.h"
#include "registry/model/RsvHisQuery.h"
#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using RsvSetter = std::function<void(TNarrowConditionRsvHis &)>;

// Builds an active condition in the given mode and lets the setter fill only the fields a case
// needs. Every other field keeps the cleared defaults checked in ANewRecordIsTheClearedOne, so the
// clause list sees only what the setter asked for.
TNarrowConditionRsvHis FilterCondition(const RsvSetter &set, bool andMode = true)
{
    TNarrowConditionRsvHis cond;
    cond.Active = true;
    cond.AndMode = andMode;
    set(cond);
    return cond;
}

// Turns a calendar date into the day number the condition's date fields hold. The tests pass whole
// days only, so each bound falls at midnight.
double RsvDay(int y, int m, int d)
{
    return DateToDayNumber(QDate(y, m, d));
}

// One clause of the filter: the setter that turns it on and the exact SQL text the clause list
// must write when it is the only clause.
struct RsvClauseCase
{
    const char *name;
    RsvSetter set;
    const char *text;
};

// A function-local static, so the table is built once and the same entries serve the per-clause
// test, the reversed setter and the inactive case. The order of the entries is the order the
// clause list is expected to write them in.
const std::vector<RsvClauseCase> &RsvClauseCases()
{
    static const std::vector<RsvClauseCase> cases = {
        {"dates",
         [](TNarrowConditionRsvHis &c) {
             // Both ends are set because either one alone writes no clause, as
             // FiltersThatWriteNoClause shows. The end bound is exclusive in the clause text.
             c.BeginRsvDate = RsvDay(2024, 6, 1);
             c.EndRsvDate = RsvDay(2024, 6, 2);
         },
         "(RsvDateTime >= :BeginRsvDate AND RsvDateTime < :EndRsvDate)"},
        {"before check", [](TNarrowConditionRsvHis &c) { c.BeforeCheck = 1; }, "(BeforeCheck = :BeforeCheck)"},
        {"persons",
         [](TNarrowConditionRsvHis &c) {
             c.MinPersons = 2;
             c.MaxPersons = 4;
         },
         "(Persons >= :MinPersons AND Persons <= :MaxPersons)"},
        {"menu", [](TNarrowConditionRsvHis &c) { c.Menu = "焼"; }, "(Menu LIKE :Menu || '%')"},
        {"price",
         [](TNarrowConditionRsvHis &c) {
             // The range 1 to 1 is used because the pair 0 to 5000 writes no price clause at all.
             c.MinPrice = 1;
             c.MaxPrice = 1;
         },
         "(Price >= :MinPrice AND Price <= :MaxPrice)"},
        {"memo 1", [](TNarrowConditionRsvHis &c) { c.Memo1 = "窓"; }, "(Memo1 LIKE :Memo1 || '%')"},
        {"memo 2", [](TNarrowConditionRsvHis &c) { c.Memo2 = "禁煙"; }, "(Memo2 LIKE :Memo2 || '%')"},
    };
    return cases;
}

TEST(NarrowConditionRsvHisTest, ANewRecordIsTheClearedOne)
{
    const TNarrowConditionRsvHis c;
    EXPECT_FALSE(c.Active);
    EXPECT_TRUE(c.AndMode);
    EXPECT_EQ(c.BeginRsvDate, 0.0);
    EXPECT_EQ(c.EndRsvDate, 0.0);
    EXPECT_EQ(c.BeforeCheck + c.MinPersons + c.MaxPersons + c.MinPrice + c.MaxPrice, 0);
    EXPECT_TRUE(c.Menu.isEmpty() && c.Memo1.isEmpty() && c.Memo2.isEmpty());
}

TEST(NarrowConditionRsvHisTest, EachClauseText)
{
    // A clause taken alone comes out as its own parenthesized text, with no joiner.
    for (const RsvClauseCase &c : RsvClauseCases())
        EXPECT_EQ(TRsvHisClauseList(FilterCondition(c.set)).text(), QString::fromUtf8(c.text)) << c.name;
}

TEST(NarrowConditionRsvHisTest, ClausesInTheirOrderWithTheJoiner)
{
    // Turns on every clause in the table.
    const RsvSetter everything = [](TNarrowConditionRsvHis &c) {
        // Set in reverse, so that the order comes from the list, not from the setter.
        for (auto it = RsvClauseCases().rbegin(); it != RsvClauseCases().rend(); ++it)
            it->set(c);
    };
    QStringList texts;
    for (const RsvClauseCase &c : RsvClauseCases())
        texts << QString::fromUtf8(c.text);
    // With every clause on, the texts come out in table order, joined by " AND " in AND mode and
    // by " OR " otherwise.
    EXPECT_EQ(TRsvHisClauseList(FilterCondition(everything)).text(), texts.join(" AND "));
    EXPECT_EQ(TRsvHisClauseList(FilterCondition(everything, false)).text(), texts.join(" OR "));

    // Two clauses in OR mode: the date pair stays inside one pair of parentheses, so its inner AND
    // does not mix with the OR.
    const TNarrowConditionRsvHis orMode = FilterCondition(
        [](TNarrowConditionRsvHis &c) {
            c.BeginRsvDate = RsvDay(2024, 6, 1);
            c.EndRsvDate = RsvDay(2024, 7, 1);
            c.Menu = "焼";
        },
        false);
    EXPECT_EQ(TRsvHisClauseList(orMode).text(),
              "(RsvDateTime >= :BeginRsvDate AND RsvDateTime < :EndRsvDate) OR (Menu LIKE :Menu || '%')");
}

// Conditions that write no clause: an inactive one with every field set, and active ones whose
// fields are only partly set or hold values the list treats as no filter.
TEST(NarrowConditionRsvHisTest, FiltersThatWriteNoClause)
{
    const struct
    {
        const char *name;
        RsvSetter set;
        bool active;
    } cases[] = {
        {"inactive with every field set",
         [](TNarrowConditionRsvHis &c) {
             for (const RsvClauseCase &clause : RsvClauseCases())
                 clause.set(c);
         },
         false},
        {"active, nothing set", [](TNarrowConditionRsvHis &) {}, true},
        {"only a begin date", [](TNarrowConditionRsvHis &c) { c.BeginRsvDate = RsvDay(2024, 6, 1); }, true},
        {"only an end date", [](TNarrowConditionRsvHis &c) { c.EndRsvDate = RsvDay(2024, 6, 1); }, true},
        {"price 0 to 5000",
         [](TNarrowConditionRsvHis &c) {
             // This pair writes nothing, and the engine test confirms that the pair filters no
             // row.
             c.MinPrice = 0;
             c.MaxPrice = 5000;
         },
         true},
        {"persons without a maximum", [](TNarrowConditionRsvHis &c) { c.MinPersons = 3; }, true},
        {"before check any", [](TNarrowConditionRsvHis &c) { c.BeforeCheck = 0; }, true},
    };
    for (const auto &c : cases) {
        TNarrowConditionRsvHis cond = FilterCondition(c.set);
        // Active is overwritten after FilterCondition so that the first case can be inactive while
        // the others stay active.
        cond.Active = c.active;
        const TRsvHisClauseList list(cond);
        // Both checks are needed: the list must report itself empty, and its text must be empty so
        // no stray joiner reaches a WHERE.
        EXPECT_TRUE(list.isEmpty()) << c.name;
        EXPECT_EQ(list.text(), "") << c.name;
    }
}

// ---- against the engine ---------------------------------------------------------------------

struct Rsv
{
    // One row for the engine tests. The defaults fill the columns a case leaves alone, so each
    // case names only the columns its filters look at.
    int recNo;
    QString at; // RsvDateTime
    // The column holds text. The filter's BeforeCheck 1 selects "0" rows and 2 selects "1" rows,
    // as the cases below show.
    QString beforeCheck = "0";
    int persons = 2;
    QString menu = {};
    // The default price lies inside 0 to 5000, so that case returns all four rows.
    int price = 3000;
    QString memo1 = {};
    QString memo2 = {};
};

class RsvHisClauseQueryTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // Every reservation is tied to customer 1, the customer select binds as MeiboRecNo.
        exec("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (1, '0311112222')");
    }

    // Bound, so that characters outside JIS X 0208 reach the table.
    void add(const Rsv &r)
    {
        // Each insert commits its own transaction, so select's later transaction sees the row.
        FbTransaction transaction(db());
        FbStatement &s = *dm->SQLWork;
        s.setSql("INSERT INTO RsvHis (RecNo, MeiboRecNo, Tel, AcptDateTime, RsvDateTime, BeforeCheck, Persons, Menu, "
                 "Price, Memo1, Memo2) VALUES (:RecNo, 1, '0311112222', '2024-01-01 09:00:00', :At, :BeforeCheck, "
                 ":Persons, :Menu, :Price, :Memo1, :Memo2)");
        s.param("RecNo").setInteger(r.recNo);
        // The text must match this format; otherwise QDateTime::fromString returns an invalid
        // date-time.
        s.param("At").setDateTime(QDateTime::fromString(r.at, "yyyy-MM-dd hh:mm:ss"));
        s.param("BeforeCheck").setString(r.beforeCheck);
        s.param("Persons").setInteger(r.persons);
        s.param("Menu").setString(r.menu);
        s.param("Price").setInteger(r.price);
        s.param("Memo1").setString(r.memo1);
        s.param("Memo2").setString(r.memo2);
        s.execute();
        transaction.commit();
    }

    // The RecNos the card's statement lists for customer 1 under the filter, oldest first.
    QList<qint32> select(const TNarrowConditionRsvHis &cond)
    {
        const TRsvHisClauseList list(cond);
        FbTransaction transaction(db());
        FbStatement &s = *dm->SQLRsvHis;
        // The same binder is handed to keepExactMatches, so any statement it runs gets the same
        // customer and clause parameters.
        const auto bindAll = [&list](FbStatement &q) {
            q.param("MeiboRecNo").setInteger(1);
            list.bind(q);
        };
        // The list statement and the FROM part given to keepExactMatches are built from the same
        // clause text, so both filter alike.
        s.setSql(RsvHisListStatement(true, list.text()));
        bindAll(s);
        QList<qint32> recNos;
        // Prepending reverses the rows the statement returns, so the statement lists newest first
        // and the result runs oldest first.
        for (s.execute(); !s.atEnd(); s.next())
            recNos.prepend(static_cast<qint32>(s.field(0).asInteger()));
        // Closed before keepExactMatches, which receives this same statement object.
        s.close();
        // keepExactMatches narrows the candidates the engine's LIKE returned. The last test of
        // this file checks what it keeps.
        return list.keepExactMatches(s, recNos, RsvHisListFrom(true, list.text()), bindAll);
    }
};

TEST_F(RsvHisClauseQueryTest, EachClauseSelectsItsReservations)
{
    // The times straddle the June bounds: row 1 is one second before the start, row 2 exactly at
    // it, row 3 one second before the end and row 4 exactly at it. June therefore returns rows 2
    // and 3.
    add({.recNo = 1, .at = "2024-05-31 23:59:59", .menu = "焼肉", .price = 1, .memo1 = "窓際", .memo2 = "禁煙席"});
    add({.recNo = 2, .at = "2024-06-01 00:00:00", .beforeCheck = "1", .persons = 4, .menu = "寿司"});
    add({.recNo = 3, .at = "2024-06-30 23:59:59", .persons = 5, .menu = "焼鳥", .price = 2, .memo1 = "個室"});
    add({.recNo = 4, .at = "2024-07-01 00:00:00", .beforeCheck = "1", .persons = 1, .memo2 = "喫煙"});
    const struct
    {
        const char *name;
        RsvSetter set;
        QList<qint32> recNos;
    } cases[] = {
        {"June",
         [](TNarrowConditionRsvHis &c) {
             c.BeginRsvDate = RsvDay(2024, 6, 1);
             c.EndRsvDate = RsvDay(2024, 7, 1);
         },
         {2, 3}},
        {"not confirmed", [](TNarrowConditionRsvHis &c) { c.BeforeCheck = 1; }, {1, 3}},
        {"confirmed", [](TNarrowConditionRsvHis &c) { c.BeforeCheck = 2; }, {2, 4}},
        {"persons 2 to 4",
         [](TNarrowConditionRsvHis &c) {
             c.MinPersons = 2;
             c.MaxPersons = 4;
         },
         {1, 2}},
        {"a maximum below the minimum",
         [](TNarrowConditionRsvHis &c) {
             // A minimum above the maximum still writes a clause, and no row can satisfy it, so
             // the result is empty rather than unfiltered.
             c.MinPersons = 4;
             c.MaxPersons = 2;
         },
         {}},
        {"menu prefix", [](TNarrowConditionRsvHis &c) { c.Menu = "焼"; }, {1, 3}},
        {"the user's own wildcard", [](TNarrowConditionRsvHis &c) { c.Menu = "_鳥"; }, {3}},
        {"price 1 to 1",
         [](TNarrowConditionRsvHis &c) {
             c.MinPrice = 1;
             c.MaxPrice = 1;
         },
         {1}},
        {"price 0 to 5000 filters nothing",
         [](TNarrowConditionRsvHis &c) {
             c.MinPrice = 0;
             c.MaxPrice = 5000;
         },
         {1, 2, 3, 4}},
        {"memo 1", [](TNarrowConditionRsvHis &c) { c.Memo1 = "窓"; }, {1}},
        {"memo 2", [](TNarrowConditionRsvHis &c) { c.Memo2 = "禁"; }, {1}},
        {"an infix is no prefix", [](TNarrowConditionRsvHis &c) { c.Memo2 = "煙"; }, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(select(FilterCondition(c.set)), c.recNos) << c.name;
    // Each select ends its own transaction before it returns.
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(RsvHisClauseQueryTest, AndAndOrModes)
{
    add({.recNo = 1, .at = "2024-05-20 12:00:00", .menu = "焼肉"});
    add({.recNo = 2, .at = "2024-06-10 12:00:00", .menu = "寿司"});
    add({.recNo = 3, .at = "2024-06-20 12:00:00", .menu = "焼鳥"});
    add({.recNo = 4, .at = "2024-07-10 12:00:00", .menu = "天ぷら"});
    // OR mode takes June rows 2 and 3 plus row 1, whose menu has the prefix, giving 1, 2, 3. AND
    // mode keeps only row 3, which is both in June and a prefix match.
    const RsvSetter juneOrGrill = [](TNarrowConditionRsvHis &c) {
        c.BeginRsvDate = RsvDay(2024, 6, 1);
        c.EndRsvDate = RsvDay(2024, 7, 1);
        c.Menu = "焼";
    };
    EXPECT_EQ(select(FilterCondition(juneOrGrill, false)), (QList<qint32>{1, 2, 3}));
    EXPECT_EQ(select(FilterCondition(juneOrGrill, true)), (QList<qint32>{3}));
}

TEST_F(RsvHisClauseQueryTest, ParametersAreBoundForTheClausesTakenOnly)
{
    // Binding a name the statement lacks throws, so each clause is bound on its own text.
    for (const RsvClauseCase &c : RsvClauseCases()) {
        const TRsvHisClauseList list(FilterCondition(c.set));
        FbStatement &s = *dm->SQLRsvHis;
        // Only binding is checked here. Each statement holds exactly one clause's parameter names.
        s.setSql("SELECT RecNo FROM RsvHis WHERE " + list.text());
        EXPECT_NO_THROW(list.bind(s)) << c.name;
    }
    // The before-check value is the column's: "あり" (2) looks for "1".
    add({.recNo = 1, .at = "2024-06-01 12:00:00", .beforeCheck = "1"});
    add({.recNo = 2, .at = "2024-06-01 13:00:00", .beforeCheck = "0"});
    // BeforeCheck 2 binds the column value "1", so row 1 is expected and row 2 is not.
    const TRsvHisClauseList list(FilterCondition([](TNarrowConditionRsvHis &c) { c.BeforeCheck = 2; }));
    FbTransaction transaction(db());
    FbStatement &s = *dm->SQLRsvHis;
    s.setSql("SELECT RecNo FROM RsvHis WHERE " + list.text());
    list.bind(s);
    s.execute();
    ASSERT_FALSE(s.atEnd());
    EXPECT_EQ(s.field(0).asInteger(), 1);
    // next() returns false at the end, which proves only one row matched.
    EXPECT_FALSE(s.next());
}

// The engine's LIKE takes any character outside JIS X 0208 for any other; the filter must not.
TEST_F(RsvHisClauseQueryTest, PatternsOutsideJisX0208AreExactInBothModes)
{
    // Each row has a different menu; rows 1 and 3 share their memo's first character and row 2's
    // differs.
    add({.recNo = 1, .at = "2024-05-01 12:00:00", .menu = "①コース", .memo1 = "髙橋様"});
    add({.recNo = 2, .at = "2024-05-02 12:00:00", .menu = "②コース", .memo1 = "﨑田様"});
    add({.recNo = 3, .at = "2024-06-03 12:00:00", .menu = "③コース", .memo1 = "髙木様"});
    const struct
    {
        const char *name;
        RsvSetter set;
        bool andMode;
        QList<qint32> recNos;
    } cases[] = {
        {"menu", [](TNarrowConditionRsvHis &c) { c.Menu = "②"; }, true, {2}},
        {"memo", [](TNarrowConditionRsvHis &c) { c.Memo1 = "髙"; }, true, {1, 3}},
        {"both in AND mode",
         [](TNarrowConditionRsvHis &c) {
             c.Menu = "①";
             c.Memo1 = "髙";
         },
         true,
         {1}},
        {"both in OR mode",
         [](TNarrowConditionRsvHis &c) {
             c.Menu = "②";
             c.Memo1 = "髙";
         },
         false,
         {1, 2, 3}},
        {"OR with an exact clause",
         [](TNarrowConditionRsvHis &c) {
             c.Menu = "①";
             c.BeginRsvDate = RsvDay(2024, 6, 1);
             c.EndRsvDate = RsvDay(2024, 7, 1);
         },
         false,
         {1, 3}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(select(FilterCondition(c.set, c.andMode)), c.recNos) << c.name;
}

} // namespace
