/*
 * Moves staged files into the data folder under a journal that exists from before the first rename
 * until the set-aside originals are deleted. SwapInStagedFiles records for each path whether a
 * file was already there, sets those files aside under old/, renames the staged ones in and hands
 * any failure to the recovery. RecoverUnfinishedRestore reads the journal and judges from the
 * disk: when every staged file is gone and every target exists it completes, otherwise RollBack
 * returns the new files to staging and the originals to their places. RestoreRenameHook runs
 * before each rename.
 */
#include "common/app/RestoreJournal.h"

#include "common/app/FolderTools.h"
#include "common/app/Folders.h"
#include "platform/AtomicFile.h"
#include "platform/GroupFolder.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Ends in a separator so PlacesOf can append to it, and PlainRelativePath uses it as a prefix to
// reject paths inside the staging folder.
const QString StagingName = QStringLiteral(".qvrestore/");
const QString OldName = QStringLiteral("old/");
const QString JournalName = QStringLiteral("journal");
// First line of every journal; ReadJournal rejects a file whose first line differs.
const QByteArray JournalHeader = QByteArrayLiteral("QVRESTORE 1");

struct Entry
{
    QString relative;
    // Whether the target existed when the journal was written, so its original sits under old/
    // once the swap has moved it and must come back on rollback.
    bool hadOld = false;
};

struct Places
{
    QString data;    // with a trailing separator
    QString staging; // data + ".qvrestore/"
    QString old;     // staging + "old/"
    QString journal;
};

Places PlacesOf(const QString &dataFolder)
{
    Places places;
    places.data = WithTrailingSeparator(dataFolder);
    places.staging = places.data + StagingName;
    places.old = places.staging + OldName;
    places.journal = places.staging + JournalName;
    return places;
}

bool Exists(const QString &path)
{
    const QFileInfo info(path);
    // A dangling symbolic link makes exists() false but still occupies the name, so it counts as
    // present.
    return info.exists() || info.isSymLink();
}

bool Rename(const QString &from, const QString &to)
{
    // A hook that returns false counts as a failed rename, with nothing renamed.
    if (RestoreRenameHook() && !RestoreRenameHook()(from, to))
        return false;
    // rename(2) rather than QFile::rename, which refuses an existing destination.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void SyncFolder(const QString &folder)
{
    // Syncing the folder makes the renames inside it durable; a folder that cannot be opened is
    // skipped without an error.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A path of the set below the data folder: relative, without "." or ".." steps, outside the
// staging folder. Anything else in a journal is not ours.
bool PlainRelativePath(const QString &relative)
{
    // For example "a/../b" fails on its ".." step, "a//b" on its empty step, "/a" on the leading
    // slash and ".qvrestore/journal" on the staging prefix.
    if (relative.isEmpty() || relative.startsWith(u'/') || relative.startsWith(StagingName))
        return false;
    const QStringList steps = relative.split(u'/');
    for (const QString &step : steps)
        if (step.isEmpty() || step == QStringLiteral(".") || step == QStringLiteral(".."))
            return false;
    return true;
}

bool WriteJournal(const Places &places, const QList<Entry> &entries)
{
    // The header line, then one line per entry: "1 " or "0 " for hadOld and the UTF-8 path, such
    // as "1 sub/file", each line ending in a newline.
    QByteArray text = JournalHeader + '\n';
    for (const Entry &entry : entries)
        text += (entry.hadOld ? "1 " : "0 ") + entry.relative.toUtf8() + '\n';
    return WriteFileAtomically(places.journal, text) == AtomicWriteResult::Written;
}

bool ReadJournal(const Places &places, QList<Entry> &entries)
{
    QByteArray journal;
    if (!ReadRegularFile(places.journal, AnyFileSize, journal))
        return false;
    const QList<QByteArray> lines = journal.split('\n');
    // Since every line ends in a newline, split yields an empty last element: "QVRESTORE 1\n0 a\n"
    // gives the header, "0 a" and "". A missing empty element means a cut-off file, and an empty
    // file gives a single element, so both are refused.
    if (lines.size() < 2 || lines.first() != JournalHeader || !lines.last().isEmpty())
        return false;
    // Only the lines between the header and the final empty element are entries; one malformed
    // line refuses the whole journal.
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        if (line.size() < 3 || (line[0] != '0' && line[0] != '1') || line[1] != ' ')
            return false;
        const QString relative = QString::fromUtf8(line.mid(2));
        if (!PlainRelativePath(relative))
            return false;
        entries.append({relative, line[0] == '1'});
    }
    return true;
}

// After the last rename: the set-aside files go first, then the journal, so a stop in between
// still finds every new file in place and completes the same way.
bool Complete(const Places &places)
{
    if (Exists(places.old) && !DeleteFolderTree(places.old, false))
        return false;
    // If this fails the journal stays, and the next recovery finds every file in and completes
    // again.
    if (!QFile::remove(places.journal))
        return false;
    // The result is ignored: the swap is already complete once the journal is gone.
    DeleteFolderTree(places.staging, false);
    return true;
}

// A staging folder without a journal never began its swap and holds only copies, unless files
// were set aside there by a swap whose journal is gone: those are kept.
RestoreRecovery DiscardUnjournaled(const Places &places)
{
    if (!Exists(places.staging))
        return RestoreRecovery::Clean;
    // Any entry under old/, hidden ones included, may be the only copy of a replaced file, so the
    // whole staging folder is kept.
    if (Exists(places.old) &&
        !QDir(places.old).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return RestoreRecovery::Unrepaired;
    DeleteFolderTree(places.staging, false);
    return RestoreRecovery::Clean;
}

RestoreRecovery RollBack(const Places &places, const QList<Entry> &entries)
{
    // Every replaced file must still be at hand before anything moves.
    for (const Entry &entry : entries) {
        // A staged file that is gone was renamed in; one still staged means the target, if
        // present, still holds the original. An entry with hadOld needs its original under old/ or
        // still at the target, else nothing is moved.
        const bool movedIn = !Exists(places.staging + entry.relative);
        const bool oldInPlace = !movedIn && Exists(places.data + entry.relative);
        if (entry.hadOld && !Exists(places.old + entry.relative) && !oldInPlace)
            return RestoreRecovery::Unrepaired;
    }
    // Reverse order undoes the last renames first: the new file at a target whose staged copy is
    // gone goes back to staging, then the original leaves old/ for the target.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        const QString target = places.data + it->relative;
        const QString staged = places.staging + it->relative;
        if (!Exists(staged) && Exists(target) && !Rename(target, staged))
            return RestoreRecovery::Unrepaired;
        if (it->hadOld && Exists(places.old + it->relative) && !Rename(places.old + it->relative, target))
            return RestoreRecovery::Unrepaired;
    }
    return Complete(places) ? RestoreRecovery::Recovered : RestoreRecovery::Unrepaired;
}

} // namespace

