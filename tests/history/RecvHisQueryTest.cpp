// The call-history list's reads and deletions on a small database.
#include "history/model/RecvHisQuery.h"

#include "common/database/FbStatement.h"
#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>

namespace {

// Each helper writes rows with plain SQL through exec, so every test starts from only the calls
// and customers it inserts; rows() then reads back through LoadRecNos on the shared RecvHis
// statement.
class RecvHisQueryTest : public DatabaseFixture
{
protected:
    // A stored call; RecvWeek as the call road stores it (1 Sunday .. 7 Saturday).
    void call(int recNo, const QDateTime &at, const QString &tel, int newRecv = 0)
    {
        // QDate::dayOfWeek counts 1 Monday .. 7 Sunday, and % 7 + 1 shifts that: 3 March 2024 is a
        // Sunday, 7 % 7 + 1 = 1, while a Saturday gives 6 % 7 + 1 = 7.
        exec(QStringLiteral("INSERT INTO RecvHis (RecNo, RecvDateTime, RecvWeek, Tel, NewRecv) VALUES (%1, '%2', %3, "
                            "'%4', %5)")
                 .arg(recNo)
                 .arg(at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                 .arg(at.date().dayOfWeek() % 7 + 1)
                 .arg(tel)
                 .arg(newRecv));
    }
    void customer(int recNo, const QString &tel1, const QString &tel3, const QString &corp, const QString &name)
    {
        // The multi-argument arg fills %2 .. %5 in one pass, so a percent sign inside one text is
        // not taken as a marker for the next.
        exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1, Tel3, CorpKanji, NameKanji) VALUES (%1, '%2', '%3', "
                            "'%4', '%5')")
                 .arg(recNo)
                 .arg(tel1, tel3, corp, name));
    }
    // Every read checks that LoadRecNos leaves no transaction open; markRow is written only when a
    // pointer is given, so a caller can seed it with -2 and see it overwritten.
    QList<qint32> rows(const TNarrowConditionRecvHis &cond, qint32 mark = -1, int *markRow = nullptr)
    {
        const RecvHisRows found = LoadRecNos(*dm->SQLRecvHis, cond, mark);
        EXPECT_FALSE(db().inTransaction());
        if (markRow)
            *markRow = found.markRow;
        return found.recNos;
    }
    // Every stored call falls in March 2024; the seconds matter for the boundary cases.
    static QDateTime at(int day, int h, int m = 0, int s = 0) { return {QDate(2024, 3, day), QTime(h, m, s)}; }
};

TEST_F(RecvHisQueryTest, DateRangeIsHalfOpenAndNewestFirst)
{
    call(1, at(1, 0), "0311111111");
    call(2, at(5, 23, 59, 59), "0322222222");
    call(3, at(6, 0), "0333333333");
    // Call 4 one second before BeginDate and call 3 exactly at EndDate both fall outside, while
    // call 1 exactly at BeginDate is kept: the range is begin <= time < end.
    call(4, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)), "0344444444");
    call(5, at(3, 12), "0355555555");
    TNarrowConditionRecvHis cond;
    cond.Active = true;
    cond.BeginDate = at(1, 0);
    cond.EndDate = at(6, 0);
    int markRow = -2;
    // Newest first gives 2 (5th 23:59:59), 5 (3rd), 1 (1st), so the marked RecNo 5 sits at index
    // 1.
    EXPECT_EQ(rows(cond, 5, &markRow), (QList<qint32>{2, 5, 1}));
    EXPECT_EQ(markRow, 1);
    // A cleared condition takes all five calls, and a mark absent from the result gives markRow
    // -1.
    EXPECT_EQ(rows(ClearedCondition(), 9, &markRow), (QList<qint32>{3, 2, 5, 1, 4}));
    EXPECT_EQ(markRow, -1);
}

