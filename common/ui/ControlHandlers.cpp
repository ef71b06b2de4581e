#include "common/ui/ControlHandlers.h"

#include <QObject>

void ClearControlHandlers(QObject *window)
{
    for (QObject *child : window->findChildren<QObject *>()) {
        QObject::disconnect(child, nullptr, window, nullptr);
        child->removeEventFilter(window);
    }
}
