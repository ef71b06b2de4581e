// Statements on the shared transaction: typed binding and fetching, named parameters, errors.
#include "common/database/FbError.h"
#include "common/database/FbText.h"
#include "common/text/StorableText.h"
#include "support/DatabaseFixture.h"

namespace {

// Runs FbStatement against a scratch table T added to the fixture's fresh database, covering
// binding and fetching for each column type, named and numbered parameters, engine and layer
// errors, and how ending a transaction closes open rows. Statements come from the module, mostly
// SQLWork2 through sql(), and execute only inside an FbTransaction on db(); a guard destroyed
// without commit rolls back. Parameter and field names are matched without regard to case. setSql
// clears earlier bindings, so each text is bound after it is set.
class Statement : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // T is created only if the base SetUp did not fail, since exec needs the open database.
        if (!HasFatalFailure())
            exec(QStringLiteral("CREATE TABLE T (K INTEGER NOT NULL PRIMARY KEY, I INTEGER, S SMALLINT, "
                                "V VARCHAR(40), C CHAR(10), D DATE, TS TIMESTAMP, F DOUBLE PRECISION)"));
    }

    FbStatement &sql() { return *dm->SQLWork2; }
};

TEST_F(Statement, ValuesRoundTripThroughEveryColumnType)
{
    const QString text = QStringLiteral("①髙橋～ｱ﨑");
    // The engine fetches CHAR through Unicode and refuses NEC codes there; the schema's text
    // columns are all VARCHAR.
    const QString fixedText = QStringLiteral("橋～ｱ");
    const QDate date(1872, 8, 14);
    // A leap day with milliseconds checks both the date and the fraction of a second.
    const QDateTime stamp(QDate(2024, 2, 29), QTime(23, 59, 58, 123));
    {
        FbTransaction transaction(db());
        sql().setSql(
            QStringLiteral("INSERT INTO T (K, I, S, V, C, D, TS, F) VALUES (:K, :I, :S, :V, :C, :D, :TS, :F)"));
        sql().param(QStringLiteral("K")).setInteger(1);
        // -2147483647 lies near the bottom of INTEGER, so a narrowed value would show.
        sql().param(QStringLiteral("I")).setInteger(-2147483647);
        sql().param(QStringLiteral("S")).setInteger(7);
        sql().param(QStringLiteral("V")).setString(text);
        sql().param(QStringLiteral("C")).setString(fixedText);
        sql().param(QStringLiteral("D")).setDate(date);
        sql().param(QStringLiteral("TS")).setDateTime(stamp);
        sql().param(QStringLiteral("F")).setDouble(0.1);
        sql().execute();
        // A new text clears the values: every parameter left unset is NULL.
        sql().setSql(
            QStringLiteral("INSERT INTO T (K, I, S, V, C, D, TS, F) VALUES (:K, :I, :S, :V, :C, :D, :TS, :F)"));
        // A lower-case name and a string for an integer column: the name still matches and the
        // text "2" is stored as 2.
        sql().param(QStringLiteral("k")).setString(QStringLiteral("2"));
        sql().execute();
        transaction.commit();
    }
    FbTransaction transaction(db());
    sql().setSql(QStringLiteral("SELECT K, I, S, V, C, D, TS, F FROM T ORDER BY K"));
    sql().execute();
    ASSERT_FALSE(sql().atEnd());
    EXPECT_EQ(sql().field(QStringLiteral("i")).asInteger(), -2147483647);
    EXPECT_EQ(sql().field(QStringLiteral("S")).asInteger(), 7);
    EXPECT_EQ(sql().field(QStringLiteral("V")).asString(), text);
    // Padded to the column's 20 bytes.
    EXPECT_EQ(sql().field(QStringLiteral("C")).asString(), fixedText + QString(15, u' '));
    EXPECT_EQ(sql().field(QStringLiteral("D")).asDate(), date);
    EXPECT_EQ(sql().field(QStringLiteral("TS")).asDateTime(), stamp);
    EXPECT_DOUBLE_EQ(sql().field(QStringLiteral("F")).asDouble(), 0.1);
    // A DATE read as text comes back as yyyy/MM/dd.
    EXPECT_EQ(sql().field(QStringLiteral("D")).asString(), QStringLiteral("1872/08/14"));

    ASSERT_TRUE(sql().next());
    EXPECT_EQ(sql().field(0).asInteger(), 2);
    // Every column after K is NULL, and NULL reads as an empty string.
    for (int i = 1; i < sql().fieldCount(); ++i) {
        EXPECT_TRUE(sql().field(i).isNull()) << i;
        EXPECT_EQ(sql().field(i).asString(), QString()) << i;
    }
    // A NULL date reads as an invalid QDate.
    EXPECT_FALSE(sql().field(QStringLiteral("D")).asDate().isValid());
    EXPECT_FALSE(sql().next());
    EXPECT_TRUE(sql().atEnd());
}

