// The program as a process: it starts on its own folders with the telephony stand-in, accepts a
// call rung through the stand-in's socket, and ends cleanly on request.
#include "common/app/Folders.h"
#include "common/app/ProductInfo.h"
#include "common/database/DBInfo.h"
#include "common/database/DatabaseLogin.h"
#include "common/database/FbConnection.h"
#include "common/database/FbStatement.h"
#include "common/database/FbTransaction.h"
#include "outside/QVCommStandIn/RingSocket.h"
#include "platform/EmbeddedFirebird.h"
#include "platform/IniFile.h"
#include "support/TestFolders.h"
#include "support/Waits.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

namespace {

class EndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = folders.rootPath();
        for (const char *sub : {"/common", "/run", "/home", "/registry", "/data"})
            ASSERT_TRUE(QDir().mkpath(root + QLatin1String(sub)));
        QFile::setPermissions(root + QStringLiteral("/run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        settings = root + QStringLiteral("/common/Kelvo/QVDiner/");
        ASSERT_TRUE(QDir().mkpath(settings));
        IniFile ini(settings + QStringLiteral("QVDiner.ini"), IniFile::WriteMode::Deferred);
        ini.WriteString(QStringLiteral("COMMON"), QStringLiteral("UseType"), QStringLiteral("0"));
        ini.WriteString(QStringLiteral("COMMON"), QStringLiteral("Adapter"), QStringLiteral("2"));
        ini.WriteString(QStringLiteral("COMMON"), QStringLiteral("Port"), QStringLiteral("COM1"));
        ini.WriteString(QStringLiteral("COMMON"), QStringLiteral("CD"), QStringLiteral("E:"));
        ini.WriteString(QStringLiteral("COMMON"), QStringLiteral("DataPath"), root + QStringLiteral("/data/"));
        ini.WriteString(QStringLiteral("VERSION"), QStringLiteral("DLL"), QString::number(0x01020003));
        ini.WriteString(QStringLiteral("OPERATION"), QStringLiteral("WaveFile"), QString());
        ini.WriteString(QStringLiteral("OPERATION"), QStringLiteral("ViewSplash"), QStringLiteral("0"));
        ASSERT_TRUE(ini.UpdateFile());
    }

    // The program in a session whose runtime folder is <root>/<runFolder>.
    std::unique_ptr<QProcess> launch(const QString &runFolder = QStringLiteral("run"),
                                     const QString &programFolder = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (display.isEmpty()) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(QStringLiteral("DISPLAY"), display);
            // The keyboard library of the xcb platform reads the server's names, which are not
            // terminated, as C strings within their length; the sanitizers' strict string checks
            // take that for an overflow.
            if (env.contains(QStringLiteral("ASAN_OPTIONS")))
                env.insert(QStringLiteral("ASAN_OPTIONS"),
                           env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":strict_string_checks=0"));
        }
        env.insert(QStringLiteral("QVDINER_COMMON_DATA"), root + QStringLiteral("/common"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + u'/' + runFolder);
        env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/home"));
        if (!homeFolder.isEmpty())
            env.insert(QStringLiteral("HOME"), homeFolder);
        if (!temporaryFolder.isEmpty())
            env.insert(QStringLiteral("TMPDIR"), temporaryFolder);
        env.insert(QStringLiteral("QVDINER_REGISTRY_DIR"), root + QStringLiteral("/registry"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        if (!programFolder.isEmpty())
            env.insert(QStringLiteral("QVDINER_HOST_PROGRAM_FOLDER"), programFolder);
        process->setProcessEnvironment(env);
        process->start(QStringLiteral(QVD_TESTS_FOLDER "/QVDinerHost"), {});
        EXPECT_TRUE(process->waitForStarted(PatientWaitMs));
        return process;
    }

    // The line is open once the stand-in listens on its socket.
    bool waitForLine()
    {
        return QTest::qWaitFor([this] { return QFile::exists(RingSocketPath(settings)); }, PatientWaitMs);
    }

    // Waits until the start-up has ended: without a notification area the menu window shows then.
    bool waitForStartUp(QProcess &process)
    {
        process.write("expect MainForm\n");
        return waitForText(process, QStringLiteral("shown: MainForm"));
    }

    // Waits until the program has shown a box with this text (its standard error).
    bool waitForBox(QProcess &process, const QString &text)
    {
        return waitForText(process, QStringLiteral("box: ") + text);
    }

    // Waits until the program has written this text to its standard error.
    bool waitForText(QProcess &process, const QString &text)
    {
        return QTest::qWaitFor(
            [&] {
                log += QString::fromUtf8(process.readAllStandardError());
                return log.contains(text);
            },
            PatientWaitMs);
    }

    // Standard error of the program so far.
    QString readLog(QProcess &process)
    {
        log += QString::fromUtf8(process.readAllStandardError());
        return log;
    }

    void stop(QProcess &process)
    {
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        ASSERT_TRUE(process.waitForFinished(PatientWaitMs));
        log += QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << log.toStdString();
    }

    // Locks and sockets left in the runtime folder.
    QStringList runLeftovers() const
    {
        return QDir(root + QStringLiteral("/run")).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    }

    // The program's database as the next start opens it; throws FbError when that fails.
    std::unique_ptr<FbConnection> openDatabase()
    {
        QString error;
        EXPECT_TRUE(EmbeddedFirebird::Prepare(TestProgramFolder(), &error)) << error.toStdString();
        SettingsFolder = settings;
        auto db = std::make_unique<FbConnection>(root + QStringLiteral("/data/DB/QVDiner.fdb"));
        const auto clear = qScopeGuard([] { SettingsFolder.clear(); });
        db->connect(ReadDatabaseLogin());
        return db;
    }

    TestFolders folders;
    QString root;
    QString settings;
    QString log;
    QString homeFolder;      // the program's HOME; the test's own when empty
    QString temporaryFolder; // the program's TMPDIR; the test's own when empty
    // The X display the program runs on (the xcb platform); none: offscreen.
    QString display;
};

TEST_F(EndToEnd, StartsOpensTheLineAndEndsWithoutLeftovers)
{
    auto program = launch();
    ASSERT_TRUE(waitForLine()) << QString::fromUtf8(program->readAllStandardError()).toStdString();
    // The line opens before the database is made.
    ASSERT_TRUE(waitForStartUp(*program)) << log.toStdString();
    stop(*program);
    EXPECT_FALSE(QFile::exists(RingSocketPath(settings)));
    EXPECT_TRUE(runLeftovers().isEmpty()) << runLeftovers().join(u' ').toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("環境設定"))) << log.toStdString();
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/data/DB/QVDiner.fdb")));
}

