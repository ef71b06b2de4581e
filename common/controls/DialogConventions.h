// The conventions every dialog of the program follows: Enter moves to the next control, checked
// check boxes and radio buttons show their caption in blue, disabled edits and combo boxes take
// the button-face colour, and the mouse wheel over a tab row switches pages with wrap-around.
#pragma once

#include <QObject>
#include <QSet>

class QAbstractButton;
class QTabBar;
class QWheelEvent;
class QWidget;

class DialogConventions : public QObject
{
    Q_OBJECT

public:
    // Applies the conventions to the window and to every control it holds now or later.
    static void Install(QWidget *window);
    // The window handles Enter in this control itself; the convention leaves it alone.
    static void KeepOwnEnter(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DialogConventions(QWidget *window);

    void watchTree(QWidget *top);
    void watch(QWidget *widget);
    void captionColour(QAbstractButton *button);
    void buttonToggled();
    void forget(QObject *object);
    bool enterMovesFocus(QWidget *widget) const;
    void focusNext(QWidget *from);
    void switchPage(QTabBar *tabBar, QWheelEvent *event);

    QWidget *window;
    QSet<const QObject *> composing; // edits with a running input-method composition
    int wheelRest = 0;               // wheel movement short of a full notch
};