TEST_F(Statement, OneNameBindsEveryPlaceItIsUsed)
{
    exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1, Tel2, Tel3) VALUES (1, '0311112222', NULL, NULL)"));
    exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1, Tel2, Tel3) VALUES (2, '0900000000', '0311112222', NULL)"));
    exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1, Tel2, Tel3) VALUES (3, NULL, NULL, '0311112222')"));
    exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1, Tel2, Tel3) VALUES (4, '0311112223', NULL, NULL)"));
    FbStatement &q = *dm->SQLRecvHis;
    FbTransaction transaction(db());
    // Tel appears three times and one binding fills all three, so rows 1, 2 and 3 count, while row
    // 4, one digit off, does not.
    q.setSql(QStringLiteral(" SELECT COUNT(RecNo) AS SearchCount FROM CsmMeibo   WHERE Tel1 = :Tel OR Tel2 = :Tel OR "
                            "Tel3 = :Tel"));
    q.param(QStringLiteral("Tel")).setString(QStringLiteral("0311112222"));
    q.execute();
    EXPECT_EQ(q.field(QStringLiteral("SearchCount")).asInteger(), 3);
}

// Parameters by number count the distinct names in the order they first appear: a repeated name
// is one parameter, bound in every place.
TEST_F(Statement, ParametersByNumberFollowTheNamesFirstAppearance)
{
    exec(QStringLiteral("INSERT INTO T (K, I, V) VALUES (1, 10, 'a')"));
    exec(QStringLiteral("INSERT INTO T (K, I, V) VALUES (2, 20, 'b')"));
    exec(QStringLiteral("INSERT INTO T (K, I, V) VALUES (3, 30, 'b')"));
    FbTransaction transaction(db());
    sql().setSql(QStringLiteral("SELECT COUNT(*) FROM T WHERE (K = :B OR I = :A) AND V = :C AND K <> :A"));
    sql().paramAt(0).setInteger(2);                  // :B
    sql().paramAt(1).setInteger(30);                 // both :A
    sql().paramAt(2).setString(QStringLiteral("b")); // :C
    // Only three distinct names, so number 3 is out of range and throws.
    EXPECT_THROW(sql().paramAt(3), FbError);
    sql().execute();
    // K 2 by :B, K 3 by :A; an unbound second :A (NULL) would leave none.
    EXPECT_EQ(sql().field(0).asInteger(), 2);
}

TEST_F(Statement, AnErrorReportsTheEngineCodeAndTheGuardRollsBack)
{
    try {
        // The guard lives inside try, so unwinding destroys it before the catch runs, rolling back
        // the first row too.
        FbTransaction transaction(db());
        sql().setSql(QStringLiteral("INSERT INTO T (K) VALUES (:K)"));
        sql().param(QStringLiteral("K")).setInteger(1);
        sql().execute();
        sql().execute(); // the same key again
        transaction.commit();
        FAIL() << "a duplicate key was accepted";
    } catch (const FbError &e) {
        EXPECT_EQ(e.engineCode(), FbError::UniqueKeyViolation);
    }
    EXPECT_FALSE(db().inTransaction());
    // The first, valid insert was rolled back as well: 0 rows, not 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T")), 0);
}

