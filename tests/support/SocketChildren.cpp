#include "support/SocketChildren.h"

#include "support/Waits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct UserIds
{
    uid_t uid = 0;
    gid_t gid = 0;
};

std::optional<UserIds> OtherUser()
{
    const passwd *entry = ::getpwnam("nobody");
    if (!entry)
        return std::nullopt;
    return UserIds{entry->pw_uid, entry->pw_gid};
}

std::optional<sockaddr_un> Address(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || size_t(name.size()) >= sizeof(address.sun_path)) {
        ADD_FAILURE() << "no socket address: " << qPrintable(path);
        return std::nullopt;
    }
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return address;
}

// In the child: gives up root for the other user's ids, or ends.
void BecomeOtherUser(const UserIds &ids)
{
    if (::setgroups(0, nullptr) != 0 || ::setgid(ids.gid) != 0 || ::setuid(ids.uid) != 0)
        ::_exit(1);
}

void Report(int pipe, char what)
{
    [[maybe_unused]] const ssize_t written = ::write(pipe, &what, 1);
}

// In the child: opens the connections, writes the bytes on each and reports what becomes of them; never
// returns.
[[noreturn]] void RunConnections(const sockaddr_un &address, const char *bytes, size_t size, int connections, int pipe)
{
    constexpr int MaxConnections = 32;
    pollfd open[MaxConnections];
    int count = 0;
    for (int i = 0; i < connections && i < MaxConnections; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
            Report(pipe, 'f');
            continue;
        }
        size_t sent = 0;
        while (sent < size) {
            const ssize_t n = ::send(fd, bytes + sent, size - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += size_t(n);
        }
        // Opened even when the other end closed it before its bytes were all written, as a listener does
        // at once beyond a peer's share: it is closed as well, and never left uncounted.
        Report(pipe, 'o');
        if (sent < size) {
            Report(pipe, 'c');
            ::close(fd);
            continue;
        }
        open[count++] = pollfd{fd, POLLIN, 0};
    }
    for (;;) {
        if (::poll(open, nfds_t(count), -1) < 0)
            continue;
        for (int i = 0; i < count; ++i) {
            if (open[i].fd < 0 || open[i].revents == 0)
                continue;
            char buffer[256];
            Report(pipe, ::recv(open[i].fd, buffer, sizeof(buffer), 0) > 0 ? 'a' : 'c');
            ::close(open[i].fd);
            open[i].fd = -1; // poll skips it from now on
        }
    }
}

// Forks a child with a pipe from it to this process. In the child: 0, and `end` is the pipe's writing
// end; here: the child's id, or -1 when there is none, and `end` is the reading end.
pid_t ForkReporting(int &end)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        // The test's own connections stay with the test: a copy here would keep them open after the
        // other end closed them.
        end = ends[1];
        if (end > 3)
            ::close_range(3, unsigned(end) - 1, 0);
        ::close_range(unsigned(end) + 1, ~0U, 0);
        return 0;
    }
    ::close(ends[1]);
    end = ends[0];
    return child;
}

void EndChild(pid_t child)
{
    if (child <= 0)
        return;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

} // namespace

bool CanActAsOtherUser()
{
    return ::geteuid() == 0 && OtherUser().has_value();
}

void LetOtherUsersReach(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).path());
    struct stat st
    {};
    ASSERT_EQ(::stat(folder.constData(), &st), 0);
    ASSERT_EQ(::chmod(folder.constData(), (st.st_mode & 07777) | 0011), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0777), 0);
}

ChildConnections::ChildConnections(const QString &path, const QByteArray &bytes, int connections, User user)
{
    const std::optional<sockaddr_un> address = Address(path);
    const std::optional<UserIds> other = OtherUser();
    if (!address || (user == User::Other && !other))
        return;
    int end = -1;
    child = ForkReporting(end);
    if (child == 0) {
        if (user == User::Other)
            BecomeOtherUser(*other);
        RunConnections(*address, bytes.constData(), size_t(bytes.size()), connections, end);
    }
    reports = end;
    if (reports >= 0)
        ::fcntl(reports, F_SETFL, O_NONBLOCK);
}

