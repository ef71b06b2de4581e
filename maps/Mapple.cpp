/*
 * Finds out which version of the Super Mapple Digital map program is installed and shows a search
 * request on it. IsMappleInstalled sets MappleVersion, and both SetParams and ShowMap read it, so
 * it must run first. SetParams stores the request's point, address, map class and zoom, and works
 * out the mode. ShowMap then takes one of two routes: for version 1 it drives the automation
 * document and polls its position while the map is open; for any other version it runs the starter
 * program with the arguments from KickArguments.
 */
#include "maps/Mapple.h"

#include "common/app/ExecProgram.h"
#include "common/app/Folders.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

// Stays 0 until IsMappleInstalled succeeds. 1 marks the installation found through the registry;
// other values come from the starter's "-V" exit code.
int MappleVersion = 0;

namespace {

const QString FailedText = QStringLiteral("スーパーマップル・デジタルが表示できませんでした\r\n"
                                          "スーパーマップル・デジタルのインストール状況を確認してください");

// A function-local static, so it exists on first use; it stays empty until SetMappleKickRunner
// sets it.
MappleKickRunner &Runner()
{
    static MappleKickRunner r;
    return r;
}

// Returns the starter's exit code, and every caller here treats 0 as success. When a runner is
// set, ExecProgram is not called at all.
quint32 RunKick(const QStringList &arguments)
{
    const QString program = ProgramFolder + QStringLiteral("MappleKick.exe");
    if (Runner())
        return Runner()(program, arguments, ProgramFolder);
    return ExecProgram(program, arguments, ProgramFolder, false, SW_SHOWDEFAULT);
}

// The map program's window comes to the front.
void RaiseMapWindow()
{
    // Stops at the first window whose title matches.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->windowTitle().contains(QStringLiteral("Super Mapple Digital"))) {
            window->activateWindow();
            window->raise();
            return;
        }
    }
}

} // namespace

void SetMappleKickRunner(MappleKickRunner r)
{
    // An empty function moved in makes RunKick go back to ExecProgram, because RunKick tests the
    // runner for emptiness.
    Runner() = std::move(r);
}

bool IsMappleInstalled()
{
    // When "-I" exits with 0, the "-V" exit code is read as the version times 100. Integer
    // division drops the rest, so 412 gives 4.
    if (RunKick({QStringLiteral("-I")}) == 0) {
        MappleVersion = static_cast<int>(RunKick({QStringLiteral("-V")}) / 100);
        return true;
    }
    // Otherwise the registry path must name an existing folder that holds Mapple.exe. That
    // installation counts as version 1, which sends ShowMap to the automation route.
    RegistryKey key;
    if (key.OpenReadOnly(RegistryRoot::CurrentUser,
                         QStringLiteral("Software\\Super Mapple\\Version 1.0.1R\\Mapple\\App"))) {
        const QString folder = key.ReadString(QStringLiteral("Path")).trimmed();
        if (!folder.isEmpty() && QFileInfo(folder).isDir() &&
            QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Mapple.exe")))) {
            MappleVersion = 1;
            return true;
        }
    }
    // MappleVersion keeps its old value when nothing is found.
    return false;
}

void TMappleView::SetParams(const TMapSearchParams &params)
{
    latitude = params.Latitude;
    longitude = params.Longitude;
    address = params.Address;
    // Before version 4 the map program searches no address from the text-first mode.
    if (MappleVersion < 4 && params.Mode == MapModeText)
        address.clear();
    // Starts as the request's point; only the automation route's polling replaces it.
    position = {params.Latitude, params.Longitude};
    mapClass = params.MapClass;
    zoom = params.Zoom;
    // Runs after the address may have been cleared, so the mode is worked out from the address
    // that will actually be used.
    mode = MapFallbackMode(params, address);
}

QStringList TMappleView::KickArguments() const
{
    const bool hasAddress = !address.isEmpty();
    // A zero in either coordinate counts as no point.
    const bool hasPoint = latitude != 0 && longitude != 0;
    const QStringList byAddress = {QStringLiteral("/ADDRESS=") + address};
    const QStringList byPoint = {QStringLiteral("/LAT=%1").arg(static_cast<quint32>(latitude)),
                                 QStringLiteral("/LON=%1").arg(static_cast<quint32>(longitude))};
    // The text mode prefers the address and falls back to the point; the other modes do the
    // reverse; with neither, the list is empty. Example: a non-text mode with latitude 0 and
    // address "X" gives {"/ADDRESS=X"}.
    if (mode == MapModeText)
        return hasAddress ? byAddress : hasPoint ? byPoint : QStringList();
    return hasPoint ? byPoint : hasAddress ? byAddress : QStringList();
}

void TMappleView::ShowMap()
{
    // Version 0 (nothing detected) also takes the starter route.
    if (MappleVersion == 1)
        showByAutomation();
    else
        showByStarter();
}

void TMappleView::showByStarter()
{
    // Any nonzero code shows the failure text, including a Windows error code from a failed start.
    if (RunKick(KickArguments()) != 0)
        Inform(FailedText);
}

void TMappleView::showByAutomation()
{
    // Kept in a member so the polling callback can still reach it after this method returns.
    document = CreateComObjectAs<TMappleDocument>(MappleDocumentClass);
    if (!document) {
        Inform(QStringLiteral("スーパーマップル・デジタルのクラスが生成できませんでした\r\n"
                              "一度スーパーマップル・デジタルを単体起動させてください"));
        return;
    }
    const bool hasAddress = !address.isEmpty();
    const bool hasPoint = latitude != 0 && longitude != 0;
    try {
        document->SetVisible(true);
        RaiseMapWindow();
        if (mode == MapModeText) {
            // MoveAddress above 0 means the address was found. With no address, the && skips
            // MoveAddress, and the point is tried if there is one.
            if (!(hasAddress && document->MoveAddress(address) > 0) && hasPoint)
                document->Move(longitude, latitude);
        } else {
            // The address is tried when there is no point or when Move returns false.
            if (!(hasPoint && document->Move(longitude, latitude)) && hasAddress)
                document->MoveAddress(address);
        }
        document->SetMapClass(mapClass);
        document->SetZoom(zoom);
    } catch (const EComCallError &) {
        Inform(FailedText);
        return;
    }
    // Each poll copies the document's current latitude and longitude into position; once a read
    // fails, the callback returns false.
    PollWhile([this] {
        try {
            position = {document->GetLat(), document->GetLon()};
            return true;
        } catch (const EComCallError &) {
            return false;
        }
    });
}
