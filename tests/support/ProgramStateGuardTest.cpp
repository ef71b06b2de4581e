// The program-state guard points the program-wide folders and settings at a test's own folders
// and puts everything back afterwards.
#include "support/ProgramStateGuard.h"

#include "common/app/DriveList.h"
#include "common/app/Folders.h"
#include "common/app/Settings.h"
#include "platform/CommonDataFolder.h"
#include "platform/Registry.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramStateGuard, SetsTheTestsFoldersAndRestoresWhatWasThere)
{
    // Each value set here differs from what the guard sets, so every check below shows both that
    // the guard changed it and that it put it back.
    ProgramFolder = QStringLiteral("/before/program/");
    SettingsFolder = QStringLiteral("/before/settings/");
    SetDataPath(QStringLiteral("/before/data"));
    DicFolder = QStringLiteral("/before/dic/");
    qputenv("QVDINER_REGISTRY_DIR", "/before/registry");
    qunsetenv(CommonDataOverrideVariable);
    // These settings are not restored. Afterwards MapSoft must be the program-start 10, not 3.
    MapSoft = 3;
    SetupNeeded = true;
    DriveList[0] = QStringLiteral("/media/cdrom");
    DriveCount = 1;
    {
        TestFolders folders;
        ProgramStateGuard guard(folders, QStringLiteral("/prog"));
        EXPECT_EQ(ProgramFolder, QStringLiteral("/prog/"));
        EXPECT_EQ(SettingsFolder, folders.settingsFolder());
        EXPECT_EQ(DataPath, folders.dataFolder());
        EXPECT_EQ(DBFolder, folders.dataFolder() + QStringLiteral("DB/"));
        EXPECT_EQ(HistoryFolder, folders.dataFolder() + QStringLiteral("History/"));
        EXPECT_TRUE(DicFolder.isEmpty());
        // Only the prefix is compared: the store file just has to lie under the test's root.
        EXPECT_EQ(RegistryStoreFile(RegistryRoot::LocalMachine).left(folders.rootPath().size()), folders.rootPath());
        EXPECT_EQ(CommonDataFolder(), folders.rootPath() + QStringLiteral("/common"));
        EXPECT_EQ(MapSoft, 10);
        EXPECT_FALSE(SetupNeeded);
        EXPECT_EQ(DriveCount, 0);
        EXPECT_TRUE(DriveList[0].isEmpty());
        // Changes made while the guard lives must not survive it. ProgramFolder returns to
        // "/before/program/" and MapSoft to 10, not 5.
        MapSoft = 5;
        ProgramFolder = QStringLiteral("/changed/");
    }
    EXPECT_EQ(ProgramFolder, QStringLiteral("/before/program/"));
    EXPECT_EQ(SettingsFolder, QStringLiteral("/before/settings/"));
    // The trailing separator comes from SetDataPath.
    EXPECT_EQ(DataPath, QStringLiteral("/before/data/"));
    EXPECT_EQ(CardFolder, QStringLiteral("/before/data/Card/"));
    EXPECT_EQ(DicFolder, QStringLiteral("/before/dic/"));
    EXPECT_EQ(qgetenv("QVDINER_REGISTRY_DIR"), QByteArray("/before/registry"));
    EXPECT_FALSE(qEnvironmentVariableIsSet(CommonDataOverrideVariable));
    EXPECT_EQ(MapSoft, 10); // settings go back to their program-start values
    EXPECT_EQ(DriveCount, 0);

    // Clears the globals this test set, so later tests in the same process start from empty
    // folders. The common data variable is already unset.
    ProgramFolder.clear();
    SettingsFolder.clear();
    SetDataPath(QString());
    DicFolder.clear();
    qunsetenv("QVDINER_REGISTRY_DIR");
}

} // namespace
