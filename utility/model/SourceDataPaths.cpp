/*
 * Finds each older version's data folder and tells whether that version runs. For each entry of
 * OlderVersions, the settings base path comes from the shared maker folder (appdata kind) or from
 * the version's App Paths registry entry (other kinds). ReadIniDataPath then reads [COMMON]
 * DataPath from that .ini. A failure at any step puts NotFoundText() in that slot, so the list
 * keeps one entry per version, in the same order.
 */
#include "utility/model/SourceDataPaths.h"

#include "common/app/FolderTools.h"
#include "common/app/Folders.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "platform/SingleInstance.h"
#include "utility/model/UtilSettings.h"
#include "utility/model/VersionPasswords.h"

#include <QFileInfo>

namespace {

// The settings file's path without ".ini" for one version, or empty when its folder is missing.
QString SettingsBasePath(const TOlderVersion &version, const QString &makerFolder)
{
    QString folder;
    if (version.LocationKind == QStringLiteral("appdata")) {
        if (makerFolder.isEmpty())
            return {};
        // For example, version 12 gives the maker folder + "QVTesh12/".
        folder = makerFolder + version.BaseName + u'/';
    } else {
        RegistryKey key;
        if (!key.OpenReadOnly(RegistryRoot::LocalMachine,
                              QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") +
                                  version.BaseName + QStringLiteral(".exe")))
            return {};
        folder = key.ReadString(QStringLiteral("Path")).trimmed();
        if (folder.isEmpty())
            return {};
        folder = WithTrailingSeparator(folder);
    }
    // The result is the folder plus the base name, so ReadIniDataPath appends ".ini" to reach, for
    // example, ".../QVTesh12/QVTesh12.ini".
    return QFileInfo(folder).isDir() ? folder + version.BaseName : QString();
}

} // namespace

QString NotFoundText()
{
    return QStringLiteral("見つかりません");
}

QString GetMakerDataFolder()
{
    const QString common = GetCommonDataFolder();
    if (common.isEmpty())
        return {};
    const QString maker = common + QStringLiteral("Kelvo/");
    return QFileInfo(maker).isDir() ? maker : QString();
}

QString ReadIniDataPath(const QString &basePath)
{
    const IniFile ini(basePath + QStringLiteral(".ini"));
    const QString folder = ini.ReadString(QStringLiteral("COMMON"), QStringLiteral("DataPath"), QString()).trimmed();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

QStringList FindSourceDataPaths()
{
    // Read once and shared by every appdata version's lookup.
    const QString maker = GetMakerDataFolder();
    QStringList found;
    for (const TOlderVersion &version : OlderVersions) {
        const QString base = SettingsBasePath(version, maker);
        const QString folder = base.isEmpty() ? QString() : ReadIniDataPath(base);
        found << (folder.isEmpty() ? NotFoundText() : folder);
    }
    return found;
}

// value() returns an empty name for index 17 and for any index outside the list, so those read as
// not running.
bool IsSourceVersionRunning(int index)
{
    // Version 1 was known by a window caption, which cannot be searched here: it has no name.
    const QString name = VersionInstanceNames.value(index);
    // The older versions are not tied to our settings folder: their locks live in the session's.
    return !name.isEmpty() && SingleInstance::IsHeld(SingleInstance::SessionFolder(), name);
}

// An index outside VersionNames gives an empty name from value().
QString SourceAppRunningText(int index)
{
    return RunningAppText(VersionNames.value(index));
}
