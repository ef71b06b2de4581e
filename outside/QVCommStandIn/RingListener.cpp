#include "outside/QVCommStandIn/RingListener.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {

// Senders queued while no descriptor is free are tried again after this long.
constexpr int RetryMilliseconds = 100;
// Reads of one sender per wake-up, so that a flood from one cannot hold up the others.
constexpr int ReadsPerWakeUp = 16;

QString SystemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Whether a live program accepts connections at the address (a full queue of waiting senders
// counts as live).
bool SomeoneListens(const sockaddr_un &address)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool live = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 ||
                      errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return live;
}

} // namespace

struct RingListener::Connection
{
    int fd;
    QSocketNotifier *notifier;
    QByteArray line;
};

RingListener::RingListener(std::function<void(const QByteArray &)> onLine,
                           std::function<void(const QString &)> onTrouble)
    : onLine(std::move(onLine)), onTrouble(std::move(onTrouble))
{
    retry.setSingleShot(true);
    retry.setInterval(RetryMilliseconds);
    QObject::connect(&retry, &QTimer::timeout, [this] {
        if (stopped)
            return;
        listenNotifier->setEnabled(true);
        acceptWaiting();
    });
}

RingListener::~RingListener()
{
    stop();
}

bool RingListener::listen(const QString &path, QString *error)
{
    const auto failed = [error](const QString &reason) {
        *error = reason;
        return false;
    };
    // Bound in a private folder beside the socket and moved into place with its final mode, so
    // that nobody else can connect in between.
    QTemporaryDir staging(QFileInfo(path).absolutePath() + QStringLiteral("/QVCommRing.XXXXXX"));
    if (!staging.isValid())
        return failed(staging.errorString());
    const QByteArray bound = QFile::encodeName(staging.filePath(QStringLiteral("s")));
    const QByteArray target = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::max(bound.size(), target.size()) >= qsizetype(sizeof address.sun_path))
        return failed(QStringLiteral("the folder's path is too long for a socket"));
    // The move below replaces a socket file; only one left by a program that ended may go, never
    // the one another running program listens on (it would no longer hear its calls).
    std::memcpy(address.sun_path, target.constData(), static_cast<std::size_t>(target.size()));
    if (SomeoneListens(address))
        return failed(QStringLiteral("another program listens on this socket"));
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, bound.constData(), static_cast<std::size_t>(bound.size()));

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return failed(SystemReason());
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        ::chmod(bound.constData(), 0600) != 0 || ::listen(fd, SOMAXCONN) != 0 ||
        ::rename(bound.constData(), target.constData()) != 0) {
        const QString reason = SystemReason();
        ::close(fd);
        return failed(reason);
    }
    listenFd = fd;
    socketPath = path;
    listenNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(listenNotifier.get(), &QSocketNotifier::activated, [this] { acceptWaiting(); });
    return true;
}

void RingListener::stop()
{
    stopped = true;
    retry.stop();
    while (!connections.empty())
        close(*connections.front());
    if (listenNotifier) {
        listenNotifier->setEnabled(false);
        QObject::disconnect(listenNotifier.get(), nullptr, nullptr, nullptr);
        listenNotifier.release()->deleteLater(); // may be the notifier whose signal is running
    }
    if (listenFd >= 0) {
        ::close(listenFd);
        listenFd = -1;
        QFile::remove(socketPath);
    }
}

void RingListener::acceptWaiting()
{
    while (!stopped) {
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            auto *notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
            Connection &connection = *connections.emplace_back(new Connection{fd, notifier, {}});
            QObject::connect(notifier, &QSocketNotifier::activated, [this, &connection] { readFrom(connection); });
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            troubleReported = false; // every queued sender is in
            return;
        }
        // Out of descriptors or memory: the senders stay queued. The socket stays ready, so it is
        // left alone for a while instead of being asked again at once.
        const QString reason = SystemReason();
        listenNotifier->setEnabled(false);
        retry.start();
        if (!troubleReported) {
            troubleReported = true;
            onTrouble(reason);
        }
        return;
    }
}

void RingListener::readFrom(Connection &connection)
{
    char buffer[16384];
    for (int round = 0; round < ReadsPerWakeUp; ++round) {
        const ssize_t got = ::read(connection.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (got <= 0) {
            // The sender went: what it left without a line end is a line as well.
            if (!connection.line.isEmpty()) {
                onLine(std::exchange(connection.line, {}));
                if (stopped)
                    return;
            }
            close(connection);
            return;
        }
        const char *data = buffer;
        qsizetype left = got;
        while (left > 0) {
            const auto *end = static_cast<const char *>(std::memchr(data, '\n', static_cast<std::size_t>(left)));
            const qsizetype length = end ? end - data : left;
            connection.line.append(data, std::min(length, MaxLineBytes - connection.line.size()));
            if (!end)
                break;
            onLine(std::exchange(connection.line, {}));
            if (stopped)
                return;
            data = end + 1;
            left -= length + 1;
        }
    }
}

void RingListener::close(Connection &connection)
{
    connection.notifier->setEnabled(false);
    QObject::disconnect(connection.notifier, nullptr, nullptr, nullptr);
    connection.notifier->deleteLater(); // may be the notifier whose signal is running
    ::close(connection.fd);
    connections.remove_if([&connection](const std::unique_ptr<Connection> &c) { return c.get() == &connection; });
}
