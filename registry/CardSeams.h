// Seams from the customer card to other windows: the dictionary search, the customer list, the
// call-history list and the card's reservation history panel. Each entry has a default: the customer list's
// call the list when it is open; the others stand in until their window exists and are replaced by
// the work that builds it. Tests may replace an entry to watch the card's calls.
#pragma once

#include "dictionary/DicSchResult.h"

#include <QString>

#include <functional>

class QWidget;

// What the dictionary search decided for the card.
struct TDicSearchOutcome
{
    bool Decided = false; // false: nothing found, cancelled or failed
    int SearchMode = 0;   // 8: a registered customer was chosen, SelectedRecNo
    TDicSchResult Result;
    qint32 SelectedRecNo = -1;
};

struct TCardSeams
{
    // The dictionary search dialog run for the card: search kind 0 telephone, 1 postal code,
    // 2 address (stands in: finds nothing).
    std::function<TDicSearchOutcome(QWidget *card, int searchKind, const QString &text, bool useRegistry,
                                    bool useExchange)>
        DicSearchDialogSeam;

    // The customer list (MeiboList), each a no-op while the list is not open.
    std::function<bool()> MeiboListOpenSeam;
    std::function<void(bool rebuildColumns, bool requery, bool keepTop, bool keepSelection)> MeiboListRefreshSeam;
    std::function<void(int index, bool select, bool clearOthers, bool makeVisible)> MeiboListSelectItemSeam;
    std::function<int(qint32 recNo)> MeiboListIndexOfRecNoSeam;
    std::function<int()> MeiboListViewIndexSeam;
    std::function<void(int index)> MeiboListSetViewIndexSeam;

    // The call-history list, each a no-op while it is not open (refresh: the menu window's seam;
    // view row stands in: never open).
    std::function<void()> RecvHisListRefreshSeam;
    std::function<void(int index)> RecvHisListSetViewIndexSeam;

    // The card's reservation history panel: empties its view, or re-queries the shown
    // customer's reservations (stand in: nothing to show).
    std::function<void(QWidget *card)> ClearRsvHisViewSeam;
    std::function<void(QWidget *card)> RequeryRsvHisSeam;
};

// The seams in use; ResetCardSeams puts the defaults back.
TCardSeams &CardSeams();
void ResetCardSeams();
