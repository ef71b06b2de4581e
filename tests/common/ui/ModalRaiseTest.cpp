// A window with its own task-bar button, activated while a modal dialog blocks it, brings that
// dialog forward instead; unblocked, it activates as usual.
#include "common/ui/ModalRaise.h"

#include "support/Waits.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QWidget *ActiveWindow()
{
    return QApplication::activeWindow();
}

// Activates the window as the window system does on a click or a task-bar choice, and returns once
// the window has been activated and what follows has run.
void Activate(QWidget &window)
{
    struct Counter : QObject
    {
        int activations = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            activations += event->type() == QEvent::WindowActivate;
            return false;
        }
    } counter;
    window.installEventFilter(&counter);
    window.activateWindow();
    EXPECT_TRUE(WaitUntil([&] { return counter.activations > 0; }));
    QCoreApplication::processEvents();
    window.removeEventFilter(&counter);
}

// Runs act while dialog is open as a modal dialog, then closes it.
void WhileModal(QDialog &dialog, const std::function<void()> &act)
{
    QTimer::singleShot(0, &dialog, [&] {
        act();
        dialog.reject();
    });
    dialog.exec();
}

TEST(ModalRaise, ActivatingABlockedWindowBringsTheModalDialogForward)
{
    QWidget window;
    RaiseModalOnActivation(&window);
    window.show();
    QDialog dialog; // no owner: blocks every window, as the program's dialogs do
    WhileModal(dialog, [&] {
        ASSERT_TRUE(WaitUntil([&] { return ActiveWindow() == &dialog; }));
        Activate(window);
        TRY_EXPECT_EQ(ActiveWindow(), &dialog);
    });
    Activate(window);
    EXPECT_EQ(ActiveWindow(), &window);
}

TEST(ModalRaise, AMessageBoxOverTheDialogIsTheOneBroughtForward)
{
    QWidget window;
    RaiseModalOnActivation(&window);
    window.show();
    QDialog dialog;
    QDialog box(&dialog);
    WhileModal(dialog, [&] {
        WhileModal(box, [&] {
            ASSERT_TRUE(WaitUntil([&] { return ActiveWindow() == &box; }));
            Activate(window);
            TRY_EXPECT_EQ(ActiveWindow(), &box);
        });
    });
}

TEST(ModalRaise, AWindowWithoutTheRaiseActivatesEvenWhenBlocked)
{
    // What the raise is for: Qt alone lets the blocked window come forward over the dialog.
    QWidget plain;
    plain.show();
    QDialog dialog;
    WhileModal(dialog, [&] {
        ASSERT_TRUE(WaitUntil([&] { return ActiveWindow() == &dialog; }));
        Activate(plain);
        EXPECT_EQ(ActiveWindow(), &plain);
    });
}

} // namespace
