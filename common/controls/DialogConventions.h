// The conventions every dialog of the program follows: Enter on a focused button presses it (in
// every window of the program), Enter elsewhere moves to the next control, checked
// check boxes and radio buttons show their caption in blue, disabled edits and combo boxes take
// the button-face colour, and the mouse wheel over a tab row switches pages with wrap-around.
#pragma once

#include <QHash>
#include <QObject>
#include <QSet>

#include <functional>

class QAbstractButton;
class QKeyEvent;
class QTabBar;
class QWheelEvent;
class QWidget;

// Return or keypad Enter, with Shift or no modifier: the key that confirms or moves on. With
// Ctrl, Alt or Meta it is a shortcut of its own.
bool IsEnterKey(const QKeyEvent *key);

class DialogConventions : public QObject
{
    Q_OBJECT

public:
    // Applies the conventions to the window and to every control it holds now or later.
    static void install(QWidget *window);
    // Enter on a focused push or tool button presses it, in every window of the application (also
    // those without the other conventions). Idempotent; install() calls it too.
    static void installButtonEnter();
    // A click into a date or time edit selects the field under the pointer, so typed digits fill the
    // fields one after another. In every window of the application; idempotent; install() calls it.
    static void installSectionTyping();
    // Enter in `control` (of a window with the conventions) runs `route` first; only when it gives
    // false does the focus move on as usual. Any control may have a route, a list view too.
    static void setEnterRoute(QWidget *control, std::function<bool()> route);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DialogConventions(QWidget *window);

    void watchTree(QWidget *top);
    void watch(QWidget *widget);
    void captionColour(QAbstractButton *button);
    void buttonToggled();
    void forget(QObject *object);
    std::function<bool()> enterRouteOf(const QWidget *widget) const;
    bool enterMovesFocus(QWidget *widget) const;
    void focusNext(QWidget *from);
    void switchPage(QTabBar *tabBar, QWheelEvent *event);

    QWidget *window;
    QSet<const QObject *> composing; // edits with a running input-method composition
    QHash<const QObject *, std::function<bool()>> enterRoutes;
    int wheelRest = 0; // wheel movement short of a full notch
};
