// Seams from the customer card to windows and libraries that are built later: the hyphenation
// library, the dictionary search, the customer list, the call-history list and the card's
// reservation parts. Each entry has a default that stands in until its window or library exists;
// the later work replaces the default, and tests may replace an entry to watch the card's calls.
#pragma once

#include <QString>

#include <functional>

class QWidget;

struct TCardSeams
{
    // The hyphenated display form of a telephone number (stands in: the trimmed number).
    std::function<QString(const QString &tel)> FormatTelNoSeam;
    // The card's dictionary search for a field (0-2 telephone 1-3, 3 postal code, 4 address)
    // (stands in: finds nothing).
    std::function<void(QWidget *card, int fieldKind, const QString &text, bool useRegistry, bool useExchange)>
        DicSearchSeam;

    // The customer list, each a no-op while the list is not open (stands in: never open).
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
