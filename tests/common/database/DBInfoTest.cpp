// The data module on a fresh data folder: creation, schema, record numbers, cascades, opening.
#include "common/app/Folders.h"
#include "common/app/RestoreJournal.h"
#include "platform/EmbeddedFirebird.h"
#include "platform/IniFile.h"
#include "support/DatabaseFixture.h"
#include "support/FileBytes.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScopedEnv.h"
#include "support/StoppedRestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

namespace {

using DataModule = DatabaseFixture;

// Exercises the data module against a database made in a fresh data folder: creation and record
// numbering, the schema as the engine's system tables record it, cascading deletes, stored text,
// the input lists loaded on opening, and failures in opening or creating. DatabaseFixture supplies
// dm and the helpers exec, scalar and db. nextRecNo runs a table's GetMaxRecNo_ procedure under
// its own transaction guard and reads its MaxRecNo output. The OpenFailures fixture prepares the
// embedded engine itself, so each of its tests sets the data path before CreateComponents and
// OpenDatabase. Two tests run in a child process through EXPECT_EXIT, because they change the
// engine's environment for the whole process.
qint64 nextRecNo(FbStatement &statement, const QString &table)
{
    FbTransaction transaction(*statement.connection());
    statement.setSql(QStringLiteral("EXECUTE PROCEDURE GetMaxRecNo_") + table);
    statement.execute();
    return statement.field(QStringLiteral("MaxRecNo")).asInteger();
}

TEST_F(DataModule, NewDataFolderCreatesTheDatabaseAndNumbersFromOne)
{
    // On a new data folder, opening creates the database file where DBFolder points.
    EXPECT_TRUE(QFileInfo::exists(DBFolder + QStringLiteral("QVDiner.fdb")));
    // Each of the four tables starts empty, so each procedure returns 1.
    for (const char *table : {"CsmMeibo", "RsvHis", "RecvHis", "Sender"})
        EXPECT_EQ(nextRecNo(*dm->SQLRecvHis, QString::fromLatin1(table)), 1) << table;

    // Numbering follows the largest RecNo present, not the row count: one row with RecNo 7 gives
    // 8.
    exec(QStringLiteral("INSERT INTO RecvHis (RecNo, RecvDateTime, RecvWeek) VALUES (7, CURRENT_TIMESTAMP, 1)"));
    EXPECT_EQ(nextRecNo(*dm->SQLRecvHis, QStringLiteral("RecvHis")), 8);
    // nextRecNo's guard must not leave a transaction open; one left open would make the next
    // transaction fail to start.
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(DataModule, ARestoreStoppedHalfWayIsRolledBackBeforeOpeningOrNothingIsOpened)
{
    // A row that only survives if the stopped restore is rolled back to the old database.
    exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (1, '0311112222')"));
    MessageBoxRecorder boxes;
    // Runs both outcomes in turn: a stopped restore that can be undone, then one that cannot.
    for (const bool repairable : {true, false}) {
        // The database is closed before the stopped restore is left on disk, then OpenDatabase has
        // to deal with it.
        dm->CloseDatabase();
        LeaveStoppedRestore(DataPath, repairable);
        // OpenDatabase succeeds only when the restore could be undone.
        EXPECT_EQ(dm->OpenDatabase(), repairable);
        if (repairable) {
            // The customer row is back, so the set-aside database was restored rather than a new
            // one created, and no box was shown.
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CsmMeibo")), 1);
            EXPECT_EQ(boxes.count(), 0);
            continue;
        }
        // Never a fresh, empty database where the old one was set aside.
        EXPECT_FALSE(QFileInfo::exists(DBFolder + QStringLiteral("QVDiner.fdb")));
        ASSERT_EQ(boxes.count(), 1);
        // The expected wording, including the data path, comes from UnrepairedRestoreText.
        EXPECT_EQ(boxes.last().text, UnrepairedRestoreText(DataPath));
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    }
}

TEST_F(DataModule, DeletingACustomerDeletesItsReservationsAndKeepsItsCalls)
{
    // Customer 1 owns reservations 1 and 2 and customer 2 owns reservation 3; every reservation
    // and the call share customer 1's telephone text.
    exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (1, '0311112222')"));
    exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (2, '0399998888')"));
    // recNo 3 gets MeiboRecNo 2, so deleting customer 1 should leave reservation 3 alone.
    for (int recNo = 1; recNo <= 3; ++recNo)
        exec(QStringLiteral("INSERT INTO RsvHis (RecNo, MeiboRecNo, Tel, AcptDateTime, RsvDateTime) "
                            "VALUES (%1, %2, '0311112222', CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)")
                 .arg(recNo)
                 .arg(recNo == 3 ? 2 : 1));
    // The call is tied to the customer only by its Tel text, not by a record number.
    exec(QStringLiteral("INSERT INTO RecvHis (RecNo, RecvDateTime, RecvWeek, Tel, NewRecv) "
                        "VALUES (1, CURRENT_TIMESTAMP, 2, '0311112222', '1')"));

    // Deleting customer 1 cascades through MeiboRecNo to reservations 1 and 2, while the call row
    // stays.
    exec(QStringLiteral("DELETE FROM CsmMeibo WHERE RecNo = 1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RsvHis")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MeiboRecNo FROM RsvHis")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RecvHis WHERE Tel = '0311112222'")), 1);
}

