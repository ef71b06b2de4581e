// An exclusive advisory lock (flock) on an existing file, as the embedded database engine holds one
// on a database file while any process is attached to it. While held, the engine cannot attach.
#pragma once

#include <QString>

class ExclusiveFileLock
{
public:
    ExclusiveFileLock() = default;
    ~ExclusiveFileLock();
    ExclusiveFileLock(const ExclusiveFileLock &) = delete;
    ExclusiveFileLock &operator=(const ExclusiveFileLock &) = delete;

    // Takes the lock without waiting. False when another holder (an attached engine, another
    // lock) has it or the file cannot be opened.
    bool tryLock(const QString &fileName);
    void release();
    bool isHeld() const { return fd >= 0; }

private:
    int fd = -1;
};
