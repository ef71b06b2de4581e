/*
 * Only windows that were visible and enabled are disabled, and only those are enabled again.
 * QPointer skips windows deleted during the job, and the focus returns only if its widget still
 * exists.
 */
#include "listprint/TaskWindows.h"

#include <QApplication>

TaskWindowsDisabled::TaskWindowsDisabled() : focus(QApplication::focusWidget())
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isEnabled()) {
            window->setEnabled(false);
            disabled.append(window);
        }
    }
}

TaskWindowsDisabled::~TaskWindowsDisabled()
{
    for (const QPointer<QWidget> &window : disabled)
        if (window)
            window->setEnabled(true);
    if (focus)
        focus->setFocus();
}
