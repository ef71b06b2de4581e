#include "common/ui/ControlHandlers.h"

#include "common/controls/OwnerDataList.h"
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
        // A list laid out while its window is torn down still asks the owner for rows.
        if (auto *model = qobject_cast<OwnerDataModel *>(child)) {
            model->OnFetchRow = {};
            model->OnFetchRows = {};
        }
        if (auto *list = qobject_cast<OwnerDataListView *>(child)) {
            list->OnSelectionCountChanged = {};
            list->OnSelectionNotify = {};
        }
    }
}
