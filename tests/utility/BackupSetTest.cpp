// The backup set: its sizes, its copies and their result codes, the database lock, and a restore
// that never leaves a half-written data folder.
#include "utility/model/BackupSet.h"
#include "DataFolderFiles.h"
#include "common/app/Folders.h"
#include "common/app/RestoreJournal.h"
#include "common/app/Settings.h"
#include "common/database/DatabaseLogin.h"
#include "common/database/FbStatement.h"
#include "support/DatabaseFixture.h"
#include "support/FileBytes.h"
#include "support/FullFileSystem.h"
#include "support/MessageBoxRecorder.h"
#include "utility/model/SilentCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Exercises the backup set copier: sizing with block rounding, per-category copies that each
// report one result code, the database lock that stops all work while the engine holds the file,
// and restores that set replaced files aside in a .qvrestore folder so a failure or interruption
// leaves the data folder as it was. Rows() flattens each result list into caption, mark and reason
// strings so whole outcomes compare at once. The BackupSetCopy fixture builds a data folder with
// one customer and the database closed. runBackup and runRestore then drive the copier in the
// order it needs: sizes, lock, database, layouts, other files, and for a restore FinishRestore
// last.
QStringList Rows(const TCopyResults &results)
{
    QStringList rows;
    for (const TCopyEntry &entry : results)
        rows.append(entry.Caption + u' ' + ResultMark(entry.Result) + u' ' + ResultReason(entry.Result));
    return rows;
}

// The customers in a database file, counted through the engine (which lets go of the file after).
qint64 CustomerCount(const QString &fileName)
{
    FbConnection database(fileName);
    database.connect(ReadDatabaseLogin());
    FbStatement count(database);
    FbTransaction transaction(database);
    // The fixture inserts exactly one customer, so a restored database should count one.
    count.setSql(QStringLiteral("SELECT COUNT(*) FROM CsmMeibo"));
    count.execute();
    return count.field(0).asInteger();
}

TEST(BackupSizes, FilesRoundUpToTheBlockAndShowAsWholeKilobytes)
{
    TestFolders folders;
    const QString folder = folders.dataFolder() + QStringLiteral("History/");
    // With 4096-byte blocks the 1-byte file takes one block and the 4097-byte file two, 12288
    // bytes in all; the card file and the stray text file are outside the set and add nothing.
    Put(folder + QStringLiteral("Rank.mtd"), QByteArray(1, 'x'));
    Put(folder + QStringLiteral("Post.mtd"), QByteArray(4097, 'x'));
    Put(folders.dataFolder() + QStringLiteral("Card/x.gpc"), QByteArray(100000, 'x')); // not in the set
    Put(folders.dataFolder() + QStringLiteral("Other.txt"), QByteArray(100000, 'x'));
    TBackupSetCopier copier(TBackupSetCopier::Direction::Backup);
    copier.ClusterSize = 4096;
    EXPECT_EQ(copier.CalcNeededSize(folders.dataFolder()), 12288);
    // 12288 bytes is exactly 12 KB; the trailing space belongs to the text.
    EXPECT_EQ(KilobyteText(12288), QStringLiteral("12 "));

    const struct
    {
        qint64 bytes;
        const char *text;
    } texts[] = {{0, "0 "}, {1, "1 "}, {1024, "1 "}, {1025, "2 "}, {1234567, "1,206 "}, {5368709120LL, "5,242,880 "}};
    for (const auto &t : texts)
        EXPECT_EQ(KilobyteText(t.bytes), QLatin1String(t.text)) << t.bytes;
    EXPECT_EQ(UnknownSizeText(), QStringLiteral("--- "));
}

TEST(BackupSizes, AFileOfFiveGigabytesSumsRight)
{
    TestFolders folders;
    const QString file = folders.file(QStringLiteral("data/DB/QVDiner.fdb"));
    QFile sparse(file);
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    // Resizing makes the file 5 GiB long without writing its blocks, so the test needs little disk
    // space.
    ASSERT_TRUE(sparse.resize(5368709120LL)); // sparse: no blocks written
    sparse.close();
    TBackupSetCopier copier(TBackupSetCopier::Direction::Backup);
    // A block size of zero sums plain byte lengths with no rounding.
    copier.ClusterSize = 0;
    // The name is given in other case than on disk and still matches, and the sum reaches
    // 5368709120 without overflow.
    EXPECT_EQ(copier.SumFileSizes(folders.dataFolder() + QStringLiteral("DB/"), {QStringLiteral("qvdiner.FDB")}),
              5368709120LL);
}

