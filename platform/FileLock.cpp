/*
 * Holds a non-blocking flock through a read-only descriptor that stays open while the lock lasts;
 * release unlocks and closes it.
 */
#include "platform/FileLock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

ExclusiveFileLock::~ExclusiveFileLock()
{
    release();
}

bool ExclusiveFileLock::tryLock(const QString &fileName)
{
    // A lock held before is dropped first, so one object holds at most one file.
    release();
    const int opened = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (opened < 0)
        return false;
    if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
        ::close(opened);
        return false;
    }
    fd = opened;
    return true;
}

void ExclusiveFileLock::release()
{
    if (fd < 0)
        return;
    ::flock(fd, LOCK_UN);
    ::close(fd);
    // -1 marks no lock, which isHeld reads.
    fd = -1;
}