TEST_F(DataModule, ClosingAfterASignalInterruptedACallOfTheThreadEnds)
{
    // errno belongs to the thread: the close runs where the interrupted call left EINTR, as the
    // program's shut-down does after SIGTERM woke its event loop.
    std::promise<void> closed;
    // A promise lets the main thread wait with a time limit; a plain join would block for ever if
    // the close looped.
    std::future<void> done = closed.get_future();
    std::thread closer([&] {
        errno = EINTR;
        dm->CloseDatabase();
        closed.set_value();
    });
    // Sixty seconds is far longer than any close should take; past it the close is treated as
    // looping.
    if (done.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "closing the database did not end";
        std::quick_exit(1); // the spinning thread cannot be stopped
    }
    // Joined only after the close has finished, so this cannot block.
    closer.join();
    EXPECT_FALSE(db().connected());
}

// One line per column: name, type with its length, default and NOT NULL, as the engine keeps them.
QStringList describeTable(FbStatement &q, const QString &table)
{
    // The guard starts a transaction for this query and ends it on return.
    FbTransaction transaction(*q.connection());
    // RDB$RELATION_FIELDS gives each column's position, default source and NULL flag; RDB$FIELDS,
    // joined through the field source, gives its type code and character length.
    q.setSql(QStringLiteral(
        "SELECT TRIM(r.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$CHARACTER_LENGTH, CAST(r.RDB$DEFAULT_SOURCE AS "
        "VARCHAR(100)), "
        "r.RDB$NULL_FLAG FROM RDB$RELATION_FIELDS r JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
        "WHERE r.RDB$RELATION_NAME = :Table ORDER BY r.RDB$FIELD_POSITION"));
    // Unquoted names are kept in upper case, so CsmMeibo is looked up as CSMMEIBO.
    q.param(QStringLiteral("Table")).setString(table.toUpper());
    QStringList columns;
    for (q.execute(); !q.atEnd(); q.next()) {
        QString type;
        // The engine's type codes are turned into the names the expected lists use; any other code
        // is written as "type" and its number, so an unexpected type fails the comparison visibly.
        switch (q.field(1).asInteger()) {
        case 7:
            type = QStringLiteral("SMALLINT");
            break;
        case 8:
            type = QStringLiteral("INTEGER");
            break;
        case 12:
            type = QStringLiteral("DATE");
            break;
        case 35:
            type = QStringLiteral("TIMESTAMP");
            break;
        case 37:
            // The length is in characters, not bytes: ADRS2 shows 152.
            type = QStringLiteral("VARCHAR(%1)").arg(q.field(2).asInteger());
            break;
        default:
            type = QStringLiteral("type %1").arg(q.field(1).asInteger());
        }
        QString column = q.field(0).asString() + u' ' + type;
        // The default source is kept as written, e.g. DEFAULT '0' or DEFAULT CURRENT_DATE.
        if (!q.field(3).isNull())
            column += u' ' + q.field(3).asString();
        // Only a flag of 1 adds NOT NULL; a nullable column's flag is left out.
        if (q.field(4).asInteger() == 1)
            column += QStringLiteral(" NOT NULL");
        columns << column;
    }
    return columns;
}

