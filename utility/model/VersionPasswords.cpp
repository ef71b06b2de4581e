/*
 * Maps a version index to its import group and to its table password, which is read from the
 * settings file with a default for each version.
 */
#include "utility/model/VersionPasswords.h"

#include "common/app/Folders.h"
#include "platform/IniFile.h"

VersionGroup VersionGroupOf(int index)
{
    // The letters map in order, so 'C' gives VersionGroup::C and 'H' gives VersionGroup::H.
    return static_cast<VersionGroup>(OlderVersions[index].ImportGroup - 'A');
}

bool VersionHasPassword(int index)
{
    return index >= 0 && index < OlderVersionCount && OlderVersions[index].Version >= 3;
}

QString VersionPassword(int index)
{
    if (!VersionHasPassword(index))
        return {};
    const IniFile ini(SettingsFolder + QStringLiteral("QVDiner.ini"));
    return ini.ReadString(QStringLiteral("OLDVERSION"), OlderVersions[index].BaseName,
                          QStringLiteral("trivex") + QString::number(OlderVersions[index].Version));
}
