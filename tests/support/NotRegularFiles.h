// A FIFO or a folder (support/FileBytes.h) in place of a file, for the tests that every reader of a
// file a user names refuses them at once.
#pragma once

#include "support/FileBytes.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// A FIFO or an empty folder at a path (its folders created), removed again with the object. A reader
// that opens the FIFO blocking, as no reader may, is set free after FifoRescueMs (its write end is
// opened and closed, so it reads an empty file): such a test fails on ReturnsAtOnce instead of
// hanging. A reader that does not block waits for nothing.
class NotRegularFile
{
public:
    static constexpr int FifoRescueMs = 4000;

    NotRegularFile(const QString &path, NotRegularKind kind);
    ~NotRegularFile();
    NotRegularFile(const NotRegularFile &) = delete;
    NotRegularFile &operator=(const NotRegularFile &) = delete;

    bool made() const { return madeIt; }

private:
    void rescue();

    QByteArray name;
    NotRegularKind kind;
    bool madeIt = false;
    std::mutex mutex;
    std::condition_variable stopped;
    bool stop = false;
    std::thread writer;
};

// Runs check with path made a FIFO, then a folder (each removed again), traced by the kind.
void ForEachNotRegularFile(const QString &path, const std::function<void(NotRegularKind)> &check);

// Runs read; true when it came back well before a blocked reader would be set free.
bool ReturnsAtOnce(const std::function<void()> &read);

// The reason a reader gives the user for refusing the kind.
QString RefusalReason(NotRegularKind kind);
