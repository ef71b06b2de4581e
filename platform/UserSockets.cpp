#include "platform/UserSockets.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<ucred> PeerCredentials(const QLocalSocket &socket)
{
    const qintptr fd = socket.socketDescriptor();
    if (fd < 0)
        return std::nullopt;
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof(credentials))
        return std::nullopt;
    return credentials;
}

bool IsOwnPeer(const QLocalSocket &socket)
{
    const std::optional<ucred> peer = PeerCredentials(socket);
    return peer && peer->uid == ::geteuid();
}

} // namespace

namespace UserSockets {

bool PrepareOwnFolder(const QString &path, QString *why)
{
    const auto refuse = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (path.isEmpty())
        return refuse(QStringLiteral("no folder named"));
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    // lstat: a link could lead anywhere, also to a folder that another user can change.
    struct stat st
    {};
    if (::lstat(name.constData(), &st) != 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISLNK(st.st_mode))
        return refuse(QStringLiteral("a symbolic link"));
    if (!S_ISDIR(st.st_mode))
        return refuse(QStringLiteral("not a folder"));
    if (st.st_uid != ::geteuid())
        return refuse(QStringLiteral("owned by user %1").arg(st.st_uid));
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return refuse(QStringLiteral("writable by other users (mode %1)").arg(st.st_mode & 07777, 4, 8, QChar(u'0')));
    return true;
}

QLocalSocket *NextOwnConnection(QLocalServer &server)
{
    while (QLocalSocket *socket = server.nextPendingConnection()) {
        if (IsOwnPeer(*socket))
            return socket;
        socket->abort();
        socket->deleteLater();
    }
    return nullptr;
}

qint64 PeerProcessId(const QLocalSocket &socket)
{
    const std::optional<ucred> peer = PeerCredentials(socket);
    return peer && peer->pid > 0 ? qint64(peer->pid) : -1;
}

std::unique_ptr<QLocalSocket> ConnectToOwn(const QString &path, int timeoutMs)
{
    if (path.isEmpty())
        return nullptr;
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(path);
    if (!socket->waitForConnected(timeoutMs))
        return nullptr;
    if (!IsOwnPeer(*socket)) {
        socket->abort();
        return nullptr;
    }
    return socket;
}

} // namespace UserSockets
