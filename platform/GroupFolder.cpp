#include "platform/GroupFolder.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool CreateFolderWithMode(const QString &path, mode_t mode)
{
    const QByteArray native = QFile::encodeName(path);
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

unsigned SecretFileMode(const QString &folder)
{
    struct stat st
    {};
    const bool shared = ::stat(QFile::encodeName(folder).constData(), &st) == 0 && (st.st_mode & S_IWGRP) != 0;
    return shared ? 0660 : 0600;
}
