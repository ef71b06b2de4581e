// Local sockets between the processes of this user alone: the folder that holds them, the listening
// end and who is at the other end of a connection. The socket names are predictable (a caption, an
// instance name), so another local user must neither put a socket where ours are looked for nor stay
// connected to one of ours; and no burst of connections, not even from this user, may end the listening.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QLocalSocket;
class QSocketNotifier;
class QTimer;

namespace UserSockets {

// Makes path a folder of this user's own when nothing has that name yet (mode 0700), and tells whether
// it is one: no link, a folder, owned by this user and writable by nobody else. `why` says what is wrong
// (Japanese, for a message).
bool PrepareOwnFolder(const QString &path, QString *why = nullptr);
// Whether nobody but this user can put a name into the folder at path: it, or the folder that a link there
// names (the user's own choice of where it leads), is this user's and writable by nobody else.
bool OthersCannotWriteIn(const QString &path, QString *why = nullptr);

// The process id at the other end of a connected socket; -1 when the system does not tell.
qint64 PeerProcessId(const QLocalSocket &socket);

// Connects to the socket at path; null when nobody listens there, no connection comes within
// timeoutMs, or the listener runs as another user.
std::unique_ptr<QLocalSocket> ConnectToOwn(const QString &path, int timeoutMs);

// How many connections that have sent nothing yet one peer process may hold open at once; one more is
// closed at once.
constexpr int MaxSilentConnectionsPerPeer = 4;
// How long a connection may stay without sending anything before it is closed; tests shorten it.
int &SilentConnectionLimitMs();

// The listening end of a socket of this user's. Another user's connection is dropped at once; a
// connection is handed on once it has sent something, and closed when it sends nothing in time or its
// peer holds too many such connections. When the process runs out of descriptors, accepting waits
// until some are free again: a failed accept never ends the listening.
class OwnServer : public QObject
{
public:
    explicit OwnServer(QObject *parent = nullptr);
    ~OwnServer() override;
    OwnServer(const OwnServer &) = delete;
    OwnServer &operator=(const OwnServer &) = delete;

    // Listens at path (mode 0600), replacing whatever socket file stands there: call only once no live
    // owner answers on it. False when it cannot.
    bool listen(const QString &path);
    bool isListening() const { return listening >= 0; }
    // Runs for every connection that has sent something; the socket is a child of this object.
    void setOnConnection(std::function<void(QLocalSocket *)> onConnection) { handOn = std::move(onConnection); }

private:
    struct Silent
    {
        qint64 peer = -1;
        QSocketNotifier *notifier = nullptr; // children of this object, deleted with the entry
        QTimer *deadline = nullptr;
    };

    void acceptPending();
    void admit(int fd);
    void spoke(int fd);
    void forget(int fd);
    void close();

    int listening = -1;
    QByteArray boundName;
    quint64 boundInode = 0; // the socket file we made, removed at the end only when still ours
    QSocketNotifier *acceptNotifier = nullptr;
    std::map<int, Silent> silent;
    std::function<void(QLocalSocket *)> handOn;
};

} // namespace UserSockets
