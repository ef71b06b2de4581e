// Points the Firebird client at the embedded engine in the program folder.
#pragma once

#include <QString>

namespace EmbeddedFirebird {

// Sets FIREBIRD to <programFolder>/Fb and FIREBIRD_LOCK to a private runtime folder of the
// current user, before the first database call of the process. Returns false, with a reason,
// when no usable lock folder could be made.
bool Prepare(const QString &programFolder, QString *error = nullptr);

// The lock folder Prepare chooses: qvdiner-fb in the session folder (SingleInstance::SessionFolder, the
// runtime folder or one in the home folder), else <temp>/qvdiner-fb-<uid>; it must be a real folder
// owned by the user with mode 0700. Empty, with the reason, when there is none.
QString LockFolder(QString *error = nullptr);

// Points <programFolder>/Fb/firebird.conf at that folder: its RootDirectory line names
// <programFolder>/Fb/, replacing any it had; the other lines stay. A missing file is written with the
// engine's settings of the program (embedded engine only, no outside routines or files). Returns
// false, with a reason, when the engine folder is missing or the file cannot be written.
bool WriteConfiguration(const QString &programFolder, QString *error = nullptr);

} // namespace EmbeddedFirebird
