// Local sockets between the processes of this user alone: the folder that holds them and who is at the
// other end of a connection. The socket names are predictable (a caption, an instance name), so another
// local user must neither put a socket where ours are looked for nor stay connected to one of ours.
#pragma once

#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace UserSockets {

// Makes path a folder of this user's own when nothing has that name yet (mode 0700), and tells whether
// it is one: no link, a folder, owned by this user and writable by nobody else. `why` says what is wrong.
bool PrepareOwnFolder(const QString &path, QString *why = nullptr);

// The next connection that a process of this user made to server, or null when none waits; other
// users' connections are dropped on the way.
QLocalSocket *NextOwnConnection(QLocalServer &server);
// The process id at the other end of a connected socket; -1 when the system does not tell.
qint64 PeerProcessId(const QLocalSocket &socket);

// Connects to the socket at path; null when nobody listens there, no connection comes within
// timeoutMs, or the listener runs as another user.
std::unique_ptr<QLocalSocket> ConnectToOwn(const QString &path, int timeoutMs);

} // namespace UserSockets
