// The utility started as a program: one instance per user; a second start ends at once.
#include "common/app/ProductInfo.h"
#include "platform/IniFile.h"
#include "platform/SingleInstance.h"
#include "platform/UserSockets.h"
#include "support/FileBytes.h"
#include "support/ScopedEnv.h"
#include "support/Waits.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a temporary install: a program folder with the main program's file, a data
// folder, and a settings file under a common folder that names the data folder. Children receive
// these paths through environment variables.
class UtilStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        const QString program = root.path() + QStringLiteral("/program/");
        const QString data = root.path() + QStringLiteral("/data/");
        const QString settings = root.path() + QStringLiteral("/common/Kelvo/QVDiner/");
        const QString runtime = root.path() + QStringLiteral("/run");
        for (const QString &folder : {program, data, settings})
            ASSERT_TRUE(QDir().mkpath(folder));
        // Made with mkdir, which fails if the folder already exists, and restricted to its owner,
        // as a session runtime folder is.
        ASSERT_TRUE(QDir().mkdir(runtime));
        ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        ASSERT_TRUE(WriteFileBytes(program + QStringLiteral("QVDiner"), "#!"));
        ASSERT_TRUE(IniFile(settings + QStringLiteral("QVDiner.ini"))
                        .WriteString(QStringLiteral("COMMON"), QStringLiteral("DataPath"), data));

        environment = QProcessEnvironment::systemEnvironment();
        // offscreen lets the utility make its windows without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("QVDINER_COMMON_DATA"), root.path() + QStringLiteral("/common"));
        environment.insert(QStringLiteral("UTIL_HOST_PROGRAM_FOLDER"), program);
        // This process checks the lock and socket itself, so it uses the same runtime folder as
        // the children. The old value is put back in TearDown.
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    void TearDown() override
    {
        // A child that is still running is killed and waited for, so its lock and socket do not
        // carry over into the next test.
        for (QProcess *process : {&first, &second})
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }
    void start(QProcess &process)
    {
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(UTIL_HOST));
    }

    QTemporaryDir root;
    QProcessEnvironment environment;
    QByteArray savedRuntime;
    QProcess first;
    QProcess second;
};

