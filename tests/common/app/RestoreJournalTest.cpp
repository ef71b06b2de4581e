// The restore's swap: stopped or failing at any rename, and stopped again while it is repaired, the
// data folder ends as it was before or as the restore makes it, never mixed; set-aside files of an
// unfinished swap are never deleted, and a folder that cannot be repaired is reported as such.
#include "common/app/RestoreJournal.h"
#include "support/FileBytes.h"
#include "support/NotRegularFiles.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>

namespace {

using Files = std::map<QString, QByteArray>;

// The data folder before the restore, and the files the restore staged.
const Files OldFiles = {{QStringLiteral("DB/QVDiner.fdb"), "old database"},
                        {QStringLiteral("Layout/L0.gpl"), "old layout"},
                        {QStringLiteral("History/Rank.mtd"), "old ranks"},
                        {QStringLiteral("LPCsm.tpl"), "old template"},
                        {QStringLiteral("notes.txt"), "not in the set"}};
// Three staged files replace old ones and two are new (L1.gpl and Sender.ini). LPCsm.tpl and
// notes.txt are not staged and must stay as they were.
const Files StagedFiles = {{QStringLiteral("DB/QVDiner.fdb"), "new database"},
                           {QStringLiteral("Layout/L0.gpl"), "new layout"},
                           {QStringLiteral("Layout/L1.gpl"), "new layout only in the backup"},
                           {QStringLiteral("History/Rank.mtd"), "new ranks"},
                           {QStringLiteral("Sender.ini"), "new sender"}};

Files NewFiles()
{
    // What a whole swap must leave: the old set with every staged file added or put in place of
    // its old copy.
    Files files = OldFiles;
    for (const auto &[relative, bytes] : StagedFiles)
        files[relative] = bytes;
    return files;
}

void Place(const QString &folder, const Files &files)
{
    // The folder is joined to each relative path directly, so it must end in a separator.
    for (const auto &[relative, bytes] : files) {
        QDir().mkpath(QFileInfo(folder + relative).path());
        ASSERT_TRUE(WriteFileBytes(folder + relative, bytes));
    }
}

Files Snapshot(const QString &folder)
{
    Files files;
    // Hidden files count too, and every path is keyed relative to the folder, so any file left
    // over shows up as an extra entry.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = ReadFileBytes(path);
    }
    return files;
}

// Thrown by the hook in place of the process dying. The tests catch it outside the swap or
// recovery, so the work stops at that rename.
struct Killed
{};

// The rename hook for one run: fails or stops at rename number `at`, the stop coming before or
// just after the rename; counts the renames.
enum class Fault { None, Fail, StopBefore, StopAfter };
// count numbers the renames from 1. At rename number `at`, Fail reports the rename as failed,
// StopBefore throws without renaming, and StopAfter renames and then throws. An `at` of 0 never
// matches, so the default hook only counts. The destructor clears the global hook, which captures
// this Hook.
struct Hook
{
    Fault fault = Fault::None;
    int at = 0;
    int count = 0;

    void install()
    {
        RestoreRenameHook() = [this](const QString &from, const QString &to) {
            // Returning true lets the swap do the rename itself. That is why StopAfter has to do
            // the rename here before throwing.
            if (++count != at)
                return true;
            if (fault == Fault::Fail)
                return false;
            if (fault == Fault::StopAfter)
                std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData());
            throw Killed{};
        };
    }
    ~Hook() { RestoreRenameHook() = nullptr; }
};

class RestoreSwap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The staged files go into the restore's staging folder, and relatives lists them in the
        // map's sorted key order.
        data = folders.dataFolder();
        Place(data, OldFiles);
        Place(RestoreStagingFolder(data), StagedFiles);
        for (const auto &[relative, bytes] : StagedFiles)
            relatives.append(relative);
    }

    // Runs the swap under the hook; false when the hook stopped it.
    bool swap(Hook &hook, bool *result = nullptr)
    {
        hook.install();
        try {
            // result is set only when the swap returns. A stop leaves it untouched.
            const bool swapped = SwapInStagedFiles(data, relatives);
            if (result)
                *result = swapped;
            return true;
        } catch (const Killed &) {
            return false;
        }
    }

    TestFolders folders;
    QString data;
    QStringList relatives;
};

