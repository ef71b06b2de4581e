// Filling a search dialog's editable combo from an input-history list.
#pragma once

class QComboBox;
class THistoryData;

// Every entry of the list in list order (none for a missing list), then no item chosen and an
// empty text.
void FillFromHistory(QComboBox *combo, const THistoryData *list);