QString RestoreStagingFolder(const QString &dataFolder)
{
    return PlacesOf(dataFolder).staging;
}

std::function<bool(const QString &, const QString &)> &RestoreRenameHook()
{
    // One hook per process; while it is empty every rename goes ahead.
    static std::function<bool(const QString &, const QString &)> hook;
    return hook;
}

bool SwapInStagedFiles(const QString &dataFolder, const QStringList &relatives)
{
    const Places places = PlacesOf(dataFolder);
    // An unfinished swap is never overwritten: its journal is its only record.
    if (Exists(places.journal))
        return false;
    QList<Entry> entries;
    QSet<QString> folders;
    for (const QString &relative : relatives) {
        const QString target = places.data + relative;
        const QString folder = QFileInfo(target).path();
        // Each path is checked and its parent folder created before the journal exists, so a
        // refused list leaves at most some new folders behind.
        if (!PlainRelativePath(relative) || !CreateFolderPath(folder))
            return false;
        folders.insert(folder);
        // hadOld is taken before anything moves, and the journal keeps it for the recovery.
        entries.append({relative, Exists(target)});
    }
    if (!WriteJournal(places, entries))
        return false;
    // After the journal exists a failure is handed to the recovery, which finds that journal and
    // rolls back or forward.
    const auto fail = [&places] {
        RecoverUnfinishedRestore(places.data);
        return false;
    };
    // The folders under old/ are made before the first rename, so no set-aside rename fails for a
    // missing parent.
    for (const Entry &entry : entries)
        if (entry.hadOld && !CreateFolderPath(QFileInfo(places.old + entry.relative).path()))
            return fail();
    for (const Entry &entry : entries) {
        const QString target = places.data + entry.relative;
        // The original is set aside first so the target name is free for the staged file.
        if (entry.hadOld && !Rename(target, places.old + entry.relative))
            return fail();
        if (!Rename(places.staging + entry.relative, target))
            return fail();
    }
    // Syncs each parent folder so the renames are durable before Complete removes the journal.
    for (const QString &folder : std::as_const(folders))
        SyncFolder(folder);
    // Every new file is in place: a failure from here on is completed by the next recovery.
    Complete(places);
    return true;
}

void DiscardStagedFiles(const QString &dataFolder)
{
    const Places places = PlacesOf(dataFolder);
    // An empty data folder name has nothing to clean, and a journal marks a swap that only the
    // recovery may touch.
    if (!dataFolder.isEmpty() && !Exists(places.journal))
        DiscardUnjournaled(places);
}

RestoreRecovery RecoverUnfinishedRestore(const QString &dataFolder)
{
    if (dataFolder.isEmpty())
        return RestoreRecovery::Clean;
    const Places places = PlacesOf(dataFolder);
    if (!Exists(places.journal))
        return DiscardUnjournaled(places);
    QList<Entry> entries;
    if (!ReadJournal(places, entries))
        return RestoreRecovery::Unrepaired;
    bool allIn = true;
    // allIn stays true only when each entry's staged file is gone and its target exists, so the
    // swap is completed rather than undone; a journal with no entries also counts as all in.
    for (const Entry &entry : entries)
        allIn = allIn && !Exists(places.staging + entry.relative) && Exists(places.data + entry.relative);
    if (allIn)
        return Complete(places) ? RestoreRecovery::Recovered : RestoreRecovery::Unrepaired;
    return RollBack(places, entries);
}

QString UnrepairedRestoreText(const QString &dataFolder)
{
    return QStringLiteral("前回のデータの復元が途中で終わっています  \r\n"
                          "自動では元の状態に戻せませんでした  \r\n\r\n"
                          "復元前のファイルは次のフォルダーに残してあります  \r\n") +
           QDir::toNativeSeparators(RestoreStagingFolder(dataFolder)) + QStringLiteral("  ");
}