TEST(BackupSizes, ADestinationNotYetMadeIsMeasuredAtItsNearestFolder)
{
    TestFolders folders;
    // Both queries give positive values for a folder that does not exist yet, measured at its
    // nearest existing folder.
    EXPECT_GT(TBackupSetCopier::GetClusterSize(folders.dataFolder() + QStringLiteral("not/yet/")), 0);
    EXPECT_GT(TBackupSetCopier::CalcFreeSize(folders.dataFolder() + QStringLiteral("not/yet/")), 0);
}

class CopyMatchingTest : public ::testing::Test
{
protected:
    TestFolders folders;
    // One copier serves every case; each case sets its own destination and rename hook.
    TBackupSetCopier copier{TBackupSetCopier::Direction::Backup};
};

TEST_F(CopyMatchingTest, GivesOneCodePerOutcome)
{
    const QString source = folders.dataFolder() + QStringLiteral("Layout/");
    struct Case
    {
        const char *name;
        int files;
        QStringList failing; // copies abandoned before their rename
        bool blockedTarget;
        int expected;
    };
    // One code per outcome: all copied, some abandoned, all abandoned, no file matching the mask,
    // and a destination folder that cannot be made.
    const Case cases[] = {
        {"all copied", 5, {}, false, CopyDone},
        {"two fail", 5, {QStringLiteral("b.gpl"), QStringLiteral("d.gpl")}, false, CopyPartly},
        {"all fail", 2, {QStringLiteral("a.gpl"), QStringLiteral("b.gpl")}, false, CopyFailed},
        {"none found", 0, {}, false, CopyNoneFound},
        {"target not creatable", 2, {}, true, CopyNoFolder},
    };
    for (const Case &c : cases) {
        // The source is rebuilt per case so files from a larger case do not linger into a smaller
        // one.
        QDir(source).removeRecursively();
        QDir().mkpath(source);
        for (int i = 0; i < c.files; ++i)
            Put(source + QChar(u'a' + i) + QStringLiteral(".gpl"), QByteArray(10, char('0' + i)));
        // The .gpa file must not match the mask, while the uppercase *.GPL mask still matches the
        // lowercase .gpl names.
        Put(source + QStringLiteral("x.gpa"), "other mask");
        // The case's index in the array names a fresh destination, so earlier copies never count
        // toward later ones.
        const QString dest = folders.rootPath() + QStringLiteral("/dest-") + QString::number(&c - cases) + u'/';
        if (c.blockedTarget)
            Put(folders.rootPath() + QStringLiteral("/file"), "x");
        // A file named file stands where the destination folder would be, so the folder cannot be
        // created.
        copier.DestFolder = c.blockedTarget ? folders.rootPath() + QStringLiteral("/file/") : dest;
        // Returning false for a target abandons that copy before it is renamed into place.
        copier.beforeRename = [&c](const QString &target) { return !c.failing.contains(QFileInfo(target).fileName()); };
        EXPECT_EQ(copier.CopyMatching(source, QStringLiteral("Layout/"), {QStringLiteral("*.GPL")}), c.expected)
            << c.name;
        if (!c.blockedTarget) {
            // Only abandoned copies are missing: in the two-fail case five files less two leaves
            // three.
            EXPECT_EQ(QDir(dest + QStringLiteral("Layout/")).entryList(QDir::Files).size(), c.files - c.failing.size())
                << c.name;
        }
    }
}

