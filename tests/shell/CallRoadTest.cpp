// The call road's rules apart from the window: the number in a caller text, the port number, the
// weekday and the cut-off of old calls, and its statements on a real database.
#include "shell/CallRoad.h"

#include "platform/Cp932.h"
#include "support/DatabaseFixture.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

// The first text is 33 bytes: "0312345678 " (11 bytes) and two more 11-byte fields. It is read as
// three fields, and the first one comes out without its trailing blank. The other texts are cut to
// their first eleven bytes.
TEST(CallerTel, TakesTheFirstFieldOfThreeOrTheFirstElevenBytes)
{
    struct Case
    {
        QByteArray text;
        QString tel;
    } cases[] = {
        {QByteArray("0312345678 ") + QByteArray("ABCDEFGHIJK") + QByteArray("LMNOPQRSTUV"),
         QStringLiteral("0312345678")},
        {QByteArray("090123456789"), QStringLiteral("09012345678")}, // 12 digits cut to 11
        {QByteArray("P"), QStringLiteral("P")},
        {QByteArray(" 0312345678"), QStringLiteral(" 0312345678")}, // only the three-field form is trimmed
        {QByteArray(32, '1'), QStringLiteral("11111111111")},
        {QByteArray(34, '2'), QStringLiteral("22222222222")},
        // A double-byte character across the eleventh byte is left out whole.
        {QByteArray("0123456789") + Cp932::FromUnicode(QStringLiteral("番")), QStringLiteral("0123456789")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CallerTel(c.text), c.tel) << c.text.toStdString();
}

TEST(LinePortNumber, DigitAfterComElseZero)
{
    struct Case
    {
        QString port;
        int number;
    } cases[] = {{QStringLiteral("COM3"), 3}, {QStringLiteral("COM1"), 1},     {QStringLiteral("COM9"), 9},
                 {QStringLiteral("USB"), 0},  {QStringLiteral("TAPI制御"), 0}, {QStringLiteral("COM"), 0},
                 {QStringLiteral("COMX"), 0}, {QStringLiteral("com3"), 0},     {QString(), 0}};
    for (const auto &c : cases)
        EXPECT_EQ(LinePortNumber(c.port), c.number) << c.port.toStdString();
}

// Counting runs from Sunday as 1 to Saturday as 7: Sunday 2 June 2024 gives 1, the Monday after
// gives 2 and Saturday 8 June gives 7.
TEST(RecvWeek, SundayIsOneSaturdayIsSeven)
{
    EXPECT_EQ(RecvWeek(QDate(2024, 6, 2)), 1); // a Sunday
    EXPECT_EQ(RecvWeek(QDate(2024, 6, 3)), 2);
    EXPECT_EQ(RecvWeek(QDate(2024, 6, 8)), 7);
}

TEST(RecvHisCutOff, MidnightCalendarMonthsBackClampedToTheMonthEnd)
{
    struct Case
    {
        QDate today;
        int months;
        QDate cutOff;
    } cases[] = {
        {QDate(2023, 5, 31), 3, QDate(2023, 2, 28)}, {QDate(2024, 5, 31), 3, QDate(2024, 2, 29)}, // leap year
        {QDate(2024, 3, 31), 1, QDate(2024, 2, 29)}, {QDate(2023, 3, 30), 1, QDate(2023, 2, 28)},
        {QDate(2024, 1, 15), 6, QDate(2023, 7, 15)}, {QDate(2100, 5, 31), 3, QDate(2100, 2, 28)}, // no leap day
    };
    for (const auto &c : cases) {
        const QDateTime cut = RecvHisCutOff(c.today, c.months);
        EXPECT_EQ(cut.date(), c.cutOff) << c.today.toString(Qt::ISODate).toStdString();
        // Whatever the day, the cut-off starts at midnight.
        EXPECT_EQ(cut.time(), QTime(0, 0));
    }
}

// Adds calls through the same insert the program uses. addCall asserts a positive record number,
// so a failed insert stops the test at once.
class CallRoadDb : public DatabaseFixture
{
protected:
    void addCall(const QDateTime &at, const QString &tel = QStringLiteral("0312345678"))
    {
        TRecvInfo info;
        info.RecvDateTime = at;
        info.Tel = tel;
        InsertRecvHis(*dm, info);
        ASSERT_GT(info.RecNo, 0);
    }
    // The number of rows in RecvHis, read with the fixture's scalar query.
    qint64 calls() { return scalar(QStringLiteral("SELECT COUNT(*) FROM RecvHis")); }
};

TEST_F(CallRoadDb, LookupMatchesAnyOfTheThreeNumbersExactly)
{
    // One customer with three numbers. A match needs the whole text to be equal, so a hyphenated
    // form or a number one digit short finds nothing.
    exec(QStringLiteral(
        "INSERT INTO CsmMeibo (RecNo, Tel1, Tel2, Tel3) VALUES (1, '0311111111', '0322222222', '0333333333')"));
    struct Case
    {
        QString tel;
        bool registered;
    } cases[] = {{QStringLiteral("0311111111"), true}, {QStringLiteral("0322222222"), true},
                 {QStringLiteral("0333333333"), true}, {QStringLiteral("03-1111-1111"), false},
                 {QStringLiteral("031111111"), false}, {QStringLiteral("0344444444"), false}};
    for (const auto &c : cases)
        EXPECT_EQ(IsRegisteredCaller(*dm, c.tel), c.registered) << c.tel.toStdString();
    // The lookup leaves no transaction open behind it.
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(CallRoadDb, InsertStoresTheRowWithNextNumberWeekdayAndTrimmedNumber)
{
    TRecvInfo first;
    first.RecvDateTime = QDateTime(QDate(2024, 6, 2), QTime(18, 30, 12)); // a Sunday
    first.Tel = QStringLiteral("P");
    InsertRecvHis(*dm, first);
    // Record numbers start at 1 on an empty table and the second insert gets 2.
    EXPECT_EQ(first.RecNo, 1);

    TRecvInfo second;
    second.RecvDateTime = QDateTime(QDate(2024, 6, 8), QTime(9, 0));
    second.Tel = QStringLiteral(" 0312345678");
    // Registered 1 is stored as NewRecv "1". The default of the first call is stored as "0".
    second.Registered = 1;
    InsertRecvHis(*dm, second);
    EXPECT_EQ(second.RecNo, 2);

    // The rows are read inside a transaction. After execute the first row is already current, so
    // the checks of the first call come before next().
    FbTransaction transaction(db());
    dm->SQLWork->setSql(
        QStringLiteral("SELECT RecNo, RecvDateTime, RecvWeek, Tel, NewRecv FROM RecvHis ORDER BY RecNo"));
    dm->SQLWork->execute();
    EXPECT_EQ(dm->SQLWork->field(QStringLiteral("RecvWeek")).asInteger(), 1);
    EXPECT_EQ(dm->SQLWork->field(QStringLiteral("Tel")).asString(), QStringLiteral("P"));
    EXPECT_EQ(dm->SQLWork->field(QStringLiteral("NewRecv")).asString(), QStringLiteral("0"));
    EXPECT_EQ(dm->SQLWork->field(QStringLiteral("RecvDateTime")).asDateTime(), first.RecvDateTime);
    ASSERT_TRUE(dm->SQLWork->next());
    EXPECT_EQ(dm->SQLWork->field(QStringLiteral("RecvWeek")).asInteger(), 7);
    EXPECT_EQ(dm->SQLWork->field(QStringLiteral("Tel")).asString(), QStringLiteral("0312345678"));
    EXPECT_EQ(dm->SQLWork->field(QStringLiteral("NewRecv")).asString(), QStringLiteral("1"));
}

TEST_F(CallRoadDb, AFailedInsertLeavesNoNumberAndNothingOpen)
{
    // A new NOT NULL column that the insert gives no value makes the insert fail. The call then
    // gets RecNo -1, no transaction stays open and the table stays empty.
    exec(QStringLiteral("ALTER TABLE RecvHis ADD Required INTEGER NOT NULL"));
    TRecvInfo info;
    info.RecvDateTime = QDateTime::currentDateTime();
    info.Tel = QStringLiteral("0312345678");
    InsertRecvHis(*dm, info);
    EXPECT_EQ(info.RecNo, -1);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(calls(), 0);
}

// DeleteRecvHisUpTo deletes only when some call is strictly older than the cut-off. Calls at cut
// and at cut+1s leave 2 rows. Once a call at cut-1s exists, the calls at cut-1s and at cut go, and
// the call at cut+1s stays as the 1 row left.
TEST_F(CallRoadDb, OldCallsGoOnlyWhenOneIsOlderThanTheCutOff)
{
    const QDateTime cut(QDate(2024, 2, 29), QTime(0, 0));
    addCall(cut);                // exactly at the cut-off
    addCall(cut.addSecs(1));     // newer
    DeleteRecvHisUpTo(*dm, cut); // nothing older: the call at the cut-off stays
    EXPECT_EQ(calls(), 2);

    addCall(cut.addSecs(-1));    // older
    DeleteRecvHisUpTo(*dm, cut); // now both the older one and the one at the cut-off go
    EXPECT_EQ(calls(), 1);
    EXPECT_FALSE(db().inTransaction());
}

} // namespace
