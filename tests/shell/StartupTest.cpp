// The deferred start-up of the menu window: its boxes, the settings dialog it opens, the line loop,
// and the state it leaves; and the shut-down.
#include "ShellFixture.h"

#include "common/app/RestoreJournal.h"
#include "common/database/DBInfo.h"
#include "common/ui/AppSub.h"
#include "exchange/model/EncryptFolder.h"
#include "history/RecvHisLst.h"
#include "platform/Registry.h"
#include "platform/SerialPorts.h"
#include "platform/WindowSystem.h"
#include "registry/MeiboLst.h"
#include "registry/MeiboVw.h"
#include "shell/InputPW.h"
#include "shell/PlatformFakes.h"
#include "shell/QVDinerMain.h"
#include "shell/StartupPassword.h"
#include "support/FileBytes.h"
#include "support/NotRegularFiles.h"
#include "support/StoppedRestore.h"
#include "support/Waits.h"
#include "telephony/QVComm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

#include <unistd.h>

namespace {

// This is compared as exact text, with its "\r\n" breaks and trailing spaces, and it names COM3
// because the tests configure that port.
const QString PortInUseBox =
    QStringLiteral("通信ポートがオープンできません  \r\nCOM3が別のアプリケーションで使用されている可能性があります  "
                   "\r\n再設定のため環境設定に入ります  ");

using StartupTest = ShellFixture;

TEST_F(StartupTest, FirstRunShowsBothWelcomeBoxesThenTheSettingsDialogWhoseCancelEndsTheProgram)
{
    // No settings were written, so the start counts as a first run and opens the settings dialog,
    // which the fixture cancels.
    start();
    EXPECT_TRUE(form->FirstRun);
    EXPECT_TRUE(ended());
    EXPECT_FALSE(form->Started);
    EXPECT_EQ(settingsRuns, 1);
    const QStringList texts = boxTexts();
    const qsizetype first =
        texts.indexOf(QStringLiteral("「飲食店向けテブロ」を  \r\n購入いただきありがとうございます  "));
    ASSERT_GE(first, 0) << texts.join(u'|').toStdString();
    // This requires at least one box after the two welcome boxes: the cancel question checked
    // below.
    ASSERT_LT(first + 2, texts.size());
    EXPECT_EQ(texts[first + 1], QStringLiteral("動作環境を設定するため環境設定に入ります  "));
    EXPECT_EQ(boxes.shown()[first + 1].caption, QStringLiteral("飲食店向けテブロ"));
    EXPECT_EQ(boxes.shown()[first + 1].icon, MB_ICONINFORMATION);
    // The dialog's cancel is confirmed before the program ends.
    EXPECT_EQ(boxes.last().text, QStringLiteral("環境設定をキャンセルした場合  \r\n飲食店向けテブロ が起動できません  "
                                                "\r\n\r\n終了してもよろしいですか？  "));
    // The program ended before it was ready, so it never started accepting calls.
    EXPECT_FALSE(AcceptCalls);
}

TEST_F(StartupTest, ReadySettingsStartWithoutDialogOpenTheLineAndAcceptCalls)
{
    writeReadySettings();
    start();
    ASSERT_TRUE(form->Started);
    EXPECT_FALSE(ended());
    EXPECT_EQ(settingsRuns, 0);
    ASSERT_NE(CommDLL, nullptr);
    EXPECT_EQ(CommDLL->LineState(), LineOpen);
    EXPECT_TRUE(AcceptCalls);
    EXPECT_TRUE(PopupEnabled);
    EXPECT_FALSE(SetupNeeded);
    EXPECT_TRUE(form->ui.actGetHistory->isEnabled()); // kind 2 keeps 30 calls
    ASSERT_NE(DMQVDiner, nullptr);
    EXPECT_TRUE(QFile::exists(DBFolder + QStringLiteral("QVDiner.fdb")));
    // Each history file must be in the data folder exactly when the program folder ships it, in
    // both directions.
    for (const char *name : {"Rank.mtd", "Post.mtd", "Purpose.mtd"})
        EXPECT_EQ(QFile::exists(HistoryFolder + QLatin1String(name)),
                  QFile::exists(ProgramFolder + QStringLiteral("Common/History/") + QLatin1String(name)));
    EXPECT_TRUE(form->ui.tiMain->isVisible());
    EXPECT_FALSE(form->isVisible()); // VisibleMenu off
}

// An archive export killed with its plain text beside the destination: the next start removes it.
TEST_F(StartupTest, TheStartRemovesThePlainTextOfAKilledArchiveExport)
{
    writeReadySettings();
    const QString archive = folders.file(QStringLiteral("out/list.zip"));
    // The export's plain-text folder is made the way a real export makes it; autoRemove is off so
    // the folder survives as it would after a killed export.
    NoteEncryptFolderParent(archive);
    QTemporaryDir killed(EncryptFolderTemplate(archive));
    ASSERT_TRUE(killed.isValid());
    killed.setAutoRemove(false);
    ASSERT_TRUE(WriteFileBytes(killed.path() + QStringLiteral("/list.txt"), "plain"));
    start();
    ASSERT_TRUE(form->Started);
    EXPECT_FALSE(QFile::exists(killed.path()));
    // The start removes the whole leftover folder and leaves the destination folder empty.
    EXPECT_TRUE(QDir(folders.file(QStringLiteral("out"))).isEmpty());
}

TEST_F(StartupTest, ARestoreStoppedHalfWayThatCannotBeRepairedEndsTheStartWithoutADatabase)
{
    writeReadySettings();
    const QString data = folders.dataFolder();
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("DB")));
    ASSERT_TRUE(WriteFileBytes(data + QStringLiteral("DB/QVDiner.fdb"), "the database before the restore"));
    // This leaves a restore stopped half way in the data folder, with the database file written
    // above.
    LeaveStoppedRestore(data, false);
    start();
    EXPECT_TRUE(ended());
    EXPECT_FALSE(form->Started);
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_EQ(boxes.last().text, UnrepairedRestoreText(data));
    // The database and the history folder are gone, while the restore journal stays for a later
    // attempt.
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("DB/QVDiner.fdb")));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("History")));
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral(".qvrestore/journal")));
}

