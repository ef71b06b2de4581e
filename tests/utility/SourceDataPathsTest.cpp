// Finding the older versions' data folders, and whether an older version is running.
#include "utility/model/SourceDataPaths.h"

#include "platform/CommonDataFolder.h"
#include "platform/SingleInstance.h"
#include "support/ParadoxFixture.h"
#include "support/ProgramStateGuard.h"
#include "support/TestFolders.h"
#include "utility/model/VersionPasswords.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Version 18 reads its DataPath from a settings file under the maker folder. Version 10 finds its
// install folder through an app path entry and reads the settings file there.
constexpr int Version18 = 0; // "appdata"
constexpr int Version10 = 8; // "inst"

// A folder below the test's root, created; without a trailing separator.
QString MakeFolder(const TestFolders &folders, const QString &relative)
{
    // mkpath creates every missing level.
    const QString path = folders.rootPath() + u'/' + relative;
    QDir().mkpath(path);
    return path;
}

QString MakerFolder()
{
    // The folder under the common data folder named by the override variable. It ends with a
    // separator, which GetMakerDataFolder must return as well.
    return QFile::decodeName(qgetenv(CommonDataOverrideVariable)) + QStringLiteral("/Kelvo/");
}

TEST(SourceDataPaths, FindsEachVersionsDataFolder)
{
    const struct
    {
        const char *what;
        int index;
        // prepare writes whatever its case needs and returns what FindSourceDataPaths must report
        // for that version.
        std::function<QString(const TestFolders &)> prepare; // gives the folder expected
    } cases[] = {
        {"appdata with an existing DataPath, kept as written", Version18,
         [](const TestFolders &f) {
             // The settings text gets a leading space, and the expected value has neither the
             // space nor a missing separator. So the space is trimmed and the trailing '/' is
             // kept.
             const QString data = MakeFolder(f, QStringLiteral("old18")) + u'/';
             EXPECT_TRUE(WriteOlderSettingsFile(MakerFolder() + QStringLiteral("QVTesh18/QVTesh18.ini"),
                                                QStringLiteral(" ") + data));
             return data;
         }},
        {"appdata with a DataPath that does not exist", Version18,
         [](const TestFolders &f) {
             EXPECT_TRUE(WriteOlderSettingsFile(MakerFolder() + QStringLiteral("QVTesh18/QVTesh18.ini"),
                                                f.rootPath() + QStringLiteral("/gone")));
             return NotFoundText();
         }},
        {"appdata folder without a settings file", Version18,
         [](const TestFolders &) {
             QDir().mkpath(MakerFolder() + QStringLiteral("QVTesh18"));
             return NotFoundText();
         }},
        {"inst with a padded Path and a CP932 data folder", Version10,
         [](const TestFolders &f) {
             const QString install = MakeFolder(f, QStringLiteral("qvt10"));
             const QString data = MakeFolder(f, QStringLiteral("データ店"));
             // The path is padded on both sides. The data folder's non-ASCII name must survive the
             // CP932 settings file.
             EXPECT_TRUE(WriteAppPathEntry(QStringLiteral("QVTesh10"), QStringLiteral(" ") + install + u' '));
             EXPECT_TRUE(WriteOlderSettingsFile(install + QStringLiteral("/QVTesh10.ini"), data));
             return data;
         }},
        {"inst without its key", Version10,
         [](const TestFolders &f) {
             EXPECT_TRUE(
                 WriteOlderSettingsFile(MakeFolder(f, QStringLiteral("qvt10")) + QStringLiteral("/QVTesh10.ini"),
                                        MakeFolder(f, QStringLiteral("data"))));
             return NotFoundText();
         }},
        {"inst whose folder is gone", Version10,
         [](const TestFolders &f) {
             EXPECT_TRUE(WriteAppPathEntry(QStringLiteral("QVTesh10"), f.rootPath() + QStringLiteral("/gone")));
             return NotFoundText();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TestFolders folders;
        // A fresh TestFolders and ProgramStateGuard per case keep one case's settings and entries
        // from reaching the next.
        ProgramStateGuard state(folders);
        const QString expected = c.prepare(folders);
        const QStringList found = FindSourceDataPaths();
        // There is one entry per older version. Every version the case did not prepare must read
        // NotFoundText.
        ASSERT_EQ(found.size(), OlderVersionCount);
        EXPECT_EQ(found[c.index], expected);
        for (int other = 0; other < OlderVersionCount; ++other) {
            if (other != c.index) {
                EXPECT_EQ(found[other], NotFoundText()) << other;
            }
        }
    }
}

TEST(SourceDataPaths, MakerFolderOnlyWhenItExists)
{
    TestFolders folders;
    ProgramStateGuard state(folders);
    // Empty until the maker folder exists.
    EXPECT_TRUE(GetMakerDataFolder().isEmpty());
    QDir().mkpath(MakerFolder());
    EXPECT_EQ(GetMakerDataFolder(), MakerFolder());
}

TEST(SourceDataPaths, AVersionRunsWhileAnotherProcessHoldsItsInstance)
{
    for (const int index : {0, 16}) {
        const QString name = VersionInstanceNames[index];
        EXPECT_FALSE(IsSourceVersionRunning(index)) << index;
        QProcess holder;
        // The helper holds the named instance in the session folder and prints "held" once it
        // does. Waiting for that line keeps the check from running before the lock exists.
        holder.start(QStringLiteral(HELPER_PROBE),
                     {QStringLiteral("instance-hold"), name, SingleInstance::SessionFolder()});
        ASSERT_TRUE(holder.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([&] { return holder.canReadLine(); }, 10000));
        ASSERT_EQ(holder.readLine(), QByteArray("held\n"));
        EXPECT_TRUE(IsSourceVersionRunning(index)) << index;
        // kill leaves the holder no chance to clean up, so the check below proves that a stale
        // lock does not count as running.
        holder.kill();
        ASSERT_TRUE(holder.waitForFinished());
        EXPECT_FALSE(IsSourceVersionRunning(index)) << index; // a dead holder's lock file does not count
    }
    // The text names the version, with two trailing spaces on each line and CR LF between the
    // lines.
    EXPECT_EQ(SourceAppRunningText(0),
              QStringLiteral("「テブロ１８」が動作中です  \r\n「テブロ１８」を終了してから実行してください  "));
}

} // namespace
