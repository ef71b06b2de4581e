/*
 * Runs each end of a caption-window link on a MessageThread of its own, whose event loop executes
 * work queued to an anchor object living on that thread, either waiting for it (run) or not
 * (start). WindowOnThread and FinderOnThread create, use and delete their window or link only
 * through that thread, so their handlers run there and record into a MessageLog. The log's mutex
 * lets the test's thread read the messages and send answers. PrivateCaptionFolder points the
 * caption folder variable at a temporary folder and restores the earlier value afterwards.
 */
#include "support/CaptionWindows.h"

#include <QFile>
#include <QtEndian>

QByteArray RawFrame(quint32 kind, quint32 msg, quint32 count, const QByteArray &bytes)
{
    // A 28-byte zeroed header with kind at offset 0, msg at 4 and count at 24, then the bytes; for
    // example, count 5 with 3 bytes gives a 31-byte frame that announces more than it carries.
    QByteArray frame(28, '\0');
    qToLittleEndian<quint32>(kind, frame.data());
    qToLittleEndian<quint32>(msg, frame.data() + 4);
    qToLittleEndian<quint32>(count, frame.data() + 24);
    return frame + bytes;
}

MessageThread::MessageThread() : anchor(new QObject)
{
    // Queued invocations on the anchor run in its thread's event loop, so the anchor must be moved
    // there before work is queued.
    anchor->moveToThread(&thread);
    thread.start();
}

MessageThread::~MessageThread()
{
    thread.quit();
    // Waiting for the thread to end before deleting the anchor means no queued work can still
    // reach it.
    thread.wait();
    delete anchor;
}

void MessageThread::run(std::function<void()> work)
{
    // The caller blocks until the work has finished on the thread, so results written by the work
    // are visible when this returns.
    QMetaObject::invokeMethod(anchor, std::move(work), Qt::BlockingQueuedConnection);
}

void MessageThread::start(std::function<void()> work)
{
    QMetaObject::invokeMethod(anchor, std::move(work), Qt::QueuedConnection);
}

void MessageLog::add(const CaptionMessage &message)
{
    std::lock_guard lock(mutex);
    seen.push_back(message);
}

std::vector<CaptionMessage> MessageLog::messages()
{
    std::lock_guard lock(mutex);
    return seen;
}

std::vector<unsigned> MessageLog::numbers()
{
    std::lock_guard lock(mutex);
    std::vector<unsigned> result;
    for (const CaptionMessage &m : seen)
        result.push_back(m.Msg);
    return result;
}

void MessageLog::answered(std::optional<LRESULT> value)
{
    std::lock_guard lock(mutex);
    answer = value;
    ++done;
}

int MessageLog::sendsDone()
{
    std::lock_guard lock(mutex);
    return done;
}

std::optional<LRESULT> MessageLog::sendAnswer()
{
    std::lock_guard lock(mutex);
    return answer;
}

WindowOnThread::WindowOnThread(const QString &caption, LRESULT answer) : answer(answer)
{
    // Because run waits, window and isListening are set before the constructor returns, and the
    // window's handlers run on its own thread.
    thread.run([this, caption] {
        window = new CaptionWindow(caption);
        window->setOnLink([this](WindowLink *link) {
            link->setHandler([this, link](const CaptionMessage &m) {
                log.add(m);
                if (duringHandler)
                    duringHandler(*link);
                return this->answer;
            });
        });
        isListening = window->listen();
    });
}

WindowOnThread::~WindowOnThread()
{
    thread.run([this] { delete window; });
}

void WindowOnThread::sendToFinder(const CaptionMessage &message, int timeoutMs)
{
    thread.start([this, message, timeoutMs] {
        const auto links = window->links();
        // When no program has found the window, nullopt is recorded; the send still counts in
        // sendsDone.
        log.answered(links.empty() ? std::nullopt : links.back()->send(message, timeoutMs));
    });
}

FinderOnThread::FinderOnThread(const QString &caption, LRESULT answer)
{
    thread.run([this, caption, answer] {
        // Released so that this object owns the link; the destructor deletes it on the same
        // thread.
        link = WindowLink::Find(caption).release();
        if (link)
            link->setHandler([this, answer](const CaptionMessage &m) {
                log.add(m);
                return answer;
            });
    });
}

FinderOnThread::~FinderOnThread()
{
    thread.run([this] { delete link; });
}

void FinderOnThread::send(const CaptionMessage &message, int timeoutMs)
{
    // The link is used without a check, so this needs found() to be true.
    thread.start([this, message, timeoutMs] { log.answered(link->send(message, timeoutMs)); });
}

void FinderOnThread::post(const CaptionMessage &message)
{
    thread.run([this, message] { link->post(message); });
}

PrivateCaptionFolder::PrivateCaptionFolder()
{
    // The earlier value is kept only when the variable is set, so the destructor can restore it or
    // unset it.
    if (qEnvironmentVariableIsSet(CaptionWindowFolderVariable))
        previous = qgetenv(CaptionWindowFolderVariable);
    qputenv(CaptionWindowFolderVariable, QFile::encodeName(folder.path()));
}

PrivateCaptionFolder::~PrivateCaptionFolder()
{
    if (previous)
        qputenv(CaptionWindowFolderVariable, *previous);
    else
        qunsetenv(CaptionWindowFolderVariable);
}