// Counts the renames of one swap that runs uninterrupted, so the fault test can try every rename
// number in turn.
int RenamesOfAWholeSwap()
{
    TestFolders folders;
    Place(folders.dataFolder(), OldFiles);
    Place(RestoreStagingFolder(folders.dataFolder()), StagedFiles);
    Hook hook;
    hook.install();
    QStringList relatives;
    for (const auto &[relative, bytes] : StagedFiles)
        relatives.append(relative);
    EXPECT_TRUE(SwapInStagedFiles(folders.dataFolder(), relatives));
    return hook.count;
}

TEST_F(RestoreSwap, AWholeSwapPutsEveryNewFileInPlaceAndLeavesNothingBehind)
{
    Hook hook;
    bool swapped = false;
    ASSERT_TRUE(swap(hook, &swapped));
    EXPECT_TRUE(swapped);
    EXPECT_EQ(Snapshot(data), NewFiles());
    // 3 replaced files × 2 + 2 new files × 1 = 8.
    EXPECT_EQ(hook.count, 8); // two renames per replaced file, one per new one
    // After a whole swap no journal is left, so the recovery finds nothing to do.
    EXPECT_EQ(RecoverUnfinishedRestore(data), RestoreRecovery::Clean);
}

TEST(RestoreSwapFaults, EveryRenameFailedOrStoppedEndsOldOrNewAfterTheRecoveryAlsoWhenItIsStoppedToo)
{
    const int renames = RenamesOfAWholeSwap();
    ASSERT_EQ(renames, 8);
    // A failed rename makes the swap return false. A stop leaves the folder as a crash would. Then
    // a first recovery is itself stopped at rename 1, 2 and so on, until one recovery runs to its
    // end.
    for (const Fault fault : {Fault::Fail, Fault::StopBefore, Fault::StopAfter}) {
        for (int at = 1; at <= renames; ++at) {
            // Stopping the first recovery at each of its renames in turn, until one runs through.
            for (int recoveryStop = 1;; ++recoveryStop) {
                const std::string label = "fault " + std::to_string(int(fault)) + " at " + std::to_string(at) +
                                          ", recovery stopped at " + std::to_string(recoveryStop);
                TestFolders folders;
                const QString data = folders.dataFolder();
                Place(data, OldFiles);
                Place(RestoreStagingFolder(data), StagedFiles);
                QStringList relatives;
                for (const auto &[relative, bytes] : StagedFiles)
                    relatives.append(relative);
                // Only a stop after the eighth, last rename has the new set fully in place. Every
                // other fault must end with the old files.
                const Files expected = fault == Fault::StopAfter && at == renames ? NewFiles() : OldFiles;

                bool recoveryRanThrough = true;
                {
                    Hook hook{fault, at};
                    hook.install();
                    try {
                        EXPECT_FALSE(SwapInStagedFiles(data, relatives)) << label;
                    } catch (const Killed &) {
                        // What the next start finds. A new restore's clean-up keeps its files.
                        DiscardStagedFiles(data);
                        // Installing this hook replaces the swap's hook. Both destructors clear
                        // the global hook at the end of the block, so the final recovery runs
                        // without one.
                        Hook stop{Fault::StopBefore, recoveryStop};
                        stop.install();
                        try {
                            RecoverUnfinishedRestore(data);
                        } catch (const Killed &) {
                            recoveryRanThrough = false;
                        }
                    }
                }
                const RestoreRecovery recovery = RecoverUnfinishedRestore(data);
                // Whatever the stops left, the final recovery must repair the folder, end at the
                // expected set and remove the staging folder.
                EXPECT_NE(recovery, RestoreRecovery::Unrepaired) << label;
                EXPECT_EQ(Snapshot(data), expected) << label;
                EXPECT_FALSE(QFileInfo::exists(RestoreStagingFolder(data))) << label;
                if (recoveryRanThrough)
                    break;
            }
        }
    }
}

TEST_F(RestoreSwap, ANewSwapNeverRunsOverAnUnfinishedOne)
{
    // The swap is stopped before its third rename, so a journal and set-aside files remain.
    Hook hook{Fault::StopBefore, 3};
    ASSERT_FALSE(swap(hook));
    RestoreRenameHook() = nullptr;
    const Files left = Snapshot(data);
    // A second swap sees the unfinished one, returns false and moves nothing.
    EXPECT_FALSE(SwapInStagedFiles(data, relatives));
    EXPECT_EQ(Snapshot(data), left);
    // The recovery reports Recovered, and the old files come back.
    EXPECT_EQ(RecoverUnfinishedRestore(data), RestoreRecovery::Recovered);
    EXPECT_EQ(Snapshot(data), OldFiles);
}

