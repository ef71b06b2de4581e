#include "support/StoppedRestore.h"

#include "common/app/RestoreJournal.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

void LeaveStoppedRestore(const QString &dataFolder, bool repairable)
{
    struct Stopped
    {};
    const QString staging = RestoreStagingFolder(dataFolder);
    ASSERT_TRUE(QDir().mkpath(staging + QStringLiteral("DB")));
    ASSERT_TRUE(WriteFileBytes(staging + QStringLiteral("DB/QVDiner.fdb"), "restored database"));
    int renames = 0;
    RestoreRenameHook() = [&renames](const QString &, const QString &) {
        if (++renames == 2)
            throw Stopped{};
        return true;
    };
    EXPECT_THROW(SwapInStagedFiles(dataFolder, {QStringLiteral("DB/QVDiner.fdb")}), Stopped);
    RestoreRenameHook() = nullptr;
    ASSERT_FALSE(QFile::exists(dataFolder + QStringLiteral("DB/QVDiner.fdb")));
    if (!repairable) {
        ASSERT_TRUE(QFile::remove(staging + QStringLiteral("old/DB/QVDiner.fdb")));
    }
}
