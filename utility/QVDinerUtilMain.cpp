#include "utility/QVDinerUtilMain.h"

#include "common/app/FolderTools.h"
#include "common/app/Folders.h"
#include "common/app/ProductInfo.h"
#include "common/ui/InstanceProp.h"
#include "common/ui/ProgramEntry.h"
#include "platform/EmbeddedFirebird.h"
#include "platform/SingleInstance.h"
#include "utility/Main.h"
#include "utility/model/UtilSettings.h"

#include <QApplication>

int QVDinerUtilMain(int argc, char *argv[], const QString &programFolder)
{
    if (NoWindowSystem(argc, argv))
        return 0;
    QApplication app(argc, argv);

    InstanceLock InstanceMutex(SingleInstance::SessionFolder());
    if (CheckPrevInstance(InstanceMutex, UtilInstanceName(), true))
        return 0;

    SetRunningProductTitle(UtilProductTitle());
    PrepareProgramWindows();
    InstallHintTimings(300, 20000, 30);

    ProgramFolder =
        WithTrailingSeparator(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder);
    SettingsFolder = GetSettingsFolder();
    EmbeddedFirebird::Prepare(ProgramFolder); // a failure shows when a function opens the database

    if (!CheckInstalled())
        return 0;

    TMainForm form;
    SetInstanceProp(&form, UtilInstanceName());
    form.FormCreate();
    form.show();
    const int result = QApplication::exec();
    RemoveInstanceProp(&form, UtilInstanceName());
    return result;
}
