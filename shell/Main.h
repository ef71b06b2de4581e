// TMainForm: the menu window. It is the program's main window, hidden unless the user asks for it;
// it runs the deferred start-up, receives the telephony library's messages and dispatches every
// incoming call to the call history, the call-history list and the customer card, and it ends the
// program when it closes.
#pragma once

#include "common/app/Peers.h"
#include "common/app/ProgramState.h"
#include "common/records/RecvInfo.h"
#include "platform/MsgTarget.h"
#include "shell/MainUi.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class CallStore;
class QDialog;
class WavPlayer;

// The menu window's own messages.
constexpr unsigned WM_MAIN_STARTUP = WM_APP + 0x100;
constexpr unsigned WM_RECV_DISPATCH = WM_USER + 752;
constexpr unsigned WM_RECV_SHOWERROR = WM_USER + 754;
constexpr unsigned WM_RECV_SHOWINFO = WM_USER + 756;

class TMainForm : public QWidget, public IMenuWindow
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    WindowHandle Handle() const { return msgTarget.handle(); }

    // Start-up and shut-down.
    void FormCreate();
    void WMStartup(WindowMessage &message);
    bool FormCloseQuery();
    // The session is ending: true when the menu window agreed and has closed.
    bool WMQueryEndSession();
    // The program is told to end (a termination signal): it ends in every state, asks nothing and
    // drops the card's unsaved edits; calls still held wait for the next start.
    void EndOnOrder();
    void FormDestroy();

    // Telephony messages and the dispatch they post.
    void WMCommReceive(WindowMessage &message);
    void WMCommError(WindowMessage &message);
    void WMCommInfo(WindowMessage &message);
    void WMRecvDispatch(WindowMessage &message);
    void WMRecvShowError(WindowMessage &message);
    void WMRecvShowInfo(WindowMessage &message);
    void SaveRecvHis(TRecvInfo &info);

    bool CanShowWindows() const;
    bool CloseSubWindows() override;
    void SetTrayState(int state);
    void LoadMenuPosition();
    void SaveMenuPosition();
    void SaveVisibleMenu();
    void ReadHdiInfo();
    void CopyHistoryMasters() override;
    bool PlayWaveFile(const QString &fileName) override;
    QWidget *Window() override { return this; }
    void DeleteOldRecvHis();
    bool InitTrayIcon();
    void WakeScreen();
    void LoadSettings();
    bool LoadRingStream();

    // Commands of the menu, the tool bar and the tray menu.
    void actCsmMeiboExecute();
    void actRecvHisExecute();
    void actDishMenuExecute();
    void actExitExecute();
    void actFileImportExecute();
    void actFileExportExecute();
    void actGetHistoryExecute();
    void actLayoutPrintExecute();
    void actLabelPrintExecute();
    void actListPrintExecute();
    void actEnvironmentExecute();
    void actVisibleMenuExecute();
    void actUtilityExecute();
    void actTopicExecute();
    void actVersionExecute();

    // The tray icon's mouse: a press of a button, a click and a double click of the left button.
    void tiMainMouseDown(Qt::MouseButton button);
    void tiMainClick();
    void tiMainDblClick();

    TMainUi ui;

    std::unique_ptr<QList<QByteArray>> IncomingQueue;
    std::int32_t ErrorCode = 0;
    QString ErrorText;
    std::int32_t InfoCode = 0;
    QString InfoText;
    std::unique_ptr<QByteArray> RingStream;
    bool DllReplaced = false;
    bool CallIndicator = false;
    bool ModalBusy = false;
    bool LeftButtonDown = false;
    bool FirstRun = false;
    bool Started = false;
    bool EndingSession = false;

signals:
    // The menu window has closed: the program ends.
    void programEnded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The windows the commands open that run modally.
    enum class ModalWindow { FileImport, FileExport, GetRecvHis, LayoutForm, LabelForm, ListPrint, SetDishMenu };

    // Hands a call to the open card, or to a new one (no owner window: the card keeps its own
    // task-bar entry); SetRecvInfo's result.
    bool HandCallToCard(const TRecvInfo &info);
    int runEnvironment();
    void showRecvHisList(bool onTop);
    // Makes the window under the hourglass, shows it modally with the normal cursor (the user works
    // in it), releases it; the dialog's result.
    int runModal(ModalWindow window);
    // Runs a designer, then deletes it and clears its variable.
    int runDesigner(QDialog *designer, const std::function<void()> &release);
    void endProgram();
    bool runSetupDialog();
    void tryTrayIcon();
    void trayShown(bool shown);
    void followMenuVisibility();
    void playRing();
    void runModalFunction(ModalWindow window);
    void updateGetHistoryAction();
    void trayActivated(int reason);
    void contextMenuEvent(QContextMenuEvent *event) override;

    MsgTarget msgTarget;
    // Calls wait here, in order, while the database refuses them.
    CallStore *calls;
    std::unique_ptr<WavPlayer> ringPlayer;
    int trayTries = 0;
    bool positionRead = false;
    bool settingsRead = false;
    bool destroyed = false;
    bool startupBegun = false;
    bool closing = false;
    bool endOrdered = false;
};

// The open MainForm window, nullptr while none is open.
extern TMainForm *MainForm;