TEST_F(EndToEnd, ASecondStartRaisesTheFirstAndEnds)
{
    auto first = launch();
    ASSERT_TRUE(waitForLine()) << readLog(*first).toStdString();
    const qsizetype raisedBefore = readLog(*first).count(QStringLiteral("raised: MainForm"));

    auto second = launch();
    ASSERT_TRUE(second->waitForFinished(PatientWaitMs));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return readLog(*first).count(QStringLiteral("raised: MainForm")) > raisedBefore; }, PatientWaitMs))
        << log.toStdString();
    EXPECT_EQ(first->state(), QProcess::Running);

    stop(*first);
    EXPECT_FALSE(QFile::exists(RingSocketPath(settings)));
    EXPECT_TRUE(runLeftovers().isEmpty()) << runLeftovers().join(u' ').toStdString();
}

TEST_F(EndToEnd, ASecondStartFromAnotherSessionSaysTheProgramRunsAndLeavesTheFirstItsLine)
{
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/run2")));
    QFile::setPermissions(root + QStringLiteral("/run2"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    auto first = launch();
    ASSERT_TRUE(waitForLine()) << readLog(*first).toStdString();

    auto second = launch(QStringLiteral("run2"));
    ASSERT_TRUE(second->waitForFinished(PatientWaitMs));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(
        QString::fromUtf8(second->readAllStandardError())
            .contains(QStringLiteral("box: 「飲食店向けテブロ」は既に起動しています  |プログラムを終了します  ")));

    // The line's socket is still the first program's: it answers though the second has ended.
    QString error;
    EXPECT_TRUE(SendRingText(settings, QStringLiteral("0311111111"), &error)) << error.toStdString();
    EXPECT_EQ(first->state(), QProcess::Running);
    stop(*first);
    EXPECT_TRUE(runLeftovers().isEmpty()) << runLeftovers().join(u' ').toStdString();
}

// Neither the session's runtime folder nor one in the home folder can hold the sockets: the program runs on
// and says what will not work.
TEST_F(EndToEnd, WithoutAFolderForItsSocketsItSaysSoAndRunsOn)
{
    ASSERT_TRUE(QFile::setPermissions(root + QStringLiteral("/run"),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup));
    homeFolder = root + QStringLiteral("/home");
    QFile squatted(homeFolder + QStringLiteral("/.qvd-runtime"));
    ASSERT_TRUE(squatted.open(QIODevice::WriteOnly));
    auto program = launch();
    EXPECT_TRUE(waitForBox(*program, QStringLiteral("プログラム同士の連絡に使うフォルダが使えません  |%1 "
                                                    "(フォルダではありません)  |")
                                         .arg(squatted.fileName())))
        << log.toStdString();
    ASSERT_TRUE(waitForLine()) << readLog(*program).toStdString();
    stop(*program);
}

// No lock folder of its own for the engine (the session's is taken, the temporary folder missing): the
// program says which folders and why, and ends without opening the database, rather than leave the engine
// its locks in a folder every user shares.
TEST_F(EndToEnd, WithoutALockFolderForTheEngineItSaysSoAndOpensNoDatabase)
{
    const QString refused = root + QStringLiteral("/run/qvdiner-fb");
    QFile squatted(refused);
    ASSERT_TRUE(squatted.open(QIODevice::WriteOnly));
    squatted.close();
    temporaryFolder = root + QStringLiteral("/missing");
    auto program = launch();
    ASSERT_TRUE(program->waitForFinished(PatientWaitMs));
    EXPECT_EQ(program->exitCode(), 1);
    EXPECT_TRUE(readLog(*program).contains(QStringLiteral("box: データベースのロックに使うフォルダが使えません  |%1 "
                                                          "(フォルダではありません)  |%2 (ファイルまたはフォルダーが見"
                                                          "つかりません)  |プログラムを終了します  ")
                                               .arg(refused, temporaryFolder)))
        << log.toStdString();
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/data/DB/QVDiner.fdb")));
}

TEST_F(EndToEnd, FiftyEndRequestsAllEndTheProgramCleanly)
{
    // The engine's threads once outlived its unloaded plugins at exit, now and then.
    for (int round = 0; round < 50; ++round) {
        auto program = launch();
        ASSERT_TRUE(waitForLine()) << "round " << round << ": " << readLog(*program).toStdString();
        stop(*program);
        ASSERT_FALSE(HasFailure()) << "round " << round;
        ASSERT_FALSE(QFile::exists(RingSocketPath(settings))) << "round " << round;
    }
}

// A display server of the test's own, on a display number it finds free.
class OwnDisplay
{
public:
    ~OwnDisplay() { lose(); }

    static bool installed() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }

    // The display's name once it accepts clients (it writes its number then); empty when it failed.
    QString start()
    {
        server.start(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                      QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("1024x768x24")});
        if (!server.waitForStarted(PatientWaitMs) ||
            !QTest::qWaitFor([this] { return server.canReadLine() || server.state() != QProcess::Running; },
                             PatientWaitMs))
            return {};
        const QByteArray number = server.readLine().trimmed();
        return number.isEmpty() ? QString() : u':' + QString::fromLatin1(number);
    }

    // Gone at once, as at a log-out.
    void lose()
    {
        if (server.state() == QProcess::NotRunning)
            return;
        server.kill();
        server.waitForFinished(PatientWaitMs);
    }

private:
    QProcess server;
};

