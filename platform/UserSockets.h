// Local sockets between the processes of this user alone: the folder that holds them, the listening
// end and who is at the other end of a connection. The socket names are predictable (a caption, an
// instance name), so another local user must neither put a socket where ours are looked for nor stay
// connected to one of ours; no burst of connections, not even from this user, may end the listening or
// hold its descriptors; and no start takes the name of a socket that a live process listens on.
#pragma once

#include <QObject>
#include <QPointer>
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

// The most bytes a socket's whole path may have: a socket address holds 108 with a zero at the end, and
// the finders' QLocalSocket takes one byte less.
constexpr int MaxSocketPathBytes = 106;
// The longest file name of a socket the programs make (a window's, with a user id of ten digits): a folder
// for sockets must leave room for it.
constexpr int MaxSocketNameBytes = 36;
// Whether sockets of every name the programs make fit in the folder at path; `why` says why not
// (Japanese, for a message).
bool HoldsSocketNames(const QString &path, QString *why = nullptr);

// The process id at the other end of a connected socket; -1 when the system does not tell.
qint64 PeerProcessId(const QLocalSocket &socket);

// Connects to the socket at path; null when nobody listens there, no connection comes within
// timeoutMs, or the listener runs as another user.
std::unique_ptr<QLocalSocket> ConnectToOwn(const QString &path, int timeoutMs);

// A connection is silent until its owner says that it has made a real request (a greeting alone is
// none). How many silent connections one peer process may hold open at once; one more is closed at once.
constexpr int MaxSilentConnectionsPerPeer = 4;
// How many silent connections all peers together may hold open: one more closes the oldest of the peer
// that holds the most, so that a crowd of silent peers neither takes every descriptor nor keeps out a
// peer with a request.
constexpr int MaxSilentConnections = 64;
// How long a connection may stay silent before it is closed; tests shorten it.
int &SilentConnectionLimitMs();

// The listening end of a socket of this user's. Another user's connection is dropped at once; a
// connection is handed on once it has sent something, and closed when it stays silent too long or
// beyond the bounds above. When the process runs out of descriptors, accepting waits until some are
// free again: a failed accept never ends the listening.
class OwnServer : public QObject
{
public:
    explicit OwnServer(QObject *parent = nullptr);
    ~OwnServer() override;
    OwnServer(const OwnServer &) = delete;
    OwnServer &operator=(const OwnServer &) = delete;

    // Listens at path (mode 0600). A socket file that stands there is replaced only when nobody listens
    // on it (a connect is refused) or another user made it; a listener of this user keeps its name even
    // while it cannot take a connection (a full queue, a stopped process). False when it cannot listen.
    bool listen(const QString &path);
    bool isListening() const { return listening >= 0; }
    // Runs for every connection that has sent something; the socket is a child of this object, still
    // silent.
    void setOnConnection(std::function<void(QLocalSocket *)> onConnection) { handOn = std::move(onConnection); }
    // The connection has made a real request: it is no longer silent and stays as long as its peer wants.
    void requestMade(const QLocalSocket *socket);

private:
    struct Silent
    {
        qint64 peer = -1;
        int fd = -1;                         // until handed on
        QSocketNotifier *notifier = nullptr; // until handed on; children of this object, deleted with the entry
        QTimer *deadline = nullptr;
        QPointer<QLocalSocket> socket; // once handed on
    };

    void acceptPending();
    void admit(int fd);
    void spoke(quint64 id);
    void drop(quint64 id);
    void forget(quint64 id);
    void close();

    int listening = -1;
    QByteArray boundName;
    quint64 boundInode = 0; // the socket file we made, removed at the end only when still ours
    QSocketNotifier *acceptNotifier = nullptr;
    std::map<quint64, Silent> silent; // by the order they came in, the oldest first
    quint64 arrivals = 0;
    std::function<void(QLocalSocket *)> handOn;
};

} // namespace UserSockets
