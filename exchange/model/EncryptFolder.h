// The folder that holds an archive export's plain text while the archive is made: "Encrypt.Tmp"
// and six letters or digits beside the destination, 0700 with the text 0600 in it. A run that was
// killed leaves it behind; every folder a run may use is noted in the settings folder first, so
// that the next start of the program, or the next archive export, removes what is left.
#pragma once

#include <QString>

// The name pattern for the folder beside destination (the archive to be written).
QString EncryptFolderTemplate(const QString &destination);

// Notes the destination's folder as one that may hold a folder of ours from now on. Throws
// EAppError (the note file and the system's reason) when the note cannot be written: a run that
// could not be cleaned up after a kill must not start.
void NoteEncryptFolderParent(const QString &destination);

// Removes the folders of ours left in every noted folder and in extraFolder (when not empty), then
// forgets the notes. Only the program's own are touched: the name pattern, a real folder of this
// user that no one else may enter, holding plain files only.
void RemoveStaleEncryptFolders(const QString &extraFolder = QString());
