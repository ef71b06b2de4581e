/*
 * Runs the program's menu window: one posted start-up step sets up the line library, settings,
 * start-up password, adapter and port, database, held calls, ring sound and tray icon. After that
 * it turns telephony messages into stored and shown incoming calls. The line's handlers only copy
 * a message's code and text into members or IncomingQueue and post a follow-up message, so boxes
 * and database work run later from the WM_RECV_* handlers. Flags gate each stage: AcceptCalls
 * becomes true only at the end of WMStartup and false at the start of FormDestroy, and ModalBusy
 * is held by a PopupFence while a command's modal window runs. Shut-down passes through closeEvent
 * and FormCloseQuery, and FormDestroy then releases what the start-up made, in order.
 */
#include "shell/Main.h"

#include "common/app/ExecProgram.h"
#include "common/app/Folders.h"
#include "common/app/Peers.h"
#include "common/app/ProductInfo.h"
#include "common/app/ProgramEvents.h"
#include "common/app/RestoreJournal.h"
#include "common/app/Settings.h"
#include "common/app/Waits.h"
#include "common/database/DBInfo.h"
#include "common/text/StrFunc.h"
#include "common/ui/AppSub.h"
#include "common/ui/HelpTopic.h"
#include "common/ui/Hourglass.h"
#include "common/ui/ModalRaise.h"
#include "common/ui/MsgBoxPos.h"
#include "designers/label/LabelLyt.h"
#include "designers/layout/Layout.h"
#include "dictionary/DicLibraries.h"
#include "dictionary/HdiInfo.h"
#include "exchange/FExport.h"
#include "exchange/FImport.h"
#include "exchange/model/EncryptFolder.h"
#include "history/RecvHisLst.h"
#include "listprint/ListPrt.h"
#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/GroupFolder.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/PrintSystem.h"
#include "platform/Registry.h"
#include "platform/RegularFile.h"
#include "platform/ScreenWake.h"
#include "platform/TerminationSignals.h"
#include "platform/WavPlayer.h"
#include "platform/WindowSystem.h"
#include "registry/DishMenu.h"
#include "registry/MeiboLst.h"
#include "registry/MeiboVw.h"
#include "shell/CallRoad.h"
#include "shell/CallStore.h"
#include "shell/Env.h"
#include "shell/InputPW.h"
#include "shell/PopupFence.h"
#include "shell/Splash.h"
#include "shell/StartupPassword.h"
#include "telephony/GetHis.h"
#include "telephony/QVComm.h"
#include "telephony/VerInfo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cstdio>
#include <exception>

// Set by the constructor; the destructor clears it only while it still points at that form.
TMainForm *MainForm = nullptr;

namespace {

// INI sections of the settings file: the window position is kept under the first and the
// menu-visibility choice under the second.
const QString MenuSection = QStringLiteral("MENU");
const QString ScreenViewSection = QStringLiteral("SCREEN VIEW");
// Number of tray-icon attempts, the first one included.
constexpr int TrayTries = 10;
constexpr int MenuHelpContext = 999;

// Every box in this file goes through here, with the product title as caption and MBP_SYSTEM
// placement; it returns the pressed button's id, which only FormCloseQuery's direct call would
// need.
int Box(QWidget *owner, const QString &text, unsigned flags)
{
    return MessageBoxPos(owner, text, ProductTitle(), flags, MBP_SYSTEM);
}

// The sender puts a TCommMessage pointer in LParam; each handler copies the code or text it needs
// before posting its follow-up message.
const TCommMessage *CommRecord(const WindowMessage &message)
{
    return reinterpret_cast<const TCommMessage *>(message.LParam);
}

} // namespace

