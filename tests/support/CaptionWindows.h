// The two ends of a window found by caption, each on a thread of its own as it would be in its own
// program, so that a blocking send from the test's thread meets an end that is handling its messages;
// and a folder of the test's own for the windows' sockets, so that windows of a fixed caption in tests
// running at the same time never meet.
#pragma once

#include "platform/CaptionWindow.h"

#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

// One frame as a peer writes it: kind (0 posted, 1 sent, 2 answer), message number, the byte count it
// announces (which may differ from the bytes that follow, as a faulty or hostile peer's does) and bytes.
QByteArray RawFrame(quint32 kind, quint32 msg, quint32 count, const QByteArray &bytes);

// A thread with an event loop that runs work on it.
class MessageThread
{
public:
    MessageThread();
    ~MessageThread();
    MessageThread(const MessageThread &) = delete;
    MessageThread &operator=(const MessageThread &) = delete;

    // Runs work on the thread and waits for it.
    void run(std::function<void()> work);
    // Runs work on the thread and returns at once.
    void start(std::function<void()> work);

private:
    QThread thread;
    QObject *anchor;
};

// What one end received, and the answer to its own last send, shared with the test's thread.
class MessageLog
{
public:
    void add(const CaptionMessage &message);
    std::vector<CaptionMessage> messages();
    std::vector<unsigned> numbers();
    void answered(std::optional<LRESULT> answer);
    // How many of its own sends have finished.
    int sendsDone();
    std::optional<LRESULT> sendAnswer();

private:
    std::mutex mutex;
    std::vector<CaptionMessage> seen;
    int done = 0;
    std::optional<LRESULT> answer;
};

// A window of the caption on its own thread: records what arrives and answers with `answer`.
class WindowOnThread
{
public:
    explicit WindowOnThread(const QString &caption, LRESULT answer = 7);
    ~WindowOnThread();

    bool listening() const { return isListening; }
    // Sends to the program that found the window last, without blocking the test's thread; the answer
    // lands in log.sendAnswer().
    void sendToFinder(const CaptionMessage &message, int timeoutMs);
    // Run inside the window's handler, on its thread (a window answering with a message of its own).
    std::function<void(WindowLink &)> duringHandler;

    MessageLog log;

private:
    MessageThread thread;
    CaptionWindow *window = nullptr;
    LRESULT answer;
    bool isListening = false;
};

// A program on its own thread that has found the window of the caption (or not: found() is false).
class FinderOnThread
{
public:
    explicit FinderOnThread(const QString &caption, LRESULT answer = 1);
    ~FinderOnThread();

    bool found() const { return link != nullptr; }
    void send(const CaptionMessage &message, int timeoutMs);
    void post(const CaptionMessage &message);

    MessageLog log;

private:
    MessageThread thread;
    WindowLink *link = nullptr;
};

// The windows found by caption have their sockets in a folder of the test's own while it lives (also
// for the programs it starts).
class PrivateCaptionFolder
{
public:
    PrivateCaptionFolder();
    ~PrivateCaptionFolder();
    PrivateCaptionFolder(const PrivateCaptionFolder &) = delete;
    PrivateCaptionFolder &operator=(const PrivateCaptionFolder &) = delete;

private:
    QTemporaryDir folder;
    std::optional<QByteArray> previous;
};