TEST_F(Statement, ATextWithoutACodePageFormIsRefusedNotStoredAsQuestionMarks)
{
    // Each text holds a character that the test expects the layer to refuse.
    for (const char *typed : {"住所\xF0\x9F\x98\x80", "\xF0\xA0\xAE\xB7野",
                              "Donn\xC3\xA9"
                              "es"}) {
        const QString text = QString::fromUtf8(typed);
        try {
            FbTransaction transaction(db());
            sql().setSql(QStringLiteral("INSERT INTO T (K, V) VALUES (1, :Adrs1)"));
            sql().param(QStringLiteral("Adrs1")).setString(text);
            sql().execute();
            transaction.commit();
            FAIL() << typed << " was stored";
        } catch (const EUnencodableText &e) {
            // Parameter names are matched case-insensitively and kept folded.
            EXPECT_EQ(e.parameter().compare(QStringLiteral("Adrs1"), Qt::CaseInsensitive), 0);
            // The reported character is the first one that cannot be stored, as
            // FirstUnstorableCharacter finds it.
            EXPECT_EQ(e.character(), FirstUnstorableCharacter(text));
            EXPECT_TRUE(e.message().contains(e.parameter())) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(e.character())) << e.message().toStdString();
        }
        // The exception unwound the guard, so no transaction is left for the next text.
        EXPECT_FALSE(db().inTransaction());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T")), 0);
}

TEST_F(Statement, MisuseIsReportedByTheLayer)
{
    // A name absent from the text throws at once, before anything runs.
    sql().setSql(QStringLiteral("SELECT K FROM T WHERE K = :K"));
    EXPECT_THROW(sql().param(QStringLiteral("Other")), FbError);
    try {
        // Without a transaction the layer refuses the call itself, so the error carries no engine
        // code.
        sql().execute();
        FAIL() << "ran without a transaction";
    } catch (const FbError &e) {
        EXPECT_FALSE(e.isEngineError());
    }
    FbTransaction transaction(db());
    // A second transaction cannot start while one is open on the connection.
    EXPECT_THROW(db().startTransaction(), FbError);
    sql().execute();
    EXPECT_THROW(sql().field(QStringLiteral("Missing")), FbError);
}

TEST_F(Statement, EndingTheTransactionClosesRowsAndTheStatementRunsAgain)
{
    exec(QStringLiteral("INSERT INTO T (K) VALUES (1)"));
    exec(QStringLiteral("INSERT INTO T (K) VALUES (2)"));
    // Two rounds: after a rollback the same statement must execute again and return its first row.
    for (int round = 0; round < 2; ++round) {
        FbTransaction transaction(db());
        sql().setSql(QStringLiteral("SELECT K FROM T ORDER BY K"));
        sql().execute();
        EXPECT_EQ(sql().field(0).asInteger(), 1);
        transaction.rollback();
        // Rolling back closed the open rows, so the cursor reports its end.
        EXPECT_TRUE(sql().atEnd());
        EXPECT_FALSE(sql().next());
    }
}

