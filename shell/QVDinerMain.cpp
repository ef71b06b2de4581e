#include "shell/QVDinerMain.h"

#include "common/app/FolderTools.h"
#include "common/app/Folders.h"
#include "common/app/ProductInfo.h"
#include "common/app/Settings.h"
#include "common/ui/InstanceProp.h"
#include "common/ui/ProgramEntry.h"
#include "platform/EmbeddedFirebird.h"
#include "platform/FontSubstitutes.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "shell/Main.h"
#include "shell/Splash.h"

#include <QApplication>
#include <QFont>
#include <QSessionManager>

#include <cstdio>

int QVDinerMain(int argc, char *argv[], const QString &programFolder)
{
    if (NoWindowSystem(argc, argv))
        return 0;
    QApplication app(argc, argv);

    InstanceLock InstanceMutex;
    if (CheckPrevInstance(InstanceMutex, MainInstanceName(), true))
        return 0;

    QApplication::setApplicationDisplayName(ProductTitle());
    InstallHintTimings(300, 30000, 30);
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFontSubstitutes();
    QApplication::setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9)); // every window's font

    ProgramFolder =
        WithTrailingSeparator(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder);
    SettingsFolder = GetSettingsFolder();
    EmbeddedFirebird::Prepare(ProgramFolder); // a failure shows in the data module's own check

    LoadStartupSettings();
    if (ViewSplash) {
        auto *splash = new TSplashForm;
        splash->show();
        splash->repaint();
    }
    AcceptCalls = false;

    TMainForm form;
    SetInstanceProp(&form, MainInstanceName());
    QObject::connect(&form, &TMainForm::programEnded, &app, &QCoreApplication::quit);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form, [&form](QSessionManager &manager) {
        if (!form.WMQueryEndSession())
            manager.cancel();
    });
    WatchTerminationSignals(&form, [&form] { form.close(); });
    form.FormCreate();
    const int result = QApplication::exec();
    RemoveInstanceProp(&form, MainInstanceName());
    return result;
}