TEST_F(DataModule, SchemaHasTheTablesColumnsIndexesAndProcedures)
{
    // Expected CsmMeibo columns in stored order; the repeated family and print columns are
    // appended by the loops below.
    QStringList csm = {"RECNO INTEGER NOT NULL",
                       "TEL1 VARCHAR(11)",
                       "TEL2 VARCHAR(11)",
                       "TEL3 VARCHAR(11)",
                       "FAX VARCHAR(11)",
                       "POS VARCHAR(7)",
                       "TDFKN VARCHAR(8)",
                       "ADRS1 VARCHAR(32)",
                       "ADRS2 VARCHAR(152)",
                       "ADRSMEMO VARCHAR(50)",
                       "JISCODE VARCHAR(5)",
                       "LATITUDE INTEGER DEFAULT '0' NOT NULL",
                       "LONGITUDE INTEGER DEFAULT '0' NOT NULL",
                       "FREEADRS1 VARCHAR(1000)",
                       "FREEADRS2 VARCHAR(1000)",
                       "CUSTOMER VARCHAR(1) DEFAULT '0' NOT NULL",
                       "RANK VARCHAR(10)",
                       "CORPKANJI VARCHAR(112)",
                       "CORPKANA VARCHAR(80)",
                       "DPTMNT VARCHAR(100)",
                       "POST VARCHAR(50)",
                       "NAMEKANJI VARCHAR(75)",
                       "NAMEKANA VARCHAR(25)",
                       "BIRTH DATE DEFAULT CURRENT_DATE"};
    // Five families of three columns each, FAMILY1_KANJI, FAMILY1_KANA, FAMILY1_BIRTH, then
    // FAMILY2 and so on, fifteen in all.
    for (int n = 1; n <= 5; ++n)
        csm << QStringLiteral("FAMILY%1_KANJI VARCHAR(75)").arg(n) << QStringLiteral("FAMILY%1_KANA VARCHAR(25)").arg(n)
            << QStringLiteral("FAMILY%1_BIRTH DATE DEFAULT CURRENT_DATE").arg(n);
    csm << "JOINTOWNER INTEGER DEFAULT '0' NOT NULL"
        << "JOINTPRINT VARCHAR(1) DEFAULT '1' NOT NULL";
    // Five per-family print flags follow the single JOINTPRINT column.
    for (int n = 1; n <= 5; ++n)
        csm << QStringLiteral("JOINTPRINT%1 VARCHAR(1) DEFAULT '0' NOT NULL").arg(n);
    csm << "EMAIL1 VARCHAR(64)"
        << "EMAIL2 VARCHAR(64)"
        << "USECOUNT INTEGER DEFAULT '0' NOT NULL"
        << "TROUBLE VARCHAR(1000)"
        << "MEMO1 VARCHAR(100)"
        << "MEMO2 VARCHAR(100)"
        << "NOTE VARCHAR(1000)"
        << "ADDDATE DATE DEFAULT CURRENT_DATE";
    EXPECT_EQ(describeTable(*dm->SQLWork2, QStringLiteral("CsmMeibo")), csm);

    const QStringList rsv = {"RECNO INTEGER NOT NULL",
                             "MEIBORECNO INTEGER NOT NULL",
                             "TEL VARCHAR(11) NOT NULL",
                             "ACPTDATETIME TIMESTAMP NOT NULL",
                             "RSVDATETIME TIMESTAMP NOT NULL",
                             "BEFORECHECK VARCHAR(1) DEFAULT '0' NOT NULL",
                             "USETYPE VARCHAR(1) DEFAULT '0' NOT NULL",
                             "PURPOSE VARCHAR(30)",
                             "PERSONS INTEGER DEFAULT '1' NOT NULL",
                             "BETTERSEAT INTEGER DEFAULT '0' NOT NULL",
                             "WORSESEAT INTEGER DEFAULT '0' NOT NULL",
                             "MENU VARCHAR(50)",
                             "PRICE INTEGER DEFAULT '0' NOT NULL",
                             "PAYMENT VARCHAR(1) DEFAULT '0' NOT NULL",
                             "RSVNAME VARCHAR(50)",
                             "MANAGER VARCHAR(75)",
                             "CONTACT VARCHAR(11)",
                             "MEMO1 VARCHAR(100)",
                             "MEMO2 VARCHAR(100)",
                             "NOTE VARCHAR(1000)",
                             "RSVPIC VARCHAR(75)",
                             "SVCPIC VARCHAR(75)"};
    EXPECT_EQ(describeTable(*dm->SQLWork2, QStringLiteral("RsvHis")), rsv);

    const QStringList recv = {"RECNO INTEGER NOT NULL", "RECVDATETIME TIMESTAMP NOT NULL", "RECVWEEK SMALLINT NOT NULL",
                              "TEL VARCHAR(11)", "NEWRECV VARCHAR(1) DEFAULT '0' NOT NULL"};
    EXPECT_EQ(describeTable(*dm->SQLWork2, QStringLiteral("RecvHis")), recv);

    QStringList sender = {"RECNO INTEGER NOT NULL", "TITLE VARCHAR(30)", "CORP VARCHAR(100)", "DPTMNT VARCHAR(100)",
                          "POST VARCHAR(50)",       "NAME VARCHAR(75)",  "TEL VARCHAR(11)",   "FAX VARCHAR(11)",
                          "MOBILE VARCHAR(11)",     "POS VARCHAR(7)",    "TDFKN VARCHAR(8)",  "ADRS1 VARCHAR(32)",
                          "ADRS2 VARCHAR(152)"};
    // Four HEAD columns, then four ADDITION columns, then four ADDITIONPRINT flags, in that order.
    for (int n = 1; n <= 4; ++n)
        sender << QStringLiteral("HEAD%1 VARCHAR(20)").arg(n);
    for (int n = 1; n <= 4; ++n)
        sender << QStringLiteral("ADDITION%1 VARCHAR(128)").arg(n);
    for (int n = 1; n <= 4; ++n)
        sender << QStringLiteral("ADDITIONPRINT%1 VARCHAR(1) DEFAULT '0' NOT NULL").arg(n);
    EXPECT_EQ(describeTable(*dm->SQLWork2, QStringLiteral("Sender")), sender);

    // The index and procedure checks reuse one statement, each under its own transaction.
    FbStatement &q = *dm->SQLWork2;
    {
        FbTransaction transaction(db());
        // Each index becomes "name table column", with DESC when RDB$INDEX_TYPE is 1; system
        // indexes and those whose name starts with RDB$ are left out.
        q.setSql(QStringLiteral(
            "SELECT TRIM(TRIM(i.RDB$INDEX_NAME) || ' ' || TRIM(i.RDB$RELATION_NAME) || ' ' || "
            "TRIM(s.RDB$FIELD_NAME) || IIF(i.RDB$INDEX_TYPE = 1, ' DESC', '')) FROM RDB$INDICES i JOIN "
            "RDB$INDEX_SEGMENTS s "
            "ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME WHERE i.RDB$SYSTEM_FLAG = 0 AND i.RDB$INDEX_NAME NOT LIKE 'RDB$%' "
            "ORDER BY i.RDB$INDEX_ID, i.RDB$RELATION_NAME"));
        QStringList indexes;
        for (q.execute(); !q.atEnd(); q.next())
            indexes << q.field(0).asString();
        // Sorting here keeps the comparison independent of index ids and of how many segments an
        // index has.
        indexes.sort();
        EXPECT_EQ(indexes,
                  QStringList({"CSMMEIBO_RECNODESC CSMMEIBO RECNO DESC", "RECVDATETIME RECVHIS RECVDATETIME DESC",
                               "RECVHIS_RECNODESC RECVHIS RECNO DESC", "RSVHIS_RECNODESC RSVHIS RECNO DESC",
                               "SENDER_RECNODESC SENDER RECNO DESC", "TEL RSVHIS TEL", "TEL1 CSMMEIBO TEL1",
                               "TEL2 CSMMEIBO TEL2", "TEL3 CSMMEIBO TEL3"}));
    }
    FbTransaction transaction(db());
    q.setSql(QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES WHERE RDB$SYSTEM_FLAG = 0 "
                            "ORDER BY RDB$PROCEDURE_NAME"));
    QStringList procedures;
    for (q.execute(); !q.atEnd(); q.next())
        procedures << q.field(0).asString();
    // Only the four numbering procedures exist besides the system ones.
    EXPECT_EQ(procedures,
              QStringList({"GETMAXRECNO_CSMMEIBO", "GETMAXRECNO_RECVHIS", "GETMAXRECNO_RSVHIS", "GETMAXRECNO_SENDER"}));
}

