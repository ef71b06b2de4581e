#include "support/CaptionWindows.h"

#include <QFile>

MessageThread::MessageThread() : anchor(new QObject)
{
    anchor->moveToThread(&thread);
    thread.start();
}

MessageThread::~MessageThread()
{
    thread.quit();
    thread.wait();
    delete anchor;
}

void MessageThread::run(std::function<void()> work)
{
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
        log.answered(links.empty() ? std::nullopt : links.back()->send(message, timeoutMs));
    });
}

FinderOnThread::FinderOnThread(const QString &caption, LRESULT answer)
{
    thread.run([this, caption, answer] {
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
    thread.start([this, message, timeoutMs] { log.answered(link->send(message, timeoutMs)); });
}

void FinderOnThread::post(const CaptionMessage &message)
{
    thread.run([this, message] { link->post(message); });
}

PrivateRuntimeFolder::PrivateRuntimeFolder()
{
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        previous = qgetenv("XDG_RUNTIME_DIR");
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
}

PrivateRuntimeFolder::~PrivateRuntimeFolder()
{
    if (previous)
        qputenv("XDG_RUNTIME_DIR", *previous);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}
