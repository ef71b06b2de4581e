// Points the Firebird client at the embedded engine in the program folder.
#pragma once

#include <QString>

namespace EmbeddedFirebird {

// Sets FIREBIRD to <programFolder>/Fb and FIREBIRD_LOCK to a private lock folder of the current user,
// before the first database call of the process. Returns false, with the folder and the reason (Japanese,
// for a message), when no usable lock folder could be had; the environment is then not the program's, and
// the database layer attaches nothing.
bool Prepare(const QString &programFolder, QString *error = nullptr);
// Whether the last Prepare succeeded and FIREBIRD and FIREBIRD_LOCK still hold what it set: only then is
// the engine the program's own, with its own settings and locks.
bool Prepared();

// The lock folder Prepare chooses: qvdiner-fb in the session folder (SingleInstance::SessionFolder, the
// runtime folder or one in the home folder), a real folder owned by the user with mode 0700; else one that
// this process makes under a fresh random name in the shared temporary folder
// (<temp>/qvdiner-fb-<uid>-XXXXXX), keeps for its life and removes at its end. Empty, with the folders and the reasons,
// when there is none.
QString LockFolder(QString *error = nullptr);

// Points <programFolder>/Fb/firebird.conf at that folder: its RootDirectory line names
// <programFolder>/Fb/, replacing any it had; the other lines stay. A missing file is written with the
// engine's settings of the program (embedded engine only, no outside routines or files). Returns
// false, with a reason, when the engine folder is missing or the file cannot be written.
bool WriteConfiguration(const QString &programFolder, QString *error = nullptr);

} // namespace EmbeddedFirebird
