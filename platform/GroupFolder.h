// Folders that every member of the owning group may use, and nobody else.
#pragma once

#include <QString>

// Creates exactly one folder level (the parent must exist) with mode 2770: owner and group have
// full access, new entries inherit the group, others have none. False when the folder could not
// be created with that mode; a folder made half-way is removed again.
bool CreateGroupFolder(const QString &path);
