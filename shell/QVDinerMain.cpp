#include "shell/QVDinerMain.h"

#include "common/app/FolderTools.h"
#include "common/app/Folders.h"
#include "common/app/ProductInfo.h"
#include "common/app/Settings.h"
#include "common/database/FbConnection.h"
#include "common/ui/EngineStart.h"
#include "common/ui/InstanceProp.h"
#include "common/ui/MsgBoxPos.h"
#include "common/ui/ProgramEntry.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "shell/Main.h"
#include "shell/Splash.h"

#include <QApplication>
#include <QSessionManager>

#include <cstdio>

int QVDinerMain(int argc, char *argv[], const QString &programFolder)
{
    if (NoWindowSystem(argc, argv))
        return 0;
    QApplication app(argc, argv);

    PrepareProgramWindows();
    InstallHintTimings(300, 30000, 30);
    QApplication::setQuitOnLastWindowClosed(false);

    // The settings folder, its database and the line's socket are shared by every session that
    // uses the folder, so its instance lock lives there.
    ProgramFolder =
        WithTrailingSeparator(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder);
    SettingsFolder = GetSettingsFolder();
    InstanceLock InstanceMutex(SettingsFolder);
    PrevInstance other = PrevInstance::Raised;
    if (CheckPrevInstance(InstanceMutex, MainInstanceName(), true, &other)) {
        if (other == PrevInstance::NotReached)
            MessageBoxPos(nullptr,
                          QStringLiteral("「飲食店向けテブロ」は既に起動しています  \r\nプログラムを終了します  "),
                          ProductTitle(), MB_OK | MB_ICONWARNING, MBP_SYSTEM);
        else if (other == PrevInstance::LockFailed)
            MessageBoxPos(nullptr, LockFailedText(SettingsFolder), ProductTitle(), MB_OK | MB_ICONERROR, MBP_SYSTEM);
        return 0;
    }
    // The program runs without its sockets, but the user learns what will not work.
    if (const QString why = SingleInstance::SocketTrouble(); !why.isEmpty())
        MessageBoxPos(
            nullptr,
            NoSocketsText(why, QStringLiteral("画像参照ツールが使えず、後からの起動でこの画面を前に出すこともで"
                                              "きません")),
            ProductTitle(), MB_OK | MB_ICONWARNING, MBP_SYSTEM);
    if (!PrepareEngineOrSay(ProgramFolder, ProductTitle()))
        return 1;

    LoadStartupSettings();
    if (ViewSplash) {
        auto *splash = new TSplashForm;
        splash->show();
        splash->repaint();
    }
    AcceptCalls = false;

    int result = 0;
    {
        TMainForm form;
        SetInstanceProp(&form, MainInstanceName());
        QObject::connect(&form, &TMainForm::programEnded, &app, &QCoreApplication::quit);
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &form, [&form](QSessionManager &manager) {
            if (!form.WMQueryEndSession())
                manager.cancel();
        });
        // The desktop's log-out asks (above); a termination signal orders.
        WatchTerminationSignals(&form, [&form] { form.EndOnOrder(); });
        form.FormCreate();
        result = QApplication::exec();
        RemoveInstanceProp(&form, MainInstanceName());
    }
    // The menu window has closed the database; the engine's threads and plugins end before the
    // libraries they live in are unloaded at exit.
    ShutdownFbEngine();
    return result;
}
