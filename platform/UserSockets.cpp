#include "platform/UserSockets.h"

#include "platform/FileErrorText.h"

#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// After a failed accept (no descriptor or memory left), the next try.
constexpr int AcceptRetryMs = 100;
constexpr int Backlog = 64;

std::optional<ucred> PeerCredentials(qintptr fd)
{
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
    const std::optional<ucred> peer = PeerCredentials(socket.socketDescriptor());
    return peer && peer->uid == ::geteuid();
}

// What keeps a folder from being this user's alone; empty when nothing does.
QString WhyNotPrivate(const struct stat &st)
{
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("フォルダではありません");
    if (st.st_uid != ::geteuid())
        return QStringLiteral("ほかのユーザー (%1) のものです").arg(st.st_uid);
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("ほかのユーザーも書き込めます (モード %1)").arg(st.st_mode & 07777, 4, 8, QChar(u'0'));
    return QString();
}

std::optional<quint64> InodeOf(const QByteArray &name)
{
    struct stat st
    {};
    if (::lstat(name.constData(), &st) != 0)
        return std::nullopt;
    return quint64(st.st_ino);
}

// Whether a socket may be bound at the address: nothing stands there, or what stands there may go. A
// connect that is refused finds no listener (a program that died left its socket, or the name is no
// socket); any other answer, a full queue included, may come from a live listener. What another user
// made in our folder was never ours to keep.
bool MayTakeName(const sockaddr_un &address)
{
    struct stat st
    {};
    if (::lstat(address.sun_path, &st) != 0)
        return errno == ENOENT;
    if (st.st_uid != ::geteuid())
        return ::unlink(address.sun_path) == 0;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const bool refused =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0 && errno == ECONNREFUSED;
    ::close(fd);
    return refused && ::unlink(address.sun_path) == 0;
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
        return refuse(QStringLiteral("フォルダの名前がありません"));
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return refuse(SystemErrorReason(errno, QStringLiteral("フォルダを作成できません")));
    // lstat: a link could lead anywhere, also to a folder that another user can change.
    struct stat st
    {};
    if (::lstat(name.constData(), &st) != 0)
        return refuse(SystemErrorReason(errno, QStringLiteral("フォルダを調べられません")));
    if (S_ISLNK(st.st_mode))
        return refuse(QStringLiteral("シンボリックリンクです"));
    const QString wrong = WhyNotPrivate(st);
    return wrong.isEmpty() || refuse(wrong);
}

bool OthersCannotWriteIn(const QString &path, QString *why)
{
    struct stat st
    {};
    const QString wrong = ::stat(QFile::encodeName(path).constData(), &st) != 0
                              ? SystemErrorReason(errno, QStringLiteral("フォルダを調べられません"))
                              : WhyNotPrivate(st);
    if (why)
        *why = wrong;
    return wrong.isEmpty();
}

bool HoldsSocketNames(const QString &path, QString *why)
{
    const qsizetype room = MaxSocketPathBytes - MaxSocketNameBytes - 1;
    const bool holds = QFile::encodeName(path).size() <= room;
    if (why)
        *why =
            holds ? QString() : QStringLiteral("パスが長すぎて通信用のソケットを作れません (%1 バイトまで)").arg(room);
    return holds;
}