TEST_F(DataModule, ADatabaseWithoutTheDescendingRecNoIndexStillNumbers)
{
    // Without the descending index, GetMaxRecNo_RecvHis still returns the largest RecNo plus one:
    // 41 gives 42.
    exec(QStringLiteral("DROP INDEX RecvHis_RecNoDesc"));
    exec(QStringLiteral("INSERT INTO RecvHis (RecNo, RecvDateTime, RecvWeek) VALUES (41, CURRENT_TIMESTAMP, 1)"));
    EXPECT_EQ(nextRecNo(*dm->SQLRecvHis, QStringLiteral("RecvHis")), 42);
}

TEST_F(DataModule, CustomerTextRoundTripsAndIbmExtensionCodesDoNotBreakLikeSearches)
{
    // Two addresses hold uncommon kanji and a circled digit, one holds none, so each search can
    // show it matches only its own row.
    const QStringList addresses = {QStringLiteral("山﨑町１－２"), QStringLiteral("髙橋ビル①"),
                                   QStringLiteral("東京都中央区")};
    {
        FbTransaction transaction(db());
        FbStatement &q = *dm->SQLCsmMeibo;
        // One named parameter fills two columns, so both must read back the same text.
        q.setSql(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Adrs2, CorpKanji) VALUES (:RecNo, :Adrs2, :Adrs2)"));
        for (int i = 0; i < addresses.size(); ++i) {
            q.param(QStringLiteral("RecNo")).setInteger(i + 1);
            q.param(QStringLiteral("Adrs2")).setString(addresses[i]);
            q.execute();
        }
        transaction.commit();
    }
    // Each search checks both columns of every row returned against the address inserted under
    // that RecNo, RecNo n being addresses[n - 1].
    auto search = [this, &addresses](const QString &sql, const QString &value) {
        FbTransaction transaction(db());
        FbStatement &q = *dm->SQLCsmMeibo;
        q.setSql(sql);
        q.param(QStringLiteral("Adrs")).setString(value);
        QList<qint64> found;
        for (q.execute(); !q.atEnd(); q.next()) {
            found << q.field(QStringLiteral("RecNo")).asInteger();
            EXPECT_EQ(q.field(QStringLiteral("Adrs2")).asString(), addresses[found.last() - 1]);
            EXPECT_EQ(q.field(QStringLiteral("CorpKanji")).asString(), addresses[found.last() - 1]);
        }
        return found;
    };
    const QString prefix = QStringLiteral("SELECT RecNo, Adrs2, CorpKanji FROM CsmMeibo WHERE Adrs2 LIKE :Adrs || '%' "
                                          "ORDER BY RecNo");
    const QString contains = QStringLiteral("SELECT RecNo, Adrs2, CorpKanji FROM CsmMeibo WHERE Adrs2 LIKE '%' || "
                                            ":Adrs || '%' ORDER BY RecNo");
    EXPECT_EQ(search(prefix, QStringLiteral("山﨑")), QList<qint64>({1}));
    EXPECT_EQ(search(prefix, QStringLiteral("髙橋")), QList<qint64>({2}));
    // A one-character prefix finds only row 1, since no other address starts with it.
    EXPECT_EQ(search(prefix, QStringLiteral("山")), QList<qint64>({1}));
    EXPECT_EQ(search(prefix, QStringLiteral("東京")), QList<qint64>({3}));
    EXPECT_EQ(search(contains, QStringLiteral("﨑町")), QList<qint64>({1}));
    EXPECT_EQ(search(contains, QStringLiteral("橋ビル①")), QList<qint64>({2}));
    EXPECT_EQ(search(contains, QStringLiteral("区")), QList<qint64>({3}));
    // A null QString is bound as empty text, not SQL NULL: the pattern becomes "%%" and matches
    // every row, where NULL would match none.
    EXPECT_EQ(search(contains, QString()), QList<qint64>({1, 2, 3}));
}

