// The program's windows disabled while a long job runs on the window thread (a print job), and
// enabled again with the focus where it was when the job ends, also when it ends by an error.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class TaskWindowsDisabled
{
public:
    // Every visible, enabled top-level window.
    TaskWindowsDisabled();
    ~TaskWindowsDisabled();
    TaskWindowsDisabled(const TaskWindowsDisabled &) = delete;
    TaskWindowsDisabled &operator=(const TaskWindowsDisabled &) = delete;

private:
    QList<QPointer<QWidget>> disabled;
    QPointer<QWidget> focus;
};