ChildConnections::~ChildConnections()
{
    EndChild(child);
    if (reports >= 0)
        ::close(reports);
}

int ChildConnections::count(char what)
{
    char buffer[64];
    ssize_t n = 0;
    while (reports >= 0 && (n = ::read(reports, buffer, sizeof(buffer))) > 0)
        reported.append(buffer, n);
    return int(reported.count(what));
}

FullQueue::FullQueue(const QString &path)
{
    const std::optional<sockaddr_un> address = Address(path);
    // Far more than any queue of ours holds.
    constexpr int MostTries = 4096;
    for (int i = 0; address && i < MostTries && !isFull; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return;
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&*address), sizeof(*address)) == 0)
            queued.push_back(fd);
        else {
            isFull = errno == EAGAIN;
            ::close(fd);
            if (!isFull)
                return;
        }
    }
}

FullQueue::~FullQueue()
{
    for (const int fd : queued)
        ::close(fd);
}

DeafListener::DeafListener(const QString &path)
{
    const std::optional<sockaddr_un> address = Address(path);
    if (!address)
        return;
    fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 &&
        (::bind(fd, reinterpret_cast<const sockaddr *>(&*address), sizeof(*address)) != 0 || ::listen(fd, 0) != 0)) {
        ::close(fd);
        fd = -1;
    }
}

DeafListener::~DeafListener()
{
    if (fd >= 0)
        ::close(fd); // its socket file stays behind, as a program that died leaves it
}

std::optional<quint64> FileInode(const QString &path)
{
    struct stat st
    {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return quint64(st.st_ino);
}

int OpenDescriptors(const QProcess &process)
{
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(process.processId()));
    return int(descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

void StartWithFewDescriptors(QProcess &process, const QString &program, const QStringList &arguments)
{
    process.setChildProcessModifier([] {
        const rlimit few{FewDescriptors, FewDescriptors};
        ::setrlimit(RLIMIT_NOFILE, &few);
    });
    process.start(program, arguments);
}

bool FloodWithSilentConnections(const QString &path, const QProcess &process)
{
    // Each child's silent connections beyond what a peer may hold are closed at once: more children.
    constexpr int PerChild = 8;
    constexpr int Children = FewDescriptors / 2;
    std::vector<std::unique_ptr<ChildConnections>> children;
    for (int i = 0; i < Children; ++i)
        children.push_back(std::make_unique<ChildConnections>(path, QByteArray(), PerChild));
    return WaitUntil([&] { return OpenDescriptors(process) >= FewDescriptors; });
}

OtherUsersListener::OtherUsersListener(const QString &path, const QByteArray &answer)
{
    const std::optional<UserIds> other = OtherUser();
    const QString bound = scratch.filePath(QStringLiteral("s"));
    const std::optional<sockaddr_un> address = Address(bound);
    if (!other || !address || ::chown(QFile::encodeName(scratch.path()).constData(), other->uid, other->gid) != 0)
        return;
    const QByteArray boundName = QFile::encodeName(bound);
    int end = -1;
    child = ForkReporting(end);
    if (child == 0) {
        BecomeOtherUser(*other);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr *>(&*address), sizeof(*address)) != 0 ||
            ::chmod(boundName.constData(), 0777) != 0 || ::listen(fd, 16) != 0)
            ::_exit(1);
        Report(end, 'l');
        for (;;) {
            const int connection = ::accept(fd, nullptr, nullptr);
            // Kept open: the other end reads the answer at its pace.
            if (connection >= 0 && !answer.isEmpty())
                ::send(connection, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
        }
    }
    if (end < 0)
        return;
    char ready = 0;
    pollfd wait{end, POLLIN, 0};
    const bool listens = ::poll(&wait, 1, PatientWaitMs) == 1 && ::read(end, &ready, 1) == 1;
    ::close(end);
    // The other user's socket takes our name, as it would had it got there first.
    if (!listens || ::rename(boundName.constData(), QFile::encodeName(path).constData()) != 0) {
        EndChild(child);
        child = -1;
    }
}

OtherUsersListener::~OtherUsersListener()
{
    EndChild(child);
}
