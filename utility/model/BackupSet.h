// The backup set: the data folder's working files that a backup copies and a restore puts back,
// with the steps that measure and copy it, shared by both wizards and the silent database copy.
#pragma once

#include "platform/FileLock.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The result of one entry of the result list.
enum CopyResult : int {
    CopyDone = 0,      // every file of the entry copied
    CopyNoneFound = 1, // no file of the entry found: no row
    CopyPartly = 2,    // some copied, some not
    CopyFailed = 8,    // none copied
    CopyNoFolder = 9,  // the entry's target folder cannot be created
    CopyDamaged = 10,  // a restored database that does not open: nothing was restored
};

struct TCopyEntry
{
    QString Caption;
    int Result = CopyDone;
};
using TCopyResults = QList<TCopyEntry>;

// The 成否 and 要因 columns of a result.
QString ResultMark(int result);
QString ResultReason(int result);

// One group of the set: its folder below the data folder ("" for the folder itself) and its names
// or masks.
struct TBackupGroup
{
    QString Folder;
    QStringList Names;
};
// The seven groups in their order: database, address layouts, label layouts, input lists, list
// templates, custom papers, sender default.
const QList<TBackupGroup> &BackupSet();

// Bytes as whole kilobytes (1024, rounded up) with thousands separators and one trailing blank.
QString KilobyteText(qint64 bytes);
// The text of a place whose size cannot be asked.
QString UnknownSizeText();

class TBackupSetCopier
{
public:
    enum class Direction { Backup, Restore };
    explicit TBackupSetCopier(Direction direction);
    ~TBackupSetCopier();
    TBackupSetCopier(const TBackupSetCopier &) = delete;
    TBackupSetCopier &operator=(const TBackupSetCopier &) = delete;

    Direction direction() const { return dir; }

    // Folders with a trailing "/".
    QString SourceFolder;
    QString DestFolder;
    // Bytes per block of the destination's file system; 0 when it cannot be asked.
    qint64 ClusterSize = 0;
    qint64 NeededSize = 0;
    // Free bytes there; 0 with FreeSizeKnown false when it cannot be asked.
    qint64 FreeSize = 0;
    bool FreeSizeKnown = false;

    TCopyResults DBResults;
    TCopyResults LayoutResults;
    TCopyResults OtherResults;

    // The file system of the nearest existing folder at or above `folder`.
    static qint64 GetClusterSize(const QString &folder);
    // Free bytes there; -1 when it cannot be asked.
    static qint64 CalcFreeSize(const QString &folder);
    // The set below `folder`, each file rounded up to ClusterSize.
    qint64 CalcNeededSize(const QString &folder) const;
    // Every plain file in `folder` matching one of the names or masks (case ignored, hidden files
    // included, links not followed), each rounded up to ClusterSize.
    qint64 SumFileSizes(const QString &folder, const QStringList &names) const;
    // Measures the set in SourceFolder, the block size and free space at DestFolder.
    void CalcSizes();
    QString NeededSizeText() const { return KilobyteText(NeededSize); }
    QString FreeSizeText() const { return FreeSizeKnown ? KilobyteText(FreeSize) : UnknownSizeText(); }

    // The database file of the copy must not be in use: the backup's source, the restore's
    // destination. Held until released or the copier goes; false (nothing may be copied) when
    // the engine of a running program holds the file. True when there is no such file.
    bool TakeDatabaseLock();
    void ReleaseDatabaseLock();

    // The steps, in this order. Every copy goes through a temporary file and a rename, so a
    // failed copy leaves the old target whole. A restore only stages its files (in a folder
    // inside DestFolder); FinishRestore then swaps them in.
    void CopyDatabase(); // backup
    // Restore: first repairs a restore that ended half-way there (RecoverUnfinishedRestore); when
    // that cannot be done, nothing is staged and every entry fails. The staged database must open
    // and count its four tables.
    void RestoreDatabase();
    void CopyLayouts();
    void CopyOthers();
    // Matches the masks in `source` and copies every match into `target`: 1 nothing found, 0 all
    // copied, 8 none, 2 some; 9 at once when the target folder cannot be created.
    int CopyMatching(const QString &source, const QString &target, const QStringList &masks);

    // Restore: when every entry was staged, puts the staged files into place, all or nothing, also
    // when the process ends half-way (SwapInStagedFiles), and returns true; otherwise changes
    // nothing at the destination and returns false. The staging folder goes unless a swap that
    // could not be rolled back left its journal for the next start.
    bool FinishRestore();

    // Runs after each copied chunk of every file: by default the windows repaint there
    // (LongWork::Pump). Tests: beforeRename runs before the rename of each copy, where false
    // abandons that copy as a crash would.
    std::function<void()> betweenChunks;
    std::function<bool(const QString &target)> beforeRename;

private:
    // Where a file of the set (path relative to the set's root) is written now.
    QString targetPath(const QString &relative) const;
    // The relative path a file of the set is written to: the name of the file already there when
    // one matches ignoring case, else its own.
    QString targetName(const QString &relativeFolder, const QString &name) const;
    bool makeTargetFolder(const QString &relativeFolder) const;
    bool copyOne(const QString &source, const QString &relative);
    void copySingle(TCopyResults &results, const QString &caption, const QString &folder, const QString &name,
                    bool folderMade);
    QString stagingFolder() const;

    Direction dir;
    ExclusiveFileLock databaseLock;
    QStringList staged;      // relative paths staged for the swap, in copy order
    bool unrepaired = false; // the destination holds a restore that ended half-way and stays so
};

// The caption of each entry of the set: "データベースファイル", "宛名ファイル", … (the memo lists named
// after CsmMemoName and RsvMemoName).
QString DatabaseCaption();
QString LayoutCaption();
QString LabelCaption();
// The nine input lists in their order, with their captions.
QList<std::pair<QString, QString>> HistoryListEntries();
// The four files of the folder itself, with their captions.
QList<std::pair<QString, QString>> RootFileEntries();
