/*
 * Pushes the wait cursor as an override on construction and pops it on destruction, so guards
 * nest.
 */
#include "common/ui/Hourglass.h"

#include <QCursor>
#include <QGuiApplication>

HourglassCursor::HourglassCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

HourglassCursor::~HourglassCursor()
{
    QGuiApplication::restoreOverrideCursor();
}
