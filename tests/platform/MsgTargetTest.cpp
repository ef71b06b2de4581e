// Window handles and messages: posting, sending on the window's thread and from another thread.
#include "platform/MsgTarget.h"
#include "support/Waits.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

constexpr unsigned WM_FIRST = WM_USER + 1;
constexpr unsigned WM_SECOND = WM_USER + 2;

// A window with two named handlers that record what they saw.
class Window : public QObject
{
public:
    Window() : target(this)
    {
        target.setHandler(WM_FIRST, [this](WindowMessage &m) { WMFirst(m); });
        target.setHandler(WM_SECOND, [this](WindowMessage &m) { WMSecond(m); });
    }

    void WMFirst(WindowMessage &m)
    {
        seen.append(QStringLiteral("first %1").arg(m.WParam));
        onWindowThread = QThread::currentThread() == thread();
        m.Result = static_cast<LRESULT>(m.WParam) * 2;
    }

    void WMSecond(WindowMessage &m)
    {
        // The sender's record is only valid now.
        seen.append(QStringLiteral("second %1").arg(*reinterpret_cast<const int *>(m.LParam)));
        m.Result = -1;
    }

    MsgTarget target;
    QStringList seen;
    bool onWindowThread = false;
};

TEST(MsgTarget, PostedMessagesArriveLaterInOrderAtTheirHandlers)
{
    Window window;
    const int value = 5;
    EXPECT_TRUE(PostMessage(window.target.handle(), WM_FIRST, 1, 0));
    EXPECT_TRUE(PostMessage(window.target.handle(), WM_USER + 99, 0, 0)); // no handler: dropped
    EXPECT_TRUE(PostMessage(window.target.handle(), WM_SECOND, 0, reinterpret_cast<LPARAM>(&value)));
    EXPECT_TRUE(PostMessage(window.target.handle(), WM_FIRST, 3, 0));
    EXPECT_TRUE(window.seen.isEmpty());
    QCoreApplication::sendPostedEvents(&window);
    EXPECT_EQ(window.seen, QStringList({"first 1", "second 5", "first 3"}));
}

TEST(MsgTarget, HandlesAreRegisteredPerWindowAndForgottenWithTheTarget)
{
    auto window = std::make_unique<Window>();
    Window other;
    const WindowHandle handle = window->target.handle();
    EXPECT_NE(handle, 0u);
    EXPECT_NE(handle, other.target.handle());
    EXPECT_EQ(MsgTarget::handleOf(window.get()), handle);
    window.reset();
    EXPECT_EQ(MsgTarget::handleOf(nullptr), 0u);
    EXPECT_FALSE(PostMessage(handle, WM_FIRST, 1, 0));
    EXPECT_EQ(SendMessage(handle, WM_FIRST, 1, 0), 0);
    EXPECT_FALSE(PostMessage(0, WM_FIRST, 1, 0));
}

TEST(MsgTarget, SendOnTheWindowsThreadRunsTheHandlerAtOnce)
{
    Window window;
    EXPECT_EQ(SendMessage(window.target.handle(), WM_FIRST, 21, 0), 42);
    EXPECT_EQ(window.seen, QStringList({"first 21"}));
    EXPECT_EQ(QvdSendMessage(window.target.handle(), WM_USER + 99, 0, 0), 0);
}

TEST(MsgTarget, SendFromAnotherThreadWaitsUntilTheWindowThreadHandledIt)
{
    Window window;
    std::atomic<bool> returned = false;
    LRESULT results[2] = {};
    std::thread library([&] {
        int record = 7; // lives on the sender's stack only for the call
        results[0] = QvdSendMessage(window.target.handle(), WM_SECOND, 0, reinterpret_cast<LPARAM>(&record));
        record = 0;
        results[1] = QvdSendMessage(window.target.handle(), WM_FIRST, 4, 0);
        returned = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return returned.load(); }));
    library.join();
    EXPECT_EQ(window.seen, QStringList({"second 7", "first 4"}));
    EXPECT_TRUE(window.onWindowThread);
    EXPECT_EQ(results[0], -1);
    EXPECT_EQ(results[1], 8);
}

// The window may go before or after the message is queued; in neither case is the sender left waiting.
TEST(MsgTarget, SenderIsReleasedWhenTheWindowGoesAwayUnhandled)
{
    auto window = std::make_unique<Window>();
    const WindowHandle handle = window->target.handle();
    std::atomic<bool> posted = false;
    LRESULT result = 1;
    std::thread library([&] {
        posted = true;
        result = SendMessage(handle, WM_FIRST, 9, 0);
    });
    // No events are handled here, so a queued message can only be discarded with the window.
    while (!posted.load())
        std::this_thread::yield();
    window.reset();
    library.join();
    EXPECT_EQ(result, 0);
}

// Windows come and go while a library thread keeps sending: each send is either handled with the
// sender's record still valid or released unhandled, and the sender never hangs.
TEST(MsgTarget, SendsRacingTheWindowsDestructionAreHandledOrReleased)
{
    std::atomic<WindowHandle> current = 0;
    std::atomic<bool> stop = false;
    std::atomic<int> unexpected = 0;
    std::thread library([&] {
        while (!stop.load()) {
            const int record = 7;
            const LRESULT result = SendMessage(current.load(), WM_SECOND, 0, reinterpret_cast<LPARAM>(&record));
            if (result != -1 && result != 0)
                ++unexpected;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        auto window = std::make_unique<Window>(); // on the heap, so a sanitizer sees a late post
        current = window->target.handle();
        if (i % 2)
            QCoreApplication::sendPostedEvents(window.get());
        for (const QString &seen : std::as_const(window->seen))
            EXPECT_EQ(seen, QStringLiteral("second 7"));
    }
    stop = true;
    library.join();
    EXPECT_EQ(unexpected.load(), 0);
}

} // namespace