TEST_F(StartupTest, NoTelephonyOpensNoLineAndDisablesDeviceHistory)
{
    // Line type 2 loads no telephony library at all, in either slot.
    writeReadySettings(2, 0, QStringLiteral("COM1"));
    start();
    ASSERT_TRUE(form->Started);
    EXPECT_EQ(CommDLL, nullptr);
    EXPECT_EQ(CommDLLs[0], nullptr);
    EXPECT_EQ(CommDLLs[1], nullptr);
    EXPECT_FALSE(form->ui.actGetHistory->isEnabled());
    EXPECT_TRUE(AcceptCalls);
}

TEST_F(StartupTest, DeviceWithoutStoredHistoryDisablesDeviceHistory)
{
    writeReadySettings(0, 1); // kind 1 keeps no calls
    start();
    ASSERT_TRUE(form->Started);
    EXPECT_FALSE(form->ui.actGetHistory->isEnabled());
}

TEST_F(StartupTest, AdapterZeroStartsWithoutOpeningTheLine)
{
    // Device kind 0 loads the library but the line is never opened, and no settings dialog runs.
    writeReadySettings(0, 0);
    start();
    ASSERT_TRUE(form->Started);
    EXPECT_EQ(settingsRuns, 0);
    ASSERT_NE(CommDLL, nullptr);
    EXPECT_NE(CommDLL->LineState(), LineOpen);
}

TEST_F(StartupTest, PortInUseShowsItsBoxThenTheSettingsDialogWhoseCancelEnds)
{
    writeReadySettings(0, 2, QStringLiteral("COM3"));
    configureStandIn(QStringLiteral("BusyPorts"), QStringLiteral("3"));
    start();
    ASSERT_TRUE(ended());
    EXPECT_TRUE(boxTexts().contains(PortInUseBox)) << boxTexts().join(u'|').toStdString();
    EXPECT_EQ(settingsRuns, 1);
}