// The window flags give a title bar with system menu, minimise and close buttons but no maximise
// button; calls is a child CallStore, so it lives as long as the form.
TMainForm::TMainForm(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      msgTarget(this), calls(new CallStore(this))
{
    setObjectName(QStringLiteral("MainForm"));
    ui.setupUi(this);
    // Set before the peer registration and message handlers, so code that looks up the global
    // during set-up finds this form.
    MainForm = this;
    Peers::Register(static_cast<IMenuWindow *>(this));
    RaiseModalOnActivation(this);

    // WM_COMM_* messages come from the line library; WM_MAIN_STARTUP and the WM_RECV_* messages
    // are posted by this class to itself.
    msgTarget.setHandler(WM_MAIN_STARTUP, [this](WindowMessage &m) { WMStartup(m); });
    msgTarget.setHandler(WM_COMM_RECEIVE, [this](WindowMessage &m) { WMCommReceive(m); });
    msgTarget.setHandler(WM_COMM_ERROR, [this](WindowMessage &m) { WMCommError(m); });
    msgTarget.setHandler(WM_COMM_INFO, [this](WindowMessage &m) { WMCommInfo(m); });
    msgTarget.setHandler(WM_RECV_DISPATCH, [this](WindowMessage &m) { WMRecvDispatch(m); });
    msgTarget.setHandler(WM_RECV_SHOWERROR, [this](WindowMessage &m) { WMRecvShowError(m); });
    msgTarget.setHandler(WM_RECV_SHOWINFO, [this](WindowMessage &m) { WMRecvShowInfo(m); });

    setWindowTitle(QStringLiteral("飲食店向けテブロ メニュー"));
    ui.actExit->setToolTip(QStringLiteral("飲食店向けテブロを終了します"));
    ui.actExit->setStatusTip(ui.actExit->toolTip());
    ui.tbtnExit->setToolTip(ui.actExit->toolTip());

    connect(ui.actCsmMeibo, &QAction::triggered, this, &TMainForm::actCsmMeiboExecute);
    connect(ui.actRecvHis, &QAction::triggered, this, &TMainForm::actRecvHisExecute);
    connect(ui.actDishMenu, &QAction::triggered, this, &TMainForm::actDishMenuExecute);
    connect(ui.actExit, &QAction::triggered, this, &TMainForm::actExitExecute);
    connect(ui.actFileImport, &QAction::triggered, this, &TMainForm::actFileImportExecute);
    connect(ui.actFileExport, &QAction::triggered, this, &TMainForm::actFileExportExecute);
    connect(ui.actGetHistory, &QAction::triggered, this, &TMainForm::actGetHistoryExecute);
    connect(ui.actLayoutPrint, &QAction::triggered, this, &TMainForm::actLayoutPrintExecute);
    connect(ui.actLabelPrint, &QAction::triggered, this, &TMainForm::actLabelPrintExecute);
    connect(ui.actListPrint, &QAction::triggered, this, &TMainForm::actListPrintExecute);
    connect(ui.actEnvironment, &QAction::triggered, this, &TMainForm::actEnvironmentExecute);
    connect(ui.actVisibleMenu, &QAction::triggered, this, &TMainForm::actVisibleMenuExecute);
    connect(ui.actUtility, &QAction::triggered, this, &TMainForm::actUtilityExecute);
    connect(ui.actTopic, &QAction::triggered, this, &TMainForm::actTopicExecute);
    connect(ui.actVersion, &QAction::triggered, this, &TMainForm::actVersionExecute);
    // Told after the dispatch that held the call has shown it: a box must not keep a caller's card
    // from popping up.
    connect(
        calls, &CallStore::storingFailed, this,
        [this] {
            Box(this,
                QStringLiteral("着信履歴が保存できません  \r\n"
                               "保存できるようになるまで着信を保持し、自動で保存し直します  "),
                MB_OK | MB_ICONERROR);
        },
        Qt::QueuedConnection);
    // Queued like storingFailed; callStored gets -1 instead of one record number, since heldCalls
    // records were stored together.
    connect(
        calls, &CallStore::storingResumed, this,
        [this](int heldCalls) {
            emit ProgramEvents::instance().callStored(-1);
            Box(this,
                QStringLiteral("着信履歴が保存できるようになりました  \r\n保持していた着信") +
                    QString::number(heldCalls) + QStringLiteral("件を保存しました  "),
                MB_OK | MB_ICONINFORMATION);
        },
        Qt::QueuedConnection);
    // The reason goes through as an int and trayActivated casts it back.
    connect(ui.tiMain, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { trayActivated(static_cast<int>(reason)); });
}

// Signals are cut before FormDestroy so no action or tray click reaches a form being torn down.
TMainForm::~TMainForm()
{
    for (QAction *action : actions())
        disconnect(action, nullptr, this, nullptr);
    disconnect(ui.tiMain, nullptr, this, nullptr);
    FormDestroy();
    if (MainForm == this)
        MainForm = nullptr;
    Peers::Unregister(static_cast<IMenuWindow *>(this));
}

// ---- Start-up ------------------------------------------------------------------------------------

void TMainForm::FormCreate()
{
    // Checked before anything writes the settings file; WMStartup uses it to pick the welcome
    // boxes.
    FirstRun = !QFileInfo::exists(SettingsFileName());
    Started = false;
    EndingSession = false;
    // WaitForMoreEvents blocks until an event arrives, so this waits for the splash window to go
    // without spinning; start-up boxes then never sit behind it.
    while (SplashForm)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Posted instead of called, so WMStartup runs from the event loop once FormCreate has
    // returned.
    PostMessage(Handle(), WM_MAIN_STARTUP, 0, 0);
}

void TMainForm::endProgram()
{
    // Goes through closeEvent; before Started is set, FormCloseQuery only closes sub-windows and
    // asks nothing.
    close();
}

// The settings dialog that a start-up step needs; false when it was cancelled.
bool TMainForm::runSetupDialog()
{
    // A hidden menu window is not forced forward; the dialog opens either way.
    if (isVisible())
        ForceForeground(this);
    // Any result other than Rejected counts as done, not only Accepted.
    return runEnvironment() != QDialog::Rejected;
}

void TMainForm::WMStartup(WindowMessage &)
{
    // Tells FormDestroy that start-up resources may exist and must be released.
    startupBegun = true;
    SetupNeeded = false;

    // UseType 0 and 1 each own a line library slot in CommDLLs; with UseType 2 no library is made
    // here and the steps that need CommDLL are skipped. A library that cannot be created ends the
    // program with no box from this method.
    if (UseType == 0 || UseType == 1) {
        CommDLLs[UseType] = TQVCommDLL::Create(this, UseType);
        if (!CommDLLs[UseType]) {
            endProgram();
            return;
        }
        CommDLL = CommDLLs[UseType].get();
    }

    // Order matters: the position needs the built UI, ReadHdiInfo sets HdiInstalled, and
    // LoadSettings then reads HdiInstalled and the library's version.
    LoadMenuPosition();
    ReadHdiInfo();
    LoadSettings();
    // Customer data that a killed archive export left in the clear.
    RemoveStaleEncryptFolders();

    // A password file this user cannot read may hold a password: never start without asking.
    if (StartupPasswordUnreadable) {
        Box(this,
            QStringLiteral("起動時パスワードの設定ファイルが読み込めません  \r\n") +
                RegistryStoreFile(RegistryRoot::LocalMachine) + QStringLiteral("  \r\nプログラムを終了します  "),
            MB_OK | MB_ICONERROR);
        endProgram();
        return;
    }
    // Asked only when a decoded password exists; the dialog lives in its own block so it is gone
    // before the next step, and any result but Accepted ends the program.
    if (!DecodeStartupPassword(StartupPassword).isEmpty()) {
        int result = QDialog::Rejected;
        {
            TInputPassword dialog(this);
            result = dialog.exec();
        }
        if (result != QDialog::Accepted) {
            endProgram();
            return;
        }
    }

    // A failed kind list is fatal; an adapter saved in the settings that the library no longer
    // offers sends the user to setup instead.
    if (UseType != 2 && CommDLL) {
        CommDLL->SetExtend(AdapterExtend);
        if (!CommDLL->LoadKinds()) {
            Box(this, QStringLiteral("対応機器情報が取得できませんでした  \r\nプログラムを終了します  "),
                MB_OK | MB_ICONERROR);
            endProgram();
            return;
        }
        if (!SetupNeeded && !CommDLL->SelectKind(Adapter))
            SetupNeeded = true;
    }

    // One of three notices: first run, a replaced line library (DllReplaced from
    // LoadGlobalSettings), or any other change.
    if (SetupNeeded) {
        if (FirstRun) {
            Box(this, QStringLiteral("「飲食店向けテブロ」を  \r\n購入いただきありがとうございます  "),
                MB_OK | MB_ICONINFORMATION);
            Box(this, QStringLiteral("動作環境を設定するため環境設定に入ります  "), MB_OK | MB_ICONINFORMATION);
        } else if (DllReplaced) {
            Box(this,
                CommDllNames.value(UseType) + QStringLiteral("が差し替えられました  ") + QStringLiteral("\r\n") +
                    QStringLiteral("環境設定に入ります  "),
                MB_OK | MB_ICONINFORMATION);
        } else {
            Box(this, QStringLiteral("環境情報に変更がありました  \r\n環境設定に入ります  "),
                MB_OK | MB_ICONINFORMATION);
        }
        // Cancelling ends the program; after setup the possibly new Adapter is selected again.
        if (!runSetupDialog()) {
            endProgram();
            return;
        }
        if (UseType != 2 && CommDLL)
            CommDLL->SelectKind(Adapter);
    }

    // The settings dialog may change the line type, device, port and wrapper, and open the line itself.
    while (UseType != 2 && Adapter != 0 && CommDLL && CommDLL->LineState() != LineOpen) {
        // Each pass applies the current Adapter and Port again. Example: the port is in use, so a
        // box is shown, the dialog lets the user pick another port, and the next pass opens that
        // one. Adapter 0 skips the loop.
        CommDLL->SetKind(Adapter);
        CommDLL->SetPort(LinePortNumber(Port));
        CommDLL->OpenLine();
        const std::int32_t state = CommDLL->LineState();
        if (state == LineOpen)
            break;
        if (state == LinePortInUse) {
            SetupNeeded = true;
            Box(this,
                QStringLiteral("通信ポートがオープンできません  \r\n") + Port +
                    QStringLiteral("が別のアプリケーションで使用されている可能性があります  ") +
                    QStringLiteral("\r\n") + QStringLiteral("再設定のため環境設定に入ります  "),
                MB_OK | MB_ICONINFORMATION);
        } else if (state == LineUsbDriverMissing) {
            SetupNeeded = true;
            Box(this,
                QStringLiteral("「") + AdapterKindName(CommDLL->CurrentKind()) +
                    QStringLiteral("」用のUSBドライバーが  ") + QStringLiteral("\r\n") +
                    QStringLiteral("正しくセットアップされていないようです  ") + QStringLiteral("\r\n\r\n") +
                    QStringLiteral("環境設定に入りますが、この機種をお使いになられる場合は  ") +
                    QStringLiteral("\r\n") + QStringLiteral("ドライバーをセットアップ後、お試しください  "),
                MB_OK | MB_ICONWARNING);
        } else {
            // Any state other than open, port in use or missing driver is fatal.
            Box(this, QStringLiteral("通信ポートがオープンできません  \r\nWindowsを再起動後、お試しください  "),
                MB_OK | MB_ICONERROR);
            endProgram();
            return;
        }
        if (!runSetupDialog()) {
            endProgram();
            return;
        }
    }

    // Cleared so later code never sees a finished setup as still needed.
    SetupNeeded = false;
    LoadDictionaryLibraries();
    // A restore that ended half-way is repaired before the data folder is touched.
    if (RecoverUnfinishedRestore(DataPath) == RestoreRecovery::Unrepaired) {
        Box(this, UnrepairedRestoreText(DataPath), MB_OK | MB_ICONERROR);
        endProgram();
        return;
    }
    // Copies each of the three master files from the program's Common/History folder only when
    // HistoryFolder lacks it, so edited copies are kept.
    CopyHistoryMasters();

    DMQVDiner = new TDMQVDiner(this);
    // Configuration check or open failing ends the program with no box from this method.
    if (!DMQVDiner->CheckFbConf()) {
        endProgram();
        return;
    }
    DMQVDiner->CreateComponents();
    if (!DMQVDiner->OpenDatabase()) {
        endProgram();
        return;
    }
    // The database client has put its own handlers on the end signals: the program ends itself.
    RearmTerminationSignals();
    // Calls the last run could not store come before any new one.
    calls->setRecoveryFile(SettingsFolder + HeldCallsFileName);
    calls->keepAtExit();
    // restoreHeld returns how many held calls it stored; the log line appears only when that count
    // is non-zero.
    if (const int stored = calls->restoreHeld(*DMQVDiner))
        std::fprintf(stderr, "QVDiner: %d incoming calls held at the last end were stored.\n", stored);
    // Held calls without a valid time are not stored and stay in the recovery file.
    if (const qsizetype unstorable = calls->unstorableCount())
        std::fprintf(stderr, "QVDiner: %lld incoming calls held at the last end have no valid time and stay in %s.\n",
                     static_cast<long long>(unstorable), qPrintable(SettingsFolder + HeldCallsFileName));

    // Made only now: WMCommReceive and WMRecvDispatch ignore everything while the queue is null.
    IncomingQueue = std::make_unique<QList<QByteArray>>();
    updateGetHistoryAction();

    // Both are cleared before loading, so a failed load leaves calls silent instead of playing an
    // older sound.
    RingStream.reset();
    ringPlayer.reset();
    if (RingSound && !LoadRingStream())
        Box(this, QStringLiteral("指定した着信音ファイルが読み込めませんでした  \r\n着信音は鳴りません  "),
            MB_OK | MB_ICONINFORMATION);

    if (AutoDel)
        DeleteOldRecvHis();
    // Runs before Started is set, so a tray icon shown now leaves visibility to the
    // followMenuVisibility call below.
    InitTrayIcon();

    // AcceptCalls is set last, so calls are taken only once the database, queue and sound are
    // ready.
    PopupEnabled = true;
    CallIndicator = false;
    ModalBusy = false;
    Started = true;
    followMenuVisibility();
    AcceptCalls = true;
}

void TMainForm::LoadSettings()
{
    // Boxes raised while loading are shown over the menu window; libraryVersion is filled only
    // when a line library exists.
    SettingsLoadContext context;
    context.showBox = [this](const MessageBoxRequest &box) {
        MessageBoxPos(this, box.text, box.caption, box.style, MBP_SYSTEM);
    };
    context.hdiInstalled = HdiInstalled;
    if (CommDLL)
        context.libraryVersion = static_cast<std::uint32_t>(CommDLL->GetVersion());
    DllReplaced = LoadGlobalSettings(context);
    // FormDestroy saves settings only when this and the position were read, so defaults never
    // overwrite the user's values.
    settingsRead = true;
}

// The whole ring file in memory, ready to play; false when it cannot be read or is no WAV sound.
bool TMainForm::LoadRingStream()
{
    // The bytes are kept in RingStream alongside the player built from them. On a bad WAV
    // ringPlayer becomes null while RingStream keeps its old value, which is why both callers
    // reset both first.
    auto stream = std::make_unique<QByteArray>();
    if (!ReadRegularFile(WaveFile, AnyFileSize, *stream))
        return false;
    ringPlayer = WavPlayer::create(*stream);
    if (!ringPlayer)
        return false;
    RingStream = std::move(stream);
    return true;
}

void TMainForm::LoadMenuPosition()
{
    adjustSize();
    // Width comes from the toolbar and height from the menu bar plus the toolbar, after adjustSize
    // has laid them out.
    const QSize client(ui.tbarMenu->sizeHint().width(),
                       ui.mmMain->sizeHint().height() + ui.tbarMenu->sizeHint().height());
    const int width96 = ScaleDpi(client.width(), false);
    const int height96 = ScaleDpi(client.height(), false);
    int screenWidth96 = 0;
    int screenHeight96 = 0;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        screenWidth96 = ScaleDpi(screen->geometry().width(), false);
        screenHeight96 = ScaleDpi(screen->geometry().height(), false);
    }
    const IniFile ini(SettingsFileName());
    // The INI holds unscaled values; the default centres the window. Example: screenWidth96 1920
    // and width96 400 give Left 760. With no primary screen both screen sizes stay 0 and the
    // default becomes negative, -200 here.
    const int left = ini.ReadInteger(MenuSection, QStringLiteral("Left"), (screenWidth96 - width96) / 2);
    const int top = ini.ReadInteger(MenuSection, QStringLiteral("Top"), (screenHeight96 - height96) / 2);
    // A fixed size keeps the user from resizing the menu window.
    setFixedSize(ScaleDpi(width96), ScaleDpi(height96));
    move(ScaleDpi(left), ScaleDpi(top));
    positionRead = true;
}

