// The dictionary search dialog run for the customer card's lookups.
#pragma once

#include "dictionary/DicSchResult.h"

#include <QString>

class QWidget;

// What the dictionary search decided for the card.
struct TDicSearchOutcome
{
    bool Decided = false; // false: nothing found, cancelled or failed
    int SearchMode = 0;   // 8: a registered customer was chosen, SelectedRecNo
    TDicSchResult Result;
    qint32 SelectedRecNo = -1;
};

// Looks `text` up for the card (search kind 0 telephone, 1 postal code, 2 address) with the
// telephone, postal-code and address tabs; the customer registry and the exchange-code dictionary
// take part in a telephone search only when asked. The dialog shows over the card only when the
// search leaves a choice to the user.
TDicSearchOutcome RunCardDicSearch(QWidget *card, int searchKind, const QString &text, bool useRegistry,
                                   bool useExchange);