TEST_F(DataModule, OpeningLoadsTheNineInputListsFromTheHistoryFolder)
{
    // An entry saved before closing must come back on reopening, showing the lists are read from
    // disk.
    dm->HisDishMenu->Add(QStringLiteral("唐揚げ定食"), 1.0);
    ASSERT_TRUE(dm->HisDishMenu->Save());
    dm->CloseDatabase();
    EXPECT_FALSE(dm->HisDishMenu->IsLoaded());

    ASSERT_TRUE(dm->OpenDatabase());
    // The order matches HistoryListDefs, so entry i is checked against the i-th definition's file
    // name and item size.
    const THistoryData *lists[] = {dm->HisRank.get(),       dm->HisDptmnt.get(),     dm->HisPost.get(),
                                   dm->HisCsmMemo[1].get(), dm->HisCsmMemo[2].get(), dm->HisPurpose.get(),
                                   dm->HisDishMenu.get(),   dm->HisRsvMemo[1].get(), dm->HisRsvMemo[2].get()};
    for (std::size_t i = 0; i < std::size(lists); ++i) {
        EXPECT_TRUE(lists[i]->IsLoaded()) << i;
        EXPECT_EQ(lists[i]->FileName(), HistoryFolder + QString::fromLatin1(HistoryListDefs[i].fileName)) << i;
        EXPECT_EQ(lists[i]->ItemSize(), HistoryListDefs[i].itemSize) << i;
    }
    ASSERT_EQ(dm->HisDishMenu->Count(), 1);
    EXPECT_EQ(dm->HisDishMenu->GetItem(0), QStringLiteral("唐揚げ定食"));
}