void TMainForm::SaveMenuPosition()
{
    // Deferred mode collects the writes and UpdateFile writes the file once; positions go back
    // through ScaleDpi(…, false) to match how LoadMenuPosition reads them.
    IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
    ini.WriteInteger(MenuSection, QStringLiteral("Left"), ScaleDpi(x(), false));
    ini.WriteInteger(MenuSection, QStringLiteral("Top"), ScaleDpi(y(), false));
    ini.UpdateFile();
}

void TMainForm::SaveVisibleMenu()
{
    IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
    ini.WriteBool(ScreenViewSection, QStringLiteral("VisibleMenu"), VisibleMenu);
    ini.UpdateFile();
}

void TMainForm::ReadHdiInfo()
{
    // Cleared first, so a missing, unreadable or invalid file leaves no installation recorded.
    HdiInstalled = false;
    DicFolder.clear();
    const QString fileName = SettingsFolder + QStringLiteral("QVDiner.hdi");
    if (!QFileInfo::exists(fileName))
        return;
    THdiInfo info;
    InitHdiInfo(info, fileName, QByteArrayLiteral("QVDiner"));
    try {
        // A non-zero result or a negative slot-0 length means not installed; a length of 0 still
        // counts as installed but uses SettingsFolder.
        if (ReadHdiFile(info) != 0 || info.Slots[0].FolderLength < 0)
            return;
    } catch (const std::exception &) {
        // An install file that cannot be opened counts as no installation.
        return;
    }
    HdiInstalled = true;
    const QString folder = HdiSlotFolder(info.Slots[0]);
    // The slot's folder is used only when it is non-empty and exists as a directory; it gets a
    // trailing separator so file names can be appended directly.
    if (info.Slots[0].FolderLength > 0 && !folder.isEmpty() && QFileInfo(folder).isDir())
        DicFolder = WithTrailingSeparator(folder);
    else
        DicFolder = SettingsFolder;
}

