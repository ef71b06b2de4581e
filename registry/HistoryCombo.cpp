/*
 * Fills an editable combo with a history list's entries, then leaves nothing chosen and no text.
 */
#include "registry/HistoryCombo.h"

#include "common/records/HisInfo.h"

#include <QComboBox>

void FillFromHistory(QComboBox *combo, const THistoryData *list)
{
    combo->clear();
    if (list)
        for (int i = 0; i < list->Count(); ++i)
            combo->addItem(list->GetItem(i));
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}
