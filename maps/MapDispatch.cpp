/*
 * Runs the customer card's map button. RunMapButton asks whether a picked point may be stored,
 * builds the request with MapRequestOf and hands it to TMapDispatch::Run, which sends each kind to
 * its own Show step. Kinds with a window of their own go through showWindow, which makes a
 * TMapWindowLink from a process-wide factory table seeded by BuiltInLinks; RegisterMapWindowLink
 * can replace entries in that table. The other kinds call free functions. Coordinates that the map
 * changed come back through params and may be written to the customer's row with
 * StoreMeiboCoordinates.
 */
#include "maps/MapDispatch.h"

#include "common/app/Folders.h"
#include "common/app/ProductInfo.h"
#include "common/app/Settings.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "common/text/StrFunc.h"
#include "common/ui/AppSub.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"
#include "maps/AtlasMate.h"
#include "maps/MapFan.h"
#include "maps/MapFanCoop.h"
#include "maps/MapLinks.h"
#include "maps/Mapple.h"
#include "maps/ProAtlas.h"
#include "maps/ProAtlasW.h"

#include <array>
#include <exception>
#include <map>

namespace {

// A hidden launcher as a window link: its install check, and the launcher shown modally over the
// card with the card as owner of its message boxes; the launcher's final position, where it gives
// one, goes into the request.
template <class Launcher>
class LauncherLink : public TMapWindowLink
{
public:
    explicit LauncherLink(bool (*installed)()) : installed(installed) {}
    bool IsInstalled() override { return installed(); }
    void Show(QWidget *card, TMapSearchParams &params) override
    {
        // The launcher is built on the stack with the card as parent, so it lives only for this
        // call, and exec blocks until it closes.
        Launcher launcher(card);
        // Compile-time detection: only launchers that declare SetDllFolder (such as
        // TAtlasMateView) get ProgramFolder; others compile without the call.
        if constexpr (requires { launcher.SetDllFolder(QString()); })
            launcher.SetDllFolder(ProgramFolder);
        launcher.SetOwnerWindow(card);
        launcher.SetParams(params);
        launcher.exec();
        // GetPosition is preferred over Position. A launcher with neither leaves params.Latitude
        // and Longitude as the request had them, so RunMapButton then sees no change.
        if constexpr (requires { launcher.GetPosition(); })
            putPosition(launcher.GetPosition(), params);
        else if constexpr (requires { launcher.Position(); })
            putPosition(launcher.Position(), params);
    }

private:
    static void putPosition(const TMapPoint &point, TMapSearchParams &params)
    {
        params.Latitude = point.Latitude;
        params.Longitude = point.Longitude;
    }