void TMainForm::CopyHistoryMasters()
{
    CreateFolderPath(HistoryFolder);
    for (const char *name : {"Rank.mtd", "Post.mtd", "Purpose.mtd"}) {
        const QString target = HistoryFolder + QLatin1String(name);
        if (!QFileInfo::exists(target))
            CopyFileAtomically(ProgramFolder + QStringLiteral("Common/History/") + QLatin1String(name), target);
    }
}

void TMainForm::DeleteOldRecvHis()
{
    // Deletes rows up to the cut-off that RecvHisCutOff derives from today and DeleteMonth;
    // nothing happens without a database.
    if (DMQVDiner)
        DeleteRecvHisUpTo(*DMQVDiner, RecvHisCutOff(QDate::currentDate(), DeleteMonth));
}

// ---- Tray icon -----------------------------------------------------------------------------------

// The first try runs now; where the desktop has no notification area yet, the menu window stands
// in for the icon while the remaining tries run two seconds apart without holding up the start.
bool TMainForm::InitTrayIcon()
{
    // Restarts the count so a later call gets its full TrayTries attempts.
    trayTries = 0;
    tryTrayIcon();
    // False while the first attempt failed, even if a later retry shows the icon.
    return ui.tiMain->isVisible();
}

void TMainForm::tryTrayIcon()
{
    // A retry timer that fires after FormDestroy but before the form is deleted does nothing.
    if (destroyed)
        return;
    ++trayTries;
    if (WindowSystem::TrayAvailable()) {
        // No context menu is given to the icon: a right press shows pmTray only while windows may
        // pop up (tiMainMouseDown).
        ui.tiMain->setIcon(TMainUi::trayIcon(0));
        ui.tiMain->show();
        trayShown(true);
        return;
    }
    if (trayTries == 1)
        trayShown(false);
    // With TrayTries 10, the first attempt and up to nine timed retries run; after the tenth
    // failure only the log line remains.
    if (trayTries < TrayTries) {
        QTimer::singleShot(WaitTimes().trayRetryMs, this, &TMainForm::tryTrayIcon);
        return;
    }
    std::fprintf(stderr, "QVDiner: the desktop shows no notification area; the menu window stays open instead.\n");
}