TEST_F(RecvHisQueryTest, WeekdaysNumberPrefixAndKind)
{
    call(1, at(3, 9), "0312340000", 0); // Sunday, new
    call(2, at(4, 9), "0312990000", 1); // Monday, existing
    call(3, at(9, 9), "0612340000", 1); // Saturday, existing
    call(4, at(10, 9), "P", 0);         // Sunday, no number
    // The Weeks values follow 1 << (RecvWeek - 1): Sunday 1, Monday 2, Saturday 64; NewRecv 1
    // selects stored 0, 2 selects stored 1, and 0 leaves the kind open.
    const struct
    {
        const char *name;
        qint32 weeks;
        const char *tel;
        qint32 newRecv;
        bool andMode;
        QList<qint32> expected;
    } cases[] = {
        {"Sundays", 1, "", 0, true, {4, 1}},
        {"Sundays and Saturdays", 1 | 64, "", 0, true, {4, 3, 1}},
        {"prefix 0312", 0, "0312", 0, true, {2, 1}},
        {"prefix 031234", 0, "031234", 0, true, {1}},
        {"new calls", 0, "", 1, true, {4, 1}},
        {"existing calls", 0, "", 2, true, {3, 2}},
        {"Monday and existing", 2, "", 2, true, {2}},
        {"Saturday or prefix 0312", 64, "0312", 0, false, {3, 2, 1}},
        {"every weekday: everything", AllWeeks, "", 0, true, {4, 3, 2, 1}},
    };
    for (const auto &c : cases) {
        TNarrowConditionRecvHis cond;
        cond.Active = true;
        cond.Weeks = c.weeks;
        cond.Tel = QString::fromUtf8(c.tel);
        cond.NewRecv = c.newRecv;
        cond.AndMode = c.andMode;
        // Results run newest first, days 10, 9, 4, 3 giving RecNos 4, 3, 2, 1; the OR case takes
        // Saturday's 3 plus the prefix matches 2 and 1, while AND of Monday and existing leaves
        // only 2.
        EXPECT_EQ(rows(cond), c.expected) << c.name;
    }
}

TEST_F(RecvHisQueryTest, NewCallIsPlacedFirstOnlyWhenTheFilterTakesItAndItIsNewer)
{
    call(1, at(2, 9), "0312340000"); // Saturday
    call(2, at(3, 9), "0399990000"); // Sunday: the loaded row 0
    call(3, at(4, 9), "0312340000"); // Monday, newer
    call(4, at(4, 9), "0655550000"); // Monday, newer, no prefix 0312
    call(5, at(3, 9), "0312340000"); // as old as row 0
    call(6, at(3, 8), "0312340000"); // older than row 0
    // Weeks 64 with AndMode false passes a Saturday call or one whose number starts with 0312, so
    // RecNo 4 passes neither.
    TNarrowConditionRecvHis saturdayOrPrefix;
    saturdayOrPrefix.Active = true;
    saturdayOrPrefix.Weeks = 64;
    saturdayOrPrefix.Tel = QStringLiteral("0312");
    saturdayOrPrefix.AndMode = false;
    const struct
    {
        const char *name;
        TNarrowConditionRecvHis cond;
        qint32 recNo;
        std::optional<qint32> first;
        NewCallPlace expected;
    } cases[] = {
        {"newer", ClearedCondition(), 3, 2, NewCallPlace::First},
        {"newer, the filter takes it", saturdayOrPrefix, 3, 2, NewCallPlace::First},
        // Other calls pass the filter; this one does not.
        {"newer, the filter leaves it", saturdayOrPrefix, 4, 2, NewCallPlace::Outside},
        {"no rows loaded", saturdayOrPrefix, 6, std::nullopt, NewCallPlace::First},
        {"as old as row 0", ClearedCondition(), 5, 2, NewCallPlace::Unsure},
        {"older than row 0", ClearedCondition(), 6, 2, NewCallPlace::Unsure},
        {"row 0 is gone", ClearedCondition(), 3, 99, NewCallPlace::Unsure},
        {"the call is gone", ClearedCondition(), 99, 2, NewCallPlace::Outside},
    };
    for (const auto &c : cases) {
        // first is the RecNo of the loaded row 0; First needs a strictly newer call that passes
        // the filter, an equal or older time or a row 0 no longer stored gives Unsure, and a call
        // not stored is Outside.
        EXPECT_EQ(PlaceNewCall(*dm->SQLRecvHis, c.cond, c.recNo, c.first), c.expected) << c.name;
        EXPECT_FALSE(db().inTransaction()) << c.name;
    }
}

TEST_F(RecvHisQueryTest, RowTakesTheFirstMatchingCustomer)
{
    call(1, at(3, 9), "0312345678", 1);
    call(2, at(3, 10), "0399999999", 0);
    customer(7, "0300000000", "0312345678", "丸の内商事", "@5C71@7530");
    // FetchRecvHisRow runs inside a transaction the caller holds, unlike LoadRecNos and
    // ReadRecvHis, which are checked to leave none open.
    FbTransaction transaction(db());
    // Call 1's number matches the customer's Tel3 rather than Tel1; NewRecv 1 shows as 既存, and 3
    // March, a Sunday, shows as 日.
    const std::optional<RecvHisRowData> matched = FetchRecvHisRow(*dm->SQLRecvHis, 1);
    ASSERT_TRUE(matched);
    EXPECT_EQ(RecvHisRowTexts(0, *matched),
              (QStringList{"1", "2024/03/03", "09:00:00", "日", "0312345678", "既存", "丸の内商事", "山田"}));
    const std::optional<RecvHisRowData> unmatched = FetchRecvHisRow(*dm->SQLRecvHis, 2);
    ASSERT_TRUE(unmatched);
    // A number no customer holds still yields a row, with the customer texts empty.
    EXPECT_TRUE(unmatched->CorpKanji.isEmpty());
    // A RecNo not stored gives no row.
    EXPECT_FALSE(FetchRecvHisRow(*dm->SQLRecvHis, 3)); // gone
}

