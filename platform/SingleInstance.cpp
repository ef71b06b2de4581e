#include "platform/SingleInstance.h"

#include "platform/UserSockets.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>
#include <cstdio>
#include <mutex>

#include <signal.h>
#include <unistd.h>

namespace {

const QByteArray RaiseRequest = "raise\n";
const QByteArray RaiseConfirmed = "ok\n";

// The name as one file-name component.
QString FileStem(const QString &name)
{
    QString stem = name;
    stem.replace(u'/', u'_');
    return stem;
}

// Says once per folder why it cannot hold this user's sockets: the programs then find no other window.
void ReportRefusedFolder(const QString &folder, const QString &why)
{
    static std::mutex guard; // windows on other threads look for their folder too
    static QString reported;
    const std::lock_guard lock(guard);
    if (reported == folder)
        return;
    reported = folder;
    std::fprintf(stderr, "%s: %s\n", qPrintable(folder), qPrintable(why));
}

} // namespace

namespace SingleInstance {

QString SessionFolder(QString *why)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && UserSockets::PrepareOwnFolder(runtime))
        return runtime;
    // Without a runtime folder of our own (a root session, su): one in the home folder, where no other
    // user can make it first. A name in the shared temporary folder could be taken before us, and the
    // sockets would be gone. Short, as a socket's whole path must fit in UserSockets::MaxSocketPathBytes.
    const QString home = QDir::homePath();
    const QString fallback = home + QStringLiteral("/.qvd-runtime");
    QString refused = home;
    QString reason;
    if (UserSockets::OthersCannotWriteIn(home, &reason)) {
        if (UserSockets::PrepareOwnFolder(fallback, &reason))
            return fallback;
        refused = fallback;
    }
    ReportRefusedFolder(refused, reason);
    if (why)
        *why = QStringLiteral("%1 (%2)").arg(refused, reason);
    return QString();
}

QString SocketTrouble()
{
    QString why;
    const QString folder = SessionFolder(&why);
    if (!folder.isEmpty() && !UserSockets::HoldsSocketNames(folder, &why))
        why = QStringLiteral("%1 (%2)").arg(folder, why);
    return why;
}

QString LockFilePath(const QString &folder, const QString &name)
{
    return folder.isEmpty() ? QString() : QDir(folder).filePath(FileStem(name) + QStringLiteral(".lock"));
}

QString ServerPath(const QString &name)
{
    const QString folder = SessionFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + FileStem(name) + QStringLiteral(".sock");
}

bool RequestRaise(const QString &name, int timeoutMs)
{
    const std::unique_ptr<QLocalSocket> socket = UserSockets::ConnectToOwn(ServerPath(name), timeoutMs);
    if (!socket)
        return false;
    socket->write(RaiseRequest);
    if (!socket->waitForBytesWritten(timeoutMs))
        return false;
    while (!socket->canReadLine())
        if (!socket->waitForReadyRead(timeoutMs))
            return false;
    return socket->readLine() == RaiseConfirmed;
}

bool IsListening(const QString &name)
{
    const std::unique_ptr<QLocalSocket> socket = UserSockets::ConnectToOwn(ServerPath(name), 1000);
    if (socket)
        socket->abort();
    return socket != nullptr;
}

bool IsHeld(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return false; // nobody can hold a lock in no folder
    QLockFile file(LockFilePath(folder, name));
    qint64 pid = 0;
    QString host;
    QString application;
    if (!file.getLockInfo(&pid, &host, &application) || pid <= 0)
        return false;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true; // not ours to judge: taken as held, as the lock itself would
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)
        return false;
    // A process number taken over by another program: the lock's owner died (the lock's own rule).
    const QString program = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    return application.isEmpty() || program.isEmpty() || QFileInfo(program).fileName() == application;
}

} // namespace SingleInstance

InstanceLock::InstanceLock(const QString &folder) : lockFolder(folder) {}
InstanceLock::~InstanceLock() = default;

InstanceLock::Result InstanceLock::tryAcquire(const QString &name)
{
    release();
    if (lockFolder.isEmpty())
        return Result::Failed; // never a lock file relative to the working folder
    auto file = std::make_unique<QLockFile>(SingleInstance::LockFilePath(lockFolder, name));
    // Only a dead owner makes a lock stale; a long-running owner keeps it.
    file->setStaleLockTime(0);
    if (file->tryLock(0)) {
        lock = std::move(file);
        return Result::Acquired;
    }
    return file->error() == QLockFile::LockFailedError ? Result::HeldElsewhere : Result::Failed;
}

void InstanceLock::release()
{
    lock.reset();
}

InstanceServer::InstanceServer(const QString &name, std::function<void()> onRaise, QObject *parent)
    : QObject(parent), instanceName(name), raise(std::move(onRaise)), server(new UserSockets::OwnServer(this))
{
    server->setOnConnection([this](QLocalSocket *socket) { serve(socket); });
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::listen()
{
    return server->isListening() || server->listen(SingleInstance::ServerPath(instanceName));
}

void InstanceServer::serve(QLocalSocket *socket)
{
    // The connection stays silent for the server until it ends: a request cut short is closed in time.
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > RaiseRequest.size()) // not our request
                socket->disconnectFromServer();
            return;
        }
        if (socket->readLine() == RaiseRequest) {
            if (raise)
                raise();
            socket->write(RaiseConfirmed);
        }
        socket->disconnectFromServer();
    });
}