TEST_F(StartupTest, PortInUseThenAnotherPortInTheDialogOpensTheLine)
{
    writeReadySettings(0, 2, QStringLiteral("COM3"));
    configureStandIn(QStringLiteral("BusyPorts"), QStringLiteral("3"));
    QStringList opened;
    // This fake has no busy devices and records every device tried; the dialog's port check goes
    // through it.
    SetSerialPortSource(std::make_unique<FakeSerialPorts>(QStringList(), &opened));
    WaitTimes().portSettleMs = 0;
    // This runs from the fixture's modal watch; btnSetClick confirms and closes the dialog, so the
    // fixture has nothing left to cancel.
    settingsAction = [](TEnvironment &dialog) {
        dialog.findChild<QComboBox *>(QStringLiteral("cbxPort"))->setCurrentText(QStringLiteral("COM2"));
        dialog.btnSetClick();
    };
    start();
    // The real source is restored at once, so a failed assertion below cannot leave the fake in
    // place.
    SetSerialPortSource(nullptr);
    ASSERT_TRUE(form->Started) << boxTexts().join(u'|').toStdString();
    EXPECT_EQ(settingsRuns, 1);
    // Choosing COM2 tries only the second serial device, /dev/ttyS1.
    EXPECT_EQ(opened, QStringList{QStringLiteral("/dev/ttyS1")});
    EXPECT_EQ(Port, QStringLiteral("COM2"));
    EXPECT_EQ(CommDLL->LineState(), LineOpen);
    EXPECT_TRUE(boxTexts().contains(PortInUseBox));
}

TEST_F(StartupTest, MissingUsbDriverWarnsWithTheDeviceNameThenOpensTheSettingsDialog)
{
    writeReadySettings(0, 11, QStringLiteral("USB"));
    configureStandIn(QStringLiteral("DriverMissing"), QStringLiteral("1"));
    start();
    ASSERT_TRUE(ended());
    EXPECT_EQ(settingsRuns, 1);
    const QString expected = QStringLiteral("「ナンバーアダプタ NA-U1 (USB)」用のUSBドライバーが  \r\n"
                                            "正しくセットアップされていないようです  \r\n\r\n"
                                            "環境設定に入りますが、この機種をお使いになられる場合は  \r\n"
                                            "ドライバーをセットアップ後、お試しください  ");
    const qsizetype at = boxTexts().indexOf(expected);
    ASSERT_GE(at, 0) << boxTexts().join(u'|').toStdString();
    EXPECT_EQ(boxes.shown()[at].icon, MB_ICONWARNING);
}

TEST_F(StartupTest, AnyOtherLineStateEndsTheProgramWithTheRestartBox)
{
    writeReadySettings();
    configureStandIn(QStringLiteral("OpenResult"), QStringLiteral("5"));
    start();
    ASSERT_TRUE(ended());
    EXPECT_EQ(settingsRuns, 0);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("通信ポートがオープンできません  \r\nWindowsを再起動後、お試しください  "));
    EXPECT_EQ(boxes.last().icon, MB_ICONERROR);
}

TEST_F(StartupTest, ReplacedLibraryNamesItBeforeTheSettingsDialog)
{
    writeReadySettings();
    // The stored DLL value no longer matches the loaded library, so the start reports a replaced
    // library.
    writeSetting(QStringLiteral("VERSION"), QStringLiteral("DLL"), QStringLiteral("1"));
    start();
    EXPECT_TRUE(form->DllReplaced);
    EXPECT_TRUE(boxTexts().contains(QStringLiteral("QVComm3.dllが差し替えられました  \r\n環境設定に入ります  ")));
    EXPECT_EQ(settingsRuns, 1);
}

TEST_F(StartupTest, ChangedSettingsAnnounceTheSettingsDialog)
{
    writeReadySettings(0, 77); // a kind the library does not list
    start();
    EXPECT_TRUE(boxTexts().contains(QStringLiteral("環境情報に変更がありました  \r\n環境設定に入ります  ")));
    EXPECT_EQ(settingsRuns, 1);
}

TEST_F(StartupTest, UnreadableRingFileIsReportedAndTheProgramRunsWithoutRing)
{
    writeReadySettings();
    // A file that exists but holds no sound, so loading it fails instead of finding nothing.
    const QString wave = folders.file(QStringLiteral("ring.wav"));
    QFile file(wave);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a sound");
    file.close();
    writeSetting(QStringLiteral("OPERATION"), QStringLiteral("RingSound"), QStringLiteral("1"));
    writeSetting(QStringLiteral("OPERATION"), QStringLiteral("WaveFile"), wave);
    start();
    ASSERT_TRUE(form->Started);
    EXPECT_EQ(form->RingStream, nullptr);
    EXPECT_TRUE(
        boxTexts().contains(QStringLiteral("指定した着信音ファイルが読み込めませんでした  \r\n着信音は鳴りません  ")));
}

