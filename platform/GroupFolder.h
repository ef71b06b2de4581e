// Folders that every member of the owning group may use, folders of the owner alone, and the
// mode of files that may hold a secret in them.
#pragma once

#include <QString>

// Creates exactly one folder level (the parent must exist) with mode 2770: owner and group have
// full access, new entries inherit the group, others have none. False when the folder could not
// be created with that mode; a folder made half-way is removed again.
bool CreateGroupFolder(const QString &path);

// The same with mode 0700: the owner's alone.
bool CreatePrivateFolder(const QString &path);

// Mode for a new file in `folder` that may hold a secret: 0660 when the folder is shared with its
// group (the group may write there), else 0600. Others may never read it.
unsigned SecretFileMode(const QString &folder);
// The same for the folder open as folderFd (a path-only descriptor will do).
unsigned SecretFileModeAt(int folderFd);

// Creates `path` and every missing folder above it for files of the data folder's kind: each new
// folder is shared with its group (2770) when the folder above it is (group-writable), else it is
// the owner's alone (0700). Where the file system cannot take the mode the folder stays as made,
// never more open than that. True when `path` is a folder afterwards.
bool CreateFolderPath(const QString &path);
