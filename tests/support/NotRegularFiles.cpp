#include "support/NotRegularFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

NotRegularFile::NotRegularFile(const QString &path, NotRegularKind kind) : name(QFile::encodeName(path)), kind(kind)
{
    madeIt = QDir().mkpath(QFileInfo(path).absolutePath()) && MakeNotRegular(path, kind);
    if (madeIt && kind == NotRegularKind::Fifo)
        writer = std::thread([this] { rescue(); });
}

void NotRegularFile::rescue()
{
    // The first round waits for a reader to block; later ones give the freed reader time to read its end
    // of file: a writer that came back at once could keep it waiting.
    auto waitForStop = [this](int ms) {
        std::unique_lock lock(mutex);
        return stopped.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop; });
    };
    for (int ms = FifoRescueMs; !waitForStop(ms); ms = 50) {
        // Blocks until a reader opens the FIFO; closing at once gives that reader an end of file.
        const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0 && errno != EINTR)
            return;
        if (fd >= 0)
            ::close(fd);
    }
}

NotRegularFile::~NotRegularFile()
{
    if (writer.joinable()) {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        stopped.notify_all();
        // A reader held open until the thread ends lets a waiting open for writing return.
        const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writer.join();
        if (fd >= 0)
            ::close(fd);
    }
    if (madeIt)
        kind == NotRegularKind::Folder ? ::rmdir(name.constData()) : ::unlink(name.constData());
}

void ForEachNotRegularFile(const QString &path, const std::function<void(NotRegularKind)> &check)
{
    for (const NotRegularKind kind : NotRegularKinds) {
        SCOPED_TRACE(NotRegularName(kind));
        const NotRegularFile file(path, kind);
        EXPECT_TRUE(file.made());
        if (file.made())
            check(kind);
    }
}

QString RefusalReason(NotRegularKind kind)
{
    return kind == NotRegularKind::Fifo ? QStringLiteral("通常のファイルではありません")
                                        : QStringLiteral("ファイルではなくフォルダーです");
}

bool ReturnsAtOnce(const std::function<void()> &read)
{
    QElapsedTimer timer;
    timer.start();
    read();
    return timer.elapsed() < NotRegularFile::FifoRescueMs / 2;
}