// The ring file and a sound tried in the settings are refused at once when they are no regular file.
TEST_F(StartupTest, ARingFileThatIsAFifoOrAFolderIsRefusedAtOnce)
{
    writeReadySettings();
    start();
    ASSERT_TRUE(form->Started);
    const QString wave = folders.file(QStringLiteral("ring.wav"));
    // WaveFile is set for each kind, because LoadRingStream reads the global and not its argument.
    // ReturnsAtOnce guards the FIFO case, where opening for reading would block until some writer
    // appeared.
    ForEachNotRegularFile(wave, [&](NotRegularKind) {
        WaveFile = wave;
        bool loaded = true;
        bool played = true;
        EXPECT_TRUE(ReturnsAtOnce([&] {
            loaded = form->LoadRingStream();
            played = form->PlayWaveFile(wave);
        }));
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(played);
        EXPECT_EQ(form->RingStream, nullptr);
    });
}

TEST_F(StartupTest, StartupPasswordDialogCancelledEndsTheProgram)
{
    writeReadySettings();
    IniFile(RegistryStoreFile(RegistryRoot::LocalMachine))
        .WriteString(QStringLiteral("SOFTWARE\\Quillo\\QVDiner\\1.0"), QStringLiteral("Type"),
                     *EncodeStartupPassword(QStringLiteral("secret")));
    // The dialog is modal: cancel it as soon as it shows, confirming the question with Yes.
    bool cancelled = false;
    // The poll fires inside the password dialog's modal loop; Yes is queued before the reject so
    // the question that cancelling asks is answered.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            boxes.answer(IDYES);
            dialog->reject();
            cancelled = true;
        }
    });
    poll.start(5);
    start();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(ended());
    EXPECT_FALSE(form->Started);
    EXPECT_EQ(InputPassword, nullptr);
}

TEST_F(StartupTest, EnterInThePasswordEditConfirmsIt)
{
    writeReadySettings();
    IniFile(RegistryStoreFile(RegistryRoot::LocalMachine))
        .WriteString(QStringLiteral("SOFTWARE\\Quillo\\QVDiner\\1.0"), QStringLiteral("Type"),
                     *EncodeStartupPassword(QStringLiteral("secret")));
    // typed stops a second round of typing on later ticks while the dialog is still up; an ASSERT
    // inside the lambda only leaves the lambda.
    bool typed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || typed)
            return;
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("medtPassword"));
        ASSERT_NE(edit, nullptr);
        typed = true;
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("secret"));
        // Return in the edit confirms the dialog; no box about the password may follow.
        QTest::keyClick(edit, Qt::Key_Return);
    });
    poll.start(5);
    start();
    EXPECT_TRUE(typed);
    EXPECT_TRUE(form->Started);
    for (const QString &text : boxTexts())
        EXPECT_FALSE(text.contains(QStringLiteral("パスワード"))) << qPrintable(text);
}

TEST_F(StartupTest, APasswordFileThatCannotBeReadEndsTheProgramWithItsBox)
{
    writeReadySettings();
    const QString store = RegistryStoreFile(RegistryRoot::LocalMachine);
    ASSERT_TRUE(IniFile(store).WriteString(StartupPasswordKey(), StartupPasswordValue(),
                                           *EncodeStartupPassword(QStringLiteral("secret"))));
    // Unreadable for any user, root as well: a folder in the file's place. For other users also
    // the file itself without read permission.
    std::vector<std::function<void()>> damages = {[&] {
        QFile::remove(store);
        QDir().mkpath(store);
    }};
    if (::geteuid() != 0)
        damages.insert(damages.begin(), [&] { QFile::setPermissions(store, QFileDevice::WriteOwner); });
    for (const auto &damage : damages) {
        damage();
        start();
        EXPECT_TRUE(ended());
        EXPECT_FALSE(form->Started);
        EXPECT_EQ(InputPassword, nullptr);
        ASSERT_GT(boxes.count(), 0);
        EXPECT_EQ(boxes.last().text, QStringLiteral("起動時パスワードの設定ファイルが読み込めません  \r\n") + store +
                                         QStringLiteral("  \r\nプログラムを終了します  "));
        EXPECT_EQ(boxes.last().icon, MB_ICONERROR);
        // Resetting the window and programEnded lets start() run again for the next damage.
        form.reset();
        programEnded = false;
    }
}