TEST_F(DataModule, TheLoginComesFromTheSettings)
{
    // CURRENT_USER reports the login in upper case, so "clerk" reads back as CLERK.
    auto currentUser = [this] {
        FbTransaction transaction(db());
        dm->SQLWork->setSql(QStringLiteral("SELECT CURRENT_USER FROM RDB$DATABASE"));
        dm->SQLWork->execute();
        return dm->SQLWork->field(0).asString().trimmed();
    };
    EXPECT_EQ(currentUser(), QStringLiteral("QVDINER"));

    dm->CloseDatabase();
    // The user is read from the DATABASE section of QVDiner.ini when opening, so it is written
    // while the database is closed.
    IniFile(SettingsFolder + QStringLiteral("QVDiner.ini"))
        .WriteString(QStringLiteral("DATABASE"), QStringLiteral("User"), QStringLiteral("clerk"));
    ASSERT_TRUE(dm->OpenDatabase());
    EXPECT_EQ(currentUser(), QStringLiteral("CLERK"));
}

// The open and create failures show the engine's code in the system's texts.
class OpenFailures : public ::testing::Test
{
protected:
    // The engine is prepared here, and the data path is left to each test, before it calls
    // CreateComponents.
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(EmbeddedFirebird::Prepare(TestProgramFolder(), &error)) << error.toStdString();
    }

    TestFolders folders;
    ProgramStateGuard state{folders};
    MessageBoxRecorder boxes;
    TDMQVDiner dm;
};

