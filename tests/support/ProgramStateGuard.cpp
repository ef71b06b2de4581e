/*
 * The member initialisers save the folder variables and the two environment variables before the
 * constructor body changes them. The body then points all of them at the test's folders. The
 * destructor writes the saved values back. The settings and the drive list are not saved: both
 * ends reset them to their program-start values.
 */
#include "support/ProgramStateGuard.h"

#include "common/app/DriveList.h"
#include "common/app/Folders.h"
#include "common/app/Settings.h"
#include "platform/CommonDataFolder.h"

#include <QDir>
#include <QFile>

namespace {

// nullopt tells an unset variable apart from one set to empty, so Restore can unset it again
// rather than leave it empty.
std::optional<QByteArray> CurrentValue(const char *name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

void Restore(const char *name, const std::optional<QByteArray> &value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

void ResetProgramState()
{
    ResetGlobalSettings();
    DriveList = {};
    DriveCount = 0;
}

} // namespace

ProgramStateGuard::ProgramStateGuard(const TestFolders &folders, const QString &program)
    : programFolder(ProgramFolder), settingsFolder(SettingsFolder), dataPath(DataPath),
      dicFolder(DicFolder), registryDir{"QVDINER_REGISTRY_DIR", CurrentValue("QVDINER_REGISTRY_DIR")},
      commonData{CommonDataOverrideVariable, CurrentValue(CommonDataOverrideVariable)}
{
    ResetProgramState();
    ProgramFolder = WithTrailingSeparator(program);
    SettingsFolder = folders.settingsFolder();
    // SetDataPath rather than plain assignment, since it also derives the data subfolders.
    SetDataPath(folders.dataFolder());
    DicFolder.clear();
    const QString registry = folders.rootPath() + QStringLiteral("/registry");
    const QString common = folders.rootPath() + QStringLiteral("/common");
    // The folders exist before the variables point at them.
    QDir().mkpath(registry);
    QDir().mkpath(common);
    qputenv(registryDir.name, QFile::encodeName(registry));
    qputenv(commonData.name, QFile::encodeName(common));
}

ProgramStateGuard::~ProgramStateGuard()
{
    ResetProgramState();
    ProgramFolder = programFolder;
    SettingsFolder = settingsFolder;
    SetDataPath(dataPath);
    DicFolder = dicFolder;
    Restore(registryDir.name, registryDir.value);
    Restore(commonData.name, commonData.value);
}
