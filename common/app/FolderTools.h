// Folder helpers: the common data folder, shared folders, the folder-browse dialog and tree deletion.
#pragma once

#include <QString>

class QWidget;

// The machine's common application-data folder (or the user's data folder when that one cannot
// be used), with a trailing separator; empty when neither can be used.
QString GetCommonDataFolder();

// True when the folder exists or could be created (one level, the parent must exist) for the
// owning group with full access, never for everyone.
bool CreateSharedFolder(const QString &path);

// The settings folder of both programs: <common data>/Kelvo/QVDiner/ (Kelvo shared with the owning
// group), else the program folder.
QString GetSettingsFolder();

// The folder-browse dialog. Starts at path when it is a folder, else at the program's folder when
// useProgramFolder is set. withEditBox offers a name edit and a new-folder button. True and path
// set to the chosen folder (no trailing separator); false and path unchanged on cancel.
bool SelectFolder(QString &path, QWidget *owner, const QString &title, bool useProgramFolder, bool withEditBox);

// Deletes the folder and everything below it; keepFiles deletes only what holds no files.
// Symbolic links are removed as links and never followed. False when the folder cannot be read, an
// entry cannot be deleted or the emptied folder itself cannot be removed; a folder left non-empty
// because files were kept is not an error.
bool DeleteFolderTree(const QString &path, bool keepFiles);
