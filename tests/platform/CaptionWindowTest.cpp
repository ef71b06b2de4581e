// Windows of other programs found by caption, and messages with bytes sent, posted and answered
// between them. The window lives on a thread of its own here, as it would in its own program, so that
// a blocking send of either end meets a window that is handling its messages.
#include "platform/CaptionWindow.h"
#include "support/CaptionWindows.h"
#include "support/SocketChildren.h"
#include "support/Waits.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString UniqueCaption()
{
    // A random UUID in every caption, so no two tests or runs share a caption or its socket path.
    return QStringLiteral("画像テスト-") + QUuid::createUuid().toString(QUuid::Id128);
}

// Find gives nullptr until a window listens, and it matches the caption exactly, since a trailing
// space finds nothing. The socket path holds the user id between dashes. A second window with a
// caption already taken fails to listen, and the first stays findable.
TEST(CaptionWindow, FindingIsByExactCaptionAndASecondWindowCannotTakeIt)
{
    const QString caption = UniqueCaption();
    EXPECT_EQ(WindowLink::Find(caption), nullptr);
    WindowOnThread window(caption);
    ASSERT_TRUE(window.listening());
    EXPECT_NE(WindowLink::Find(caption), nullptr);
    EXPECT_EQ(WindowLink::Find(caption + u' '), nullptr);
    EXPECT_NE(CaptionWindowPath(caption), CaptionWindowPath(caption + u' '));
    EXPECT_TRUE(CaptionWindowPath(caption).contains(QStringLiteral("-%1-").arg(::getuid())));

    CaptionWindow intruder(caption);
    EXPECT_FALSE(intruder.listen());
    EXPECT_NE(WindowLink::Find(caption), nullptr);
}

TEST(CaptionWindow, ASocketLeftByADeadWindowIsTakenOver)
{
    const QString caption = UniqueCaption();
    // A program that died leaves its socket file behind, and nobody answers on it.
    const QByteArray path = QFile::encodeName(CaptionWindowPath(caption));
    // A socket that is bound but never listened on leaves its file behind, and a connection to it
    // is refused; listen must then take the path over.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must fit in sun_path with room to spare, so the zeroed address keeps a terminating
    // zero.
    ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(QFile::decodeName(path)));

    CaptionWindow window(caption);
    EXPECT_TRUE(window.listen());
    EXPECT_NE(WindowLink::Find(caption), nullptr);
}

TEST(CaptionWindow, SentMessagesCarryTheirBytesAndReturnTheWindowsAnswer)
{
    const QString caption = UniqueCaption();
    // The 42 given here is the answer the window returns for every send checked below.
    WindowOnThread window(caption, 42);
    auto link = WindowLink::Find(caption);
    ASSERT_NE(link, nullptr);

    // Given with an explicit size, so the array holds the zero byte instead of ending before it.
    const QByteArray bytes("/home/ユーザー/画像.jpg\0tail", 30);
    EXPECT_EQ(link->send({WM_COPYDATA, 3, -5, bytes}, PatientWaitMs), 42);
    EXPECT_EQ(link->send({WM_APP + 400, 0, 0, {}}, PatientWaitMs), 42);
    // post does not wait for the window, so the log is polled until all three messages have
    // arrived.
    EXPECT_TRUE(link->post({WM_CLOSE, 0, 1, {}}));
    TRY_EXPECT_EQ(window.log.messages().size(), 3u);

    const auto seen = window.log.messages();
    EXPECT_EQ(seen[0].Msg, unsigned(WM_COPYDATA));
    EXPECT_EQ(seen[0].WParam, 3u);
    EXPECT_EQ(seen[0].LParam, -5);
    EXPECT_EQ(seen[0].Data, bytes); // every byte, the zero inside too
    EXPECT_EQ(seen[1].Msg, WM_APP + 400);
    EXPECT_TRUE(seen[1].Data.isEmpty());
    EXPECT_EQ(seen[2].Msg, unsigned(WM_CLOSE));
    EXPECT_EQ(seen[2].LParam, 1);
}