TEST_F(StartupTest, NoPasswordFileAtAllStartsWithoutAsking)
{
    writeReadySettings();
    // With no store file at all, the start asks nothing and does not count the password as
    // unreadable.
    ASSERT_FALSE(QFile::exists(RegistryStoreFile(RegistryRoot::LocalMachine)));
    start();
    EXPECT_TRUE(form->Started);
    EXPECT_FALSE(StartupPasswordUnreadable);
}

TEST_F(StartupTest, NoNotificationAreaShowsTheMenuWindowAndCallsAreStillAccepted)
{
    writeReadySettings();
    WindowSystem::SetTrayAvailable(false);
    start();
    ASSERT_TRUE(form->Started);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->ui.tiMain->isVisible());
    // The window is the only way in: its item shows it as shown and cannot hide it, and the
    // setting switched off elsewhere (the settings dialog) leaves it shown too.
    EXPECT_TRUE(form->ui.actVisibleMenu->isChecked());
    EXPECT_FALSE(form->ui.actVisibleMenu->isEnabled());
    // Two turns catch an item that toggles: a shown, hidden, shown sequence would otherwise pass a
    // single check at the end.
    for (int turn = 0; turn < 2; ++turn) {
        form->actVisibleMenuExecute();
        EXPECT_TRUE(form->isVisible()) << turn;
        EXPECT_TRUE(form->ui.actVisibleMenu->isChecked()) << turn;
    }
}

TEST_F(StartupTest, ATrayThatAppearsLaterTakesOverFromTheMenuWindow)
{
    writeReadySettings();
    // A 100 ms retry gives the test time to see the window shown before the tray turns up.
    WaitTimes().trayRetryMs = 100; // the tray appears between two tries
    WindowSystem::SetTrayAvailable(false);
    start();
    ASSERT_TRUE(form->isVisible());
    EXPECT_FALSE(form->ui.actVisibleMenu->isEnabled());
    WindowSystem::SetTrayAvailable(true);
    // Once a retry finds the tray, the icon appears, the window hides, and the menu item can
    // toggle again.
    ASSERT_TRUE(WaitUntil([&] { return form->ui.tiMain->isVisible(); }));
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->ui.actVisibleMenu->isEnabled());
    EXPECT_FALSE(form->ui.actVisibleMenu->isChecked());
}

// ---- Shut-down ------------------------------------------------------------------------------------

TEST_F(StartupTest, ACardThatRefusesToCloseStopsTheShutDown)
{
    writeReadySettings();
    start();
    ASSERT_TRUE(form->Started);
    // The fake card is registered as the open card and refuses its close.
    card.open(true);
    card.refusesClose = true;
    form->ui.actRecvHis->trigger();
    ASSERT_NE(RecvHisList, nullptr);
    recordCloses(RecvHisList, QStringLiteral("RecvHisList"));
    EXPECT_FALSE(form->close());
    EXPECT_FALSE(ended());
    // Only the card was asked: its refusal stops the shut-down before the call list is asked to
    // close.
    EXPECT_EQ(closeOrder, QStringList{QStringLiteral("MeiboView")});
    EXPECT_TRUE(card.isOpen());
    EXPECT_NE(RecvHisList, nullptr);
    EXPECT_TRUE(AcceptCalls);
}

TEST_F(StartupTest, CloseAsksCardCallListAndCustomerListInThisOrder)
{
    writeReadySettings();
    start();
    ASSERT_TRUE(form->Started);
    card.open(true);
    form->ui.actRecvHis->trigger();
    // The call list and the customer list are both opened, so the close has to go through all
    // three windows.
    form->actCsmMeiboExecute();
    ASSERT_NE(RecvHisList, nullptr);
    ASSERT_NE(MeiboList, nullptr);
    recordCloses(RecvHisList, QStringLiteral("RecvHisList"));
    recordCloses(MeiboList, QStringLiteral("MeiboList"));
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(ended());
    EXPECT_EQ(closeOrder,
              (QStringList{QStringLiteral("MeiboView"), QStringLiteral("RecvHisList"), QStringLiteral("MeiboList")}));
    EXPECT_FALSE(card.isOpen());
    EXPECT_EQ(RecvHisList, nullptr);
    EXPECT_EQ(MeiboList, nullptr);
}

// windowsEnd is the setting, answer is the queued reply, ends is the expected outcome and
// questions is the number of boxes expected.
struct SessionEndCase
{
    const char *name;
    bool windowsEnd;
    int answer;
    bool ends;
    int questions;
};

