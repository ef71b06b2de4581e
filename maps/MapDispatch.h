// The customer card's map button: the store question, the request, the dispatch to the configured
// map program with its message when that program is missing, and the store of a point picked on
// the map as the customer's coordinates. The card calls RunMapButton from its bbtnMapClick.
#pragma once

#include "maps/MapTypes.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

// A map program with a window of its own (kinds 0, 1, 2, 5, 6, 7, 8).
class TMapWindowLink
{
public:
    virtual ~TMapWindowLink() = default;
    // The program's install check.
    virtual bool IsInstalled() = 0;
    // Shows the map modally over the card; a link that lets the user pick a point writes the
    // final position into params.
    virtual void Show(QWidget *card, TMapSearchParams &params) = 0;
};

// The window link of a map kind (kinds 0, 1, 2, 5, 6, 7, 8 are built in); nullptr, or a link
// whose program is missing, gives the kind's "not installed" message. Tests register their own
// links; an empty factory puts the built-in one back.
using TMapWindowLinkFactory = std::function<std::unique_ptr<TMapWindowLink>()>;
void RegisterMapWindowLink(TMapKind kind, TMapWindowLinkFactory factory);
std::unique_ptr<TMapWindowLink> CreateMapWindowLink(TMapKind kind);

// The dispatch steps, one per map kind; each shows its program's "not installed" message over
// the card when the program is missing and then gives false.
class TMapDispatch
{
public:
    explicit TMapDispatch(QWidget *card) : card(card) {}

    bool Run(TMapKind kind, TMapSearchParams &params);

    bool ShowAtlasMate(TMapSearchParams &params);
    bool ShowProAtlas(TMapSearchParams &params);
    bool ShowProAtlasW(TMapSearchParams &params);
    bool ShowZenrinMap(TMapSearchParams &params);
    bool ShowItsmoNavi(TMapSearchParams &params);
    bool ShowMapFan(TMapSearchParams &params);
    bool ShowMapFanNet(TMapSearchParams &params);
    bool ShowMapFanPlanner(TMapSearchParams &params);
    bool ShowMapple(TMapSearchParams &params);
    bool ShowGrandMap(TMapSearchParams &params);
    bool ShowWebMap(TMapSearchParams &params);

private:
    bool showWindow(TMapKind kind, TMapSearchParams &params);
    void notInstalled(TMapKind kind);

    QWidget *card;
};

// What the map button reads from the card.
struct TMapButtonCard
{
    QWidget *window = nullptr;
    bool storedCustomer = false; // MeiboData is set
    int meiboRecNo = -1;
    std::int32_t latitude = 0; // TMeiboView.Latitude and Longitude
    std::int32_t longitude = 0;
    QString tel1, tel2, tel3;
    QString tdfkn, adrs1, adrs2;
};

// What the card takes back: new coordinates for its Latitude and Longitude, and whether they were
// written to the customer's row (then MeiboData takes them too, so the card stays unmodified).
struct TMapButtonResult
{
    bool coordinatesChanged = false;
    std::int32_t latitude = 0;
    std::int32_t longitude = 0;
    bool stored = false;
};

// The request the card's fields give (mode MapSearchKind).
TMapSearchParams MapRequestOf(const TMapButtonCard &card);

// The whole map button for the configured kind (MapSoft). busy is set until the end, also when a
// link throws, with an hourglass cursor meanwhile.
TMapButtonResult RunMapButton(const TMapButtonCard &card, bool &busy);

// Writes the coordinates into the customer's row and commits; false (rolled back, no message) on
// any failure.
bool StoreMeiboCoordinates(int recNo, std::int32_t latitude, std::int32_t longitude);
