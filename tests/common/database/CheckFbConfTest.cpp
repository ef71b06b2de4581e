// The embedded engine's firebird.conf must name the program's Fb folder as RootDirectory.
#include "common/app/Folders.h"
#include "common/database/DBInfo.h"
#include "support/MessageBoxRecorder.h"
#include "support/ProgramStateGuard.h"
#include "support/TestFolders.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Tests the check that the Fb folder's firebird.conf names the program's own engine folder as
// RootDirectory. Each case writes the file, calls CheckFbConf, and compares the verdict and any
// message box the recorder caught. A missing file and the build's own configuration are checked as
// well. The members are built in declaration order, so the folders exist before state is built
// from them. Hint is the second line of every failure text the tests expect.
const QString Hint = QStringLiteral("インストールフォルダの中にある「FbInit」を実行して設定してください  ");

class CheckFbConf : public ::testing::Test
{
protected:
    void writeConf(const QString &text)
    {
        // The path lies under Prog/, the folder the fixture's state was given as the program
        // folder, so the check reads the file written here.
        QFile file(folders.file(QStringLiteral("Prog/Fb/firebird.conf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    TestFolders folders;
    ProgramStateGuard state{folders, folders.rootPath() + QStringLiteral("/Prog/")};
    MessageBoxRecorder boxes;
    TDMQVDiner dm;
};

TEST_F(CheckFbConf, AcceptsOnlyARootDirectoryLineNamingTheEngineFolder)
{
    const QString fb = folders.rootPath() + QStringLiteral("/Prog/Fb");
    const struct
    {
        QString conf;
        bool accepted;
    } cases[] = {
        {QStringLiteral("RootDirectory = %1/\n").arg(fb), true},
        {QStringLiteral("RootDirectory=%1\r\n").arg(fb), true}, // no trailing separator
        {QStringLiteral("  RootDirectory   =   %1/   \n").arg(fb.toUpper()), true},
        {QStringLiteral("# RootDirectory = x\nProviders = Engine12\nRootDirectory = %1/\n").arg(fb), true},
        {QStringLiteral("#RootDirectory = %1/\n").arg(fb), false},
        {QStringLiteral("RootDirectory %1/\n").arg(fb), false},
        {QStringLiteral("RootDirectory = %1/Other/\n").arg(fb), false},
        {QStringLiteral("RootDirectory = /opt/firebird/\n"), false},
        {QString(), false},
    };
    for (const auto &c : cases) {
        writeConf(c.conf);
        // Counting before each call lets one loop check its own case's box, since the recorder
        // keeps every box shown in the test.
        const int before = boxes.count();
        EXPECT_EQ(dm.CheckFbConf(), c.accepted) << c.conf.toStdString();
        if (c.accepted) {
            EXPECT_EQ(boxes.count(), before) << c.conf.toStdString();
        } else {
            ASSERT_EQ(boxes.count(), before + 1) << c.conf.toStdString();
            // Only a refused file, not a missing one, shows this first line before the hint.
            EXPECT_EQ(boxes.last().text, QStringLiteral("データベースの設定が正しくありません  \r\n") + Hint);
            EXPECT_EQ(boxes.last().caption, QStringLiteral("飲食店向けテブロ"));
            EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
        }
    }
}

TEST_F(CheckFbConf, AMissingFileIsReported)
{
    EXPECT_FALSE(dm.CheckFbConf());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("データベースの設定ファイルが見つかりません  \r\n") + Hint);
}

TEST_F(CheckFbConf, TheBuildsOwnConfigurationIsAccepted)
{
    // Points the program folder at the build's own folder, with a trailing separator, so the
    // shipped firebird.conf is the one checked.
    ProgramFolder = WithTrailingSeparator(TestProgramFolder());
    EXPECT_TRUE(dm.CheckFbConf());
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
