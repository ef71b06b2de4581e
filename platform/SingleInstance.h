// One running copy per settings folder: a lock file in that folder marks the owner, whichever session
// or user started it, and a local socket of the instance name in the owner's runtime folder lets a
// later start of the same session ask the owner to bring its window forward.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalSocket;
class QLockFile;

namespace UserSockets {
class OwnServer;
}

namespace SingleInstance {

// The runtime folder of the session; without one of this user's own, a folder of the user's own in the
// home folder. Empty when that is no folder of the user's own either: then no socket is made or
// reached, so that no other user's socket is ever taken for ours, and `why` names the folder and what
// is wrong with it (Japanese, for a message).
QString SessionFolder(QString *why = nullptr);
// Why this user's sockets cannot be made: no session folder (as SessionFolder says), or one whose path
// leaves no room for a socket's name (Japanese, for a message naming the folder); empty when they can.
QString SocketTrouble();
// The lock file of an instance name in a folder; empty without a folder.
QString LockFilePath(const QString &folder, const QString &name);
// The socket of an instance name: in the session folder; empty without one. The programs' instance
// names are short enough for UserSockets::MaxSocketNameBytes.
QString ServerPath(const QString &name);

// Asks the process that listens under `name` to restore and raise its window; true once it has
// confirmed. False when nobody of this user listens or no answer comes within `timeoutMs`.
bool RequestRaise(const QString &name, int timeoutMs);

// Whether a process of this user listens under `name`.
bool IsListening(const QString &name);

// Whether a live process holds the instance lock of `name` in `folder`. Only reads the lock file: a
// process that takes the lock at the same moment is never disturbed.
bool IsHeld(const QString &folder, const QString &name);

} // namespace SingleInstance

// The lock that makes this process the instance of a name in a folder; held until released or
// destroyed. A lock left behind by a process that died is taken over.
class InstanceLock
{
public:
    enum class Result { Acquired, HeldElsewhere, Failed };

    explicit InstanceLock(const QString &folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    Result tryAcquire(const QString &name);
    bool isHeld() const { return lock != nullptr; }
    void release();

private:
    QString lockFolder;
    std::unique_ptr<QLockFile> lock;
};

// Listens under an instance name and runs the callback for every raise request of this user's processes;
// another user's connection is dropped, and so is one whose request is not complete in time.
class InstanceServer : public QObject
{
    Q_OBJECT

public:
    InstanceServer(const QString &name, std::function<void()> onRaise, QObject *parent = nullptr);
    ~InstanceServer() override;

    // Starts listening; a socket left behind by a dead owner is replaced, a live owner's is not, not
    // even while it cannot take a connection. Call while holding the instance lock of the name.
    bool listen();
    QString name() const { return instanceName; }

private:
    void serve(QLocalSocket *socket);

    QString instanceName;
    std::function<void()> raise;
    UserSockets::OwnServer *server;
};
