/*
 * Starts the utility. It returns at once when NoWindowSystem says so, then creates the
 * QApplication and takes a single-instance lock in the session folder. When CheckPrevInstance
 * reports another copy it exits with 0, or with 1 after an error box when the lock could not be
 * made. It then sets the product title, warns when later starts cannot reach this copy, prepares
 * windows and hint timings, fixes the program and settings folders, prepares the engine and checks
 * the installation. Finally it runs the main form's event loop, with the instance property set on
 * the form for the length of the loop.
 */
#include "utility/QVDinerUtilMain.h"

#include "common/app/FolderTools.h"
#include "common/app/Folders.h"
#include "common/app/ProductInfo.h"
#include "common/ui/EngineStart.h"
#include "common/ui/InstanceProp.h"
#include "common/ui/MsgBoxPos.h"
#include "common/ui/ProgramEntry.h"
#include "platform/SingleInstance.h"
#include "utility/Main.h"
#include "utility/model/UtilSettings.h"

#include <QApplication>

int QVDinerUtilMain(int argc, char *argv[], const QString &programFolder)
{
    if (NoWindowSystem(argc, argv))
        return 0;
    QApplication app(argc, argv);

    QString why;
    const QString sessionFolder = SingleInstance::SessionFolder(&why);
    InstanceLock InstanceMutex(sessionFolder);
    PrevInstance other = PrevInstance::Raised;
    if (CheckPrevInstance(InstanceMutex, UtilInstanceName(), true, &other)) {
        // A lock that cannot be made is no running copy: the user is told rather than left without a word.
        if (other != PrevInstance::LockFailed)
            return 0;
        MessageBoxPos(nullptr, LockFailedText(sessionFolder.isEmpty() ? why : sessionFolder), UtilProductTitle(),
                      MB_OK | MB_ICONERROR, MBP_SYSTEM);
        return 1;
    }

    SetRunningProductTitle(UtilProductTitle());
    // The lock is made, but a later start cannot reach this one without a socket: the user learns it.
    if (const QString trouble = SingleInstance::SocketTrouble(); !trouble.isEmpty())
        MessageBoxPos(nullptr,
                      NoSocketsText(trouble, QStringLiteral("後からの起動でこの画面を前に出すことができません")),
                      UtilProductTitle(), MB_OK | MB_ICONWARNING, MBP_SYSTEM);
    PrepareProgramWindows();
    InstallHintTimings(300, 20000, 30);

    // The empty default passed from main falls back to the running program's folder; a trailing
    // separator is kept so file names can be appended directly.
    ProgramFolder =
        WithTrailingSeparator(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder);
    SettingsFolder = GetSettingsFolder();
    if (!PrepareEngineOrSay(ProgramFolder, UtilProductTitle()))
        return 1;

    // A failed installation check ends with 0, unlike a failed engine start, which ends with 1.
    if (!CheckInstalled())
        return 0;

    TMainForm form;
    SetInstanceProp(&form, UtilInstanceName());
    form.FormCreate();
    form.show();
    const int result = QApplication::exec();
    // The property is removed after the loop has ended, while form still exists.
    RemoveInstanceProp(&form, UtilInstanceName());
    return result;
}
