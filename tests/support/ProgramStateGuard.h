// One guard for the program-wide state a test touches: the folder variables (common/app/Folders.h),
// the global settings (common/app/Settings.h), the drive list and the environment variables that
// move the registry and the common data folder. While the guard lives:
//   ProgramFolder   the given program folder (by default this build's bin/, with the engine)
//   SettingsFolder  folders.settingsFolder()          DataPath and its five folders  folders.dataFolder()
//   DicFolder       empty                              settings                        program-start values
//   registry files  <root>/registry/ (QVDINER_REGISTRY_DIR)
//   common data     <root>/common/ (QVDINER_COMMON_DATA)
// The destructor puts the folders and environment back as they were and the settings and drive
// list to their program-start values. Declare it after the TestFolders it uses.
#pragma once

#include "support/TestFolders.h"

#include <QByteArray>
#include <QString>

#include <optional>

class ProgramStateGuard
{
public:
    explicit ProgramStateGuard(const TestFolders &folders, const QString &programFolder = TestProgramFolder());
    ~ProgramStateGuard();
    ProgramStateGuard(const ProgramStateGuard &) = delete;
    ProgramStateGuard &operator=(const ProgramStateGuard &) = delete;

private:
    struct SavedVariable
    {
        const char *name;
        std::optional<QByteArray> value;
    };

    QString programFolder;
    QString settingsFolder;
    QString dataPath;
    QString dicFolder;
    SavedVariable registryDir;
    SavedVariable commonData;
};
