#include "support/UnreadableFiles.h"

#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr uint32_t PermissionOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool Capabilities(__user_cap_data_struct (&data)[_LINUX_CAPABILITY_U32S_3], bool set)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0}; // 0: this thread
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

const char *UnreadableName(UnreadableKind kind)
{
    switch (kind) {
    case UnreadableKind::Fifo:
        return "FIFO";
    case UnreadableKind::Folder:
        return "folder";
    case UnreadableKind::LinkLoop:
        return "link to itself";
    case UnreadableKind::NoPermission:
        return "file without read permission";
    }
    return "";
}

UnreadableFile::UnreadableFile(const QString &path, UnreadableKind kind, const QByteArray &bytes)
    : path(path), kind(kind)
{
    switch (kind) {
    case UnreadableKind::Fifo:
        madeIt = MakeNotRegular(path, NotRegularKind::Fifo);
        break;
    case UnreadableKind::Folder:
        madeIt = MakeNotRegular(path, NotRegularKind::Folder);
        break;
    case UnreadableKind::LinkLoop:
        madeIt = ::symlink(QFile::encodeName(QFileInfo(path).fileName()).constData(),
                           QFile::encodeName(path).constData()) == 0;
        break;
    case UnreadableKind::NoPermission:
        madeIt = WriteFileBytes(path, bytes) && QFile::setPermissions(path, QFileDevice::Permissions());
        break;
    }
}

UnreadableFile::~UnreadableFile()
{
    if (kind == UnreadableKind::Folder)
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

QByteArray WhatStandsAt(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status
    {};
    if (::lstat(name.constData(), &status) != 0)
        return "nothing";
    QByteArray what = QByteArray::number(status.st_mode, 8) + ' ';
    if (S_ISLNK(status.st_mode)) {
        what += QFile::encodeName(QFile::symLinkTarget(path));
    } else if (S_ISDIR(status.st_mode)) {
        what += QFile::encodeName(
            QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).join(u'/'));
    } else if (S_ISREG(status.st_mode)) {
        ::chmod(name.constData(), status.st_mode | S_IRUSR);
        what += ReadFileBytes(path);
        ::chmod(name.constData(), status.st_mode & 07777);
    }
    return what;
}

ReadsAsOwner::ReadsAsOwner()
{
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (!Capabilities(data, false) || (data[0].effective & PermissionOverrides) == 0)
        return;
    savedEffective = data[0].effective;
    data[0].effective &= ~PermissionOverrides;
    lowered = Capabilities(data, true);
}

ReadsAsOwner::~ReadsAsOwner()
{
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (lowered && Capabilities(data, false)) {
        data[0].effective = savedEffective;
        Capabilities(data, true);
    }
}
