/*
 * Finds which of five generations of ProAtlas W or SV is installed and drives it, as a separate
 * program, through its automation object. IsProAtlasWInstalled sets ProAtlasWVersion; SetParams
 * copies it into generation, which picks the class name, the layer rule and how the position is
 * read. ShowMap creates the object, waits for its main window, positions the map, asks for marks
 * to be sent to this window as WM_MARKSET and polls until the window closes. When the request asks
 * for it, an exit hook is loaded around all of this.
 */
#include "maps/ProAtlasW.h"

#include "common/app/Waits.h"
#include "maps/MapUnits.h"
#include "platform/Registry.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

// Stays 0 until detection; afterwards 1 to 5, indexing Generations.
int ProAtlasWVersion = 0;

namespace {

struct Generation
{
    const char *key;
    const char *className;
};

// Index = generation - 1.
constexpr Generation Generations[5] = {
    {"ALPS\\PROATLAS", "ProAtlasW.Map"},
    {"ALPS\\PROATLASW2", "ProAtlasW2.Map"},
    {"ALPS\\PROATLASW3", "ProAtlasW3.Map"},
    {"ALPS\\PROATLASSV", "ProAtlasSV.Map"},
    {"Alps_Mapping_K.K.\\PROATLASSV", "ProAtlasSV2.Map"},
};

const QString FailedText = QStringLiteral("プロアトラスＷ または プロアトラスSV が表示できませんでした\r\n"
                                          "プロアトラスＷ または プロアトラスSV のインストール状況を確認してください");

// Lets the program handle its messages for about a millisecond.
void PauseBriefly()
{
    QEventLoop loop;
    QTimer::singleShot(1, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

QString ProAtlasWClassName(int generation)
{
    // Any generation outside 1 to 5, such as 0 when nothing was detected, gives an empty class
    // name.
    return generation >= 1 && generation <= 5 ? QString::fromLatin1(Generations[generation - 1].className) : QString();
}

bool IsProAtlasWInstalled()
{
    // Generation 5 is checked first, so the highest installed generation wins. Its key needs an
    // existing install folder and an existing program file.
    for (int generation = 5; generation >= 1; --generation) {
        RegistryKey key;
        if (!key.OpenReadOnly(RegistryRoot::LocalMachine,
                              QStringLiteral("SOFTWARE\\") + QLatin1String(Generations[generation - 1].key)))
            continue;
        const QString installPath = key.ReadString(QStringLiteral("installpath")).trimmed();
        const QString appPath = key.ReadString(QStringLiteral("AppPath")).trimmed();
        if (!installPath.isEmpty() && QFileInfo(installPath).isDir() && !appPath.isEmpty() &&
            QFileInfo(appPath).isFile()) {
            ProAtlasWVersion = generation;
            return true;
        }
    }
    return false;
}

TProAtlasWView::TProAtlasWView(QWidget *owner) : TMapLauncher(owner)
{
    Target().setHandler(WM_MARKSET, [this](WindowMessage &message) { WMMarkSet(message); });
}

TProAtlasWView::~TProAtlasWView()
{
    // The map object is released before the hook library is unloaded; this also ends a hook left
    // set by an early return from ShowMap.
    map.reset();
    endHook();
}

void TProAtlasWView::SetParams(const TMapSearchParams &params)
{
    generation = ProAtlasWVersion;
    // Generation 1 never uses the hook, even when the request asks for it.
    useExitHook = generation > 1 && params.UseExitHook != 0;
    address = params.Address;
    // The first generation searches no address from the text-first mode, so such a request goes
    // to the coordinates.
    if (generation == 1 && params.Mode == MapModeText)
        address.clear();
    // Kept as text because MoveTo takes text. The mark starts at the request, so GetPosition gives
    // the request until a mark arrives.
    latitudeText = MsecToDmsText(params.Latitude);
    longitudeText = MsecToDmsText(params.Longitude);
    markLatitude = latitudeText;
    markLongitude = longitudeText;
    polled = {params.Latitude, params.Longitude};
    mode = MapFallbackMode(params, address);
}

TMapPoint TProAtlasWView::GetPosition() const
{
    // Generations 1 and 2 report the marked point; later ones report the polled map centre.
    if (generation <= 2)
        return {DmsTextToMsec(markLatitude), DmsTextToMsec(markLongitude)};
    return polled;
}

// hookSet becomes true only when the library loads and BeginExitMsgHook returns nonzero; entries 0
// and 1 follow the order of the names.
void TProAtlasWView::beginHook()
{
    // Without the library the map program simply is not watched for its end.
    if (LoadMapLibrary(hookLibrary, dllFolder, QStringLiteral("PAExtMsg"), {"BeginExitMsgHook", "EndExitMsgHook"}))
        hookSet = hookLibrary.entry<BeginExitMsgHookProc>(0)() != 0;
}

void TProAtlasWView::endHook()
{
    // EndExitMsgHook runs only after a successful begin; the library is unloaded either way.
    if (hookSet) {
        hookLibrary.entry<EndExitMsgHookProc>(1)();
        hookSet = false;
    }
    hookLibrary.unload();
}

bool TProAtlasWView::waitForMainWindow()
{
    // The program may still be starting; it must answer within the limit.
    const QDeadlineTimer deadline(WaitTimes().mapWindowLimitMs);
    // While hwndMain throws, the program is not ready yet; it is asked again after short pauses
    // until the deadline passes.
    for (;;) {
        try {
            mainWindow = map->hwndMain();
            return true;
        } catch (const EComCallError &) {
            if (deadline.hasExpired())
                return false;
            PauseBriefly();
        }
    }
}

void TProAtlasWView::chooseLayer(TProAtlasWMap &object)
{
    if (generation == 1) {
        // Generation 1 tries the layers from the last index down and stops at the first one
        // accepted; the other generations go straight to index 6.
        for (int i = object.NumLayer() - 1; i >= 0; --i)
            if (object.ChangeLayer(object.LayerName(i)))
                return;
        return;
    }
    object.ChangeLayer(object.LayerName(6));
}

void TProAtlasWView::position(TProAtlasWMap &object)
{
    // An empty text in either coordinate counts as no coordinates.
    const bool hasCoordinates = !latitudeText.isEmpty() && !longitudeText.isEmpty();
    const auto moveToCoordinates = [&] {
        object.MoveTo(latitudeText, longitudeText);
        chooseLayer(object);
    };
    // The text mode falls back to the coordinates only when the address search fails. The other
    // modes use the address only when there are no coordinates, with no fallback when positioning
    // fails.
    if (mode == MapModeText) {
        if (!address.isEmpty() && !object.AddressSearch(address) && hasCoordinates)
            moveToCoordinates();
    } else if (hasCoordinates) {
        moveToCoordinates();
    } else if (!address.isEmpty()) {
        object.AddressSearch(address);
    }
}

void TProAtlasWView::ShowMap()
{
    if (useExitHook)
        beginHook();
    map = CreateComObjectAs<TProAtlasWMap>(ProAtlasWClassName(generation));
    if (!map) {
        Inform(QStringLiteral("プロアトラスＷ または プロアトラスSV のクラスが生成できませんでした\r\n"
                              "一度 プロアトラスＷ または プロアトラスSV を単体起動させてください"));
        return;
    }
    // Positioning waits until the main window answers.
    if (!waitForMainWindow()) {
        Inform(FailedText);
        return;
    }
    try {
        position(*map);
        // The main window is read again after positioning, and polling watches this one.
        mainWindow = map->hwndMain();
        map->SetEnableAddedText(false);
        map->SetEnableMark(true);
        // Marks set by the user arrive at this window as WM_MARKSET, handled by WMMarkSet.
        map->SetEventWindow(Handle(), WM_MARKSET);
    } catch (const EComCallError &) {
        Inform(FailedText);
        return;
    }
    // Polling ends when the main window closes. Generations 1 and 2 only wait; from generation 3,
    // each poll stores the map centre, and a failing call ends polling.
    PollWhile([this] {
        if (!IsWindow(mainWindow))
            return false;
        if (generation < 3)
            return true;
        try {
            polled = {map->LatitudeOfMap(), map->LongitudeOfMap()};
            return true;
        } catch (const EComCallError &) {
            return false;
        }
    });
    if (useExitHook)
        endHook();
}

void TProAtlasWView::WMMarkSet(WindowMessage &)
{
    // A mark message can arrive before the object exists or after it is released.
    if (!map)
        return;
    try {
        markLatitude = map->MarkLatitude();
        markLongitude = map->MarkLongitude();
    } catch (const EComCallError &) {
        // The mark stays as it was.
    }
}