// A data folder with the whole set, a business card and a stranger.
class BackupSetCopy : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // One customer, so a restored database can be checked by its count.
        exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (1, '0312345678')"));
        // Closed so the copier can take the database lock.
        dm->CloseDatabase();
        data = folders.dataFolder();
        // Eight of these ten files belong to the set; the card file and notes.txt are outside it
        // and must not be copied. Each file holds its own name plus " bytes", which later checks
        // compare against.
        for (const char *name :
             {"Layout/a.gpl", "Layout/b.GPL", "Label/c.gpa", "History/Rank.mtd", "History/CsmMemo1.mtd", "LPCsm.tpl",
              "CstmL.fmt", "Sender.ini", "Card/x.gpc", "notes.txt"})
            Put(data + QLatin1String(name), QByteArray(name) + " bytes");
        // Rank.mtd is made read-only so a restore can be seen to leave it writable.
        ASSERT_TRUE(QFile::setPermissions(data + QStringLiteral("History/Rank.mtd"),
                                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        CsmMemoName[1] = QStringLiteral("顧客メモ");
        CsmMemoName[2] = QStringLiteral("名簿メモ２");
        backup = folders.rootPath() + QStringLiteral("/backup/");
    }

    // Follows the copier's order: sizes, then the lock, which must be held before the database
    // copy, then layouts and the other files; the rows are joined database first.
    void runBackup()
    {
        TBackupSetCopier copier(TBackupSetCopier::Direction::Backup);
        copier.SourceFolder = data;
        copier.DestFolder = backup;
        copier.CalcSizes();
        ASSERT_TRUE(copier.TakeDatabaseLock());
        copier.CopyDatabase();
        copier.CopyLayouts();
        copier.CopyOthers();
        rows = Rows(copier.DBResults) + Rows(copier.LayoutResults) + Rows(copier.OtherResults);
    }

    // A restore from `from` into `into`; true when the destination changed.
    bool runRestore(const QString &from, const QString &into, TBackupSetCopier *use = nullptr)
    {
        // A caller may pass its own copier to look at its state afterwards; otherwise a local one
        // is used.
        TBackupSetCopier own(TBackupSetCopier::Direction::Restore);
        TBackupSetCopier &copier = use ? *use : own;
        // Rows are cleared first, so a restore stopped at the lock leaves them empty.
        rows.clear();
        copier.SourceFolder = from;
        copier.DestFolder = into;
        copier.CalcSizes();
        // Without the lock nothing is copied and the destination is left untouched.
        if (!copier.TakeDatabaseLock())
            return false;
        copier.RestoreDatabase();
        copier.CopyLayouts();
        copier.CopyOthers();
        rows = Rows(copier.DBResults) + Rows(copier.LayoutResults) + Rows(copier.OtherResults);
        return copier.FinishRestore();
    }

    MessageBoxRecorder boxes;
    QString data;
    QString backup;
    QStringList rows;
};

TEST_F(BackupSetCopy, ABackupCopiesTheSetAndNothingElse)
{
    runBackup();
    // One row per category: the two layout files share one row, so eight rows cover nine files.
    EXPECT_EQ(rows,
              QStringList({QStringLiteral("データベースファイル ○ "), QStringLiteral("宛名ファイル ○ "),
                           QStringLiteral("ラベルファイル ○ "), QStringLiteral("ランクファイル ○ "),
                           QStringLiteral("顧客メモファイル ○ "),
                           QStringLiteral("一覧表カスタムテンプレートファイル（お客様名簿） ○ "),
                           QStringLiteral("印刷系カスタム用紙ファイル ○ "), QStringLiteral("差出人情報ファイル ○ ")}));
    const auto copied = Snapshot(backup);
    EXPECT_EQ(copied.count(QStringLiteral("Card/x.gpc")), 0u);
    EXPECT_EQ(copied.count(QStringLiteral("notes.txt")), 0u);
    EXPECT_EQ(copied.at(QStringLiteral("Layout/b.GPL")), QByteArray("Layout/b.GPL bytes"));
    EXPECT_EQ(copied.at(QStringLiteral("DB/QVDiner.fdb")), ReadFileBytes(data + QStringLiteral("DB/QVDiner.fdb")));
    // Nine files: the database plus the eight set files.
    EXPECT_EQ(copied.size(), 9u);
}

