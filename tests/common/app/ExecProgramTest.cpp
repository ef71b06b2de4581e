// Starting programs: command-line parsing, working folder, waiting, exit codes and failures.
#include "common/app/ExecProgram.h"
#include "support/TestFolders.h"
#include "support/Waits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// HELPER_PROBE is the helper program's path. "exit N" makes it end with code N. With "echo-args
// FILE ...", as the checks read it, it writes its working folder and then each argument on its own
// line to FILE.
const QString Probe = QStringLiteral(HELPER_PROBE);

// UTF-8 lines with empty ones dropped. A file that cannot be opened gives an empty list, so
// value(0) then gives an empty string and the check fails plainly.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

TEST(ExecProgram, WaitsForTheExitCode)
{
    // Without the no-wait flag ExecProgram waits and returns the program's exit code as an
    // unsigned number.
    EXPECT_EQ(ExecProgram(Probe + QStringLiteral(" exit 7"), QString(), false, SW_SHOWNORMAL), 7u);
    EXPECT_EQ(ExecProgram(Probe + QStringLiteral(" exit 0"), QString(), false, SW_SHOWNORMAL), 0u);
}

TEST(ExecProgram, QuotedArgumentsStayWholeAndReachNoShell)
{
    TestFolders folders;
    const QString out = folders.file(QStringLiteral("args.txt"));
    // A quoted program path, a quoted output path, a quoted argument containing a space, a plain
    // word, then shell syntax.
    const QString line = u'"' + Probe + QStringLiteral("\" echo-args \"") + out +
                         QStringLiteral("\" \"東京都 千代田区\" plain $(touch pwned);`x`");
    ASSERT_EQ(ExecProgram(line, folders.dataFolder(), false, SW_SHOW), 0u);
    const QStringList lines = readLines(out);
    // Five lines: the working folder, then four arguments. Quotes keep "東京都 千代田区" whole and are
    // removed. Unquoted text splits only at spaces, so "$(touch pwned);`x`" arrives as two literal
    // words.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QDir::cleanPath(folders.dataFolder()));
    EXPECT_EQ(lines.mid(1), QStringList({QStringLiteral("東京都 千代田区"), QStringLiteral("plain"),
                                         QStringLiteral("$(touch"), QStringLiteral("pwned);`x`")}));
    // No shell ran the substitution, so no file named pwned appears in the working folder.
    EXPECT_FALSE(QFileInfo::exists(folders.dataFolder() + QStringLiteral("pwned")));
}

TEST(ExecProgram, AtSignMeansTheProgramsFolderAndAMissingFolderTheCurrentOne)
{
    TestFolders folders;
    const QString out = folders.file(QStringLiteral("cwd.txt"));
    // The folder argument " @ " has spaces around it and still selects the program's own folder,
    // so the value is trimmed before it is compared with "@".
    ASSERT_EQ(ExecProgram(Probe + QStringLiteral(" echo-args ") + out, QStringLiteral(" @ "), false, SW_SHOW), 0u);
    EXPECT_EQ(readLines(out).value(0), QFileInfo(Probe).absolutePath());

    // The overload with a separate argument list. A working folder that does not exist means the
    // current folder is used.
    ASSERT_EQ(ExecProgram(Probe, {QStringLiteral("echo-args"), out}, QStringLiteral("/no/such/folder"), false, SW_SHOW),
              0u);
    EXPECT_EQ(readLines(out).value(0), QDir::currentPath());
}

// A program named relative to the current folder is found there, whatever folder it runs in.
TEST(ExecProgram, ARelativeProgramNameIsTakenFromTheCurrentFolder)
{
    TestFolders folders;
    const QString out = folders.file(QStringLiteral("relative.txt"));
    const QFileInfo probe(Probe);
    const QString previous = QDir::currentPath();
    // The current folder becomes the parent of the probe's folder, so "probeDir/probe" names the
    // probe relative to it.
    ASSERT_TRUE(QDir::setCurrent(probe.dir().absoluteFilePath(QStringLiteral(".."))));
    const QString relative = probe.dir().dirName() + u'/' + probe.fileName();
    const quint32 atProgramFolder =
        ExecProgram(relative + QStringLiteral(" echo-args ") + out, QStringLiteral("@"), false, SW_SHOW);
    const QStringList atLines = readLines(out);
    const quint32 elsewhere =
        ExecProgram(relative, {QStringLiteral("echo-args"), out}, folders.dataFolder(), false, SW_SHOW);
    const QStringList elsewhereLines = readLines(out);
    // The detached run must also resolve the relative name against the current folder, not the
    // data folder it runs in.
    const quint32 detached = ExecProgram(relative + QStringLiteral(" exit 0"), folders.dataFolder(), true, SW_SHOW);
    // The current folder is restored before any check, so a failed check cannot leave it changed
    // for later tests.
    QDir::setCurrent(previous);

    EXPECT_EQ(atProgramFolder, 0u);
    EXPECT_EQ(atLines.value(0), probe.absolutePath());
    EXPECT_EQ(elsewhere, 0u);
    EXPECT_EQ(elsewhereLines.value(0), QDir::cleanPath(folders.dataFolder()));
    EXPECT_EQ(detached, 0u);
}

TEST(ExecProgram, NoWaitReturnsAtOnceAndTheProgramRunsOn)
{
    TestFolders folders;
    const QString out = folders.rootPath() + QStringLiteral("/later.txt");
    // With the no-wait flag the call returns 0 at once. The output file lies in the root folder,
    // where the probe writes later.
    EXPECT_EQ(ExecProgram(Probe, {QStringLiteral("echo-args"), out, QStringLiteral("x")}, QString(), true, SW_SHOW),
              0u);
    // qWaitFor polls until the working folder and "x" are both written, or until PatientWaitMs
    // runs out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return readLines(out).size() == 2; }, PatientWaitMs));
}

TEST(ExecProgram, FailuresGiveTheSystemErrorCode)
{
    TestFolders folders;
    // A program that does not exist gives 2, with or without waiting. An empty command line also
    // gives 2.
    EXPECT_EQ(ExecProgram(folders.rootPath() + QStringLiteral("/missing.exe"), QString(), false, SW_SHOW), 2u);
    EXPECT_EQ(ExecProgram(folders.rootPath() + QStringLiteral("/missing.exe -V"), QString(), true, SW_SHOW), 2u);
    EXPECT_EQ(ExecProgram(QString(), QString(), false, SW_SHOW), 2u);
    const QString text = folders.file(QStringLiteral("notes.txt"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // An existing file that is not executable gives 5 instead.
    EXPECT_EQ(ExecProgram(text, QString(), false, SW_SHOW), 5u); // not executable
}

TEST(ExecProgram, WindowsProgramNamesFindOurProgramWithoutTheExtension)
{
    // Adding ".exe" to the probe's name still runs the probe, whose path has no such ending, and
    // its exit code 3 comes back.
    EXPECT_EQ(ExecProgram(Probe + QStringLiteral(".exe exit 3"), QString(), false, SW_SHOW), 3u);
}

} // namespace
