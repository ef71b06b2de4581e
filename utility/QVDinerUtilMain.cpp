#include "utility/QVDinerUtilMain.h"

#include "common/app/FolderTools.h"
#include "common/app/Folders.h"
#include "common/app/ProductInfo.h"
#include "common/ui/InstanceProp.h"
#include "common/ui/ProgramEntry.h"
#include "platform/EmbeddedFirebird.h"
#include "platform/FontSubstitutes.h"
#include "platform/SingleInstance.h"
#include "utility/Main.h"
#include "utility/model/UtilSettings.h"

#include <QApplication>
#include <QFont>

int QVDinerUtilMain(int argc, char *argv[], const QString &programFolder)
{
    if (NoWindowSystem(argc, argv))
        return 0;
    QApplication app(argc, argv);

    InstanceLock InstanceMutex(SingleInstance::SessionFolder());
    if (CheckPrevInstance(InstanceMutex, UtilInstanceName(), true))
        return 0;

    QApplication::setApplicationDisplayName(UtilProductTitle());
    SetRunningProductTitle(UtilProductTitle());
    InstallHintTimings(300, 20000, 30);
    InstallFontSubstitutes();
    QApplication::setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9)); // every window's font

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