class SessionEnd : public ShellFixture, public ::testing::WithParamInterface<SessionEndCase>
{};

TEST_P(SessionEnd, AsksOnlyWhenConfiguredAndNoKeepsTheProgram)
{
    const SessionEndCase c = GetParam();
    writeReadySettings();
    writeSetting(QStringLiteral("OPERATION"), QStringLiteral("WindowsEnd"),
                 c.windowsEnd ? QStringLiteral("1") : QStringLiteral("0"));
    start();
    ASSERT_TRUE(form->Started);
    // Counting the boxes first leaves those shown during the start out of the comparison.
    const int before = boxes.count();
    // The answer is queued before the end-of-session query, so the box it shows gets this reply.
    boxes.answer(c.answer);
    EXPECT_EQ(form->WMQueryEndSession(), c.ends);
    EXPECT_EQ(ended(), c.ends);
    EXPECT_EQ(boxes.count() - before, c.questions);
    if (c.questions) {
        EXPECT_EQ(boxes.last().text,
                  QStringLiteral("「飲食店向けテブロ」が起動しています  \r\n終了してもよろしいですか？  "));
        EXPECT_EQ(boxes.last().buttons, MB_YESNO);
        // Button 2 of Yes/No is No, so an unattended box keeps the program running.
        EXPECT_EQ(boxes.last().defaultButton, 2);
    }
    if (!c.ends) {
        // A later ordinary exit asks nothing.
        EXPECT_FALSE(form->EndingSession);
        EXPECT_TRUE(form->close());
        EXPECT_EQ(boxes.count() - before, c.questions);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SessionEnd,
                         ::testing::Values(SessionEndCase{"notAsked", false, IDNO, true, 0},
                                           SessionEndCase{"answeredYes", true, IDYES, true, 1},
                                           SessionEndCase{"answeredNo", true, IDNO, false, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(StartupTest, ShutDownWritesMenuPositionAndVisibilityAndClosesTheLine)
{
    writeReadySettings();
    writeSetting(QStringLiteral("MENU"), QStringLiteral("Left"), QStringLiteral("40"));
    writeSetting(QStringLiteral("MENU"), QStringLiteral("Top"), QStringLiteral("30"));
    start();
    ASSERT_TRUE(form->Started);
    // The position is scaled when moving; the settings file keeps the unscaled values, 70 and 60.
    form->move(ScaleDpi(70), ScaleDpi(60));
    // With a tray available the window starts hidden, so this toggle shows it and VisibleMenu is
    // saved as "1".
    form->actVisibleMenuExecute();
    EXPECT_TRUE(form->close());
    // The file is read only once the window is gone.
    form.reset();
    const IniFile ini(SettingsFileName());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("MENU"), QStringLiteral("Left"), -1), 70);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("MENU"), QStringLiteral("Top"), -1), 60);
    EXPECT_EQ(ini.ReadString(QStringLiteral("SCREEN VIEW"), QStringLiteral("VisibleMenu"), QString()),
              QStringLiteral("1"));
    EXPECT_EQ(CommDLL, nullptr);
    EXPECT_EQ(DMQVDiner, nullptr);
}

TEST_F(StartupTest, AnEarlyFailureKeepsTheStoredMenuPosition)
{
    writeReadySettings();
    writeSetting(QStringLiteral("MENU"), QStringLiteral("Left"), QStringLiteral("40"));
    writeSetting(QStringLiteral("SCREEN VIEW"), QStringLiteral("VisibleMenu"), QStringLiteral("1"));
    const QString saved = ProgramFolder;
    // A folder without the library makes the start fail early; the real folder is restored
    // straight after start so TearDown and later tests use it.
    ProgramFolder = folders.rootPath() + QStringLiteral("/nolibrary/"); // the library cannot be loaded
    start();
    ProgramFolder = saved;
    ASSERT_TRUE(ended());
    form.reset();
    const IniFile ini(SettingsFileName());
    // The stored position and visibility stay as written, since the failed start never saves the
    // menu state.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("MENU"), QStringLiteral("Left"), -1), 40);
    EXPECT_EQ(ini.ReadString(QStringLiteral("SCREEN VIEW"), QStringLiteral("VisibleMenu"), QString()),
              QStringLiteral("1"));
}

} // namespace
