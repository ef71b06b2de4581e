#include "common/ui/ControlHandlers.h"

#include "common/controls/TntNMDEdit.h"

#include <QObject>

void ClearControlHandlers(QObject *window)
{
    for (QObject *child : window->findChildren<QObject *>()) {
        QObject::disconnect(child, nullptr, window, nullptr);
        child->removeEventFilter(window);
        // A name edit tells its owner when it goes away; the owner is going first.
        if (auto *nameEdit = qobject_cast<TTntNMDEdit *>(child)) {
            nameEdit->OnConvertNeed = {};
            nameEdit->OnConvertKeyDown = {};
        }
    }
}
