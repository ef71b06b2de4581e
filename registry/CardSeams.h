// Seams from the customer card to other windows: the dictionary search, the customer list, the
// call-history list and the card's reservation history panel. Each entry has a default: the customer list's
// call the list when it is open; the others stand in until their window exists and are replaced by
// the work that builds it. Tests may replace an entry to watch the card's calls.
#pragma once

#include <QString>

#include <functional>

class QWidget;

struct TCardSeams
{
    // The card's dictionary search for a field (0-2 telephone 1-3, 3 postal code, 4 address)
    // (stands in: finds nothing).
    std::function<void(QWidget *card, int fieldKind, const QString &text, bool useRegistry, bool useExchange)>
        DicSearchSeam;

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