TEST(CaptionWindow, TheWindowAnswersOnTheSameConnection)
{
    const QString caption = UniqueCaption();
    WindowOnThread window(caption);
    auto link = WindowLink::Find(caption);
    ASSERT_NE(link, nullptr);
    std::vector<CaptionMessage> atFinder;
    link->setHandler([&](const CaptionMessage &m) {
        atFinder.push_back(m);
        return LRESULT(1);
    });
    // The default window answers 7. This first send is what lets the window send back over the
    // same connection.
    EXPECT_EQ(link->send({WM_APP + 400, 0, 0, {}}, PatientWaitMs), 7); // the window knows the link now

    window.sendToFinder({WM_COPYDATA, 0, 0, QByteArray("/tmp/a.bmp", 11)}, PatientWaitMs);
    // sendToFinder completes on the window's thread, so the count is polled before its answer, the
    // handler's 1, is checked.
    TRY_EXPECT_EQ(window.log.sendsDone(), 1);
    EXPECT_EQ(window.log.sendAnswer(), 1);
    ASSERT_EQ(atFinder.size(), 1u);
    EXPECT_EQ(atFinder[0].Data, QByteArray("/tmp/a.bmp", 11));
}

TEST(CaptionWindow, AMessageSentToTheFinderWhileItWaitsIsHandledFirst)
{
    const QString caption = UniqueCaption();
    WindowOnThread window(caption, 5);
    auto link = WindowLink::Find(caption);
    ASSERT_NE(link, nullptr);
    std::optional<LRESULT> innerAnswer;
    // Runs while the window handles the finder's send. The guard makes only the first call send
    // back to the finder.
    window.duringHandler = [&](WindowLink &back) {
        if (!innerAnswer)
            innerAnswer = back.send({WM_COPYDATA, 0, 0, "x"}, PatientWaitMs);
    };
    int handled = 0;
    link->setHandler([&](const CaptionMessage &) { return LRESULT(++handled); });

    // The finder, while it waits for the answer 5, must first handle the window's message, so by
    // then handled is 1 and the window has its answer 1.
    EXPECT_EQ(link->send({WM_APP + 400, 0, 0, {}}, PatientWaitMs), 5);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(innerAnswer, 1);
}

TEST(CaptionWindow, NoAnswerInTimeOrAGoneWindowGivesNothing)
{
    const QString caption = UniqueCaption();
    // The listen lets Find connect, but no answer ever comes, so a 50 ms send gives nullopt.
    QLocalServer silent; // accepts on the system's side and never reads
    silent.setSocketOptions(QLocalServer::UserAccessOption);
    ASSERT_TRUE(silent.listen(CaptionWindowPath(caption)));
    auto link = WindowLink::Find(caption);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->send({WM_APP + 400, 0, 0, {}}, 50), std::nullopt);

    silent.close();
    // The connection may not have been accepted yet, so the pointer may be null; deleting null
    // does nothing.
    QLocalSocket *accepted = silent.nextPendingConnection();
    if (accepted)
        accepted->abort();
    delete accepted;
    // Polled until the link sees the close; after that send and post both fail.
    TRY_EXPECT_TRUE(!link->isConnected());
    EXPECT_EQ(link->send({WM_APP + 400, 0, 0, {}}, PatientWaitMs), std::nullopt);
    EXPECT_FALSE(link->post({WM_CLOSE, 0, 1, {}}));
}

TEST(CaptionWindow, TooManyBytesAreRefusedOnBothSides)
{
    const QString caption = UniqueCaption();
    WindowOnThread window(caption);
    auto link = WindowLink::Find(caption);
    ASSERT_NE(link, nullptr);
    // One byte over the limit is refused by send and post before anything is written, so the
    // connection survives, and exactly the limit is accepted with the answer 7.
    const QByteArray tooMany(MaxCaptionMessageBytes + 1, 'a');
    EXPECT_EQ(link->send({WM_COPYDATA, 0, 0, tooMany}, PatientWaitMs), std::nullopt);
    EXPECT_FALSE(link->post({WM_COPYDATA, 0, 0, tooMany}));
    EXPECT_TRUE(link->isConnected()); // nothing was written
    EXPECT_EQ(link->send({WM_COPYDATA, 0, 0, QByteArray(MaxCaptionMessageBytes, 'a')}, PatientWaitMs), 7);
}

