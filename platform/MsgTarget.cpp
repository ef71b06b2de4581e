/*
 * Gives each MsgTarget a handle in one process-wide registry, guarded by a mutex, that maps
 * handles to targets and windows to handles. A post queues a MessageEvent to the window, and the
 * target's event filter runs the handler for its number on the window's thread. A send from
 * another thread posts an event carrying a shared SendState and waits until the event's destructor
 * stores the Result, which runs whether the event was handled or dropped with its window.
 */
#include "platform/MsgTarget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// What a sender from another thread waits on: set once the message event is gone.
struct SendState
{
    // Shared by the waiting sender and the event, so it lives until both are done with it.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    LRESULT result = 0;
};

class MessageEvent : public QEvent
{
public:
    MessageEvent(const WindowMessage &message, std::shared_ptr<SendState> sender)
        : QEvent(Type()), message(message), sender(std::move(sender))
    {}

    // Handled or discarded with its window, the event releases a waiting sender.
    ~MessageEvent() override
    {
        // Posted messages carry no sender and release nobody.
        if (!sender)
            return;
        std::lock_guard lock(sender->mutex);
        // The Result the handler set, or 0 when the event was dropped before delivery.
        sender->result = message.Result;
        sender->done = true;
        sender->finished.notify_all();
    }

    static QEvent::Type Type()
    {
        // One event type number for the process, registered on first use.
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    WindowMessage message;

private:
    std::shared_ptr<SendState> sender;
};

struct Registry
{
    std::mutex mutex;
    // Handles are taken by pre-increment, so the first is 0x101 and 0 is never given out.
    WindowHandle lastHandle = 0x100;
    std::unordered_map<WindowHandle, MsgTarget *> targets;
    std::unordered_map<const QObject *, WindowHandle> handles;
};

Registry &Targets()
{
    static Registry r;
    return r;
}

} // namespace

MsgTarget::MsgTarget(QObject *window) : owner(window)
{
    Registry &r = Targets();
    {
        std::lock_guard lock(r.mutex);
        ownHandle = ++r.lastHandle;
        r.targets[ownHandle] = this;
        r.handles[window] = ownHandle;
    }
    window->installEventFilter(this);
}

MsgTarget::~MsgTarget()
{
    Registry &r = Targets();
    std::lock_guard lock(r.mutex);
    r.targets.erase(ownHandle);
    const auto it = r.handles.find(owner);
    // A second target for the same window overwrites this entry, so an older target erases it only
    // while it is still its own.
    if (it != r.handles.end() && it->second == ownHandle)
        r.handles.erase(it);
}

void MsgTarget::setHandler(unsigned msg, Handler handler)
{
    handlers[msg] = std::move(handler);
}

WindowHandle MsgTarget::handleOf(const QObject *window)
{
    Registry &r = Targets();
    std::lock_guard lock(r.mutex);
    const auto it = r.handles.find(window);
    return it == r.handles.end() ? 0 : it->second;
}

bool MsgTarget::eventFilter(QObject *watched, QEvent *event)
{
    // Events of other types go on to the window untouched.
    if (watched != owner || event->type() != MessageEvent::Type())
        return false;
    deliver(static_cast<MessageEvent *>(event)->message);
    // True keeps the window itself from seeing the message event.
    return true;
}

void MsgTarget::deliver(WindowMessage &message)
{
    const auto it = handlers.find(message.Msg);
    if (it != handlers.end())
        it->second(message);
}

bool IsWindow(WindowHandle window)
{
    Registry &r = Targets();
    std::lock_guard lock(r.mutex);
    return r.targets.count(window) != 0;
}

bool PostMessage(WindowHandle window, unsigned msg, WPARAM wParam, LPARAM lParam)
{
    Registry &r = Targets();
    std::lock_guard lock(r.mutex);
    const auto it = r.targets.find(window);
    if (it == r.targets.end())
        return false;
    // Posting under the lock: the window cannot be unregistered and destroyed meanwhile.
    QCoreApplication::postEvent(it->second->window(), new MessageEvent({msg, wParam, lParam, 0}, nullptr));
    return true;
}

LRESULT SendMessage(WindowHandle window, unsigned msg, WPARAM wParam, LPARAM lParam)
{
    Registry &r = Targets();
    auto sender = std::make_shared<SendState>();
    {
        std::unique_lock lock(r.mutex);
        const auto it = r.targets.find(window);
        if (it == r.targets.end())
            return 0;
        MsgTarget *target = it->second;
        // Waiting here would block the very thread that has to handle the event, so the handler
        // runs in place.
        if (target->window()->thread() == QThread::currentThread()) {
            // The target can only go away on this thread, so it outlives the direct call.
            lock.unlock();
            WindowMessage message{msg, wParam, lParam, 0};
            target->deliver(message);
            return message.Result;
        }
        QCoreApplication::postEvent(target->window(), new MessageEvent({msg, wParam, lParam, 0}, sender));
    }
    // Waits outside the registry lock, so other threads and the target's destructor can take it
    // meanwhile.
    std::unique_lock wait(sender->mutex);
    // The predicate covers an event destroyed before the wait begins, and spurious wakeups.
    sender->finished.wait(wait, [&] { return sender->done; });
    return sender->result;
}

extern "C" std::intptr_t QvdSendMessage(std::uintptr_t window, unsigned msg, std::uintptr_t wParam,
                                        std::intptr_t lParam)
{
    return SendMessage(window, msg, wParam, lParam);
}