TEST_F(BackupSetCopy, ARestoreIntoANewFolderBringsEverythingBackWritable)
{
    runBackup();
    const QString target = folders.rootPath() + QStringLiteral("/restored/");
    EXPECT_TRUE(runRestore(backup, target));
    EXPECT_EQ(rows.first(), QStringLiteral("データベースファイル ○ "));
    EXPECT_EQ(rows.size(), 8);
    // The database was opened once to be checked; every other file is the backup's, byte for byte.
    auto restored = Snapshot(target);
    auto saved = Snapshot(backup);
    // Dropped from both snapshots; the database's content is checked by the customer count below.
    restored.erase(QStringLiteral("DB/QVDiner.fdb"));
    saved.erase(QStringLiteral("DB/QVDiner.fdb"));
    EXPECT_EQ(restored, saved);
    EXPECT_EQ(CustomerCount(target + QStringLiteral("DB/QVDiner.fdb")), 1);
    // The source file was read-only; the restored one is writable.
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("History/Rank.mtd")).isWritable());
    // No restore journal folder is left after a success.
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".qvrestore")));
}

TEST_F(BackupSetCopy, ARestoreOverTheDataFolderReplacesItsFilesAndKeepsTheOthers)
{
    runBackup();
    Put(data + QStringLiteral("Layout/a.gpl"), "changed since the backup");
    Put(data + QStringLiteral("Layout/new.gpl"), "made since the backup");
    EXPECT_TRUE(runRestore(backup, data));
    EXPECT_EQ(ReadFileBytes(data + QStringLiteral("Layout/a.gpl")), QByteArray("Layout/a.gpl bytes"));
    // A file outside the backup is kept, even in a set folder and matching its mask.
    EXPECT_EQ(ReadFileBytes(data + QStringLiteral("Layout/new.gpl")), QByteArray("made since the backup"));
    EXPECT_EQ(ReadFileBytes(data + QStringLiteral("Card/x.gpc")), QByteArray("Card/x.gpc bytes"));
}

TEST_F(BackupSetCopy, ANameDifferingOnlyInCaseReplacesTheFileThereUnderItsName)
{
    runBackup();
    // A backup whose names another system spelt in capitals.
    ASSERT_TRUE(QFile::rename(backup + QStringLiteral("DB/QVDiner.fdb"), backup + QStringLiteral("DB/QVDINER.FDB")));
    ASSERT_TRUE(QFile::rename(backup + QStringLiteral("Layout/a.gpl"), backup + QStringLiteral("Layout/A.GPL")));
    Put(data + QStringLiteral("DB/QVDiner.fdb"), "the live database, replaced by the restore");
    Put(data + QStringLiteral("Layout/a.gpl"), "changed since the backup");
    EXPECT_TRUE(runRestore(backup, data));
    // The capitalised backup name replaces the existing file under its existing spelling, leaving
    // one file rather than two.
    EXPECT_EQ(QDir(data + QStringLiteral("DB")).entryList(QDir::Files), QStringList{QStringLiteral("QVDiner.fdb")});
    // Sorted ignoring case, the folder holds only a.gpl and b.GPL, with no A.GPL beside them.
    EXPECT_EQ(QDir(data + QStringLiteral("Layout")).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase),
              QStringList({QStringLiteral("a.gpl"), QStringLiteral("b.GPL")}));
    EXPECT_EQ(ReadFileBytes(data + QStringLiteral("Layout/a.gpl")), QByteArray("Layout/a.gpl bytes"));
    EXPECT_EQ(CustomerCount(data + QStringLiteral("DB/QVDiner.fdb")), 1);

    // A backup over the capitals keeps their names.
    runBackup();
    // Copying onto the backup keeps its capitalised names instead of adding lowercase twins.
    EXPECT_EQ(QDir(backup + QStringLiteral("DB")).entryList(QDir::Files), QStringList{QStringLiteral("QVDINER.FDB")});
    EXPECT_EQ(ReadFileBytes(backup + QStringLiteral("Layout/A.GPL")), QByteArray("Layout/a.gpl bytes"));
    EXPECT_FALSE(QFileInfo::exists(backup + QStringLiteral("Layout/a.gpl")));
}

