/*
 * Mounts a 256 kB tmpfs under the test folders' root for saves on a full disk. place writes files
 * while there is room and fill takes the rest; the destructor unmounts only a mount that
 * succeeded.
 */
#include "support/FullFileSystem.h"

#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/mount.h>
#include <unistd.h>

FullFileSystem::FullFileSystem()
{
    // Without root, reason is set and mounted stays false, so the test skips itself.
    if (::geteuid() != 0) {
        reason = QStringLiteral("mounting a small file system needs root");
        return;
    }
    mountPoint = QFile::encodeName(folders.rootPath() + QStringLiteral("/full"));
    QDir().mkpath(QString::fromLocal8Bit(mountPoint));
    if (::mount("qvd-full", mountPoint.constData(), "tmpfs", 0, "size=256k") != 0) {
        reason = QStringLiteral("no tmpfs mount here");
        return;
    }
    mounted = true;
    mountFolder = QString::fromLocal8Bit(mountPoint) + u'/';
}

FullFileSystem::~FullFileSystem()
{
    if (mounted)
        ::umount(mountPoint.constData());
}

bool FullFileSystem::place(const QString &name, const QByteArray &bytes) const
{
    QDir().mkpath(QFileInfo(mountFolder + name).absolutePath());
    return WriteFileBytes(mountFolder + name, bytes);
}

bool FullFileSystem::fill() const
{
    QFile filler(mountFolder + QStringLiteral("filler"));
    // Unbuffered, so each write reaches the file system and the loop stops at the first short or
    // failed write. True only means the filler could be opened.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    return true;
}