TEST(CaptionWindow, MalformedOrCutFramesNeverReachTheHandler)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    // Each frame is malformed in one way: a count over the limit, an unknown kind, fewer bytes
    // than announced, or a header shorter than its full size.
    const Case cases[] = {
        {"count beyond the limit", RawFrame(1, WM_COPYDATA, MaxCaptionMessageBytes + 1, QByteArray(16, 'x'))},
        {"unknown frame kind", RawFrame(9, WM_COPYDATA, 1, "x")},
        {"bytes cut short", RawFrame(1, WM_COPYDATA, 100, QByteArray(40, 'x'))},
        {"header cut short", RawFrame(1, WM_COPYDATA, 1, "x").left(20)},
    };
    // A fresh window for each case, so the log afterwards holds only the well-formed message.
    for (const Case &c : cases) {
        const QString caption = UniqueCaption();
        WindowOnThread window(caption);
        QLocalSocket raw;
        raw.connectToServer(CaptionWindowPath(caption));
        ASSERT_TRUE(raw.waitForConnected(PatientWaitMs)) << c.what;
        raw.write(c.bytes);
        ASSERT_TRUE(raw.waitForBytesWritten(PatientWaitMs)) << c.what;
        raw.disconnectFromServer();
        // A well-formed message afterwards still arrives: the window lives on.
        auto link = WindowLink::Find(caption);
        ASSERT_NE(link, nullptr) << c.what;
        EXPECT_EQ(link->send({WM_APP + 400, 0, 0, {}}, PatientWaitMs), 7) << c.what;
        const auto seen = window.log.messages();
        ASSERT_EQ(seen.size(), 1u) << c.what;
        EXPECT_EQ(seen[0].Msg, WM_APP + 400) << c.what;
    }
}

// Connections that each hold an unfinished frame are limited both per process and in total. The
// process beyond the limit loses a connection, and the window keeps serving whole messages.
TEST(CaptionWindow, HalfSentFramesAreBoundedFromEachPeerAndInAll)
{
    const QString caption = UniqueCaption();
    WindowOnThread window(caption);
    // Frames that announce the most bytes a frame may carry and stop short of them.
    const QByteArray half = RawFrame(1, WM_COPYDATA, MaxCaptionMessageBytes, QByteArray(64 * 1024, 'x'));

    // From this process: its share is kept, the frame beyond it cuts its connection off.
    std::vector<std::unique_ptr<QLocalSocket>> own;
    // One connection more than a peer's share, so exactly one of this process's connections must
    // be cut off.
    for (int i = 0; i <= MaxUnfinishedFramesPerPeer; ++i) {
        own.push_back(std::make_unique<QLocalSocket>());
        own.back()->connectToServer(CaptionWindowPath(caption));
        ASSERT_TRUE(own.back()->waitForConnected(PatientWaitMs));
        own.back()->write(half);
        ASSERT_TRUE(own.back()->waitForBytesWritten(PatientWaitMs));
    }
    const auto ownCutOff = [&] {
        return std::count_if(own.begin(), own.end(), [](const std::unique_ptr<QLocalSocket> &socket) {
            return socket->state() == QLocalSocket::UnconnectedState;
        });
    };
    TRY_EXPECT_EQ(ownCutOff(), 1);

    // From other processes, each within its share: they fill the window's bound, one process beyond it.
    std::vector<std::unique_ptr<ChildConnections>> others;
    // Enough children to fill the room left after this process's share, plus one more. With a
    // total of 16 and a share of 4, for instance, (16 − 4) / 4 + 1 gives 4 children, and the last
    // child's 4 connections go over the bound.
    const int children = (MaxUnfinishedFrames - MaxUnfinishedFramesPerPeer) / MaxUnfinishedFramesPerPeer + 1;
    for (int i = 0; i < children; ++i)
        others.push_back(
            std::make_unique<ChildConnections>(CaptionWindowPath(caption), half, MaxUnfinishedFramesPerPeer));
    // Sums one counter over every child, chosen through a pointer to a member of ChildConnections.
    const auto othersReported = [&](int (ChildConnections::*what)()) {
        return std::accumulate(
            others.begin(), others.end(), 0,
            [what](int sum, const std::unique_ptr<ChildConnections> &c) { return sum + ((*c).*what)(); });
    };
    // Only the child beyond the bound is cut off, which means one share of connections closed in
    // all.
    TRY_EXPECT_EQ(othersReported(&ChildConnections::closed), MaxUnfinishedFramesPerPeer);

    // A whole message still reaches the window, and nothing more was cut off.
    auto link = WindowLink::Find(caption);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->send({WM_APP + 400, 0, 0, {}}, PatientWaitMs), 7);
    // The whole message caused no further cut-offs. The unfinished frames never completed, so no
    // child got an answer, and the log holds only the whole message.
    EXPECT_EQ(ownCutOff(), 1);
    EXPECT_EQ(othersReported(&ChildConnections::closed), MaxUnfinishedFramesPerPeer);
    EXPECT_EQ(othersReported(&ChildConnections::failed), 0);
    EXPECT_EQ(othersReported(&ChildConnections::answered), 0);
    ASSERT_EQ(window.log.messages().size(), 1u);
}

} // namespace
