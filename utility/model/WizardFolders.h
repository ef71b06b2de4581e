// The folders the backup and restore wizards are given: their checks and messages, the default
// backup folder, and the one comparison of folders both wizards use.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// The trimmed text as a folder with one trailing "/"; empty when it is not an absolute path or is
// the root alone (neither can be a folder of the data).
QString UsableFolder(const QString &text);

// Whether two folders are one: both cleaned with a trailing "/", canonical where both exist (so a
// symbolic link is its target), case ignored.
bool SameFolder(const QString &a, const QString &b);

// The backup wizard's default destination: dataPath + "yyyymmdd hhnnss/" of the clock's time.
QString DefaultBackupFolder(const QString &dataPath);
// The wizards' clock; tests set their own (an empty function puts the system's back).
void SetWizardClock(std::function<QDateTime()> clock);

// The result of a check: 0 valid, otherwise the field at fault (backup: 1 the destination;
// restore: 1 the source, 2 the destination) with the message to show.
struct TFolderCheck
{
    int Result = 0;
    QString Message;
    QString Source; // the restore's, with a trailing "/"
    QString Dest;   // with a trailing "/"
};

// The backup's destination as typed.
TFolderCheck CheckBackupDest(const QString &text, const QString &dataPath);
// The restore's source as typed and its destination: the data folder, or the typed one.
TFolderCheck CheckRestorePaths(const QString &sourceText, bool intoDataPath, const QString &destText,
                               const QString &dataPath);