TEST_F(BackupSetCopy, ARestoreStoppedInItsSwapIsRepairedBeforeTheNextOneAndKeptWhenItCannotBe)
{
    runBackup();
    Put(data + QStringLiteral("Layout/a.gpl"), "changed since the backup");
    const auto before = Snapshot(data);
    // A distinct exception type stands for the process stopping in the middle of the swap.
    struct Stopped
    {};
    // In the first round the next restore repairs the interrupted one; in the second a set-aside
    // file is removed so repair is impossible.
    for (const bool repairable : {true, false}) {
        int renames = 0;
        // The hook sees each rename of the restore's swap; returning true lets it go ahead.
        RestoreRenameHook() = [&renames](const QString &, const QString &) {
            if (++renames == 3) // the new database is in, the old layout not yet set aside
                throw Stopped{};
            return true;
        };
        EXPECT_THROW(runRestore(backup, data), Stopped);
        RestoreRenameHook() = nullptr;
        // The interrupted swap left the data folder changed.
        EXPECT_NE(Snapshot(data), before);
        if (!repairable)
            QFile::remove(data + QStringLiteral(".qvrestore/old/DB/QVDiner.fdb"));
        // Taken after the damage, to show that a refused restore touches nothing further.
        const auto left = Snapshot(data);
        const bool restored = runRestore(backup, data);
        if (repairable) {
            // Rolled back, then restored whole.
            EXPECT_TRUE(restored);
            EXPECT_EQ(ReadFileBytes(data + QStringLiteral("Layout/a.gpl")), QByteArray("Layout/a.gpl bytes"));
            // The change is put back so the second round starts from the same state as the first.
            Put(data + QStringLiteral("Layout/a.gpl"), "changed since the backup");
        } else {
            EXPECT_FALSE(restored);
            // The database row carries the failure mark, and the data folder stays exactly as the
            // interrupted restore left it.
            EXPECT_TRUE(rows.first().startsWith(QStringLiteral("データベースファイル × ")));
            EXPECT_EQ(Snapshot(data), left);
        }
    }
}

TEST_F(BackupSetCopy, ADamagedBackupDatabaseAbandonsTheRestoreAndChangesNothing)
{
    runBackup();
    const QByteArray database = ReadFileBytes(backup + QStringLiteral("DB/QVDiner.fdb"));
    // A fixed seed makes the noise the same on each run.
    QRandomGenerator random(7);
    QByteArray noise(database.size(), Qt::Uninitialized);
    for (char &byte : noise)
        byte = static_cast<char>(random.bounded(256));
    const struct
    {
        const char *name;
        QByteArray bytes;
    } damages[] = {{"cut to 64 kB", database.left(65536)}, {"random bytes", noise}};
    // A changed layout in the backup would show up in the data folder if any file were replaced
    // despite the damage.
    Put(backup + QStringLiteral("Layout/a.gpl"), "would replace");
    for (const auto &damage : damages) {
        Put(backup + QStringLiteral("DB/QVDiner.fdb"), damage.bytes);
        const auto before = Snapshot(data);
        EXPECT_FALSE(runRestore(backup, data)) << damage.name;
        // The damage is reported on the database row, and no file in the data folder is replaced.
        EXPECT_EQ(rows.first(), QStringLiteral("データベースファイル × ファイルが壊れています")) << damage.name;
        EXPECT_EQ(Snapshot(data), before) << damage.name;
    }
}

TEST_F(BackupSetCopy, AnAttachedEngineStopsEveryCopyUntilItLetsGo)
{
    runBackup();
    // The engine holds the data folder's database, as for a running program.
    auto engine = std::make_unique<FbConnection>(data + QStringLiteral("DB/QVDiner.fdb"));
    engine->connect(ReadDatabaseLogin());
    {
        TBackupSetCopier copier(TBackupSetCopier::Direction::Backup);
        copier.SourceFolder = data;
        copier.DestFolder = folders.rootPath() + QStringLiteral("/second/");
        // While the engine holds the file, even a backup into another folder cannot take the lock.
        EXPECT_FALSE(copier.TakeDatabaseLock());
    }
    const auto before = Snapshot(data);
    EXPECT_FALSE(runRestore(backup, data));
    // The restore stops at the lock before producing any result row.
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(Snapshot(data), before);
    // The silent copy reports the database as in use and does not create its folder.
    EXPECT_EQ(CopyDatabaseSilently(QStringLiteral("backup.kyk/")), SilentCopyResult::InUse);
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("backup.kyk")));

    // Closing the connection releases the file, after which the silent copy succeeds byte for
    // byte.
    engine.reset();
    EXPECT_EQ(CopyDatabaseSilently(QStringLiteral("backup.kyk/")), SilentCopyResult::Copied);
    EXPECT_EQ(ReadFileBytes(data + QStringLiteral("backup.kyk/DB/QVDiner.fdb")),
              ReadFileBytes(data + QStringLiteral("DB/QVDiner.fdb")));
    EXPECT_TRUE(runRestore(backup, data));
    // The lock is gone with the copy: the engine attaches again.
    FbConnection again(data + QStringLiteral("DB/QVDiner.fdb"));
    EXPECT_NO_THROW(again.connect(ReadDatabaseLogin()));
}

