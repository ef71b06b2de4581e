// Types a value into a number edit and leaves it for `next`, as a user does, so that the edit's
// leave rule runs.
#pragma once

#include "common/controls/NumEdit.h"
#include "common/controls/UpDownEdit.h"
#include "support/Waits.h"

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

inline void Type(TUpDownEdit *updown, const QString &text, QWidget *next)
{
    updown->edit()->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return updown->edit()->hasFocus(); }));
    updown->edit()->setText(text);
    next->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return next->hasFocus(); }));
}