void TMainForm::trayShown(bool shown)
{
    if (!shown)
        std::fprintf(stderr, "QVDiner: no notification area yet; the menu window is shown until the icon can be.\n");
    if (Started || !shown)
        followMenuVisibility();
}

// Without the tray icon the menu window is the only way into the program: it stays shown, and the
// item that would hide it is checked and disabled. With the icon the setting decides.
void TMainForm::followMenuVisibility()
{
    const bool standIn = !ui.tiMain->isVisible();
    ui.actVisibleMenu->setEnabled(!standIn);
    ui.actVisibleMenu->setChecked(standIn || VisibleMenu);
    setVisible(standIn || VisibleMenu);
}

void TMainForm::SetTrayState(int state)
{
    // Only states 0 (idle) and 1 (ringing) have icons here; other values are ignored.
    if (state != 0 && state != 1)
        return;
    ui.tiMain->setIcon(TMainUi::trayIcon(state));
}

// ---- Telephony messages and the call road ----------------------------------------------------

void TMainForm::WMCommReceive(WindowMessage &message)
{
    // Calls arriving before start-up, during teardown or while a fenced modal window runs are
    // dropped, not queued. One dispatch is posted per queued entry.
    if (!AcceptCalls || ModalBusy || !IncomingQueue)
        return;
    IncomingQueue->append(CommMessageText(*CommRecord(message)));
    PostMessage(Handle(), WM_RECV_DISPATCH, 0, 0);
}

void TMainForm::WMCommError(WindowMessage &message)
{
    if (!AcceptCalls)
        return;
    ErrorCode = CommRecord(message)->Code;
    // The line's text is CP932 bytes; it is converted for display, while the incoming queue keeps
    // the raw bytes for CallerTel.
    ErrorText = Cp932::ToUnicode(CommMessageText(*CommRecord(message)));
    PostMessage(Handle(), WM_RECV_SHOWERROR, 0, 0);
}

void TMainForm::WMCommInfo(WindowMessage &message)
{
    if (!AcceptCalls)
        return;
    InfoCode = CommRecord(message)->Code;
    InfoText = Cp932::ToUnicode(CommMessageText(*CommRecord(message)));
    PostMessage(Handle(), WM_RECV_SHOWINFO, 0, 0);
}

void TMainForm::WMRecvShowError(WindowMessage &)
{
    // Code 1 shows nothing. Codes below 200 advise restarting Windows and the others advise
    // checking the set-up: 150 gets the restart text, 250 the check text.
    if (ErrorCode == 1)
        return;
    const QString ending =
        ErrorCode < 200
            ? QStringLiteral("\r\n\r\nこのままでは正常に動作しない可能性があります  \r\n"
                             "飲食店向けテブロを終了後、Windowsを再起動してください  ")
            : QStringLiteral("\r\n\r\nこのままでは正常に動作しない可能性があります  \r\n"
                             "飲食店向けテブロの動作環境や\r\n使用している機器類の動作状況を確認してください  ");
    Box(this, QString::number(ErrorCode) + QStringLiteral("\r\n") + ErrorText + ending, MB_OK | MB_ICONERROR);
}

void TMainForm::WMRecvShowInfo(WindowMessage &)
{
    Box(this, QString::number(InfoCode) + QStringLiteral("\r\n") + InfoText, MB_OK | MB_ICONINFORMATION);
}

void TMainForm::playRing()
{
    if (ringPlayer)
        ringPlayer->play();
}

