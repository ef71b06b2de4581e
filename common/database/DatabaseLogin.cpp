/*
 * Builds the login from QVDiner.ini in SettingsFolder on every call; this function keeps nothing
 * between calls.
 */
#include "common/database/DatabaseLogin.h"

#include "common/app/Folders.h"
#include "platform/IniFile.h"

FbLogin ReadDatabaseLogin()
{
    const IniFile ini(SettingsFolder + QStringLiteral("QVDiner.ini"));
    const QString section = QStringLiteral("DATABASE");
    return {ini.ReadString(section, QStringLiteral("User"), QStringLiteral("qvdiner")),
            ini.ReadString(section, QStringLiteral("Password"), QStringLiteral("mobelak"))};
}