TEST_F(Statement, SwitchingBetweenTextsKeepsEachTextsParametersApart)
{
    // More texts than the statement keeps prepared, in turn, as the call road does.
    const QStringList texts = {QStringLiteral("INSERT INTO T (K, I) VALUES (:K, :I)"),
                               QStringLiteral("SELECT COUNT(*) FROM T WHERE I = :I"),
                               QStringLiteral("UPDATE T SET V = :V WHERE K = :K"),
                               QStringLiteral("SELECT MAX(K) FROM T"), QStringLiteral("DELETE FROM T WHERE K < 0")};
    // In round k the insert adds K = k with I = 10, so both the count of I = 10 and MAX(K) equal
    // k.
    for (int k = 1; k <= 3; ++k) {
        FbTransaction transaction(db());
        for (const QString &text : texts) {
            sql().setSql(text);
            EXPECT_EQ(sql().sql(), text);
            // Only the names in this text are bound, since setSql cleared the rest.
            if (text.contains(QStringLiteral(":K")))
                sql().param(QStringLiteral("K")).setInteger(k);
            if (text.contains(QStringLiteral(":I")))
                sql().param(QStringLiteral("I")).setInteger(10);
            if (text.contains(QStringLiteral(":V")))
                sql().param(QStringLiteral("V")).setString(QStringLiteral("済"));
            sql().execute();
            if (text.startsWith(QStringLiteral("SELECT"))) {
                EXPECT_EQ(sql().field(0).asInteger(), k) << text.toStdString();
            }
        }
        transaction.commit();
    }
    // Each round's UPDATE marked its own new row, three in all.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE V IS NOT NULL")), 3);
}

} // namespace

TEST_F(Statement, TheReadLoopEndsForEveryKindOfStatement)
{
    // One row with RecNo 7, so the procedure returns 8.
    exec(QStringLiteral(
        "INSERT INTO RecvHis (RecNo, RecvDateTime, RecvWeek, Tel) VALUES (7, '2024-05-01 12:00', 3, '0312345678')"));
    struct Case
    {
        const char *sql;
        int rows;
        qint64 firstValue;
    };
    const Case cases[] = {
        {"EXECUTE PROCEDURE GetMaxRecNo_RecvHis", 1, 8}, // one output row, then the end
        {"SELECT RecNo FROM RecvHis", 1, 7},
        {"SELECT RecNo FROM RecvHis WHERE RecNo < 0", 0, 0},
        {"UPDATE RecvHis SET Tel = Tel", 0, 0},
    };
    for (const Case &c : cases) {
        FbTransaction transaction(db());
        FbStatement &statement = *dm->SQLWork;
        statement.setSql(QString::fromLatin1(c.sql));
        int rows = 0;
        qint64 first = 0;
        // The loop stops at ten rows so a read loop that never ends fails instead of hanging.
        for (statement.execute(); !statement.atEnd() && rows < 10; statement.next()) {
            if (rows++ == 0)
                first = statement.field(0).asInteger();
        }
        EXPECT_EQ(rows, c.rows) << c.sql;
        EXPECT_EQ(first, c.firstValue) << c.sql;
        // next after the end stays false for every kind of statement.
        EXPECT_FALSE(statement.next()) << c.sql;
    }
}

TEST_F(Statement, RowsAffectedCountsTheLastWriteOnly)
{
    exec(QStringLiteral("INSERT INTO T (K, I) VALUES (1, 10)"));
    exec(QStringLiteral("INSERT INTO T (K, I) VALUES (2, 10)"));
    exec(QStringLiteral("INSERT INTO T (K, I) VALUES (3, 20)"));
    struct Case
    {
        const char *sql;
        // Only writes count; a SELECT reports 0.
        qint64 rows;
    };
    const Case cases[] = {
        {"UPDATE T SET V = 'x' WHERE I = 10", 2}, {"UPDATE T SET V = 'x' WHERE K = 99", 0},
        {"INSERT INTO T (K) VALUES (4)", 1},      {"DELETE FROM T WHERE I = 20", 1},
        {"DELETE FROM T WHERE K = 99", 0},        {"SELECT K FROM T", 0},
    };
    FbTransaction transaction(db());
    for (const Case &c : cases) {
        sql().setSql(QString::fromLatin1(c.sql));
        sql().execute();
        EXPECT_EQ(sql().rowsAffected(), c.rows) << c.sql;
        // Each statement is closed before the next text is set within the same transaction.
        sql().close();
    }
}