void TMainForm::WMRecvDispatch(WindowMessage &)
{
    // Handles one queued entry per posted message.
    if (!IncomingQueue || IncomingQueue->isEmpty() || !DMQVDiner)
        return;
    // The call's rows go in transactions of their own: while another routine (waiting in a
    // dialog) holds the connection's transaction, the call waits in the queue.
    if (DMQVDiner->Database && DMQVDiner->Database->inTransaction()) {
        // The entry stays first in the queue and the dispatch is posted again after the delay.
        QTimer::singleShot(WaitTimes().busyDatabaseRetryMs, this,
                           [this] { PostMessage(Handle(), WM_RECV_DISPATCH, 0, 0); });
        return;
    }
    HourglassCursor wait;
    // A blank entry is dropped without a box.
    if (IncomingQueue->first().trimmed().isEmpty()) {
        IncomingQueue->removeFirst();
        return;
    }
    try {
        // The ringing indicator is set only once, and only when no call list or card is open and
        // windows cannot pop up, so the user has a sign of the call.
        if (!CallIndicator && !Peers::CallHistoryList() && !Peers::CustomerCard() && !CanShowWindows()) {
            SetTrayState(1);
            ui.setRecvHisButton(ImgRinging, QStringLiteral(" 着信あり "));
            CallIndicator = true;
        }
        if (RingSound && RingStream)
            playRing();
    } catch (const std::exception &) {
        // An exception here drops the entry with an error box and stores nothing.
        IncomingQueue->removeFirst();
        Box(this, QStringLiteral("着信データが正しく取得できませんでした  "), MB_OK | MB_ICONERROR);
        return;
    }

    TRecvInfo info;
    info.Kind = 1;
    // Stamped at dispatch, so a call held back by a busy transaction gets the later time.
    info.RecvDateTime = QDateTime::currentDateTime();
    info.Tel = CallerTel(IncomingQueue->takeFirst());
    // The customer lookup runs only when the number has digits; otherwise Registered keeps its
    // initial value.
    if (!FilterChars(info.Tel, FILTER_DIGITS).isEmpty()) {
        try {
            info.Registered = IsRegisteredCaller(*DMQVDiner, info.Tel) ? 1 : 0;
        } catch (const std::exception &e) {
            // The call is still stored and shown, as from an unregistered caller.
            std::fprintf(stderr, "QVDiner: customer lookup of an incoming call failed: %s\n", e.what());
        }
    }
    // CallStore.store fills RecNo; listeners get it at once, even when no window may pop up.
    SaveRecvHis(info);
    emit ProgramEvents::instance().callStored(info.RecNo);
    // The call is stored but nothing pops up while a fence or a disabled window forbids it.
    if (!CanShowWindows())
        return;
    WakeScreen();
    if (PopupRecvHisList)
        showRecvHisList(true);
    ICustomerCard *card = Peers::CustomerCard();
    // A card busy with another record, or ViewNewData off, stops here after the call list.
    if ((card && card->IsBusy()) || !ViewNewData)
        return;
    // The list moves to the new record only when the card took the call and the record number is
    // valid.
    if (!HandCallToCard(info) || info.RecNo < 0)
        return;
    if (IRecordList *list = Peers::CallHistoryList())
        list->SetViewIndex(list->IndexOfRecNo(info.RecNo));
}

void TMainForm::SaveRecvHis(TRecvInfo &info)
{
    // Without a database RecNo is -1, which WMRecvDispatch treats as no record to show.
    if (DMQVDiner)
        calls->store(*DMQVDiner, info);
    else
        info.RecNo = -1;
}

void TMainForm::WakeScreen()
{
    SimulateUserActivity();
}

bool TMainForm::CanShowWindows() const
{
    // runDesigner disables the window, so no call pops up while a designer runs.
    return PopupEnabled && isEnabled();
}

// ---- Shut-down -----------------------------------------------------------------------------------

bool TMainForm::CloseSubWindows()
{
    // Card, call list, then customer list: a window still registered after close refused to go,
    // and the chain stops with false.
    if (ICustomerCard *card = Peers::CustomerCard()) {
        card->Window()->close();
        if (Peers::CustomerCard())
            return false;
    }
    if (IRecordList *list = Peers::CallHistoryList()) {
        list->Window()->close();
        if (Peers::CallHistoryList())
            return false;
    }
    if (MeiboList)
        MeiboList->close();
    // True only when the customer list is gone as well.
    return MeiboList == nullptr;
}

