// Window handles and window messages: the Windows PostMessage/SendMessage contract on Qt windows.
// A window owns a MsgTarget, which gives it a handle and routes the messages sent or posted to that
// handle to the window's handlers, one per message number, always on the window's own thread.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <unordered_map>

using WindowHandle = std::uintptr_t; // 0: no window
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

constexpr unsigned WM_USER = 0x0400;
constexpr unsigned WM_APP = 0x8000;

// One message as its handler sees it; the handler may set Result for the sender.
struct WindowMessage
{
    unsigned Msg;
    WPARAM WParam;
    LPARAM LParam;
    LRESULT Result;
};

class MsgTarget : public QObject
{
public:
    using Handler = std::function<void(WindowMessage &)>;

    // Registers `window` (which must outlive this object) under a new handle.
    explicit MsgTarget(QObject *window);
    ~MsgTarget() override;
    MsgTarget(const MsgTarget &) = delete;
    MsgTarget &operator=(const MsgTarget &) = delete;

    WindowHandle handle() const { return ownHandle; }
    QObject *window() const { return owner; }

    // The window's handler of one message number; messages without a handler are dropped (Result 0).
    void setHandler(unsigned msg, Handler handler);

    // The handle registered for `window`, 0 when it has none.
    static WindowHandle handleOf(const QObject *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend LRESULT SendMessage(WindowHandle, unsigned, WPARAM, LPARAM);
    void deliver(WindowMessage &message);

    QObject *owner;
    WindowHandle ownHandle;
    std::unordered_map<unsigned, Handler> handlers;
};

// True while a window has the handle.
bool IsWindow(WindowHandle window);

// Queues the message for the window's thread and returns at once; false when no window has the handle.
bool PostMessage(WindowHandle window, unsigned msg, WPARAM wParam, LPARAM lParam);

// Has the window handle the message and returns its Result (0 when no window has the handle or the
// window goes away first). From the window's own thread the handler runs at once; from another
// thread the caller blocks until the window's thread has handled the message, so data that
// lParam points to only needs to live for the duration of the call. The window's thread must not
// itself be waiting for the calling thread meanwhile.
LRESULT SendMessage(WindowHandle window, unsigned msg, WPARAM wParam, LPARAM lParam);

// The same send for outside libraries, with a plain C signature.
extern "C" std::intptr_t QvdSendMessage(std::uintptr_t window, unsigned msg, std::uintptr_t wParam,
                                        std::intptr_t lParam);
