// The seam from the customer card to the dictionary search. Its default runs the dialog; tests may
// replace it to watch the card's calls.
#pragma once

#include "registry/CardDicSearch.h"

#include <QString>

#include <functional>

class QWidget;

struct TCardSeams
{
    // The dictionary search dialog run for the card: search kind 0 telephone, 1 postal code,
    // 2 address (RunCardDicSearch).
    std::function<TDicSearchOutcome(QWidget *card, int searchKind, const QString &text, bool useRegistry,
                                    bool useExchange)>
        DicSearchDialogSeam;
};

// The seams in use; ResetCardSeams puts the defaults back.
TCardSeams &CardSeams();
void ResetCardSeams();
