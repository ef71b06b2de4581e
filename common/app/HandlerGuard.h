// Keeps exceptions inside a window's handlers: an exception must never leave a Qt slot or event
// handler. What a handler throws is shown as the application's error box shows an unhandled error:
// the product title as caption, the error's own message (the engine's text for a database error,
// the file and the system's reason for a file error), an error icon and OK. The handler's work
// then ends there, as the callers expect of an error they do not catch.
//
//   connect(btnSave, &QPushButton::clicked, this, Guarded(this, &TMeiboView::btnSaveClick));
//   connect(button, &QToolButton::clicked, this, Guarded([this, n] { sbtnJointPrintClick(n); }));
//   void TMeiboView::closeEvent(QCloseEvent *event) { RunGuarded([&] { FormClose(event); }); }
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

// Runs the handler; false when it threw (the error has then been shown).
bool RunGuarded(const std::function<void()> &handler);

// A functor for connect() that runs (object->*handler)(args...) through RunGuarded. The signal
// may carry more arguments than the handler takes, as with any slot.
template <class Object, class Class, class... Args>
auto Guarded(Object *object, void (Class::*handler)(Args...))
{
    return [object, handler](Args... args) { RunGuarded([&] { (object->*handler)(args...); }); };
}

// The same for a handler that binds values of its own (a lambda). It takes as many of the signal's
// arguments as it accepts, the first ones.
template <class Handler>
auto Guarded(Handler handler)
{
    // Not callable with more arguments than the handler takes, so that connect() passes fewer.
    return [handler](auto &&...args) -> std::enable_if_t<std::is_invocable_v<const Handler &, decltype(args)...>> {
        RunGuarded([&] { handler(std::forward<decltype(args)>(args)...); });
    };
}
