// The hourglass guard: shown while it lives, and the earlier cursor back however the scope ends.
#include "common/ui/Hourglass.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Returns the shape on top of the override-cursor stack, or ArrowCursor when the stack is empty.
Qt::CursorShape current()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

TEST(HourglassCursor, NestsAndRestoresAlsoAfterAnException)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // A cross cursor pushed first shows whether the guards restore the previous override rather
    // than clearing every override.
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    {
        HourglassCursor outer;
        EXPECT_EQ(current(), Qt::WaitCursor);
        try {
            HourglassCursor inner;
            throw std::runtime_error("failed work");
        } catch (const std::runtime_error &) {
        }
        // The inner guard was destroyed during unwinding and popped only its own wait cursor; the
        // outer one still holds.
        EXPECT_EQ(current(), Qt::WaitCursor);
    }
    EXPECT_EQ(current(), Qt::CrossCursor);
    // Pops the cross cursor this test pushed, leaving the stack empty again.
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