TEST_F(OpenFailures, AFileThatIsNoDatabaseIsReportedWithTheEngineCode)
{
    SetDataPath(folders.dataFolder());
    QFile file(folders.file(QStringLiteral("data/DB/QVDiner.fdb")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 8192 bytes of one letter: a file that exists but is no database, so opening fails instead of
    // creating.
    file.write(QByteArray(8192, 'x'));
    file.close();
    ASSERT_TRUE(dm.CreateComponents());
    EXPECT_FALSE(dm.OpenDatabase());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, QStringLiteral("飲食店向けテブロ"));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    // The engine's error number follows the fixed text after RC =.
    EXPECT_EQ(boxes.last().text, QStringLiteral("データベースが開けませんでした  \r\nRC = 335544323  "));
    EXPECT_FALSE(dm.Database->connected());
}

TEST_F(OpenFailures, ADatabaseThatCannotBeCreatedIsReportedWithTheEngineCode)
{
    // The data folder is a file, so the DB folder cannot exist.
    const QString notAFolder = folders.file(QStringLiteral("plain-file"));
    QFile(notAFolder).open(QIODevice::WriteOnly);
    SetDataPath(notAFolder);
    ASSERT_TRUE(dm.CreateComponents());
    EXPECT_FALSE(dm.OpenDatabase());
    ASSERT_EQ(boxes.count(), 1);
    // Creation failures carry an empty line before the engine number, unlike open failures.
    EXPECT_EQ(boxes.last().text, QStringLiteral("データベースが作成できませんでした  \r\n\r\nRC = 335544344  "));
}

TEST_F(OpenFailures, ADamagedInputListIsReportedAndTheDatabaseIsClosed)
{
    SetDataPath(folders.dataFolder());
    const QString post = folders.file(QStringLiteral("data/History/Post.mtd"));
    QFile file(post);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x05\x00\x00\x00\x09", 5)); // five entries announced, one cut short
    file.close();
    ASSERT_TRUE(dm.CreateComponents());
    EXPECT_FALSE(dm.OpenDatabase());
    ASSERT_EQ(boxes.count(), 1);
    // The message names the damaged list's full path.
    EXPECT_EQ(boxes.last().text, post + QStringLiteral("\r\nデータが読み込めませんでした"));
    EXPECT_FALSE(dm.Database->connected());
    EXPECT_FALSE(dm.HisRank->IsLoaded()); // loaded before the damaged one, unloaded again
}

TEST_F(OpenFailures, TheUtilitysModuleFailsSilentlyOnAListItCannotRead)
{
    // Each case spoils Rank.mtd in a folder of its own, so one case's damage cannot reach the
    // next.
    struct Case
    {
        const char *name;
        std::function<void(const QString &path)> spoil;
    };
    const Case cases[] = {
        {"damaged",
         [](const QString &path) { ASSERT_TRUE(WriteFileBytes(path, QByteArray("\x05\x00\x00\x00\x09", 5))); }},
        {"no file but a folder", [](const QString &path) { QDir().mkpath(path); }},
    };
    for (const Case &c : cases) {
        TestFolders own;
        SetDataPath(own.dataFolder());
        c.spoil(own.file(QStringLiteral("data/History/Rank.mtd")));
        // The Utility variant is built after the spoiling, so its opening meets the spoiled list.
        TDMQVDiner utility(nullptr, TDMQVDiner::Variant::Utility);
        ASSERT_TRUE(utility.CreateComponents()) << c.name;
        EXPECT_FALSE(utility.OpenDatabase()) << c.name;
        EXPECT_FALSE(utility.Database->connected()) << c.name;
    }
    // Neither case shows a box; the Utility variant only returns false.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(OpenFailures, OpeningWithoutComponentsFailsWithAMessage)
{
    // Without CreateComponents there is nothing to open, and the text carries no engine number.
    EXPECT_FALSE(dm.OpenDatabase());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("データベースが開けませんでした  "));
}

// In a fresh process whose engine folder offers no engine: creation and opening both tell the
// user to reinstall. Exits 0 when both boxes said so.
[[noreturn]] void openWithoutAnEngine()
{
    TestFolders folders;
    QFile conf(folders.file(QStringLiteral("Prog/Fb/firebird.conf")));
    // Exit code 2 marks a setup that could not be made, apart from 1 for wrong results.
    if (!conf.open(QIODevice::WriteOnly) || conf.write("Providers = NoSuchEngine\n") < 0)
        std::exit(2);
    conf.close();
    if (!EmbeddedFirebird::Prepare(folders.rootPath() + QStringLiteral("/Prog")))
        std::exit(2);
    // The program's folders are set directly, since no fixture runs in this child process.
    SettingsFolder = folders.settingsFolder();
    SetDataPath(folders.dataFolder());
    MessageBoxRecorder boxes;
    TDMQVDiner dm;
    if (!dm.CreateComponents())
        std::exit(2);
    const bool created = dm.OpenDatabase(); // no file yet: creation fails
    // An empty file makes the second call take the opening path instead of creation.
    QFile(folders.file(QStringLiteral("data/DB/QVDiner.fdb"))).open(QIODevice::WriteOnly);
    const bool opened = dm.OpenDatabase(); // the file exists: opening fails
    const QString expected = QStringLiteral(
        "データベース環境が整っていません  \r\n「飲食店向けテブロ」を再インストールしてください  \r\n\r\nRC = "
        "335544375  ");
    // Both calls must fail, and exactly two boxes must show the same reinstall text.
    bool ok = !created && !opened && boxes.count() == 2;
    for (const auto &box : boxes.shown()) {
        ok = ok && box.text == expected;
        // The texts go to stderr so a failing child shows what it saw.
        fprintf(stderr, "%s\n", box.text.toUtf8().constData());
    }
    std::exit(ok ? 0 : 1);
}

TEST(UnavailableEngine, CreationAndOpeningAskForAReinstall)
{
    // The threadsafe style runs the test binary afresh for the child, so its engine environment
    // starts untouched.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(openWithoutAnEngine(), ::testing::ExitedWithCode(0), "");
}

// In a fresh process: no database is attached or created while the engine's environment is not the one
// Prepare set, so the engine never runs on its defaults (locks and settings in folders every user shares).
// Exits 0 when every case was refused without a file and the prepared engine then created one.
[[noreturn]] void attachOnlyWithThePreparedEngine()
{
    TestFolders folders;
    // XDG_RUNTIME_DIR is pointed at a new folder only its owner can use, and restored when session
    // goes out of scope.
    const QString runtime = folders.rootPath() + QStringLiteral("/run");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const ScopedEnv session("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    const auto prepare = [] { return EmbeddedFirebird::Prepare(TestProgramFolder()); };
    // A plain file at this path takes the name the lock folder would use.
    const QString refusedLock = runtime + QStringLiteral("/qvdiner-fb");
    const struct
    {
        const char *what;
        std::function<bool()> make; // false when the case could not be made
    } cases[] = {
        {"never prepared", [] { return true; }},
        {"the lock folders refused",
         [&] {
             QFile squatted(refusedLock);
             // With TMPDIR also naming a missing folder, Prepare must fail; the case counts as
             // made only if it does and the file is removed again.
             const ScopedEnv noTemporaryFolder("TMPDIR", QFile::encodeName(folders.rootPath() + "/missing"));
             return squatted.open(QIODevice::WriteOnly) && !prepare() && squatted.remove();
         }},
        {"the lock folder changed", [&] { return prepare() && qputenv("FIREBIRD_LOCK", "/tmp"); }},
        {"no engine root", [&] { return prepare() && qunsetenv("FIREBIRD"); }},
    };
    bool ok = true;
    int number = 0;
    for (const auto &c : cases) {
        // Each case gets its own file, case1.fdb to case4.fdb, so a file left by one case is not
        // blamed on another.
        const QString file = folders.dataFolder() + QStringLiteral("case%1.fdb").arg(++number);
        if (!c.make()) {
            std::fprintf(stderr, "%s: not made\n", c.what);
            std::exit(2);
        }
        FbConnection connection(file);
        try {
            // Creation must be refused by the layer: an engine error or a file on disk means the
            // engine ran in that environment.
            connection.create(FbLogin{QStringLiteral("qvdiner"), QString()}, 4096);
            std::fprintf(stderr, "%s: created\n", c.what);
            ok = false;
        } catch (const FbError &e) {
            if (e.isEngineError() || QFileInfo::exists(file)) {
                std::fprintf(stderr, "%s: %s\n", c.what, e.what());
                ok = false;
            }
        }
    }
    // Once properly prepared, creation must succeed, showing the refusals above came from the
    // environment and not from the files.
    FbConnection prepared(folders.dataFolder() + QStringLiteral("prepared.fdb"));
    try {
        if (prepare())
            prepared.create(FbLogin{QStringLiteral("qvdiner"), QString()}, 4096);
    } catch (const FbError &e) {
        std::fprintf(stderr, "prepared: %s\n", e.what());
    }
    ok = ok && prepared.connected();
    prepared.disconnect();
    std::exit(ok ? 0 : 1);
}

TEST(EngineEnvironment, NoDatabaseIsAttachedWithoutThePreparedEngine)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(attachOnlyWithThePreparedEngine(), ::testing::ExitedWithCode(0), "");
}

} // namespace