// The display goes away while errno holds the EINTR of an interrupted wait, and the display's plugin
// ends the program with exit() while it holds a call the database refuses: the program ends within
// seconds, the call waits for the next start, and the database opens at once.
TEST_F(EndToEnd, TheDisplayLostAfterAnInterruptedWaitEndsTheProgramAndLeavesTheDatabaseFree)
{
    if (!OwnDisplay::installed())
        GTEST_SKIP() << "no Xvfb";
    // A first run makes the database; then it refuses every call.
    auto first = launch();
    ASSERT_TRUE(waitForStartUp(*first)) << log.toStdString();
    stop(*first);
    {
        const std::unique_ptr<FbConnection> db = openDatabase();
        FbStatement sql(*db);
        for (const char *statement :
             {"CREATE EXCEPTION RefusedCall 'refused'",
              "CREATE TRIGGER RefuseCall FOR RecvHis BEFORE INSERT AS BEGIN EXCEPTION RefusedCall; END"}) {
            FbTransaction transaction(*db);
            sql.setSql(QString::fromLatin1(statement));
            sql.execute();
            transaction.commit();
        }
    }

    OwnDisplay server;
    display = server.start();
    ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";
    log.clear();
    auto program = launch();
    ASSERT_TRUE(waitForStartUp(*program)) << log.toStdString();
    QString error;
    const QDateTime beforeRing = QDateTime::currentDateTime();
    ASSERT_TRUE(SendRingText(settings, QStringLiteral("0311111111"), &error)) << error.toStdString();
    ASSERT_TRUE(waitForBox(*program, QStringLiteral("着信履歴が保存できません"))) << log.toStdString();
    const QDateTime afterRing = QDateTime::currentDateTime();
    program->write("interrupted at exit\n");
    ASSERT_TRUE(waitForText(*program, QStringLiteral("armed: interrupted at exit"))) << log.toStdString();

    server.lose();
    if (!program->waitForFinished(20000)) {
        program->kill();
        program->waitForFinished(PatientWaitMs);
        FAIL() << "the program did not end after its display went away\n" << readLog(*program).toStdString();
    }
    EXPECT_TRUE(readLog(*program).contains(QStringLiteral("1 incoming calls could not be stored; the next start")))
        << log.toStdString();
    QFile held(settings + QStringLiteral("HeldCalls.json"));
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    EXPECT_TRUE(held.readAll().contains("0311111111"));

    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<FbConnection> db;
    ASSERT_NO_THROW(db = openDatabase());
    EXPECT_LT(timer.elapsed(), 5000);

    // The database takes calls again: the next start stores the held call with the time it rang.
    {
        FbTransaction transaction(*db);
        FbStatement drop(*db);
        drop.setSql(QStringLiteral("DROP TRIGGER RefuseCall"));
        drop.execute();
        transaction.commit();
    }
    db.reset();
    server.lose();
    display.clear();
    log.clear();
    auto next = launch();
    ASSERT_TRUE(waitForStartUp(*next)) << log.toStdString();
    stop(*next);
    EXPECT_TRUE(log.contains(QStringLiteral("1 incoming calls held at the last end were stored.")))
        << log.toStdString();
    EXPECT_FALSE(held.exists());
    db = openDatabase();
    FbTransaction transaction(*db);
    FbStatement query(*db);
    query.setSql(QStringLiteral("SELECT Tel, RecvDateTime FROM RecvHis"));
    query.execute();
    ASSERT_FALSE(query.atEnd());
    EXPECT_EQ(query.field(0).asString(), QStringLiteral("0311111111"));
    const QDateTime rang = query.field(1).asDateTime();
    EXPECT_TRUE(rang >= beforeRing.addMSecs(-1) && rang <= afterRing)
        << rang.toString(Qt::ISODateWithMs).toStdString() << " not within "
        << beforeRing.toString(Qt::ISODateWithMs).toStdString() << " and "
        << afterRing.toString(Qt::ISODateWithMs).toStdString();
    query.next();
    EXPECT_TRUE(query.atEnd());
}

