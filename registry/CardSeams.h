// Seams from the customer card to other windows: the dictionary search and the card's reservation
// history filter. Each entry has a default: the dictionary search runs the dialog; the others stand
// in until their window exists and are replaced by the work that builds it. Tests may replace an
// entry to watch the card's calls.
#pragma once

#include "registry/CardDicSearch.h"

#include <QString>

#include <functional>

class FbStatement;
class QWidget;

struct TCardSeams
{
    // The dictionary search dialog run for the card: search kind 0 telephone, 1 postal code,
    // 2 address (RunCardDicSearch).
    std::function<TDicSearchOutcome(QWidget *card, int searchKind, const QString &text, bool useRegistry,
                                    bool useExchange)>
        DicSearchDialogSeam;

    // The card's reservation filter: its clause list (empty when it yields no clause) and the
    // binding of the parameters of the clauses taken (stand in: no filter, nothing to bind).
    std::function<QString(QWidget *card)> RsvHisClauseListSeam;
    std::function<void(QWidget *card, FbStatement &statement)> RsvHisClauseParamsSeam;
    // The filter dialog over the card with that help context, on the card's filter: true when it
    // ended with its search button and the filter was taken over (stands in: cancelled).
    std::function<bool(QWidget *card, int helpContext)> RsvHisSearchDialogSeam;
};

// The seams in use; ResetCardSeams puts the defaults back.
TCardSeams &CardSeams();
void ResetCardSeams();