    bool (*installed)();
};

// Shows a map window over the card and takes its final position.
template <class View>
void ShowMapView(View &view, QWidget *card, int helpContext, TMapSearchParams &params,
                 TMapPoint (View::*position)() const)
{
    // The getter is passed as a member pointer because views name it differently:
    // TProAtlasView::Position against TMapFanView::GetPosition.
    CenterForm(&view, card);
    view.HelpContext = helpContext;
    view.SetParams(params);
    view.exec();
    const TMapPoint point = (view.*position)();
    // Written unconditionally. When the user picked nothing, the view's position is normally the
    // request, so the caller's comparison finds no change.
    params.Latitude = point.Latitude;
    params.Longitude = point.Longitude;
}

// ProAtlas 2002: installed when its data are and its map control can be created.
class ProAtlasLink : public TMapWindowLink
{
public:
    bool IsInstalled() override
    {
        if (!IsProAtlasInstalled())
            return false;
        // The control is created here and kept until Show moves it into the view, so IsInstalled
        // must run before Show. showWindow keeps that order, and each link is used for one showing
        // only.
        control = CreateComObjectAs<TPAtlsMapPro>(ProAtlasControlClassId);
        return control != nullptr;
    }
    void Show(QWidget *card, TMapSearchParams &params) override
    {
        TProAtlasView view(card, std::move(control));
        ShowMapView(view, card, 908, params, &TProAtlasView::Position);
    }

private:
    std::unique_ptr<TPAtlsMapPro> control;
};

// MapFan IV/V: installed when its key says so and both its controls can be created.
class MapFanLink : public TMapWindowLink
{
public:
    bool IsInstalled() override
    {
        if (!IsMapFanInstalled())
            return false;
        // Both controls are created even if the first fails. The link is installed only when both
        // exist; a lone survivor is dropped with the link.
        map = CreateComObjectAs<TMapocx>(MapocxClassId);
        addressControl = CreateComObjectAs<TMapAdrs>(MapAdrsClassId);
        return map && addressControl;
    }
    void Show(QWidget *card, TMapSearchParams &params) override
    {
        TMapFanView view(card, std::move(map), std::move(addressControl));
        ShowMapView(view, card, 904, params, &TMapFanView::GetPosition);
    }

private:
    std::unique_ptr<TMapocx> map;
    std::unique_ptr<TMapAdrs> addressControl;
};

// Each call builds a fresh table, so RegisterMapWindowLink can look up a built-in factory without
// touching the live table. Kinds missing here, such as mkZenrinMap, have no window link.
std::map<TMapKind, TMapWindowLinkFactory> BuiltInLinks()
{
    return {
        {mkAtlasMate, [] { return std::make_unique<LauncherLink<TAtlasMateView>>(&FindAtlasMateData); }},
        {mkProAtlas, [] { return std::make_unique<ProAtlasLink>(); }},
        {mkProAtlasW, [] { return std::make_unique<LauncherLink<TProAtlasWView>>(&IsProAtlasWInstalled); }},
        {mkMapFan, [] { return std::make_unique<MapFanLink>(); }},
        {mkMapFanNet, [] { return std::make_unique<LauncherLink<TMapFanNetView>>(&IsMapFanNetInstalled); }},
        {mkMapFanPlanner, [] { return std::make_unique<LauncherLink<TMapFanPLANView>>(&IsMapFanPlannerInstalled); }},
        {mkMapple, [] { return std::make_unique<LauncherLink<TMappleView>>(&IsMappleInstalled); }},
    };
}

std::map<TMapKind, TMapWindowLinkFactory> &WindowLinkFactories()
{
    // Initialised once on first use. Registrations then change this one table for the rest of the
    // process.
    static std::map<TMapKind, TMapWindowLinkFactory> factories = BuiltInLinks();
    return factories;
}

// Entry n is the message for the map kind whose value is n, so the order must follow TMapKind;
// notInstalled reads it with at(), which throws for a kind past the tenth entry.
const std::array<QString, 10> NotInstalledTexts = {
    QStringLiteral("AtlasMate4/5のどちらのCD-ROMも見つかりません  "),
    QStringLiteral("プロアトラス2002がインストールされていません  "),
    QStringLiteral("プロアトラスＷ～Ｗ３/SV～SV7のいずれもインストールされていません  "),
    QStringLiteral("電子地図帳Ｚ[zi]Ⅱ～５のいずれもインストールされていません  "),
    QStringLiteral("いつもNAVIがインストールされていません  "),
    QStringLiteral("MapFanⅣ/Ⅴのどちらもインストールされていません  "),
    QStringLiteral("MapFan.netがインストールされていません  "),
    QStringLiteral("MapFan PLANNER1/2がインストールされていません  "),
    QStringLiteral("スーパーマップル・デジタル Ver.1～16のいずれもインストールされていません  "),
    QStringLiteral("グランマップがインストールされていません  "),
};

// The kinds whose picked point may become the customer's coordinates.
bool PointMayBeStored(int kind)
{
    // Only these kinds may have their picked point stored. For any other kind, such as mkWebMap,
    // RunMapButton leaves store false, so moved coordinates are never returned.
    return kind == mkAtlasMate || kind == mkProAtlas || kind == mkProAtlasW || kind == mkMapFan;
}

// The card's busy flag for the length of the map button.
class BusyScope
{
public:
    // Held for the whole of RunMapButton; the destructor clears the flag on every return path,
    // including an exception thrown by a link.
    explicit BusyScope(bool &busy) : busy(busy) { busy = true; }
    ~BusyScope() { busy = false; }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    bool &busy;
};

} // namespace

