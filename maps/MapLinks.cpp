/*
 * Builds command lines for three installed map programs from the request and starts them, and
 * builds the web map's search address and opens it through the desktop. Each builder finds its
 * program through a registry value, then applies the fallback rule to choose between coordinates
 * and the address. The Show functions only start what the builders give.
 */
#include "maps/MapLinks.h"

#include "common/app/ExecProgram.h"
#include "maps/MapUnits.h"
#include "platform/ProcessStart.h"
#include "platform/Registry.h"
#include "platform/ShellOpen.h"

#include <QDir>
#include <QFileInfo>

// Not const, so the program that gets the address when the desktop cannot open it can be changed
// elsewhere.
QString BrowserFallbackProgram = QStringLiteral("xdg-open");

namespace {

const QString WebMapSearchAddress = QStringLiteral("https://www.google.com/maps?q=");

// A string value of a key, trimmed; empty when the key or the value is missing.
QString RegistryString(RegistryRoot root, const QString &key, const QString &name)
{
    RegistryKey registry;
    if (!registry.OpenReadOnly(root, key))
        return {};
    // Surrounding whitespace is dropped, so a value of only spaces counts as missing.
    return registry.ReadString(name).trimmed();
}

QString WithTrailingDelimiter(const QString &folder)
{
    // Either separator counts, so a stored folder ending in a backslash gets no extra slash.
    return folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder : folder + u'/';
}

bool Start(const std::optional<MapCommand> &command)
{
    if (!command)
        return false;
    // The start's result is not looked at: true only means a command was there and its start was
    // attempted.
    ExecProgram(command->program, command->arguments, command->workingFolder, true, SW_SHOWNORMAL);
    return true;
}

} // namespace

std::optional<MapCommand> ZenrinMapCommand(const TMapSearchParams &params)
{
    const QString program = RegistryString(
        RegistryRoot::CurrentUser, QStringLiteral("Software\\ZENRIN\\EmapZ\\InstallInfo"), QStringLiteral("Directory"));
    if (program.isEmpty())
        return std::nullopt;
    const std::int32_t mode = MapFallbackMode(params, params.Address);
    // Nine arguments: longitude and latitude in whole tenths of a second (128,000,000 ms gives
    // 1280000), four zeros, 2, the chosen mode and the address. A mode other than 0 or 1 passes
    // through unchanged.
    return MapCommand{program,
                      {QString::number(MsecToTenthSeconds(params.Longitude)),
                       QString::number(MsecToTenthSeconds(params.Latitude)), QStringLiteral("0"), QStringLiteral("0"),
                       QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2"), QString::number(mode),
                       params.Address},
                      {}};
}

std::optional<MapCommand> ItsmoNaviMapCommand(const TMapSearchParams &params)
{
    const QString folder = RegistryString(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\ZENRIN\\ZmapNet\\PC"),
                                          QStringLiteral("InstallPath"));
    // The folder must exist as a directory and the program must resolve, or no command is made.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return std::nullopt;
    const QString program = QDir(folder).filePath(QStringLiteral("bin/its-moNavi.exe"));
    if (ResolveProgram(program).isEmpty())
        return std::nullopt;
    const std::int32_t mode = MapFallbackMode(params, params.Address);
    const QStringList tail = {QStringLiteral("g"), QStringLiteral("1"), QStringLiteral("0")};
    // Coordinates go as one argument, longitude first, in seconds with two decimals. For example,
    // 503,000,000 and 128,000,000 ms give "503000.00/128000.00".
    if (mode == MapModeCoordinates)
        return MapCommand{program,
                          QStringList{QStringLiteral("1"), QStringLiteral("tokyo"), QStringLiteral("second"),
                                      MsecToSecondsText(params.Longitude) + u'/' + MsecToSecondsText(params.Latitude)} +
                              tail,
                          {}};
    if (mode == MapModeText)
        return MapCommand{program, QStringList{QStringLiteral("3"), params.Address} + tail, {}};
    return std::nullopt;
}

std::optional<MapCommand> GrandMapCommand(const TMapSearchParams &params)
{
    const QString folder = RegistryString(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\MapNet\\GrandMap"),
                                          QStringLiteral("Install Directory"));
    if (folder.isEmpty())
        return std::nullopt;
    const QString program = WithTrailingDelimiter(folder) + QStringLiteral("GrandMap.exe");
    const std::int32_t mode = MapFallbackMode(params, params.Address);
    QStringList arguments;
    // Latitude comes before longitude here, in degrees with six decimals. Any mode other than 0,
    // mode 1 included, searches the address.
    if (mode == MapModeCoordinates)
        arguments = {QStringLiteral("/M"), DegreesText(MsecToDegrees(params.Latitude)),
                     DegreesText(MsecToDegrees(params.Longitude))};
    else
        arguments = {QStringLiteral("/A"), params.Address};
    arguments << QStringLiteral("2500");
    // The program runs in its own folder; ours keeps its current folder.
    return MapCommand{program, arguments, QFileInfo(program).path()};
}

std::optional<QString> WebMapUrl(const TMapSearchParams &params)
{
    // The request's own mode is checked before the fallback, so only modes 0 and 1 give an
    // address.
    if (params.Mode != MapModeCoordinates && params.Mode != MapModeText)
        return std::nullopt;
    const std::int32_t mode = MapFallbackMode(params, params.Address);
    if (mode == MapModeCoordinates) {
        double latitude = MsecToDegrees(params.Latitude);
        double longitude = MsecToDegrees(params.Longitude);
        // The point is shifted from the Tokyo datum to WGS 84 before it is written as
        // "latitude,longitude".
        TokyoToWgs84(latitude, longitude);
        return WebMapSearchAddress + DegreesText(latitude) + u',' + DegreesText(longitude);
    }
    // The whole address goes percent-encoded from its UTF-8 bytes.
    return WebMapSearchAddress + UrlEncodeUtf8(params.Address);
}

bool ShowZenrinMap(const TMapSearchParams &params)
{
    return Start(ZenrinMapCommand(params));
}

bool ShowItsmoNaviMap(const TMapSearchParams &params)
{
    return Start(ItsmoNaviMapCommand(params));
}

bool ShowGrandMap(const TMapSearchParams &params)
{
    return Start(GrandMapCommand(params));
}

bool ShowWebMap(const TMapSearchParams &params)
{
    const std::optional<QString> url = WebMapUrl(params);
    if (!url)
        return false;
    // A result of 32 or less counts as failure, and the address then goes to
    // BrowserFallbackProgram; true is returned either way.
    if (ShellOpen(*url) <= 32)
        ExecProgram(BrowserFallbackProgram, {*url}, {}, true, SW_SHOWDEFAULT);
    return true;
}
