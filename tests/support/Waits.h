// Waits for what a window does next, handling events meanwhile; never a fixed sleep.
#pragma once

#include <gtest/gtest.h>

#include <functional>

class QDialog;
class QWidget;

// How long a test waits for a child process, a socket, a timer or a window before it gives up: enough for
// a loaded machine under the sanitizers. A wait returns as soon as what it waits for has happened, so a
// passing test never waits this long; the program's own durations (common/app/Waits.h) stay apart.
inline constexpr int PatientWaitMs = 120000;

// Handles events until the condition holds or timeoutMs has passed; true when it holds. Never a
// fixed sleep: it returns as soon as the condition is met.
bool WaitUntil(const std::function<bool()> &condition, int timeoutMs = PatientWaitMs);

// Waiting forms of EXPECT_TRUE and EXPECT_EQ, like QtTest's QTRY_VERIFY and QTRY_COMPARE.
#define TRY_EXPECT_TRUE(condition) EXPECT_TRUE(WaitUntil([&] { return bool(condition); })) << #condition
#define TRY_EXPECT_EQ(actual, expected)                                                                                \
    do {                                                                                                               \
        WaitUntil([&] { return (actual) == (expected); });                                                             \
        EXPECT_EQ(actual, expected);                                                                                   \
    } while (false)

// Runs act on the next modal window that opens (a dialog started with exec(); message boxes and
// file dialogs go to the recorders instead). Call it before the action that opens the dialog; act
// must close the dialog (accept, reject or a click). Fails the test when none opens in timeoutMs.
void WhenModalShows(std::function<void(QWidget *)> act, int timeoutMs = PatientWaitMs);

// Activates the window as the window system does on a click or a task-bar choice, and returns once
// the activation has reached the window and what it set off has run.
void ActivateLikeTheDesktop(QWidget &window);

// Runs dialog modally over window and activates window meanwhile: the test fails unless the dialog
// comes forward instead. Returns the dialog's result (rejected).
int ExpectModalComesForward(QWidget &window, QDialog &dialog);