void RegisterMapWindowLink(TMapKind kind, TMapWindowLinkFactory factory)
{
    // An empty factory means "restore the built-in". For example, (mkMapFan, {}) puts MapFanLink
    // back, while (mkZenrinMap, {}) finds nothing and erases the entry.
    if (!factory) {
        const auto builtIn = BuiltInLinks();
        const auto it = builtIn.find(kind);
        factory = it == builtIn.end() ? TMapWindowLinkFactory() : it->second;
    }
    if (factory)
        WindowLinkFactories()[kind] = std::move(factory);
    else
        WindowLinkFactories().erase(kind);
}

std::unique_ptr<TMapWindowLink> CreateMapWindowLink(TMapKind kind)
{
    const auto it = WindowLinkFactories().find(kind);
    // nullptr when the kind has no factory. A factory may also return nullptr; showWindow treats
    // both as not installed.
    return it == WindowLinkFactories().end() ? nullptr : it->second();
}

void TMapDispatch::notInstalled(TMapKind kind)
{
    MessageBoxPos(card, NotInstalledTexts.at(static_cast<std::size_t>(kind)), ProductTitle(),
                  MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
}

bool TMapDispatch::showWindow(TMapKind kind, TMapSearchParams &params)
{
    const std::unique_ptr<TMapWindowLink> link = CreateMapWindowLink(kind);
    // The link is created per call, so install checks and any controls they create are redone each
    // time the button is pressed.
    if (!link || !link->IsInstalled()) {
        notInstalled(kind);
        return false;
    }
    link->Show(card, params);
    return true;
}

bool TMapDispatch::Run(TMapKind kind, TMapSearchParams &params)
{
    switch (kind) {
    case mkAtlasMate:
        return ShowAtlasMate(params);
    case mkProAtlas:
        return ShowProAtlas(params);
    case mkProAtlasW:
        return ShowProAtlasW(params);
    case mkZenrinMap:
        return ShowZenrinMap(params);
    case mkItsmoNavi:
        return ShowItsmoNavi(params);
    case mkMapFan:
        return ShowMapFan(params);
    case mkMapFanNet:
        return ShowMapFanNet(params);
    case mkMapFanPlanner:
        return ShowMapFanPlanner(params);
    case mkMapple:
        return ShowMapple(params);
    case mkGrandMap:
        return ShowGrandMap(params);
    case mkWebMap:
        return ShowWebMap(params);
    }
    return false;
}

bool TMapDispatch::ShowAtlasMate(TMapSearchParams &params)
{
    return showWindow(mkAtlasMate, params);
}

bool TMapDispatch::ShowProAtlas(TMapSearchParams &params)
{
    return showWindow(mkProAtlas, params);
}

bool TMapDispatch::ShowProAtlasW(TMapSearchParams &params)
{
    // Set just before the link reads the request, overriding whatever the caller's params held.
    params.UseExitHook = 1;
    return showWindow(mkProAtlasW, params);
}

bool TMapDispatch::ShowZenrinMap(TMapSearchParams &params)
{
    if (::ShowZenrinMap(params))
        return true;
    notInstalled(mkZenrinMap);
    return false;
}

bool TMapDispatch::ShowItsmoNavi(TMapSearchParams &params)
{
    if (::ShowItsmoNaviMap(params))
        return true;
    notInstalled(mkItsmoNavi);
    return false;
}

bool TMapDispatch::ShowMapFan(TMapSearchParams &params)
{
    return showWindow(mkMapFan, params);
}

bool TMapDispatch::ShowMapFanNet(TMapSearchParams &params)
{
    return showWindow(mkMapFanNet, params);
}

bool TMapDispatch::ShowMapFanPlanner(TMapSearchParams &params)
{
    return showWindow(mkMapFanPlanner, params);
}

bool TMapDispatch::ShowMapple(TMapSearchParams &params)
{
    // Both values overwrite the request before the Mapple link sees it.
    params.MapClass = -1;
    params.Zoom = 300;
    return showWindow(mkMapple, params);
}

bool TMapDispatch::ShowGrandMap(TMapSearchParams &params)
{
    if (::ShowGrandMap(params))
        return true;
    notInstalled(mkGrandMap);
    return false;
}

bool TMapDispatch::ShowWebMap(TMapSearchParams &params)
{
    // The card's web map always searches by the address text.
    params.Mode = MapModeText;
    // Zeroed coordinates are never stored, because mkWebMap is not a kind whose point may be
    // stored. There is no "not installed" message; the result is ::ShowWebMap's own.
    params.Latitude = 0;
    params.Longitude = 0;
    return ::ShowWebMap(params);
}

TMapSearchParams MapRequestOf(const TMapButtonCard &card)
{
    TMapSearchParams params;
    params.Mode = MapSearchKind;
    params.Latitude = card.latitude;
    params.Longitude = card.longitude;
    QString tel = card.tel3;
    // The first non-blank of tel1 and tel2 wins, otherwise tel3 even when blank. With tel1 "  "
    // and tel2 "03-1234-5678", tel becomes tel2 and Tel becomes "0312345678".
    for (const QString *candidate : {&card.tel1, &card.tel2})
        if (!candidate->trimmed().isEmpty()) {
            tel = *candidate;
            break;
        }
    params.Tel = FilterChars(tel, FILTER_DIGITS);
    // Parts are trimmed and joined with no separator.
    params.Address = card.tdfkn.trimmed() + card.adrs1.trimmed() + card.adrs2.trimmed();
    return params;
}

TMapButtonResult RunMapButton(const TMapButtonCard &card, bool &busy)
{
    const HourglassCursor hourglass;
    const BusyScope scope(busy);
    const auto kind = static_cast<TMapKind>(MapSoft);
    bool store = false;
    // The question comes before the map is shown. For a customer not yet in the database there is
    // no question: store is true and the coordinates are only returned, to be saved with the card.
    if (PointMayBeStored(kind)) {
        if (card.storedCustomer) {
            store =
                MessageBoxPos(card.window, QStringLiteral("地図で指定した座標の緯度経度を保存してもよろしいですか？  "),
                              ProductTitle(), MB_YESNO | MB_ICONQUESTION, MBP_CENTER_OWNER) == IDYES;
        } else {
            MessageBoxPos(card.window, QStringLiteral("緯度経度情報は登録時に保存されます  "), ProductTitle(),
                          MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
            store = true;
        }
    }
    TMapSearchParams params = MapRequestOf(card);
    // Run writes the map's final position into params, so the originals are kept to detect a
    // change.
    const std::int32_t keptLatitude = params.Latitude;
    const std::int32_t keptLongitude = params.Longitude;
    // Run's result is not used; a missing program has already shown its message, and params stay
    // unchanged.
    TMapDispatch(card.window).Run(kind, params);

    TMapButtonResult result;
    // Only a real move is reported. Example: card 0/0 and map left at 0/0 gives an empty result,
    // while 0/0 turning into any other pair sets coordinatesChanged.
    if (store && (params.Latitude != keptLatitude || params.Longitude != keptLongitude)) {
        result.coordinatesChanged = true;
        result.latitude = params.Latitude;
        result.longitude = params.Longitude;
        // Only rows that already exist are written. For a new customer, stored stays false and the
        // card keeps the values as an unsaved change.
        if (card.storedCustomer)
            result.stored = StoreMeiboCoordinates(card.meiboRecNo, params.Latitude, params.Longitude);
    }
    return result;
}

bool StoreMeiboCoordinates(int recNo, std::int32_t latitude, std::int32_t longitude)
{
    // Returns false without touching anything when the data module, its database or its statement
    // is missing.
    if (!DMQVDiner || !DMQVDiner->Database || !DMQVDiner->SQLCsmMeibo)
        return false;
    try {
        FbTransaction transaction(*DMQVDiner->Database);
        FbStatement &sql = *DMQVDiner->SQLCsmMeibo;
        sql.setSql(QStringLiteral("UPDATE CsmMeibo SET Latitude = :Latitude, Longitude = :Longitude "
                                  "WHERE RecNo = :RecNo"));
        sql.param(QStringLiteral("Latitude")).setInteger(latitude);
        sql.param(QStringLiteral("Longitude")).setInteger(longitude);
        sql.param(QStringLiteral("RecNo")).setInteger(recNo);
        sql.execute();
        // If execute or commit throws, the transaction is left uncommitted when it goes out of
        // scope and the function returns false.
        transaction.commit();
        return true;
    } catch (const std::exception &) {
        // Left as an unsaved change of the card, written by the next save.
        return false;
    }
}