TEST_F(RecvHisQueryTest, ReadForTheCardAsksTheRegistryNow)
{
    call(1, at(3, 9), " 0312345678 ", 0); // new when it rang, registered since
    call(2, at(3, 10), "0399999999", 1);  // registered when it rang, gone since
    customer(7, "", "0312345678", "", "");
    const std::optional<TRecvInfo> first = ReadRecvHis(*dm->SQLRecvHis, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Kind, 0);
    EXPECT_EQ(first->RecNo, 1);
    EXPECT_EQ(first->RecvDateTime, at(3, 9));
    // The stored number comes back without its surrounding spaces.
    EXPECT_EQ(first->Tel, "0312345678");
    // Registered 1 comes from the customer table at read time, not from the stored NewRecv 0, even
    // though the stored number carries spaces the customer's does not.
    EXPECT_EQ(first->Registered, 1);
    const std::optional<TRecvInfo> second = ReadRecvHis(*dm->SQLRecvHis, 2);
    ASSERT_TRUE(second);
    // Call 2 was stored as existing, but no customer holds its number now, so Registered is 0.
    EXPECT_EQ(second->Registered, 0);
    EXPECT_FALSE(ReadRecvHis(*dm->SQLRecvHis, 3));
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(RecvHisQueryTest, CallWithoutNumberNamesNoCustomer)
{
    // Customers keep unused numbers empty; an imported call may have no number at all.
    customer(7, "0312345678", "", "丸の内商事", "@5C71@7530");
    customer(8, "0399999999", "", "", "@4F50@85E4");
    const struct
    {
        const char *tel;
        const char *shown;
    } cases[] = {{"", ""}, {"P", "匿名着信"}};
    // recNo numbers the calls 1, 2 as each case inserts one.
    int recNo = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tel);
        call(++recNo, at(3, 9), QString::fromUtf8(c.tel), 1);
        {
            FbTransaction transaction(db());
            const std::optional<RecvHisRowData> row = FetchRecvHisRow(*dm->SQLRecvHis, recNo);
            ASSERT_TRUE(row);
            const QStringList texts = RecvHisRowTexts(0, *row);
            // From index 4 the texts are number, kind, company and name: an empty number shows
            // empty, P shows 匿名着信, and neither picks up a customer whose unused Tel3 is empty.
            EXPECT_EQ(texts.mid(4), (QStringList{QString::fromUtf8(c.shown), "既存", "", ""}));
        }
        const std::optional<TRecvInfo> info = ReadRecvHis(*dm->SQLRecvHis, recNo);
        ASSERT_TRUE(info);
        // Neither an empty number nor P counts as registered, though both customers keep Tel3
        // empty.
        EXPECT_EQ(info->Registered, 0);
        EXPECT_FALSE(db().inTransaction());
    }
}

TEST_F(RecvHisQueryTest, DeletionSkipsFailingCallsAndCommitsTheRest)
{
    for (int recNo = 1; recNo <= 4; ++recNo)
        call(recNo, at(recNo + 1, 9), QStringLiteral("03000000%1").arg(recNo, 2, 10, QLatin1Char('0')));
    exec("CREATE EXCEPTION KeepCall 'kept'");
    // The trigger makes deleting RecNo 3 raise KeepCall, so the deletion must carry on past one
    // failing call.
    exec("CREATE TRIGGER KeepThird FOR RecvHis BEFORE DELETE AS BEGIN IF (OLD.RecNo = 3) THEN EXCEPTION KeepCall; END");
    const RecvHisDeletion deletion = DeleteRecvHis(*dm->SQLRecvHis, {1, 3, 4, 99});
    EXPECT_EQ(deletion.deleted, 3); // 99 deletes nothing but does not fail
    // RecNo 3 is the only one missing; 99 is listed though no row had it.
    EXPECT_EQ(deletion.deletedRecNos, (QList<qint32>{1, 4, 99}));
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RecvHis"), 2);
    // Only RecNos 2 and 3 remain: 2 + 3 = 5.
    EXPECT_EQ(scalar("SELECT SUM(RecNo) FROM RecvHis"), 5);
}

} // namespace
