// What a run of the program leaves behind when it is killed midway (a temporary file or folder beside
// its destination), found again for removal. Only what is plainly the program's own is found: its
// exact name pattern, its kind and this user as owner, so that nothing of anyone else's is touched.
#pragma once

#include <QByteArrayList>
#include <QRegularExpression>
#include <QStringList>

#include <optional>
#include <sys/types.h>

// The paths of the entries of folder (hidden ones included) whose whole name matches name, that are of
// fileType (S_IFREG or S_IFDIR; a link is never followed and never found) and owned by this user, and,
// when mode is given, have exactly those permission bits.
QStringList OwnLeftovers(const QString &folder, const QRegularExpression &name, mode_t fileType,
                         std::optional<mode_t> mode = std::nullopt);

// The same in the folder open as folderFd (a path-only descriptor will do), as names in that folder,
// for removal relative to the same descriptor.
QByteArrayList OwnLeftoversAt(int folderFd, const QRegularExpression &name, mode_t fileType,
                              std::optional<mode_t> mode = std::nullopt);