qint64 PeerProcessId(const QLocalSocket &socket)
{
    const std::optional<ucred> peer = PeerCredentials(socket.socketDescriptor());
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

int &SilentConnectionLimitMs()
{
    static int limit = 10000;
    return limit;
}

OwnServer::OwnServer(QObject *parent) : QObject(parent) {}

OwnServer::~OwnServer()
{
    close();
}

bool OwnServer::listen(const QString &path)
{
    close();
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || name.size() > MaxSocketPathBytes) // nobody could find it
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    if (!MayTakeName(address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // Nobody connects before listen(), so the mode is set before anyone can. A start at the same moment
    // that bound first keeps the name: bind fails.
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return false;
    }
    const std::optional<quint64> inode = InodeOf(name);
    if (!inode || ::chmod(name.constData(), 0600) != 0 || ::listen(fd, Backlog) != 0) {
        ::close(fd);
        if (inode)
            ::unlink(name.constData());
        return false;
    }
    listening = fd;
    boundName = name;
    boundInode = *inode;
    acceptNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(acceptNotifier, &QSocketNotifier::activated, this, &OwnServer::acceptPending);
    return true;
}

void OwnServer::acceptPending()
{
    for (;;) {
        const int fd = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            admit(fd);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return;
        // Out of descriptors or memory: the waiting connections stay queued, and the notifier would
        // fire again at once, so it rests until some may be free.
        acceptNotifier->setEnabled(false);
        QTimer::singleShot(AcceptRetryMs, acceptNotifier, [this] {
            acceptNotifier->setEnabled(true);
            acceptPending();
        });
        return;
    }
}

void OwnServer::admit(int fd)
{
    const std::optional<ucred> peer = PeerCredentials(fd);
    if (!peer || peer->uid != ::geteuid()) {
        ::close(fd);
        return;
    }
    std::map<qint64, int> held; // silent connections per peer
    for (const auto &[id, entry] : silent)
        ++held[entry.peer];
    if (held[peer->pid] >= MaxSilentConnectionsPerPeer) {
        ::close(fd);
        return;
    }
    if (silent.size() >= size_t(MaxSilentConnections)) {
        int most = 0;
        for (const auto &[pid, count] : held)
            most = std::max(most, count);
        // The oldest of those whose peer holds the most.
        const auto victim =
            std::find_if(silent.begin(), silent.end(), [&](const auto &e) { return held[e.second.peer] == most; });
        drop(victim->first);
    }
    const quint64 id = ++arrivals;
    Silent &entry = silent[id];
    entry.peer = peer->pid;
    entry.fd = fd;
    entry.notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(entry.notifier, &QSocketNotifier::activated, this, [this, id] { spoke(id); });
    entry.deadline = new QTimer(this);
    entry.deadline->setSingleShot(true);
    connect(entry.deadline, &QTimer::timeout, this, [this, id] { drop(id); });
    entry.deadline->start(SilentConnectionLimitMs());
}

void OwnServer::spoke(quint64 id)
{
    const auto found = silent.find(id);
    if (found == silent.end())
        return;
    Silent &entry = found->second;
    char first = 0;
    const ssize_t got = ::recv(entry.fd, &first, 1, MSG_PEEK | MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (got <= 0) { // gone without a word
        drop(id);
        return;
    }
    auto *socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(entry.fd)) {
        delete socket;
        drop(id);
        return;
    }
    // The notifier may be the sender of the signal being handled.
    entry.notifier->setEnabled(false);
    entry.notifier->deleteLater();
    entry.notifier = nullptr;
    entry.fd = -1;
    entry.socket = socket;
    connect(socket, &QLocalSocket::disconnected, this, [this, id] { forget(id); });
    connect(socket, &QObject::destroyed, this, [this, id] { forget(id); });
    if (handOn)
        handOn(socket);
}

void OwnServer::requestMade(const QLocalSocket *socket)
{
    const auto entry =
        std::find_if(silent.begin(), silent.end(), [socket](const auto &e) { return e.second.socket == socket; });
    if (entry != silent.end())
        forget(entry->first);
}

void OwnServer::drop(quint64 id)
{
    const auto entry = silent.find(id);
    if (entry == silent.end())
        return;
    const int fd = entry->second.fd;
    const QPointer<QLocalSocket> socket = entry->second.socket;
    forget(id);
    if (socket)
        socket->abort(); // its owner learns that it is gone
    else if (fd >= 0)
        ::close(fd);
}

void OwnServer::forget(quint64 id)
{
    const auto entry = silent.find(id);
    if (entry == silent.end())
        return;
    // Either may be the sender of the signal being handled.
    if (entry->second.notifier) {
        entry->second.notifier->setEnabled(false);
        entry->second.notifier->deleteLater();
    }
    entry->second.deadline->stop();
    entry->second.deadline->deleteLater();
    if (entry->second.socket)
        QObject::disconnect(entry->second.socket, nullptr, this, nullptr);
    silent.erase(entry);
}

void OwnServer::close()
{
    // Connections handed on belong to their owners, which go away with this object.
    while (!silent.empty()) {
        const int fd = silent.begin()->second.fd;
        forget(silent.begin()->first);
        if (fd >= 0)
            ::close(fd);
    }
    if (listening < 0)
        return;
    delete acceptNotifier;
    acceptNotifier = nullptr;
    ::close(listening);
    listening = -1;
    // Another owner's socket may stand at the name by now: only ours is removed.
    if (InodeOf(boundName) == boundInode)
        ::unlink(boundName.constData());
}

} // namespace UserSockets