TEST_F(RestoreSwap, WhatCannotBeRepairedIsSaidAndKept)
{
    const struct
    {
        const char *name;
        // Each case damages the staging folder of a stopped swap in its own way.
        std::function<void(const QString &staging)> damage;
    } cases[] = {
        {"journal garbled",
         [](const QString &staging) { ASSERT_TRUE(WriteFileBytes(staging + QStringLiteral("journal"), "QVRE")); }},
        {"journal naming a path outside the folder",
         [](const QString &staging) {
             ASSERT_TRUE(WriteFileBytes(staging + QStringLiteral("journal"), "QVRESTORE 1\n1 ../../etc/passwd\n"));
         }},
        {"a set-aside file lost",
         [](const QString &staging) { QFile::remove(staging + QStringLiteral("old/DB/QVDiner.fdb")); }},
        {"journal gone, set-aside files left",
         [](const QString &staging) { QFile::remove(staging + QStringLiteral("journal")); }},
    };
    for (const auto &c : cases) {
        TestFolders folders;
        const QString data = folders.dataFolder();
        Place(data, OldFiles);
        const QString staging = RestoreStagingFolder(data);
        Place(staging, StagedFiles);
        QStringList relatives;
        for (const auto &[relative, bytes] : StagedFiles)
            relatives.append(relative);
        {
            Hook hook{Fault::StopBefore, 2}; // the old database is set aside, the new one not yet in
            hook.install();
            EXPECT_THROW(SwapInStagedFiles(data, relatives), Killed);
        }
        c.damage(staging);
        const Files left = Snapshot(data);
        // Each damage makes the recovery report Unrepaired, leaving the folder as it found it.
        EXPECT_EQ(RecoverUnfinishedRestore(data), RestoreRecovery::Unrepaired) << c.name;
        // Discarding the staged files must not delete the set-aside old files, so the folder stays
        // as it was.
        DiscardStagedFiles(data);
        EXPECT_EQ(Snapshot(data), left) << c.name;
        // The old database stays set aside and the new one was never put in, so nothing is at its
        // usual path.
        EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("DB/QVDiner.fdb"))) << c.name;
    }
    // The message has lines joined by CRLF, each text line ending in two spaces, and ends with the
    // set-aside folder below the given data folder.
    EXPECT_EQ(UnrepairedRestoreText(QStringLiteral("/srv/data/")),
              QStringLiteral("前回のデータの復元が途中で終わっています  \r\n自動では元の状態に戻せませんでした  "
                             "\r\n\r\n復元前のファイルは次のフォルダーに残してあります  \r\n/srv/data/.qvrestore/  "));
}

// A FIFO or a folder in the journal's place is no journal: the start hears at once that the folder
// cannot be repaired, and nothing moves.
TEST_F(RestoreSwap, AJournalThatIsAFifoOrAFolderIsUnrepairedAtOnceAndNothingMoves)
{
    const Files before = Snapshot(data);
    ForEachNotRegularFile(RestoreStagingFolder(data) + QStringLiteral("journal"), [&](NotRegularKind) {
        RestoreRecovery recovery = RestoreRecovery::Clean;
        // Opening a FIFO for reading waits for a writer. So the recovery must see that the journal
        // is not a regular file and answer without opening it as one.
        EXPECT_TRUE(ReturnsAtOnce([&] { recovery = RecoverUnfinishedRestore(data); }));
        EXPECT_EQ(recovery, RestoreRecovery::Unrepaired);
        EXPECT_EQ(Snapshot(data), before);
    });
}

TEST_F(RestoreSwap, StagedCopiesOfARestoreThatNeverSwappedAreDiscarded)
{
    // With no staging folder at all the recovery reports Clean and touches nothing.
    EXPECT_EQ(RecoverUnfinishedRestore(data), RestoreRecovery::Clean);
    EXPECT_EQ(Snapshot(data), OldFiles);
    Place(RestoreStagingFolder(data), StagedFiles);
    // Staged copies with no journal are removed, and the old files stay as they were.
    DiscardStagedFiles(data);
    EXPECT_EQ(Snapshot(data), OldFiles);
}

} // namespace