TEST_F(BackupSetCopy, TheSilentCopyTellsWhenThereIsNoDatabase)
{
    QFile::remove(data + QStringLiteral("DB/QVDiner.fdb"));
    // A missing database file gets its own code, apart from a failed copy.
    EXPECT_EQ(CopyDatabaseSilently(QStringLiteral("backup.cap/")), SilentCopyResult::NoDatabase);
    Put(data + QStringLiteral("DB/QVDiner.fdb"), "db");
    // A file standing where the copy's folder goes makes the copy fail.
    Put(data + QStringLiteral("backup.cap"), "a file where the folder goes");
    EXPECT_EQ(CopyDatabaseSilently(QStringLiteral("backup.cap/")), SilentCopyResult::Failed);
}

TEST_F(BackupSetCopy, ACopyAbandonedBeforeItsRenameLeavesTheOldFile)
{
    runBackup();
    Put(data + QStringLiteral("Sender.ini"), "newer");
    TBackupSetCopier copier(TBackupSetCopier::Direction::Backup);
    copier.SourceFolder = data;
    copier.DestFolder = backup;
    // Every copy but Sender.ini goes through; that one is abandoned before its rename.
    copier.beforeRename = [](const QString &target) { return !target.endsWith(QStringLiteral("Sender.ini")); };
    copier.CopyOthers();
    EXPECT_EQ(Rows(copier.OtherResults).last(), QStringLiteral("差出人情報ファイル × コピー失敗"));
    // The abandoned copy leaves the previous backup's file in place.
    EXPECT_EQ(ReadFileBytes(backup + QStringLiteral("Sender.ini")), QByteArray("Sender.ini bytes"));
    copier.beforeRename = nullptr;
    // Results accumulate across calls, so they are cleared before the second run.
    copier.OtherResults.clear();
    copier.CopyOthers();
    EXPECT_EQ(ReadFileBytes(backup + QStringLiteral("Sender.ini")), QByteArray("newer"));
    // No temporary .qvtmp file is left behind, hidden ones included.
    EXPECT_EQ(QDir(backup).entryList({QStringLiteral("*.qvtmp")}, QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(BackupSetCopy, AFullDiskLeavesNoHalfCopyAndAFailedRestoreChangesNothing)
{
    FullFileSystem fs;
    // Skips the test where no full file system can be provided.
    SKIP_WITHOUT_FULL_FILE_SYSTEM(fs);
    // Filling the file system first makes the database copy fail for lack of space.
    ASSERT_TRUE(fs.fill());
    backup = fs.folder() + QStringLiteral("backup/");
    ASSERT_TRUE(QDir().mkpath(backup));
    runBackup();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(rows.first().startsWith(QStringLiteral("データベースファイル × "))) << rows.first().toStdString();
    // The failed copy leaves no partial database and nothing else in the backup folder.
    EXPECT_FALSE(QFileInfo::exists(backup + QStringLiteral("DB/QVDiner.fdb")));
    EXPECT_TRUE(Snapshot(backup).empty());
}

TEST_F(BackupSetCopy, ARestoreWhoseDestinationFillsChangesNothing)
{
    FullFileSystem fs;
    SKIP_WITHOUT_FULL_FILE_SYSTEM(fs);
    runBackup();
    const QString target = fs.folder() + QStringLiteral("data/");
    // Older files placed before filling give the restore something to replace.
    ASSERT_TRUE(fs.place(QStringLiteral("data/Sender.ini"), "old sender"));
    ASSERT_TRUE(fs.place(QStringLiteral("data/History/Rank.mtd"), "old rank"));
    ASSERT_TRUE(fs.fill());
    const auto before = Snapshot(target);
    EXPECT_FALSE(runRestore(backup, target));
    // The failed restore leaves those files as they were and no journal folder behind.
    EXPECT_EQ(Snapshot(target), before);
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".qvrestore")));
}

} // namespace
