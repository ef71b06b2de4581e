// Seams from the customer card to other windows: the dictionary search, the customer list, the
// call-history list and the card's reservation parts. Each entry has a default: the customer list's
// call the list when it is open; the others stand in until their window exists and are replaced by
// the work that builds it. Tests may replace an entry to watch the card's calls.
#pragma once

#include <QString>

#include <functional>

class FbStatement;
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

    // The card's reservation filter: its clause list (empty when it yields no clause) and the
    // binding of the parameters of the clauses taken (stand in: no filter, nothing to bind).
    std::function<QString(QWidget *card)> RsvHisClauseListSeam;
    std::function<void(QWidget *card, FbStatement &statement)> RsvHisClauseParamsSeam;
    // The filter dialog over the card with that help context, on the card's filter: true when it
    // ended with its search button and the filter was taken over (stands in: cancelled).
    std::function<bool(QWidget *card, int helpContext)> RsvHisSearchDialogSeam;
    // Refills the reservation tab's dish-menu combo (stands in: no such combo yet).
    std::function<void(QWidget *card)> RefreshDishMenuSeam;

    // The reservation on the card's reservation tab (stand in: none pending; writes give 0, a
    // failure 9).
    std::function<bool(QWidget *card)> IsRsvModifiedSeam;
    std::function<bool(QWidget *card)> CheckRsvInputSeam;
    std::function<int(QWidget *card, qint32 meiboRecNo)> InsertRsvHisSeam;
    std::function<int(QWidget *card)> UpdateRsvHisSeam;
};

// The seams in use; ResetCardSeams puts the defaults back.
TCardSeams &CardSeams();
void ResetCardSeams();
