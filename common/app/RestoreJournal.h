// The swap that puts a restore's staged files into the data folder, all or nothing, also when the
// process ends half-way. A restore stages its files in "<data folder>/.qvrestore/"; the swap
// writes a journal there before its first rename and removes it after its last. The next start
// of either program, and the next restore, find a journal left behind and roll the folder back to
// its old files, or forward when every new file is already in place, before the database opens.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// "<dataFolder>.qvrestore/" (dataFolder with a trailing separator).
QString RestoreStagingFolder(const QString &dataFolder);

// Renames every staged file (paths relative to the data folder) into place, setting aside the
// files it replaces. False when a rename failed: the folder has been rolled back then, or, when
// even that failed, the journal stays for the next start.
bool SwapInStagedFiles(const QString &dataFolder, const QStringList &relatives);

// Removes the staging folder of a restore whose swap never began. One with a journal (a swap that
// did not finish) stays for the recovery, and so do files set aside by a swap whose journal is gone.
void DiscardStagedFiles(const QString &dataFolder);

enum class RestoreRecovery {
    Clean,      // no unfinished restore
    Recovered,  // an unfinished one was rolled back or forward
    Unrepaired, // an unfinished one could not be repaired: its files are kept, nothing may open the folder
};
// An empty data folder (none chosen yet) is Clean.
RestoreRecovery RecoverUnfinishedRestore(const QString &dataFolder);

// What the programs say before they stop at an unrepaired folder.
QString UnrepairedRestoreText(const QString &dataFolder);

// Tests: runs before each rename of a swap or a recovery; false makes that rename fail. A hook
// may throw to end the operation on the spot, as a killed process would.
std::function<bool(const QString &from, const QString &to)> &RestoreRenameHook();
