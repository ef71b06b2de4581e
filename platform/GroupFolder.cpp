/*
 * Creates folders with fixed modes by mkdir followed by chmod, and derives a secret file's mode
 * from whether its folder is group-writable. CreateFolderPath recurses up to the first existing
 * folder, then creates each missing level on the way back down, each taking its mode from its
 * parent.
 */
#include "platform/GroupFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool CreateFolderWithMode(const QString &path, mode_t mode)
{
    const QByteArray native = QFile::encodeName(path);
    // Fails when the folder already exists, so an existing folder's mode is never changed.
    if (::mkdir(native.constData(), mode) != 0)
        return false;
    // mkdir applies the umask; set the mode explicitly.
    if (::chmod(native.constData(), mode) != 0) {
        ::rmdir(native.constData());
        return false;
    }
    return true;
}

} // namespace

bool CreateGroupFolder(const QString &path)
{
    return CreateFolderWithMode(path, S_ISGID | S_IRWXU | S_IRWXG);
}

bool CreatePrivateFolder(const QString &path)
{
    return CreateFolderWithMode(path, S_IRWXU);
}

namespace {

unsigned SecretFileModeFor(const struct stat &folder)
{
    // Only the folder's group write bit counts: 2770 gives 0660, 0755 gives 0600.
    return (folder.st_mode & S_IWGRP) != 0 ? 0660 : 0600;
}

} // namespace

unsigned SecretFileMode(const QString &folder)
{
    struct stat st
    {};
    // A folder that cannot be examined gives the narrower 0600.
    return ::stat(QFile::encodeName(folder).constData(), &st) == 0 ? SecretFileModeFor(st) : 0600;
}

unsigned SecretFileModeAt(int folderFd)
{
    struct stat st
    {};
    return ::fstat(folderFd, &st) == 0 ? SecretFileModeFor(st) : 0600;
}

bool CreateFolderPath(const QString &given)
{
    // A relative path resolves against the current folder; cleanPath drops ".", ".." and a
    // trailing separator.
    const QString path = QDir::cleanPath(QDir(given).absolutePath());
    if (QFileInfo(path).isDir())
        return true;
    const QString parent = QFileInfo(path).path();
    // At the root the parent equals the path, which ends the recursion.
    if (parent == path || !CreateFolderPath(parent))
        return false;
    const QByteArray native = QFile::encodeName(path);
    // SecretFileMode returns only 0660 or 0600, so the S_IWGRP bit tells whether the parent is
    // group-writable.
    const mode_t mode = SecretFileMode(parent) & S_IWGRP ? (S_ISGID | S_IRWXU | S_IRWXG) : S_IRWXU;
    // mkdir can only take bits away (the umask), so a failed chmod leaves the folder closer, not wider.
    if (::mkdir(native.constData(), mode) == 0)
        ::chmod(native.constData(), mode);
    // Only the result is checked, so a folder another process made meanwhile still counts as
    // success.
    return QFileInfo(path).isDir();
}
