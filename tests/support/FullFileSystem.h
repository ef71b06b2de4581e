// A small file system that is already full, for tests of saves on a full disk. Mounting needs
// root (as in CI); elsewhere the fixture is not usable and the test skips itself.
#pragma once

#include "support/TestFolders.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

class FullFileSystem
{
public:
    // Mounts a small tmpfs (256 kB); the test places its files there, then fills the rest.
    FullFileSystem();
    ~FullFileSystem();
    FullFileSystem(const FullFileSystem &) = delete;
    FullFileSystem &operator=(const FullFileSystem &) = delete;

    // Empty when it could not be mounted.
    QString skipReason() const { return reason; }
    // The mount point, with a trailing separator.
    QString folder() const { return mountFolder; }
    // Writes the file while there is room; false when it could not.
    [[nodiscard]] bool place(const QString &name, const QByteArray &bytes) const;
    // Takes up every free block, so that the next write fails for want of space.
    [[nodiscard]] bool fill() const;

private:
    TestFolders folders;
    QByteArray mountPoint;
    QString mountFolder;
    QString reason;
    bool mounted = false;
};

// Skips the running test when the file system could not be mounted here.
#define SKIP_WITHOUT_FULL_FILE_SYSTEM(fs)                                                                              \
    do {                                                                                                               \
        if (!(fs).skipReason().isEmpty())                                                                              \
            GTEST_SKIP() << (fs).skipReason().toStdString();                                                           \
    } while (false)
