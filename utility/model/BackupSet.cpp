/*
 * Describes the backup set (the database, layout and label files, the history lists and five root
 * files) and copies it between a data folder and a backup folder with TBackupSetCopier. A backup
 * writes straight into DestFolder. A restore stages each file in a folder inside DestFolder,
 * records each staged name, checks that the staged database opens, and swaps the staged files in
 * only when every result is CopyDone. The copier sizes the work first with CalcSizes, can hold a
 * lock on the database file, and fills three result lists that ResultMark and ResultReason turn
 * into marks and reasons. A restore copier's destructor discards any staging left in DestFolder.
 */
#include "utility/model/BackupSet.h"

#include "common/app/RestoreJournal.h"
#include "common/app/Settings.h"
#include "common/database/DatabaseLogin.h"
#include "common/database/FbConnection.h"
#include "common/database/FbStatement.h"
#include "common/database/FbTransaction.h"
#include "platform/AtomicFile.h"
#include "platform/GroupFolder.h"
#include "utility/model/FileIgnoringCase.h"
#include "utility/model/LongWork.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

namespace {

const QString DatabaseFolder = QStringLiteral("DB/");
const QString DatabaseName = QStringLiteral("QVDiner.fdb");
const QString LayoutFolder = QStringLiteral("Layout/");
const QString LabelFolder = QStringLiteral("Label/");
const QString HistoryFolderName = QStringLiteral("History/");

const QStringList HistoryNames = {
    QStringLiteral("Rank.mtd"),     QStringLiteral("Dptmnt.mtd"),   QStringLiteral("Post.mtd"),
    QStringLiteral("CsmMemo1.mtd"), QStringLiteral("CsmMemo2.mtd"), QStringLiteral("Purpose.mtd"),
    QStringLiteral("DishMenu.mtd"), QStringLiteral("RsvMemo1.mtd"), QStringLiteral("RsvMemo2.mtd")};

// The plain files of `folder` matching the name or mask, case ignored, hidden ones included; links
// and special files (a pipe would never end its read) left out.
QFileInfoList Matches(const QString &folder, const QString &mask)
{
    // Sorted by name, so the first match that copySingle takes is the same from run to run.
    return QDir(folder).entryInfoList({mask}, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
}

// The nearest folder at or above `folder` that exists.
QString ExistingFolderAbove(const QString &folder)
{
    // cleanPath first, so the loop climbs parent by parent; at the root the parent equals the
    // path, and the empty answer means nothing on the way exists, e.g. /a/b/c with only /a present
    // gives /a.
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            return QString();
        path = parent;
    }
    return path;
}

// The staged database opens with the program's login and counts the rows of its four tables.
bool DatabaseAnswers(const QString &fileName)
{
    // A std::exception thrown while opening, logging in or querying ends as false.
    try {
        FbConnection connection(fileName);
        connection.connect(ReadDatabaseLogin());
        {
            FbStatement statement(connection);
            FbTransaction transaction(connection);
            for (const char *table : {"CsmMeibo", "RsvHis", "RecvHis", "Sender"}) {
                statement.setSql(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
                statement.execute();
                // COUNT(*) gives one row, so no row means the table did not answer.
                if (statement.atEnd())
                    return false;
                statement.close();
            }
        }
        // The statement and transaction end with the inner block, before the disconnect.
        connection.disconnect();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

QString ResultMark(int result)
{
    switch (result) {
    case CopyDone:
        return QStringLiteral("○");
    case CopyPartly:
        return QStringLiteral("△");
    default:
        return QStringLiteral("×");
    }
}

QString ResultReason(int result)
{
    switch (result) {
    case CopyPartly:
        return QStringLiteral("一部失敗");
    case CopyFailed:
        return QStringLiteral("コピー失敗");
    case CopyNoFolder:
        return QStringLiteral("フォルダーの作成に失敗");
    case CopyDamaged:
        return QStringLiteral("ファイルが壊れています");
    default:
        return QString();
    }
}

// Each group is a folder relative to the data folder, empty for the root, with its names or masks;
// CalcNeededSize sums over these groups.
const QList<TBackupGroup> &BackupSet()
{
    static const QList<TBackupGroup> groups = {
        {DatabaseFolder, {DatabaseName}},
        {LayoutFolder, {QStringLiteral("*.gpl")}},
        {LabelFolder, {QStringLiteral("*.gpa")}},
        {HistoryFolderName, HistoryNames},
        {QString(), {QStringLiteral("LPCsm.tpl"), QStringLiteral("LPRsv.tpl"), QStringLiteral("LPRecv.tpl")}},
        {QString(), {QStringLiteral("CstmL.fmt")}},
        {QString(), {QStringLiteral("Sender.ini")}},
    };
    return groups;
}

QString DatabaseCaption()
{
    return QStringLiteral("データベースファイル");
}

QString LayoutCaption()
{
    return QStringLiteral("宛名ファイル");
}

QString LabelCaption()
{
    return QStringLiteral("ラベルファイル");
}

// captions runs parallel to HistoryNames, nine entries each, and the loop pairs them by index.
QList<std::pair<QString, QString>> HistoryListEntries()
{
    const QString file = QStringLiteral("ファイル");
    const QStringList captions = {QStringLiteral("ランクファイル"),
                                  QStringLiteral("部署ファイル"),
                                  QStringLiteral("役職ファイル"),
                                  CsmMemoName[1] + file,
                                  CsmMemoName[2] + file,
                                  QStringLiteral("利用目的ファイル"),
                                  QStringLiteral("料理メニューファイル"),
                                  RsvMemoName[1] + file,
                                  RsvMemoName[2] + file};
    QList<std::pair<QString, QString>> entries;
    for (int i = 0; i < HistoryNames.size(); ++i)
        entries.append({HistoryNames[i], captions[i]});
    return entries;
}

QList<std::pair<QString, QString>> RootFileEntries()
{
    return {{QStringLiteral("LPCsm.tpl"), QStringLiteral("一覧表カスタムテンプレートファイル（お客様名簿）")},
            {QStringLiteral("LPRsv.tpl"), QStringLiteral("一覧表カスタムテンプレートファイル（予約履歴）")},
            {QStringLiteral("LPRecv.tpl"), QStringLiteral("一覧表カスタムテンプレートファイル（着信履歴）")},
            {QStringLiteral("CstmL.fmt"), QStringLiteral("印刷系カスタム用紙ファイル")},
            {QStringLiteral("Sender.ini"), QStringLiteral("差出人情報ファイル")}};
}

QString KilobyteText(qint64 bytes)
{
    // Rounded up to whole kilobytes: 1 byte gives 1, 1024 gives 1, 1025 gives 2, zero or less
    // gives 0; the English locale groups digits with commas, e.g. 1,234.
    const qint64 kilobytes = bytes <= 0 ? 0 : (bytes + 1023) / 1024;
    return QLocale(QLocale::English).toString(kilobytes) + u' ';
}

QString UnknownSizeText()
{
    return QStringLiteral("--- ");
}

// betweenChunks starts as LongWork::Pump and is called between the chunks of each atomic copy.
TBackupSetCopier::TBackupSetCopier(Direction direction) : betweenChunks(&LongWork::Pump), dir(direction) {}

TBackupSetCopier::~TBackupSetCopier()
{
    // A restore copier dropped without FinishRestore leaves no staging behind.
    if (dir == Direction::Restore && !DestFolder.isEmpty())
        DiscardStagedFiles(DestFolder);
}

qint64 TBackupSetCopier::GetClusterSize(const QString &folder)
{
    const QString existing = ExistingFolderAbove(folder);
    if (existing.isEmpty())
        return 0;
    const QStorageInfo storage(existing);
    // 0 means unknown, and SumFileSizes then adds plain file sizes.
    return storage.isValid() && storage.isReady() && storage.blockSize() > 0 ? storage.blockSize() : 0;
}

qint64 TBackupSetCopier::CalcFreeSize(const QString &folder)
{
    const QString existing = ExistingFolderAbove(folder);
    if (existing.isEmpty())
        return -1;
    const QStorageInfo storage(existing);
    // -1 marks an unknown free size, which CalcSizes turns into FreeSizeKnown false.
    return storage.isValid() && storage.isReady() ? storage.bytesAvailable() : -1;
}

qint64 TBackupSetCopier::SumFileSizes(const QString &folder, const QStringList &names) const
{
    qint64 sum = 0;
    for (const QString &name : names)
        for (const QFileInfo &file : Matches(folder, name)) {
            const qint64 size = file.size();
            // Each file counts whole clusters of the destination: with 4096-byte clusters a
            // 5000-byte file counts 8192 and an empty file 0.
            sum += ClusterSize > 0 ? (size + ClusterSize - 1) / ClusterSize * ClusterSize : size;
        }
    return sum;
}

qint64 TBackupSetCopier::CalcNeededSize(const QString &folder) const
{
    qint64 sum = 0;
    for (const TBackupGroup &group : BackupSet())
        sum += SumFileSizes(folder + group.Folder, group.Names);
    return sum;
}

void TBackupSetCopier::CalcSizes()
{
    // Set first, because CalcNeededSize rounds by it.
    ClusterSize = GetClusterSize(DestFolder);
    NeededSize = CalcNeededSize(SourceFolder);
    const qint64 free = CalcFreeSize(DestFolder);
    FreeSizeKnown = free >= 0;
    FreeSize = FreeSizeKnown ? free : 0;
}

bool TBackupSetCopier::TakeDatabaseLock()
{
    // The lock is on the data folder's database: the source when backing up, the destination when
    // restoring.
    const QString folder = dir == Direction::Backup ? SourceFolder : DestFolder;
    const QString file = folder + DatabaseFolder + DatabaseName;
    // No database file there means nothing to lock, so the lock counts as taken.
    if (!QFileInfo(file).isFile())
        return true;
    return databaseLock.tryLock(file);
}

void TBackupSetCopier::ReleaseDatabaseLock()
{
    databaseLock.release();
}

QString TBackupSetCopier::stagingFolder() const
{
    // Inside DestFolder, so the swap is a rename on one file system; never part of the set.
    return RestoreStagingFolder(DestFolder);
}

QString TBackupSetCopier::targetPath(const QString &relative) const
{
    // A backup writes straight into DestFolder; a restore writes under the staging folder.
    return (dir == Direction::Backup ? DestFolder : stagingFolder()) + relative;
}

QString TBackupSetCopier::targetName(const QString &relativeFolder, const QString &name) const
{
    // Names are matched ignoring case: a file of the set replaces the one there under its name,
    // so the engine never reads an old file beside a restored one.
    const QString existing = FindFileIgnoringCase(DestFolder + relativeFolder, name);
    // E.g. a set file Rank.mtd with RANK.MTD at the destination is staged as RANK.MTD.
    return relativeFolder + (existing.isEmpty() ? name : QFileInfo(existing).fileName());
}

bool TBackupSetCopier::makeTargetFolder(const QString &relativeFolder) const
{
    const QString folder = targetPath(relativeFolder);
    return CreateFolderPath(folder);
}

bool TBackupSetCopier::copyOne(const QString &source, const QString &relative)
{
    // After an earlier restore that could not be repaired, nothing is staged and each copy reports
    // a failure.
    if (dir == Direction::Restore && unrepaired)
        return false;
    const QString target = targetPath(relative);
    std::function<bool()> hook;
    if (beforeRename)
        hook = [this, &target] { return beforeRename(target); };
    const bool copied = CopyFileAtomically(source, target, nullptr, betweenChunks, hook) == AtomicWriteResult::Written;
    // Each relative name is held once; FinishRestore hands this list to SwapInStagedFiles.
    if (copied && dir == Direction::Restore && !staged.contains(relative))
        staged.append(relative);
    return copied;
}

int TBackupSetCopier::CopyMatching(const QString &source, const QString &target, const QStringList &masks)
{
    // target is a folder of the set, relative to the target root.
    int found = 0;
    int copied = 0;
    for (const QString &mask : masks) {
        const QFileInfoList files = Matches(source, mask);
        if (files.isEmpty())
            continue;
        // The target folder is made only once a mask has matched, so a source without such files
        // creates nothing; a folder that cannot be made ends the whole group with CopyNoFolder.
        if (!makeTargetFolder(target))
            return CopyNoFolder;
        for (const QFileInfo &file : files) {
            ++found;
            if (copyOne(file.filePath(), targetName(target, file.fileName())))
                ++copied;
        }
    }
    // E.g. 3 found and 3 copied gives CopyDone, 3 found and 1 copied CopyPartly, 3 found and 0
    // copied CopyFailed, none found CopyNoneFound.
    if (found == copied)
        return found == 0 ? CopyNoneFound : CopyDone;
    return copied == 0 ? CopyFailed : CopyPartly;
}

void TBackupSetCopier::copySingle(TCopyResults &results, const QString &caption, const QString &folder,
                                  const QString &name, bool folderMade)
{
    // A file missing from the source adds no result at all; of several matches only the first by
    // name is copied.
    const QFileInfoList files = Matches(SourceFolder + folder, name);
    if (files.isEmpty())
        return;
    if (!folderMade) {
        results.append({caption, CopyNoFolder});
        return;
    }
    const QFileInfo &file = files.first();
    results.append({caption, copyOne(file.filePath(), targetName(folder, file.fileName())) ? CopyDone : CopyFailed});
}

void TBackupSetCopier::CopyDatabase()
{
    // The database folder is made only when the source holds the database.
    const bool folderMade =
        Matches(SourceFolder + DatabaseFolder, DatabaseName).isEmpty() || makeTargetFolder(DatabaseFolder);
    copySingle(DBResults, DatabaseCaption(), DatabaseFolder, DatabaseName, folderMade);
}

void TBackupSetCopier::RestoreDatabase()
{
    // An earlier restore that ended half-way is repaired first; one that cannot be is left alone,
    // and nothing is staged beside its files. A staging folder of a restore that never swapped
    // is never restored from.
    unrepaired = RecoverUnfinishedRestore(DestFolder) == RestoreRecovery::Unrepaired;
    CopyDatabase();
    // Only a database that was copied is opened and checked.
    if (DBResults.isEmpty() || DBResults.last().Result != CopyDone)
        return;
    const QString stagedFile = targetPath(DatabaseFolder + DatabaseName);
    // The staged name may differ in case from DatabaseName, since targetName keeps the
    // destination's spelling, so staged is searched ignoring case.
    const QStringList stagedDatabase = staged.filter(DatabaseName, Qt::CaseInsensitive);
    const QString stagedPath = stagedDatabase.isEmpty() ? stagedFile : targetPath(stagedDatabase.first());
    if (!DatabaseAnswers(stagedPath))
        DBResults.last().Result = CopyDamaged;
}

void TBackupSetCopier::CopyLayouts()
{
    const struct
    {
        QString folder;
        QString mask;
        QString caption;
    } kinds[] = {{LayoutFolder, QStringLiteral("*.gpl"), LayoutCaption()},
                 {LabelFolder, QStringLiteral("*.gpa"), LabelCaption()}};
    for (const auto &kind : kinds) {
        const int result = CopyMatching(SourceFolder + kind.folder, kind.folder, {kind.mask});
        // CopyNoneFound adds no line, so a kind without files is not listed.
        if (result != CopyNoneFound)
            LayoutResults.append({kind.caption, result});
    }
}

void TBackupSetCopier::CopyOthers()
{
    bool anyList = false;
    for (const QString &name : HistoryNames)
        anyList = anyList || !Matches(SourceFolder + HistoryFolderName, name).isEmpty();
    // The history folder is made only when at least one list is present in the source.
    const bool historyMade = !anyList || makeTargetFolder(HistoryFolderName);
    for (const auto &[name, caption] : HistoryListEntries())
        copySingle(OtherResults, caption, HistoryFolderName, name, historyMade);
    // The empty relative folder is the target root itself, DestFolder or the staging folder, so it
    // is always made.
    const bool rootMade = makeTargetFolder(QString());
    for (const auto &[name, caption] : RootFileEntries())
        copySingle(OtherResults, caption, QString(), name, rootMade);
}

bool TBackupSetCopier::FinishRestore()
{
    bool complete = true;
    // Any result other than CopyDone, CopyPartly and CopyDamaged included, means no swap.
    for (const TCopyResults *results : {&DBResults, &LayoutResults, &OtherResults})
        for (const TCopyEntry &entry : *results)
            complete = complete && entry.Result == CopyDone;
    const bool swapped = complete && SwapInStagedFiles(DestFolder, staged);
    // Staging is discarded whether or not the swap happened, and the staged list is emptied with
    // it.
    DiscardStagedFiles(DestFolder);
    staged.clear();
    return swapped;
}