// A termination signal is an order: whatever is open, the program asks nothing and ends with status 0
// within five seconds, and the call it took is stored. Boxes wait as unanswered ones would.
struct OrderCase
{
    const char *name;
    QStringList commands; // after the call's card has shown
    QStringList waitFor;  // one of them in the log before the signal
    bool cardAsksNothing; // the card neither saves nor asks (so that a command closes it quietly)
    bool cardStaysOpen;   // its edits are dropped at the end, and that is logged
};

class EndOnOrder : public EndToEnd, public ::testing::WithParamInterface<OrderCase>
{
protected:
    // The numbers of the stored calls, and the number of customers, read once the program has ended.
    QStringList storedCalls(int *customers)
    {
        QStringList tels;
        const std::unique_ptr<FbConnection> db = openDatabase();
        {
            FbTransaction transaction(*db);
            FbStatement query(*db);
            query.setSql(QStringLiteral("SELECT Tel FROM RecvHis ORDER BY RecNo"));
            query.execute();
            for (; !query.atEnd(); query.next())
                tels << query.field(0).asString();
            query.setSql(QStringLiteral("SELECT COUNT(*) FROM CsmMeibo"));
            query.execute();
            *customers = static_cast<int>(query.field(0).asInteger());
        }
        return tels;
    }
};

