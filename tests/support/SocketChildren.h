// Processes at the other end of the programs' local sockets: connections from a child process, of this
// user or of another local user ("nobody"), and another user's listener put where our sockets are looked
// for. Acting as another user needs root, as CI has; tests skip otherwise. The children make system calls
// only, since the test process has threads.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <vector>

#include <sys/types.h>

// Whether the test can act as another local user: it runs as root and that user exists.
bool CanActAsOtherUser();

// Lets other users reach the socket at path: its folder searchable and the socket writable for all, as a
// careless umask would leave them.
void LetOtherUsersReach(const QString &path);

// A child process that opens `connections` connections to the socket at path, writes bytes on each and
// watches them until the object goes away, reporting each connection that fails, is opened (connected, and
// its bytes written unless the other end closed it first), is answered or is closed by the other end. Each
// connection either fails or is opened; those opened and neither answered nor closed are still open.
class ChildConnections
{
public:
    enum class User { Same, Other };

    ChildConnections(const QString &path, const QByteArray &bytes, int connections, User user = User::Same);
    ~ChildConnections();
    ChildConnections(const ChildConnections &) = delete;
    ChildConnections &operator=(const ChildConnections &) = delete;

    // What the child has reported so far.
    int failed() { return count('f'); }
    int opened() { return count('o'); }
    int answered() { return count('a'); }
    int closed() { return count('c'); }

private:
    int count(char what);

    pid_t child = -1;
    int reports = -1; // the reading end of the child's pipe
    QByteArray reported;
};

// Connections from this process that fill the queue of the listener at path, which takes none of them
// (a stopped program, or one without a descriptor to spare), held until the object goes away. Empty
// when the queue took every connection it was offered.
class FullQueue
{
public:
    explicit FullQueue(const QString &path);
    ~FullQueue();
    FullQueue(const FullQueue &) = delete;
    FullQueue &operator=(const FullQueue &) = delete;

    bool full() const { return isFull; }

private:
    std::vector<int> queued;
    bool isFull = false;
};

// A listener of this user's at path that accepts nothing: its queue holds one connection.
class DeafListener
{
public:
    explicit DeafListener(const QString &path);
    ~DeafListener();
    DeafListener(const DeafListener &) = delete;
    DeafListener &operator=(const DeafListener &) = delete;

    bool listening() const { return fd >= 0; }

private:
    int fd = -1;
};

class QProcess;

// The inode of the file at path (not followed when a link); nothing when there is none: tells whether a
// socket file was replaced.
std::optional<quint64> FileInode(const QString &path);

// How many descriptors the program that process runs holds open.
int OpenDescriptors(const QProcess &process);

// The descriptors a program started by StartWithFewDescriptors may hold (`ulimit -n`): room enough to
// start, soon filled by connections.
inline constexpr int FewDescriptors = 64;
void StartWithFewDescriptors(QProcess &process, const QString &program, const QStringList &arguments);

// Connections that send nothing, to the socket at path of the program that process runs, from as many
// child processes as it takes to outnumber its descriptors; held until it has none left, then all
// closed. False when it never ran out.
bool FloodWithSilentConnections(const QString &path, const QProcess &process);

// A socket of another user at path, as if that user had taken the name first: it takes every connection
// and writes `answer` on it at once.
class OtherUsersListener
{
public:
    OtherUsersListener(const QString &path, const QByteArray &answer);
    ~OtherUsersListener();
    OtherUsersListener(const OtherUsersListener &) = delete;
    OtherUsersListener &operator=(const OtherUsersListener &) = delete;

    bool listening() const { return child > 0; }

private:
    QTemporaryDir scratch; // the other user's own folder, where it binds before its socket is moved to path
    pid_t child = -1;
};
