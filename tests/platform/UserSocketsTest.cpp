// The programs' local sockets belong to this user alone: the folder that holds them when the session has
// no runtime folder of the user's own, and who may stay at the other end of a connection; and no crowd of
// connections that say nothing outlasts its welcome.
#include "platform/UserSockets.h"
#include "platform/CaptionWindow.h"
#include "platform/SingleInstance.h"
#include "support/CaptionWindows.h"
#include "support/ScopedEnv.h"
#include "support/SocketChildren.h"
#include "support/Waits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <optional>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString UniqueName()
{
    return QStringLiteral("QVDTest-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// A sent WM_COPYDATA frame that carries a path, as the other end of a designer's link sends it.
QByteArray SentPathFrame(const QByteArray &path)
{
    return RawFrame(1, WM_COPYDATA, quint32(path.size()), path);
}

void MakeFolder(const QString &path, mode_t mode)
{
    ASSERT_EQ(::mkdir(QFile::encodeName(path).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

mode_t ModeOf(const QString &path)
{
    struct stat st
    {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// What may stand at the name of the sockets' folder, in a home folder of the user's own, before the program
// looks. `own` is a private folder of the user's own elsewhere, where a link could lead: the link is refused
// for being a link, not for where it leads.
struct FolderCase
{
    const char *what;
    std::function<void(const QString &path, const QString &own)> make;
    bool accepted;
    bool asRootOnly; // another user's folder can only be made by root
};

QString ParentOf(const QString &path)
{
    return QFileInfo(path).path();
}

const std::vector<FolderCase> &FolderCases()
{
    static const std::vector<FolderCase> cases = {
        {"nothing yet", [](const QString &, const QString &) {}, true, false},
        {"the user's own, private", [](const QString &path, const QString &) { MakeFolder(path, 0700); }, true, false},
        {"the user's own, readable by others", [](const QString &path, const QString &) { MakeFolder(path, 0755); },
         true, false},
        {"writable by the group", [](const QString &path, const QString &) { MakeFolder(path, 0770); }, false, false},
        {"writable by others", [](const QString &path, const QString &) { MakeFolder(path, 01777); }, false, false},
        {"a link to a private folder of the user's own",
         [](const QString &path, const QString &own) { ASSERT_TRUE(QFile::link(own, path)); }, false, false},
        {"a file",
         [](const QString &path, const QString &) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         false, false},
        {"in a home folder writable by others",
         [](const QString &path, const QString &) {
             ASSERT_EQ(::chmod(QFile::encodeName(ParentOf(path)).constData(), 0777), 0);
         },
         false, false},
        {"another user's folder",
         [](const QString &path, const QString &) {
             MakeFolder(path, 0700);
             const passwd *nobody = ::getpwnam("nobody");
             ASSERT_NE(nobody, nullptr);
             ASSERT_EQ(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0);
         },
         false, true},
    };
    return cases;
}

TEST(SessionFolder, WithoutARuntimeFolderTheUserGetsAFolderOfItsOwnInTheHomeFolderOrNoSocketsAtAll)
{
    for (const FolderCase &c : FolderCases()) {
        if (c.asRootOnly && !CanActAsOtherUser())
            continue;
        SCOPED_TRACE(c.what);
        QTemporaryDir temp;
        const QString home = temp.filePath(QStringLiteral("home"));
        const QString own = temp.filePath(QStringLiteral("own"));
        MakeFolder(home, 0700);
        MakeFolder(own, 0700);
        const ScopedEnv tmp("TMPDIR", QFile::encodeName(temp.path()));
        const ScopedEnv homeFolder("HOME", QFile::encodeName(home));
        const ScopedEnv noRuntime("XDG_RUNTIME_DIR", "");
        // Another user who takes a name in the temporary folder first changes nothing.
        const QString squatted = QStringLiteral("qvd-runtime-%1").arg(::geteuid());
        QFile squatter(temp.filePath(squatted));
        ASSERT_TRUE(squatter.open(QIODevice::WriteOnly));
        const QString fallback = home + QStringLiteral("/.qvd-runtime");
        c.make(fallback, own);

        const QString caption = UniqueName();
        const QString name = UniqueName();
        CaptionWindow window(caption);
        InstanceServer server(name, {});
        EXPECT_EQ(window.listen(), c.accepted);
        EXPECT_EQ(server.listen(), c.accepted);
        EXPECT_EQ(WindowLink::Find(caption) != nullptr, c.accepted);
        EXPECT_EQ(SingleInstance::IsListening(name), c.accepted);
        QString why;
        if (c.accepted) {
            EXPECT_EQ(SingleInstance::SessionFolder(&why), fallback);
            EXPECT_EQ(why, QString());
            EXPECT_EQ(ModeOf(fallback) & 0022, 0u);
            EXPECT_EQ(QFileInfo(CaptionWindowPath(caption)).path(), fallback);
            EXPECT_EQ(QFileInfo(SingleInstance::ServerPath(name)).path(), fallback);
        } else {
            EXPECT_EQ(SingleInstance::SessionFolder(&why), QString());
            EXPECT_TRUE(why.startsWith(home)) << qPrintable(why);
            EXPECT_EQ(SingleInstance::ServerPath(name), QString());
            EXPECT_EQ(CaptionWindowPath(caption), QString());
            EXPECT_EQ(InstanceLock(SingleInstance::SessionFolder()).tryAcquire(name), InstanceLock::Result::Failed);
        }
        // No socket or lock lands anywhere but in the user's own folder.
        const auto entries = [](const QString &folder) {
            return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        };
        EXPECT_EQ(entries(temp.path()), QStringList({QStringLiteral("home"), QStringLiteral("own"), squatted}));
        EXPECT_EQ(entries(own), QStringList());
    }
}

TEST(UserSockets, AnotherUsersListenerIsNeverTakenForOurs)
{
    if (!CanActAsOtherUser())
        GTEST_SKIP() << "acting as another user needs root";
    QTemporaryDir runtime;
    const ScopedEnv runtimeFolder("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const PrivateCaptionFolder windows;
    const QString caption = UniqueName();
    const QString name = UniqueName();
    // As in a shared folder: the other user listens first, under our names, and answers everything.
    const OtherUsersListener windowSquatter(CaptionWindowPath(caption), SentPathFrame("/etc/passwd"));
    const OtherUsersListener instanceSquatter(SingleInstance::ServerPath(name), "ok\n");
    ASSERT_TRUE(windowSquatter.listening());
    ASSERT_TRUE(instanceSquatter.listening());

    EXPECT_EQ(WindowLink::Find(caption), nullptr);
    EXPECT_FALSE(SingleInstance::IsListening(name));
    EXPECT_FALSE(SingleInstance::RequestRaise(name, PatientWaitMs));

    // The names are ours to take, and then ours are found.
    CaptionWindow window(caption);
    InstanceServer server(name, {});
    EXPECT_TRUE(window.listen());
    EXPECT_TRUE(server.listen());
    EXPECT_NE(WindowLink::Find(caption), nullptr);
    EXPECT_TRUE(SingleInstance::IsListening(name));
}

TEST(UserSockets, AnotherUsersConnectionIsDropped)
{
    if (!CanActAsOtherUser())
        GTEST_SKIP() << "acting as another user needs root";
    const auto endsWithoutAnswer = [](ChildConnections &intruder) {
        EXPECT_TRUE(WaitUntil([&] { return intruder.failed() + intruder.answered() + intruder.closed() == 1; }));
        EXPECT_EQ(intruder.failed(), 0);
        EXPECT_EQ(intruder.answered(), 0);
        EXPECT_EQ(intruder.closed(), 1);
    };

    const PrivateCaptionFolder windows;
    const QString caption = UniqueName();
    WindowOnThread window(caption);
    ASSERT_TRUE(window.listening());
    const QString windowPath = CaptionWindowPath(caption);
    LetOtherUsersReach(windowPath);
    ChildConnections atWindow(windowPath, SentPathFrame("/etc/passwd"), 1, ChildConnections::User::Other);
    endsWithoutAnswer(atWindow);
    EXPECT_TRUE(window.log.messages().empty());

    QTemporaryDir runtime;
    const ScopedEnv runtimeFolder("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString name = UniqueName();
    int raised = 0;
    InstanceServer server(name, [&] { ++raised; });
    ASSERT_TRUE(server.listen());
    const QString serverPath = SingleInstance::ServerPath(name);
    LetOtherUsersReach(serverPath);
    ChildConnections atServer(serverPath, "raise\n", 1, ChildConnections::User::Other);
    endsWithoutAnswer(atServer);
    EXPECT_EQ(raised, 0);
}

// Waits until a count of a child's reports, which only grows, reaches `expected`, and expects it there: a
// count that goes past it fails as soon as it does.
#define TRY_EXPECT_REACHES(count, expected)                                                                            \
    do {                                                                                                               \
        WaitUntil([&] { return (count) >= (expected); });                                                              \
        EXPECT_EQ(count, expected);                                                                                    \
    } while (false)

// Waits until every connection of the peers has been tried, and expects each of them opened: a failed
// connect ends the wait.
#define ASSERT_ALL_OPENED(opened, failed, connections)                                                                 \
    do {                                                                                                               \
        WaitUntil([&] { return (opened) + (failed) >= (connections); });                                               \
        ASSERT_EQ(opened, connections);                                                                                \
    } while (false)

// The silent connections' limit for the test's while.
class SilentLimit
{
public:
    explicit SilentLimit(int ms) : saved(UserSockets::SilentConnectionLimitMs())
    {
        UserSockets::SilentConnectionLimitMs() = ms;
    }
    ~SilentLimit() { UserSockets::SilentConnectionLimitMs() = saved; }
    SilentLimit(const SilentLimit &) = delete;
    SilentLimit &operator=(const SilentLimit &) = delete;

private:
    int saved;
};

// A window found by its caption and an instance server, each on a thread of its own (a raise request
// waits for its answer), with what a peer sends that is no request yet: a finder's hello, a request cut
// short.
class SilentPeers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.listening());
        instanceThread.run([&] {
            server = std::make_unique<InstanceServer>(name, [] {});
            serverListening = server->listen();
        });
        ASSERT_TRUE(serverListening);
    }
    void TearDown() override
    {
        instanceThread.run([&] { server.reset(); });
    }

    struct Case
    {
        const char *what;
        QString path;
        QByteArray greeting;
        std::function<bool()> answers;
    };
    std::vector<Case> cases()
    {
        return {
            {"a window found by its caption", CaptionWindowPath(caption), RawFrame(3, 0, 0, {}),
             [this] {
                 const std::unique_ptr<WindowLink> link = WindowLink::Find(caption);
                 return link && link->send({WM_APP + 1, 0, 0, {}}, PatientWaitMs) == 7;
             }},
            {"an instance", SingleInstance::ServerPath(name), "rai",
             [this] { return SingleInstance::RequestRaise(name, PatientWaitMs); }},
        };
    }

    const PrivateCaptionFolder windows;
    QTemporaryDir runtime;
    const ScopedEnv runtimeFolder{"XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())};
    const QString caption = UniqueName();
    const QString name = UniqueName();
    WindowOnThread window{caption};
    MessageThread instanceThread;
    std::unique_ptr<InstanceServer> server;
    bool serverListening = false;
};

TEST_F(SilentPeers, ConnectionsThatSendNothingAreBoundedPerPeerAndClosedAfterAWhile)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.what);
        {
            const SilentLimit never(PatientWaitMs);
            ChildConnections peer(c.path, QByteArray(), UserSockets::MaxSilentConnectionsPerPeer + 2);
            TRY_EXPECT_REACHES(peer.closed(), 2); // beyond the peer's share
            EXPECT_TRUE(c.answers());
            EXPECT_EQ(peer.closed(), 2);
            EXPECT_EQ(peer.failed(), 0);
        }
        const SilentLimit soon(50);
        ChildConnections peer(c.path, QByteArray(), UserSockets::MaxSilentConnectionsPerPeer);
        TRY_EXPECT_REACHES(peer.closed(), UserSockets::MaxSilentConnectionsPerPeer);
        EXPECT_TRUE(c.answers());
    }
}

// Saying hello, or starting a request and stopping, makes no request: such connections are bounded per
// peer and in all, a request still gets in while they fill the bound, and they are closed in time.
TEST_F(SilentPeers, GreetingsAndRequestsCutShortAreBoundedPerPeerAndInAllAndClosedInTime)
{
    using UserSockets::MaxSilentConnections;
    using UserSockets::MaxSilentConnectionsPerPeer;
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.what);
        const SilentLimit never(PatientWaitMs);
        std::vector<std::unique_ptr<ChildConnections>> crowd;
        const auto reported = [&crowd](int (ChildConnections::*what)()) {
            return std::accumulate(crowd.begin(), crowd.end(), 0,
                                   [what](int sum, const auto &peer) { return sum + ((*peer).*what)(); });
        };
        for (int i = 0; i < MaxSilentConnections / MaxSilentConnectionsPerPeer; ++i)
            crowd.push_back(std::make_unique<ChildConnections>(c.path, c.greeting, MaxSilentConnectionsPerPeer));
        ASSERT_ALL_OPENED(reported(&ChildConnections::opened), reported(&ChildConnections::failed),
                          MaxSilentConnections);

        // The bound is full: a request closes the oldest greeting of a peer that holds the most.
        EXPECT_TRUE(c.answers());
        TRY_EXPECT_REACHES(reported(&ChildConnections::closed), 1);

        // One more peer: its share in place of others' oldest, beyond its share closed at once.
        ChildConnections late(c.path, c.greeting, MaxSilentConnectionsPerPeer + 2);
        ASSERT_ALL_OPENED(late.opened(), late.failed(), MaxSilentConnectionsPerPeer + 2);
        TRY_EXPECT_REACHES(late.closed(), 2);
        const auto held = [&] {
            return reported(&ChildConnections::opened) - reported(&ChildConnections::closed) + late.opened() -
                   late.closed();
        };
        TRY_EXPECT_TRUE(held() <= MaxSilentConnections);
        EXPECT_EQ(reported(&ChildConnections::answered) + late.answered(), 0);

        const SilentLimit soon(50);
        ChildConnections brief(c.path, c.greeting, MaxSilentConnectionsPerPeer);
        TRY_EXPECT_REACHES(brief.closed(), MaxSilentConnectionsPerPeer);
        EXPECT_EQ(brief.answered(), 0);
        EXPECT_TRUE(c.answers());
    }
}

// A first program that listens but takes no connection now (stopped, or out of descriptors) with its
// queue full: a second start cannot connect, and still leaves the first its socket.
TEST(UserSockets, AStartNeverTakesTheNameOfALiveListenerThatCannotTakeAConnection)
{
    const PrivateCaptionFolder windows;
    QTemporaryDir runtime;
    const ScopedEnv runtimeFolder("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString caption = UniqueName();
    const QString name = UniqueName();
    CaptionWindow window(caption);
    InstanceServer server(name, {});
    struct Case
    {
        const char *what;
        QString path;
        std::function<bool()> listen;
    };
    const Case cases[] = {
        {"a window", CaptionWindowPath(caption), [&] { return window.listen(); }},
        {"an instance", SingleInstance::ServerPath(name), [&] { return server.listen(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        {
            const DeafListener first(c.path);
            ASSERT_TRUE(first.listening());
            const std::optional<quint64> inode = FileInode(c.path);
            const FullQueue queue(c.path);
            ASSERT_TRUE(queue.full());
            EXPECT_FALSE(c.listen());
            EXPECT_EQ(FileInode(c.path), inode);
        }
        // The first has gone and left its socket behind: now it is taken over.
        EXPECT_TRUE(c.listen());
    }
}

// Without a runtime folder the sockets live in the home folder, whose path may be long: they work as long
// as the folder leaves room for the longest socket name, and beyond that the trouble says why.
TEST(SessionFolder, SocketsWorkInAHomeFolderThatLeavesRoomForThemOrTheTroubleSaysWhy)
{
    const QString fallbackName = QStringLiteral("/.qvd-runtime");
    const int room = UserSockets::MaxSocketPathBytes - UserSockets::MaxSocketNameBytes - 1;
    const struct
    {
        const char *what;
        int folderBytes;
        bool fits;
    } cases[] = {
        {"a home folder of 40 bytes", 40 + int(fallbackName.size()), true},
        {"the longest folder that leaves room", room, true},
        {"one byte longer", room + 1, false},
    };
    // An instance name as long as a socket's name may be (a window's may be shorter).
    const QString name = UniqueName().leftJustified(UserSockets::MaxSocketNameBytes - 5, u'x');
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir temp;
        const int padding = c.folderBytes - int(fallbackName.size()) - int(temp.path().size()) - 1;
        ASSERT_GT(padding, 0) << "the temporary folder's path is too long for the case";
        const QString home = temp.filePath(QString(padding, u'h'));
        MakeFolder(home, 0700);
        const ScopedEnv homeFolder("HOME", QFile::encodeName(home));
        const ScopedEnv noRuntime("XDG_RUNTIME_DIR", "");
        ASSERT_EQ(QFile::encodeName(SingleInstance::SessionFolder()).size(), c.folderBytes);

        const QString caption = UniqueName();
        CaptionWindow window(caption);
        InstanceServer server(name, {});
        if (c.fits) {
            EXPECT_TRUE(window.listen());
            EXPECT_NE(WindowLink::Find(caption), nullptr);
        }
        EXPECT_EQ(server.listen(), c.fits);
        EXPECT_EQ(SingleInstance::IsListening(name), c.fits);
        const QString trouble = SingleInstance::SocketTrouble();
        if (c.fits)
            EXPECT_EQ(trouble, QString());
        else
            EXPECT_EQ(trouble, QStringLiteral("%1 (パスが長すぎて通信用のソケットを作れません (%2 バイトまで))")
                                   .arg(SingleInstance::SessionFolder())
                                   .arg(room));
    }
}

} // namespace