TEST_P(EndOnOrder, EndsAtOnceWithoutQuestionsAndKeepsTheCall)
{
    const OrderCase &c = GetParam();
    IniFile(settings + QStringLiteral("QVDiner.ini"))
        .WriteString(QStringLiteral("CUSTOMER MEIBO"), QStringLiteral("AutoSave"),
                     c.cardAsksNothing ? QStringLiteral("0") : QStringLiteral("1"));
    auto program = launch();
    // Started: without a notification area the menu window shows at the end of the start-up.
    ASSERT_TRUE(waitForStartUp(*program)) << log.toStdString();
    QString error;
    ASSERT_TRUE(SendRingText(settings, QStringLiteral("0311111111"), &error)) << error.toStdString();
    program->write("expect TMeiboView\n");
    ASSERT_TRUE(waitForText(*program, QStringLiteral("shown: TMeiboView"))) << log.toStdString();
    program->write("boxes wait\n");
    for (const QString &command : c.commands)
        program->write(command.toUtf8() + '\n');
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QString text = readLog(*program);
            return std::any_of(c.waitFor.begin(), c.waitFor.end(), [&](const QString &w) { return text.contains(w); });
        },
        PatientWaitMs))
        << log.toStdString();

    const qsizetype before = readLog(*program).size();
    QElapsedTimer timer;
    timer.start();
    ::kill(static_cast<pid_t>(program->processId()), SIGTERM);
    ASSERT_TRUE(program->waitForFinished(5000)) << readLog(*program).toStdString();
    EXPECT_LT(timer.elapsed(), 5000);
    const QString after = readLog(*program).mid(before);
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0) << log.toStdString();
    EXPECT_FALSE(after.contains(QStringLiteral("box: "))) << after.toStdString();
    if (c.cardStaysOpen) {
        EXPECT_TRUE(after.contains(QStringLiteral("unsaved edits were dropped"))) << after.toStdString();
    }

    int customers = -1;
    EXPECT_EQ(storedCalls(&customers), QStringList{QStringLiteral("0311111111")});
    EXPECT_EQ(customers, 0); // the new caller's card was never saved
}

INSTANTIATE_TEST_SUITE_P(
    States, EndOnOrder,
    ::testing::Values(
        OrderCase{"NewCallersCard", {}, {"shown: TMeiboView"}, false, true},
        OrderCase{"CardsSaveQuestion", {"close TMeiboView"}, {"box: 入力途中のお客様名簿があります"}, false, true},
        OrderCase{"FileImport", {"trigger actFileImport", "expect TFileImport"}, {"shown: TFileImport"}, true, false},
        OrderCase{"FileExport", {"trigger actFileExport", "expect TFileExport"}, {"shown: TFileExport"}, true, false},
        OrderCase{"GetRecvHis",
                  {"trigger actGetHistory", "expect TGetRecvHis"},
                  {"shown: TGetRecvHis", "box: 接続機器から着信履歴を読み込みます"},
                  true,
                  false},
        // Without a printer its box is what stays open.
        OrderCase{"ListPrint",
                  {"trigger actListPrint", "expect TListPrint"},
                  {"shown: TListPrint", "box: プリンターがインストールされていません"},
                  true,
                  false},
        OrderCase{
            "Environment", {"trigger actEnvironment", "expect TEnvironment"}, {"shown: TEnvironment"}, false, true},
        OrderCase{"SetDishMenu", {"trigger actDishMenu", "expect TSetDishMenu"}, {"shown: TSetDishMenu"}, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

// Copies a folder's files and subfolders, keeping their permissions.
bool CopyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo &entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + u'/' + entry.fileName();
        if (entry.isDir() ? !CopyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// A program folder copied to another path refuses to start until FbInit, in that folder, has set
// its engine up; then it opens the line.
TEST_F(EndToEnd, ACopiedProgramFolderStartsAfterFbInit)
{
    const QString copy = QDir(root).canonicalPath() + QStringLiteral("/copied program");
    ASSERT_TRUE(CopyFolder(QStringLiteral(QVD_PROGRAM_FOLDER), copy));

    auto refused = launch(QStringLiteral("run"), copy);
    EXPECT_TRUE(waitForBox(*refused, QStringLiteral("データベースの設定が正しくありません  |インストールフォルダの中に"
                                                    "ある「FbInit」を実行して設定してください  ")))
        << log.toStdString();
    // It may have ended while the box was awaited: waitForFinished() is false for an ended process.
    ASSERT_TRUE(refused->state() == QProcess::NotRunning || refused->waitForFinished(PatientWaitMs));
    EXPECT_EQ(refused->exitStatus(), QProcess::NormalExit);
    EXPECT_FALSE(QFile::exists(RingSocketPath(settings)));

    QProcess fbInit;
    fbInit.start(copy + QStringLiteral("/FbInit"), {});
    ASSERT_TRUE(fbInit.waitForFinished(PatientWaitMs));
    EXPECT_EQ(fbInit.exitCode(), 0) << fbInit.readAllStandardError().toStdString();
    QFile conf(copy + QStringLiteral("/Fb/firebird.conf"));
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(conf.readAll().contains("RootDirectory = " + copy.toUtf8() + "/Fb/\n"));

    log.clear();
    auto program = launch(QStringLiteral("run"), copy);
    ASSERT_TRUE(waitForLine()) << readLog(*program).toStdString();
    // The line opens before the database is made.
    ASSERT_TRUE(waitForStartUp(*program)) << log.toStdString();
    stop(*program);
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/data/DB/QVDiner.fdb")));
}

} // namespace
