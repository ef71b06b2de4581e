// A window with its own task-bar button, activated while a modal dialog blocks it, brings that
// dialog forward instead; unblocked, it activates as usual.
#include "common/ui/ModalRaise.h"

#include "support/Waits.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QWidget *ActiveWindow()
{
    return QApplication::activeWindow();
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
    ExpectModalComesForward(window, dialog);
    ActivateLikeTheDesktop(window);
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
            ActivateLikeTheDesktop(window);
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
        ActivateLikeTheDesktop(plain);
        EXPECT_EQ(ActiveWindow(), &plain);
    });
}

} // namespace