TEST_F(UtilStart, ASecondStartEndsSilentlyWhileTheFirstRunsOn)
{
    start(first);
    ASSERT_TRUE(first.waitForStarted());
    // The second start comes only after the first holds its lock and listens, so the two never
    // race for them.
    ASSERT_TRUE(
        WaitUntil([] { return SingleInstance::IsHeld(SingleInstance::SessionFolder(), UtilInstanceName()); }, 20000));
    ASSERT_TRUE(WaitUntil([] { return SingleInstance::IsListening(UtilInstanceName()); }, 20000));

    start(second);
    ASSERT_TRUE(second.waitForStarted());
    // The second must end by itself, normally, with code 0 and nothing on standard output, while
    // the first keeps running.
    ASSERT_TRUE(WaitUntil([&] { return second.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAllStandardOutput(), QByteArray());
    EXPECT_EQ(first.state(), QProcess::Running);
    // The utility's lock is its own: the main program's stays free.
    EXPECT_FALSE(SingleInstance::IsHeld(root.path() + QStringLiteral("/common/Kelvo/QVDiner/"), MainInstanceName()));
}

// Neither the session's runtime folder nor one in the home folder can hold the lock: that is no running
// copy, and the user is told.
TEST_F(UtilStart, WithoutAFolderForItsLockItSaysSoAndEnds)
{
    // A plain file takes the place of the home folder's fallback lock folder. XDG_RUNTIME_DIR is
    // set empty for the child, so that fallback is the one tried.
    const QString home = root.path() + QStringLiteral("/home");
    ASSERT_TRUE(QDir().mkdir(home));
    ASSERT_TRUE(WriteFileBytes(home + QStringLiteral("/.qvd-runtime"), QByteArray()));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString());
    environment.insert(QStringLiteral("HOME"), home);

    start(first);
    ASSERT_TRUE(first.waitForFinished(PatientWaitMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 1);
    // The child's boxes are read from its standard error, where each box starts with "box: " and
    // has "|" between its lines.
    EXPECT_TRUE(QString::fromUtf8(first.readAllStandardError())
                    .contains(QStringLiteral("box: 起動の確認に使うファイルが作成できません  |%1/.qvd-runtime "
                                             "(フォルダではありません)  |プログラムを終了します  ")
                                  .arg(home)));
}

// Without a runtime folder, the lock and the socket live in the home folder, whose path may be long: the
// utility is reached there while the folder leaves room for the programs' sockets, and beyond that it runs
// and says why a later start will not reach it.
TEST_F(UtilStart, AHomeFolderOfAnyLengthGivesTheSocketOrTheStartSaysWhyNot)
{
    const QString fallbackName = QStringLiteral("/.qvd-runtime");
    // This is the longest folder path that still leaves room for a socket name and the separator
    // before it.
    const int room = UserSockets::MaxSocketPathBytes - UserSockets::MaxSocketNameBytes - 1;
    for (const bool fits : {true, false}) {
        SCOPED_TRACE(fits ? "room left" : "one byte too long");
        const int folderBytes = fits ? room : room + 1;
        // Separate parents give each pass a fresh home folder, since mkdir fails on a folder that
        // already exists.
        const QString parent = root.path() + (fits ? QStringLiteral("/a") : QStringLiteral("/b"));
        ASSERT_TRUE(QDir().mkdir(parent));
        // Padding makes parent + "/" + padding + "/.qvd-runtime" exactly folderBytes long. For
        // example, with a 40-character parent and 80 bytes wanted, padding is 80 - 13 - 40 - 1 =
        // 26.
        const int padding = folderBytes - int(fallbackName.size()) - int(parent.size()) - 1;
        ASSERT_GT(padding, 0) << "the temporary folder's path is too long for the case";
        const QString home = parent + u'/' + QString(padding, u'h');
        ASSERT_TRUE(QDir().mkdir(home));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString());
        environment.insert(QStringLiteral("HOME"), home);
        // The same HOME and empty runtime variable are set in this process, so SessionFolder and
        // IsListening here look where the child looks.
        const ScopedEnv homeFolder("HOME", QFile::encodeName(home));
        const ScopedEnv noRuntime("XDG_RUNTIME_DIR", "");
        // Checks that the fallback folder comes out at the intended byte count. This also catches
        // a path whose characters take more than one byte each.
        ASSERT_EQ(QFile::encodeName(SingleInstance::SessionFolder()).size(), folderBytes);

        QProcess program;
        start(program);
        ASSERT_TRUE(program.waitForStarted());
        if (fits) {
            EXPECT_TRUE(WaitUntil([] { return SingleInstance::IsListening(UtilInstanceName()); }));
        } else {
            const QString box = QStringLiteral("box: プログラム同士の連絡に使うフォルダが使えません  |%1 "
                                               "(パスが長すぎて通信用のソケットを作れません (%2 バイトまで))  |"
                                               "後からの起動でこの画面を前に出すことができません  ")
                                    .arg(SingleInstance::SessionFolder())
                                    .arg(room);
            // Standard error is gathered across reads into said, since the box may arrive in
            // pieces. said is printed if the box never appears.
            QString said;
            EXPECT_TRUE(WaitUntil([&] {
                return (said += QString::fromUtf8(program.readAllStandardError())).contains(box);
            })) << said.toStdString();
            // A folder that is too long is only a warning: the utility keeps running.
            EXPECT_EQ(program.state(), QProcess::Running);
        }
        // Killed at the end of each pass, so the next pass starts with no utility running.
        program.kill();
        program.waitForFinished();
    }
}

// No lock folder of its own for the engine (the session's is taken, the temporary folder missing): the
// utility says which folders and why, and ends before any function could open the database.
TEST_F(UtilStart, WithoutALockFolderForTheEngineItSaysSoAndEnds)
{
    // A plain file sits where the engine's lock folder would go in the session folder, and TMPDIR
    // names a folder that is never made. Both places fail, and the box lists them in that order
    // with their reasons.
    const QString refused = root.path() + QStringLiteral("/run/qvdiner-fb");
    ASSERT_TRUE(WriteFileBytes(refused, QByteArray()));
    const QString missing = root.path() + QStringLiteral("/missing");
    environment.insert(QStringLiteral("TMPDIR"), missing);

    start(first);
    ASSERT_TRUE(first.waitForFinished(PatientWaitMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 1);
    EXPECT_TRUE(
        QString::fromUtf8(first.readAllStandardError())
            .contains(QStringLiteral("box: データベースのロックに使うフォルダが使えません  |%1 (フォルダではありま"
                                     "せん)  |%2 (ファイルまたはフォルダーが見つかりません)  |プログラムを終了"
                                     "します  ")
                          .arg(refused, missing)));
}

} // namespace