bool TMainForm::FormCloseQuery()
{
    // Before start-up finished no question is asked; only the sub-windows must close.
    if (!Started)
        return CloseSubWindows();
    // Asked only during a session end with WindowsEnd set; a No answer clears EndingSession so a
    // later plain close asks nothing.
    if (EndingSession && WindowsEnd &&
        MessageBoxPos(this, QStringLiteral("「飲食店向けテブロ」が起動しています  \r\n終了してもよろしいですか？  "),
                      ProductTitle(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, MBP_SYSTEM) != IDYES) {
        EndingSession = false;
        return false;
    }
    if (!CloseSubWindows())
        return false;
    // The version window is closed without asking.
    if (VersionInfo)
        VersionInfo->close();
    return true;
}

bool TMainForm::WMQueryEndSession()
{
    EndingSession = true;
    if (!FormCloseQuery())
        return false;
    // closing lets closeEvent accept without running FormCloseQuery a second time.
    closing = true;
    close();
    return true;
}

void TMainForm::EndOnOrder()
{
    // A second order does nothing.
    if (endOrdered)
        return;
    endOrdered = true;
    closing = true;
    std::fprintf(stderr, "QVDiner: told to end; no question is asked.\n");
    DismissMessageBoxes();
    // Every running event loop ends, the modal dialogs' and boxes' among them: what waits in them
    // unwinds, and the windows left go without questions when the menu window is destroyed.
    QCoreApplication::exit(0);
    // An order before the main loop runs would be forgotten when it starts.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // closing is set here as well, so a close that was asked once is not asked again; programEnded
    // goes out only when the close is accepted.
    if (closing || FormCloseQuery()) {
        closing = true;
        event->accept();
        emit programEnded();
        return;
    }
    event->ignore();
}

void TMainForm::FormDestroy()
{
    // The destructor and other callers may both reach here; teardown runs once.
    if (destroyed)
        return;
    destroyed = true;
    // What the start-up made; a menu window that never started (a gallery picture) owns nothing.
    if (!startupBegun)
        return;
    // Only an ordered end closes the card without asking, since its question would need an event
    // loop that has ended.
    if (endOrdered) {
        // The card's call is stored already; what was typed since goes as if answered いいえ.
        if (ICustomerCard *card = Peers::CustomerCard()) {
            if (card->HasUnsavedEdits())
                std::fprintf(stderr, "QVDiner: the customer card's unsaved edits were dropped at the end.\n");
            card->CloseWithoutQuestion();
        }
        CloseSubWindows();
    }
    // Calls are refused first, so nothing new arrives while the queue and database go away.
    AcceptCalls = false;
    ringPlayer.reset();
    RingStream.reset();
    IncomingQueue.reset();
    if (DMQVDiner) {
        // Held calls are written out while the database object still exists, before it closes.
        calls->keepForNextStart(*DMQVDiner);
        DMQVDiner->CloseDatabase();
        DMQVDiner->FreeComponents();
        delete DMQVDiner;
        DMQVDiner = nullptr;
    }
    UnloadDictionaryLibraries();
    // The line is closed before both library slots are freed, and CommDLL is cleared so nothing
    // points into a freed library.
    if (CommDLL)
        CommDLL->CloseLine();
    CommDLLs[0].reset();
    CommDLLs[1].reset();
    CommDLL = nullptr;
    // Values the start-up never read must not overwrite the user's.
    if (positionRead && settingsRead) {
        SaveMenuPosition();
        SaveVisibleMenu();
    }
}

// ---- Menu-window behaviour -------------------------------------------------------------------

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the program only while the window is enabled, not while a designer runs.
    if (event->key() == Qt::Key_Escape && isEnabled()) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TMainForm::contextMenuEvent(QContextMenuEvent *event)
{
    // Without a notification area, the tray's menu is the menu window's own.
    if (!ui.tiMain->isVisible() && CanShowWindows())
        ui.pmTray->popup(event->globalPos());
}

// ---- Commands ------------------------------------------------------------------------------------

void TMainForm::updateGetHistoryAction()
{
    // Enabled only with a line library whose current device kind keeps a call history.
    ui.actGetHistory->setEnabled(UseType != 2 && CommDLL && CommDLL->CurrentKind().HistoryCapacity > 0);
}

void TMainForm::actCsmMeiboExecute()
{
    HourglassCursor wait;
    // A new customer list is made only when none is open; otherwise the open one comes to the
    // front.
    if (!MeiboList)
        new TMeiboList(this);
    ShowInFront(MeiboList);
}

void TMainForm::actRecvHisExecute()
{
    // Opening the call list clears the ringing indicator, restoring tray icon 0 and the button's
    // picture and text.
    if (CallIndicator) {
        SetTrayState(0);
        ui.setRecvHisButton(ImgRecvHis, QStringLiteral(" 着信履歴 "));
        CallIndicator = false;
    }
    HourglassCursor wait;
    showRecvHisList(false);
}

void TMainForm::actVersionExecute()
{
    HourglassCursor wait;
    if (!VersionInfo)
        new TVersionInfo(this); // frees itself when closed
    VersionInfo->show();
    VersionInfo->raise();
    VersionInfo->activateWindow();
}

void TMainForm::actExitExecute()
{
    close();
}

void TMainForm::runModalFunction(ModalWindow window)
{
    // List printing needs a printer; the check runs before any sub-window is closed.
    if (window == ModalWindow::ListPrint && PrintSystem::Printers().isEmpty()) {
        Box(this, QStringLiteral("プリンターがインストールされていません  "), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The command runs only once every sub-window has closed.
    if (!CloseSubWindows())
        return;
    // The fence holds ModalBusy for the whole modal run and ends with the scope.
    PopupFence fence(ModalBusy, true);
    runModal(window);
}

void TMainForm::actFileImportExecute()
{
    runModalFunction(ModalWindow::FileImport);
}

void TMainForm::actFileExportExecute()
{
    runModalFunction(ModalWindow::FileExport);
}

void TMainForm::actGetHistoryExecute()
{
    runModalFunction(ModalWindow::GetRecvHis);
}

void TMainForm::actLayoutPrintExecute()
{
    runModalFunction(ModalWindow::LayoutForm);
}

void TMainForm::actLabelPrintExecute()
{
    runModalFunction(ModalWindow::LabelForm);
}

void TMainForm::actListPrintExecute()
{
    runModalFunction(ModalWindow::ListPrint);
}

void TMainForm::actDishMenuExecute()
{
    // Unlike runModalFunction, sub-windows stay open and the fence gets false.
    PopupFence fence(ModalBusy, false);
    runModal(ModalWindow::SetDishMenu);
}

void TMainForm::actEnvironmentExecute()
{
    PopupFence fence(ModalBusy, false);
    // Old values let the method tell what the dialog changed; a cancelled dialog changes nothing
    // here.
    const bool oldRingSound = RingSound;
    const bool oldVisibleMenu = VisibleMenu;
    if (runEnvironment() != QDialog::Accepted)
        return;
    if (RingSound != oldRingSound) {
        ringPlayer.reset();
        RingStream.reset();
        if (RingSound && !LoadRingStream())
            Box(this, QStringLiteral("指定した着信音ファイルが読み込めませんでした  \r\n着信音は鳴りません  "),
                MB_OK | MB_ICONINFORMATION);
    }
    if (VisibleMenu != oldVisibleMenu) {
        // Example: old false, dialog set true; VisibleMenu goes back to false, then the toggle
        // sets true and applies it through followMenuVisibility, the same path as the menu item.
        VisibleMenu = oldVisibleMenu;
        actVisibleMenuExecute();
    }
    // The dialog may have changed the adapter, so the history command is checked again.
    updateGetHistoryAction();
}

void TMainForm::actVisibleMenuExecute()
{
    VisibleMenu = !VisibleMenu;
    followMenuVisibility();
}

void TMainForm::actUtilityExecute()
{
    // By its path and without a command line to split, so a folder with blanks starts the utility.
    ExecProgram(ProgramFolder + QStringLiteral("QVDinerUtil"), QStringList(), QString(), true, SW_SHOWDEFAULT);
}

void TMainForm::actTopicExecute()
{
    ShowHelpTopic(MenuHelpContext);
}

// ---- Tray icon's mouse ---------------------------------------------------------------------------

void TMainForm::trayActivated(int reason)
{
    switch (static_cast<QSystemTrayIcon::ActivationReason>(reason)) {
    // A single click counts as a left press and then a click; a double click as a left press and
    // then a double click; Context only as a right press.
    case QSystemTrayIcon::Trigger:
        tiMainMouseDown(Qt::LeftButton);
        tiMainClick();
        break;
    case QSystemTrayIcon::DoubleClick:
        tiMainMouseDown(Qt::LeftButton);
        tiMainDblClick();
        break;
    case QSystemTrayIcon::Context:
        tiMainMouseDown(Qt::RightButton);
        break;
    case QSystemTrayIcon::MiddleClick:
        tiMainMouseDown(Qt::MiddleButton);
        break;
    case QSystemTrayIcon::Unknown:
        break;
    }
}

void TMainForm::tiMainMouseDown(Qt::MouseButton button)
{
    // Remembers whether the last press was left; tiMainDblClick acts only after one.
    LeftButtonDown = button == Qt::LeftButton;
    if (button == Qt::RightButton && CanShowWindows())
        ui.pmTray->popup(QCursor::pos());
}

void TMainForm::tiMainClick()
{
    QWidget *active = QApplication::activeWindow();
    // The active window is pulled to the front even when windows may not pop up.
    if (active)
        ForceForeground(active);
    if (!CanShowWindows())
        return;
    // Every window to the front, the active one last so that it stays on top.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Menus are skipped so an open popup is not raised; the active window is raised last by
        // ForceForeground below.
        if (window->isVisible() && window != active && !qobject_cast<QMenu *>(window))
            window->raise();
    }
    if (active)
        ForceForeground(active);
}

void TMainForm::tiMainDblClick()
{
    // After a left press and only while windows may pop up, a double click opens the customer
    // list.
    if (!LeftButtonDown || !CanShowWindows())
        return;
    if (QWidget *active = QApplication::activeWindow())
        ForceForeground(active);
    actCsmMeiboExecute();
}

// ---- Other subsystems' windows ------------------------------------------------------------------

bool TMainForm::HandCallToCard(const TRecvInfo &info)
{
    ICustomerCard *card = Peers::CustomerCard();
    // A card is made when none is registered; a minimised one is restored before it takes the
    // call.
    if (!card)
        card = new TMeiboView;
    if (card->Window()->isMinimized())
        card->Window()->showNormal();
    // False when the card refuses the call; the card is then not brought forward.
    if (!card->SetRecvInfo(&info))
        return false;
    ShowInFront(card->Window());
    return true;
}

bool TMainForm::PlayWaveFile(const QString &fileName)
{
    // One sound at a time, kept until the next one so it plays to its end.
    static std::unique_ptr<WavPlayer> player;
    // The whole file is read first; an unreadable file or one that is not a WAV sound returns
    // false.
    QByteArray bytes;
    if (!ReadRegularFile(fileName, AnyFileSize, bytes))
        return false;
    player = WavPlayer::create(bytes);
    if (!player)
        return false;
    player->play();
    return true;
}

int TMainForm::runEnvironment()
{
    // The dialog is owned by the returned pointer and goes when exec returns.
    return MakeUnderHourglass<TEnvironment>(this)->exec();
}

void TMainForm::showRecvHisList(bool onTop)
{
    if (!RecvHisList)
        new TRecvHisList(this);
    if (RecvHisList->isMinimized())
        RecvHisList->showNormal();
    if (!onTop) {
        ShowInFront(RecvHisList);
        return;
    }
    // A popped-up call: shown, and brought forward only as the focus setting allows.
    RecvHisList->setAttribute(Qt::WA_ShowWithoutActivating, NotMoveFocus);
    RecvHisList->show();
    RecvHisList->ShowOnTop();
}

int TMainForm::runDesigner(QDialog *designer, const std::function<void()> &release)
{
    // The designer blocks no window (its customer list stays usable), so the menu window is kept off.
    setEnabled(false);
    // The guard deletes the designer, runs release to clear its global, and enables the window
    // again, even when exec throws.
    const auto done = qScopeGuard([&] {
        delete designer;
        release();
        setEnabled(true);
    });
    // exec's result is returned after the guard has run its cleanup.
    return designer->exec();
}

int TMainForm::runModal(ModalWindow window)
{
    switch (window) {
    case ModalWindow::GetRecvHis:
        return MakeUnderHourglass<TGetRecvHis>(this)->exec();
    case ModalWindow::SetDishMenu:
        return MakeUnderHourglass<TSetDishMenu>(this)->exec();
    case ModalWindow::FileImport:
        return MakeUnderHourglass<TFileImport>(this)->exec();
    case ModalWindow::ListPrint:
        return MakeUnderHourglass<TListPrint>(this)->exec();
    case ModalWindow::FileExport:
        return MakeUnderHourglass<TFileExport>(this)->exec();
    case ModalWindow::LayoutForm:
        // The global is set so other code finds the open designer; runDesigner's release clears
        // it.
        LayoutForm = MakeUnderHourglass<TLayoutForm>(this).release();
        return runDesigner(LayoutForm, [] { LayoutForm = nullptr; });
    case ModalWindow::LabelForm:
        LabelForm = MakeUnderHourglass<TLabelForm>(this).release();
        LabelForm->SetCardMode(false);
        return runDesigner(LabelForm, [] { LabelForm = nullptr; });
    }
    // Reached only by a value outside the listed cases.
    return QDialog::Rejected;
}
