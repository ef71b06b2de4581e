// The settings dialog driven through its controls: the months and memo rules, the checks of "設定"
// in order with their texts, and the restart that swaps the telephony library, reopens the line
// and reopens the database in a new data folder.
#include "shell/Env.h"
#include "common/app/DriveList.h"
#include "common/app/Folders.h"
#include "common/app/Peers.h"
#include "common/app/ProgramEvents.h"
#include "common/app/Settings.h"
#include "common/app/Waits.h"
#include "common/controls/NumEdit.h"
#include "common/controls/OwnerDataList.h"
#include "outside/QVCommStandIn/RingSocket.h"
#include "platform/Drives.h"
#include "platform/EmbeddedFirebird.h"
#include "platform/IniFile.h"
#include "platform/SerialPorts.h"
#include "registry/MeiboLst.h"
#include "shell/PlatformFakes.h"
#include "support/DatabaseFixture.h"
#include "support/FileBytes.h"
#include "support/MessageBoxRecorder.h"
#include "support/ProgramStateGuard.h"
#include "support/QtPrinters.h"
#include "support/TestFolders.h"
#include "support/Waits.h"
#include "telephony/QVComm.h"
#include "telephony/SetIPPBX.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The menu window as the dialog sees it: a window with a handle for the line's messages.
class FakeMenu final : public IMenuWindow
{
public:
    // Installs a handler for WM_COMM_RECEIVE on the window's message target, so a call that the
    // line posts to this window is turned back into text and kept in calls.
    FakeMenu()
    {
        // LParam carries a pointer to a TCommMessage; its text is appended to calls, which the
        // optical ring test polls with WaitUntil until exactly one number has arrived.
        target.setHandler(WM_COMM_RECEIVE, [this](WindowMessage &m) {
            calls << QString::fromLatin1(CommMessageText(*reinterpret_cast<const TCommMessage *>(m.LParam)));
        });
    }
    // Takes the menu out of Peers when the fixture is destroyed; TearDown has already done the
    // same once before this runs.
    ~FakeMenu() { Peers::Unregister(this); }
    // Hands out the same widget that owns target and that openLine gives the line wrapper, so
    // messages from the line reach the handler above.
    QWidget *Window() override { return &window; }
    // Counts each call and answers with subWindowsClose; a test that sets it false sees the dialog
    // keep the old data folder and stay open.
    bool CloseSubWindows() override
    {
        ++closeSubWindowsCalls;
        return subWindowsClose;
    }
    // Only counted: the new data folder test expects exactly one copy after a completed restart.
    void CopyHistoryMasters() override { ++copyMastersCalls; }
    // Records the name the dialog asks to play and answers with playable, so the ring sound test
    // can get the "cannot play" box without any audio.
    bool PlayWaveFile(const QString &name) override
    {
        played << name;
        return playable;
    }

    // Declared before target, because target is built from &window and members are constructed in
    // declaration order.
    QWidget window;
    MsgTarget target{&window};
    // Text of each received call, in order of arrival.
    QStringList calls;
    // Answer given by CloseSubWindows; true lets a data folder change go ahead.
    bool subWindowsClose = true;
    int closeSubWindowsCalls = 0;
    int copyMastersCalls = 0;
    QStringList played;
    bool playable = true;
};

// SetUp puts the global settings into a known start (analog line type 0, device kind 2 on COM1,
// three months, named memo columns), swaps in fake drives and serial ports, drops the port settle
// wait and registers the fake menu in Peers; TearDown undoes each step, closing the dialog first.
class SettingsDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Analog line; CommDLLs is indexed by this value, so openLine fills slot 0.
        UseType = 0;
        Adapter = 2; // COM device, 30 stored calls, dials port 1
        Port = QStringLiteral("COM1");
        CDDrive = QStringLiteral("/media/cdrom");
        AdapterExtend = UseBelleBox = UseOGW = SearchDriveExtend = false;
        // With MapSoft 10, MapSearchKindNames gives a single entry, which is why the map search
        // combo is expected to hold one item.
        MapSoft = 10;
        MapSearchKind = 0;
        ViewNewData = PopupRecvHisList = WindowsEnd = AutoSave = SaveConfirm = ViewSplash = true;
        RingSound = NotMoveFocus = VisibleMenu = false;
        WaveFile.clear();
        // Three is the value the months edit falls back to when an out-of-range or blank text
        // loses focus.
        DeleteMonth = 3;
        // Slot 1 of the customer memo names is what the memo refresh test looks for in the list
        // headers before renaming it.
        CsmMemoName[1] = QStringLiteral("名簿メモ１");
        CsmMemoName[2] = QStringLiteral("名簿メモ２");
        RsvMemoName[1] = QStringLiteral("予約メモ１");
        RsvMemoName[2] = QStringLiteral("予約メモ２");
        // The cancel and type-change tests set this true; every other test runs outside first
        // setup.
        SetupNeeded = false;
        // The fake drive source must be in place before EnumDrives, so the CD combo lists the fake
        // CD drive.
        SetDriveSource(std::make_unique<FakeDrives>());
        EnumDrives(DRIVE_KIND_CDROM);
        // Gets the busy port list and the list where opened port names are recorded; the busy port
        // test installs a new source after filling busyPorts.
        SetSerialPortSource(std::make_unique<FakeSerialPorts>(busyPorts, &openedPorts));
        // The wait times are global, so they are saved here and put back in TearDown; a zero
        // settle time keeps port checks from pausing.
        savedWaits = WaitTimes();
        WaitTimes().portSettleMs = 0;
        // Registered so the dialog can find the menu window through Peers.
        Peers::Register(&menu);
    }

    void TearDown() override
    {
        // The dialog goes first, while the line wrappers and fakes it may touch while closing
        // still exist; closing it is what frees a wrapper loaded only for its device list.
        dialog.reset();
        // The raw pointer is cleared before its owners are reset, so it never points at a freed
        // wrapper.
        CommDLL = nullptr;
        CommDLLs[0].reset();
        CommDLLs[1].reset();
        Peers::Unregister(&menu);
        WaitTimes() = savedWaits;
        SetSerialPortSource(nullptr);
        SetDriveSource(nullptr);
        EnumDrives(0);
        // A data module opened by a test lives in that test's local unique_ptr, so the global
        // pointer is cleared to leave nothing pointing at it.
        DMQVDiner = nullptr;
        SetupNeeded = false;
    }

    // The program's wrapper of the current line type, its line open as the start-up leaves it.
    void openLine()
    {
        // Builds the wrapper for the current UseType with the menu window as its window, keeps
        // ownership in CommDLLs and points CommDLL at it, as the program holds it.
        CommDLLs[UseType] = TQVCommDLL::Create(&menu.window, UseType);
        ASSERT_TRUE(CommDLLs[UseType]);
        CommDLL = CommDLLs[UseType].get();
        // The extension flag must be set before LoadKinds, then the kind is selected and set, the
        // port chosen and the line opened, in that order.
        CommDLL->SetExtend(AdapterExtend);
        ASSERT_TRUE(CommDLL->LoadKinds());
        CommDLL->SelectKind(Adapter);
        CommDLL->SetKind(Adapter);
        // Port 1 on the analog line matches the "COM1" stored in Port; the other types use 0.
        CommDLL->SetPort(UseType == 0 ? 1 : 0);
        CommDLL->OpenLine();
        ASSERT_EQ(CommDLL->LineState(), LineOpen);
    }

    void open()
    {
        // Shown so that focus, visibility and isVisibleTo checks reflect a real open window.
        dialog = std::make_unique<TEnvironment>(nullptr);
        dialog->show();
    }

    template <class W>
    W *find(const char *name) const
    {
        // Looks a control up by objectName; a missing name records a failure naming it and still
        // returns the null pointer.
        W *widget = dialog->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit *edit(const char *name) const { return find<QLineEdit>(name); }
    QComboBox *combo(const char *name) const { return find<QComboBox>(name); }
    int page() const { return find<QTabWidget>("pgctlEnvironment")->currentIndex(); }
    // Sets the entry whose item data equals kind without emitting activated, so the kind choice
    // that reacts to a user's pick does not run.
    void selectKind(const char *comboName, int kind) const
    {
        QComboBox *c = combo(comboName);
        c->setCurrentIndex(c->findData(kind));
    }
    // Chooses an entry as the user does, so the kind choice runs.
    void chooseKind(const char *comboName, int kind) const
    {
        selectKind(comboName, kind);
        // activated is emitted by hand, as a user's pick would, so the dialog's kind choice
        // handler runs.
        emit combo(comboName)->activated(combo(comboName)->currentIndex());
    }

    QString iniValue(const char *section, const char *key) const
    {
        return IniFile(SettingsFileName()).ReadString(QString::fromLatin1(section), QString::fromLatin1(key), "<none>");
    }

    // Fills and saves the optical detail dialog that the detail button opens.
    void setDetails(const QString &host)
    {
        // btnDetailClick runs the detail dialog modally and does not return until it closes, so
        // the filling is queued with a zero timer and runs inside that modal loop once the detail
        // dialog is active.
        QTimer::singleShot(0, [this, host] {
            auto *detail = qobject_cast<TSetIPPBXDetail *>(QApplication::activeModalWidget());
            ASSERT_NE(detail, nullptr);
            detail->findChild<QLineEdit *>(QStringLiteral("edtHost"))->setText(host);
            // The second user field is filled only when the chosen device enables it.
            if (auto *user = detail->findChild<QLineEdit *>(QStringLiteral("edtUser2")); user && user->isEnabled())
                user->setText(QStringLiteral("21"));
            // Yes is set as the recorder's answer before the save, so any question the save asks
            // is answered Yes and the detail dialog closes with DetailDone set.
            boxes.answer(IDYES);
            detail->btnSetClick();
        });
        dialog->btnDetailClick();
    }

    // Declared before state, which is built from folders.
    TestFolders folders;
    ProgramStateGuard state{folders};
    // Records every message box the dialog shows and gives the answers the tests set.
    MessageBoxRecorder boxes;
    FakeMenu menu;
    QStringList busyPorts;
    QStringList openedPorts;
    std::unique_ptr<TEnvironment> dialog;
    ProgramWaitTimes savedWaits;
};

// CutMemoName keeps at most twelve bytes, a wide character counting two and a half-width one one:
// "a" plus five kana is 1 + 10 = 11 bytes, and the next kana would make 13, so it is dropped whole
// instead of split.
TEST(MemoNames, CutAtTwelveBytesNeverInsideACharacter)
{
    const std::pair<const char *, const char *> cases[] = {
        {"aあいうえおか", "aあいうえお"},   {"abcdefghijkl", "abcdefghijkl"},  {"abcdefghijklm", "abcdefghijkl"},
        {"あいうえおかき", "あいうえおか"}, {"ｱｲｳｴｵｶｷｸｹｺｻｼｽ", "ｱｲｳｴｵｶｷｸｹｺｻｼ"},
    };
    // Each typed text is cut and compared with the expected kept text; the typed text is printed
    // on a mismatch.
    for (const auto &[typed, kept] : cases)
        EXPECT_EQ(CutMemoName(QString::fromUtf8(typed)), QString::fromUtf8(kept)) << typed;
}

// The search kinds offered depend on the MapSoft value: 0 and 5 give two different pairs, 10 gives
// one.
TEST(MapSearchKinds, FollowTheMapEntry)
{
    EXPECT_EQ(MapSearchKindNames(0), QStringList({"緯度・経度を優先", "電話番号を優先"}));
    EXPECT_EQ(MapSearchKindNames(10), QStringList({"住所から検索"}));
    EXPECT_EQ(MapSearchKindNames(5), QStringList({"緯度・経度を優先", "住所を優先"}));
}

// Only ttyS, ttyUSB and ttyACM names are kept; tty0 and console are dropped, ttyS2 comes before
// ttyS10 because numbers are compared as numbers, and USB adapters follow built-in ports.
TEST(SerialPortOrder, BuiltInPortsFirstThenUsbAdaptersByNumber)
{
    EXPECT_EQ(OrderSerialDevices({"ttyUSB1", "ttyS10", "ttyACM0", "tty0", "ttyS2", "ttyUSB0", "console"}),
              QStringList({"ttyS2", "ttyS10", "ttyUSB0", "ttyUSB1", "ttyACM0"}));
}

TEST_F(SettingsDialog, OpensWithTheSettingsShown)
{
    openLine();
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("環境設定"));
    EXPECT_EQ(find<QPushButton>("btnCancel")->text(), QStringLiteral("閉じる"));
    EXPECT_TRUE(find<QRadioButton>("rbNormal")->isChecked());
    EXPECT_EQ(dialog->CurrentType, 0);
    EXPECT_EQ(dialog->InitialKind, 2);
    EXPECT_EQ(combo("cbxPort")->currentText(), QStringLiteral("COM1"));
    // Eleven port entries are offered in all.
    EXPECT_EQ(combo("cbxPort")->count(), 11);
    EXPECT_EQ(combo("cbxCD")->currentText(), QStringLiteral("/media/cdrom [DICDATA]"));
    EXPECT_EQ(find<QLabel>("lblAnalogDial")->text(), QStringLiteral("○"));
    EXPECT_EQ(find<QLabel>("lblGetHistory")->text(), QStringLiteral("○"));
    // The optical list leaves out 241 and 256 to 259 while their flags are off; the analog list
    // ends with the two devices that need optical details.
    EXPECT_EQ(combo("cbxAdapterIPPBX")->count(), 11);
    // The last analog entry has item data 227.
    EXPECT_EQ(combo("cbxAdapterNormal")->itemData(combo("cbxAdapterNormal")->count() - 1).toInt(), 227);
    EXPECT_EQ(combo("cbxMapSearchKind")->count(), 1);
    EXPECT_EQ(edit("edtDeleteMonth")->text(), QStringLiteral("3"));
    EXPECT_FALSE(edit("edtWaveFile")->isEnabled());
    EXPECT_TRUE(CommDLLs[1]); // loaded for its device list
    // Closing frees the optical wrapper loaded for its list, but the line's own wrapper stays
    // current.
    dialog->reject();
    EXPECT_FALSE(CommDLLs[1]); // and freed when the dialog closes
    EXPECT_EQ(CommDLL, CommDLLs[0].get());
}

// The months edit keeps 1 to 6: 9 and blank fall back to 3, the value it held on focus in; PageUp
// jumps to 6, Up at 6 stays, PageDown drops to 1, Down at 1 stays, Up from 1 gives 2.
TEST_F(SettingsDialog, MonthsEditKeepsItsRange)
{
    open();
    TNumEdit *months = find<TNumEdit>("edtDeleteMonth");
    find<QTabWidget>("pgctlEnvironment")->setCurrentIndex(3);
    months->setFocus();
    // Focus events are sent directly, so the edit's focus-in and focus-out handling runs whether
    // or not the window has real focus.
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(months, &focusIn);
    months->setText(QStringLiteral("9"));
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(months, &focusOut);
    EXPECT_EQ(months->text(), QStringLiteral("3"));

    months->setText(QString());
    QApplication::sendEvent(months, &focusOut);
    EXPECT_EQ(months->text(), QStringLiteral("3"));

    months->setText(QStringLiteral("1"));
    QApplication::sendEvent(months, &focusOut);
    EXPECT_EQ(months->text(), QStringLiteral("1"));
    QTest::keyClick(months, Qt::Key_PageUp);
    EXPECT_EQ(months->text(), QStringLiteral("6"));
    QTest::keyClick(months, Qt::Key_Up);
    EXPECT_EQ(months->text(), QStringLiteral("6"));
    QTest::keyClick(months, Qt::Key_PageDown);
    EXPECT_EQ(months->text(), QStringLiteral("1"));
    QTest::keyClick(months, Qt::Key_Down);
    EXPECT_EQ(months->text(), QStringLiteral("1"));
    QTest::keyClick(months, Qt::Key_Up);
    EXPECT_EQ(months->text(), QStringLiteral("2"));
}

// A memo name is cut while typing, including text committed through an input method, and a blank
// name stops the save, returning to the memo page with focus on the edit and writing no settings
// file.
TEST_F(SettingsDialog, TypedMemoNamesAreCutAndBlankOnesRefused)
{
    open();
    QLineEdit *memo = edit("edtRsvHisMemo2");
    memo->clear();
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("a"));
    // An input method commit reaches the edit apart from key clicks; "a" plus the committed six
    // kana is 13 bytes, cut to 11 at a character boundary.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("あいうえおか"));
    QApplication::sendEvent(memo, &commit);
    EXPECT_EQ(memo->text(), QStringLiteral("aあいうえお"));
    EXPECT_EQ(memo->cursorPosition(), memo->text().size());

    memo->setText(QStringLiteral("   "));
    dialog->btnSetClick();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("メモ項目名称が未入力です  "));
    EXPECT_EQ(page(), 4);
    EXPECT_EQ(dialog->focusWidget(), memo);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(QFile::exists(SettingsFileName()));
}

// A USB-only device on a COM port stops the save; the dialog switches the port combo to USB and
// focuses it on the first page.
TEST_F(SettingsDialog, AUsbDeviceOnAComPortIsRefused)
{
    openLine();
    open();
    selectKind("cbxAdapterNormal", 11); // a USB device, chosen without the kind choice
    dialog->btnSetClick();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("指定した対応機器を使用する場合は  \r\nUSBポートを指定してください  "));
    EXPECT_EQ(combo("cbxPort")->currentText(), QStringLiteral("USB"));
    EXPECT_EQ(dialog->focusWidget(), combo("cbxPort"));
    EXPECT_EQ(page(), 0);
}

// Picking a kind through activated sets the port type and the dial and history indicators: kind 21
// switches the port to TAPI, kind 1 back to COM1 with both indicators crossed.
TEST_F(SettingsDialog, TheKindChoiceSetsThePortTypeAndIndicators)
{
    openLine();
    open();
    chooseKind("cbxAdapterNormal", 21); // TAPI, dials, stores calls
    EXPECT_EQ(combo("cbxPort")->currentText(), QStringLiteral("TAPI制御"));
    chooseKind("cbxAdapterNormal", 1); // COM, neither
    EXPECT_EQ(combo("cbxPort")->currentText(), QStringLiteral("COM1"));
    EXPECT_EQ(find<QLabel>("lblAnalogDial")->text(), QStringLiteral("×"));
    EXPECT_EQ(find<QLabel>("lblGetHistory")->text(), QStringLiteral("×"));
}

// The first save changes nothing, so the port the line holds is not opened for a check; the second
// picks COM2, which the fake reports busy.
TEST_F(SettingsDialog, ABusyComPortIsRefusedAndTheKeptPortIsNotTried)
{
    openLine();
    busyPorts = {QStringLiteral("/dev/ttyS1")};
    SetSerialPortSource(std::make_unique<FakeSerialPorts>(busyPorts, &openedPorts));
    open();
    dialog->btnSetClick(); // nothing changed: COM1 stays with the open line
    EXPECT_TRUE(openedPorts.isEmpty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    // Reopened so the second part starts from a fresh dialog.
    dialog.reset();
    open();
    combo("cbxPort")->setCurrentIndex(1); // COM2, held by another program
    dialog->btnSetClick();
    // COM2 is checked by opening its device node, which the fake records.
    EXPECT_EQ(openedPorts, QStringList({"/dev/ttyS1"}));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("指定したCOMポートは使用できません  \r\n別のCOMポートを指定してください  "));
    EXPECT_EQ(CommDLL->LineState(), LineOpen); // nothing was restarted
}

// The optical line cannot be saved before its details are set; details set for one device do not
// carry over to another, which gives the message naming the chosen device.
TEST_F(SettingsDialog, TheOpticalLineNeedsItsDetails)
{
    openLine();
    open();
    find<QRadioButton>("rbIPPBX")->click();
    EXPECT_EQ(dialog->CurrentType, 1);
    EXPECT_TRUE(find<QWidget>("pnlIPPBX")->isVisibleTo(dialog.get()));
    EXPECT_FALSE(find<QWidget>("pnlNormal")->isVisibleTo(dialog.get()));
    dialog->btnSetClick();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("光回線対応機器を使用する場合の  \r\n詳細設定がおこなわれていません  \r\n"
                             "「詳細設定」ボタンをクリックして設定をおこなってください  "));
    EXPECT_EQ(dialog->focusWidget(), find<QPushButton>("btnDetail"));

    // Details are tied to the device they were set for, kept in DetailKind.
    selectKind("cbxAdapterIPPBX", 221);
    setDetails(QStringLiteral("192.168.1.10"));
    EXPECT_TRUE(dialog->DetailDone);
    EXPECT_EQ(dialog->DetailKind, 221);
    selectKind("cbxAdapterIPPBX", 222);
    dialog->btnSetClick();
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("指定した光回線対応機器を使用する場合の  \r\n詳細設定がおこなわれていません  \r\n"
                             "「詳細設定」ボタンをクリックして設定をおこなってください  "));
}

// Kind 226 sits in the analog list but needs optical details, so choosing it shows a notice,
// switches to the optical line with 226 chosen there and resets the analog list to its first
// entry.
TEST_F(SettingsDialog, AnalogListedOpticalDevicesMoveToTheOpticalLine)
{
    openLine();
    open();
    chooseKind("cbxAdapterNormal", 226);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("「アイコム VE-AG1」はアナログ回線対応機器ですが  \r\n"
                                                "詳細設定が必要なため光回線対応機器として扱います  "));
    EXPECT_TRUE(find<QRadioButton>("rbIPPBX")->isChecked());
    EXPECT_EQ(dialog->CurrentType, 1);
    EXPECT_EQ(combo("cbxAdapterIPPBX")->currentData().toInt(), 226);
    EXPECT_EQ(combo("cbxAdapterNormal")->currentIndex(), 0);
}

// Each bad data folder stops the save with its own message, returns to the first page and focuses
// the path edit; a missing folder is offered for creation.
TEST_F(SettingsDialog, DataFolderChecks)
{
    open();
    struct Case
    {
        QString path;
        QString message;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("フォルダーを指定してください  ")},
        {QStringLiteral("data/QVDiner"), QStringLiteral("指定したフォルダーは無効です  ")},
        {QStringLiteral("/mnt/share/QVDiner"),
         QStringLiteral("ハードディスクドライブか  \r\nリムーバブルドライブを指定してください  ")},
        {QStringLiteral("/media/cdrom/QVDiner"),
         QStringLiteral("ハードディスクドライブか  \r\nリムーバブルドライブを指定してください  ")},
    };
    for (const Case &c : cases) {
        // The third page is shown before each try, so the jump back to page 0 is seen each time.
        find<QTabWidget>("pgctlEnvironment")->setCurrentIndex(2);
        edit("edtDataPath")->setText(c.path);
        const int before = boxes.count();
        dialog->btnSetClick();
        ASSERT_EQ(boxes.count(), before + 1) << c.path.toStdString();
        EXPECT_EQ(boxes.last().text, c.message);
        EXPECT_EQ(page(), 0);
        EXPECT_EQ(dialog->focusWidget(), edit("edtDataPath"));
    }
    EXPECT_FALSE(QFile::exists(SettingsFileName()));

    // A missing folder: No stops, Yes creates it with its parents.
    const QString missing = folders.rootPath() + QStringLiteral("/new/data");
    // Answering No stops before creating anything, but the path already has a trailing slash
    // appended.
    edit("edtDataPath")->setText(missing);
    boxes.answer(IDNO);
    dialog->btnSetClick();
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("指定したフォルダーが見つかりません  \r\n作成してもよろしいですか？  "));
    EXPECT_EQ(edit("edtDataPath")->text(), missing + u'/');
    EXPECT_FALSE(QFileInfo::exists(missing));

    // A folder that cannot be made: a file stands where its parent should be.
    ASSERT_TRUE(WriteFileBytes(folders.rootPath() + QStringLiteral("/file"), "x"));
    // The parent is a regular file, so creating the folder fails and an error box is shown.
    edit("edtDataPath")->setText(folders.rootPath() + QStringLiteral("/file/data"));
    boxes.answer(IDYES);
    dialog->btnSetClick();
    EXPECT_EQ(boxes.last().text, QStringLiteral("フォルダーが作成できませんでした  "));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    EXPECT_FALSE(QFile::exists(SettingsFileName()));
}

// A text holding a character the code page cannot hold stops the save before anything is written;
// the box names the item and the character, and the dialog shows that item's page with focus on
// its edit.
TEST_F(SettingsDialog, TextsWithoutACodePageFormAreRefusedBeforeAnythingIsSaved)
{
    open();
    // The ring sound is switched on so the wave file edit is enabled and checked.
    find<QCheckBox>("chkRingSound")->click();
    const struct
    {
        const char *edit;
        QString text, item, character;
        int page;
    } cases[] = {
        {"edtDataPath",
         folders.rootPath() + QString::fromUtf8("/Donn\xC3\xA9"
                                                "es/"),
         "データ保存フォルダー", QString::fromUtf8("\xC3\xA9"), 0},
        {"edtWaveFile", folders.rootPath() + QString::fromUtf8("/\xF0\x9F\x94\x94.wav"), "Waveファイル",
         QString::fromUtf8("\xF0\x9F\x94\x94"), 1},
        {"edtRsvHisMemo1", QString::fromUtf8("\xF0\xA0\xAE\xB7"), "メモ項目名称", QString::fromUtf8("\xF0\xA0\xAE\xB7"),
         4},
    };
    for (const auto &c : cases) {
        const QString before = edit(c.edit)->text();
        edit(c.edit)->setText(c.text);
        // The third page is shown before each try, so the jump to the case's own page is proven.
        find<QTabWidget>("pgctlEnvironment")->setCurrentIndex(2);
        const int shown = boxes.count();
        dialog->btnSetClick();
        ASSERT_EQ(boxes.count(), shown + 1) << c.edit;
        EXPECT_EQ(boxes.last().text,
                  QStringLiteral("「%1」に使用できない文字が含まれています  \r\n（%2）  ").arg(c.item, c.character));
        EXPECT_EQ(page(), c.page) << c.edit;
        EXPECT_EQ(dialog->focusWidget(), edit(c.edit)) << c.edit;
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(QFile::exists(SettingsFileName()));
        // The old text is put back so the next case fails only on its own field.
        edit(c.edit)->setText(before);
    }
}

// Settings are saved once first, so an unchanged OK must rewrite byte for byte the same file and
// keep the same wrapper and open line.
TEST_F(SettingsDialog, NoChangeRestartsNothingAndRewritesTheSameValues)
{
    openLine();
    ASSERT_TRUE(SaveGlobalSettings());
    const QByteArray before = ReadFileBytes(SettingsFileName());
    open();
    dialog->btnSetClick();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(ReadFileBytes(SettingsFileName()), before);
    EXPECT_EQ(CommDLL, CommDLLs[0].get());
    EXPECT_EQ(CommDLL->LineState(), LineOpen);
}

TEST_F(SettingsDialog, AChangedMemoNameRefreshesAnOpenCustomerListThroughTheProgramEvents)
{
    std::unique_ptr<TDMQVDiner> dm;
    OpenTestDataModule(dm);
    openLine();
    // Every column shown, the memo columns among them.
    QStringList order;
    // Column types 0 to 41 in order; with all shown and given a width, the memo columns appear in
    // the list.
    for (int type = 0; type < 42; ++type)
        order << QString::number(type);
    IniFile ini(SettingsFileName());
    ini.WriteString("MEIBO LIST", "HeaderIndex", order.join(u','));
    ini.WriteString("MEIBO LIST", "HeaderView", QStringList(42, "1").join(u','));
    ini.WriteString("MEIBO LIST", "HeaderWidth", QStringList(42, "80").join(u','));
    // A QPointer guards the list, which has no parent and is deleted by hand at the end.
    const QPointer<TMeiboList> list = new TMeiboList;
    list->show();
    // Lets the list do its first fill before its headers are read.
    QApplication::processEvents(); // the first fill
    const auto titles = [&list] {
        QStringList texts;
        const QAbstractItemModel *model = list->ui.lvCsmMeibo->model();
        for (int column = 0; column < model->columnCount(); ++column)
            texts << model->headerData(column, Qt::Horizontal).toString();
        return texts;
    };
    ASSERT_TRUE(titles().contains(QStringLiteral("名簿メモ１")));
    int memoEvents = 0;
    // Counts memoNamesChanged, the only path by which the open list learns of the new name.
    const QMetaObject::Connection counting =
        QObject::connect(&ProgramEvents::instance(), &ProgramEvents::memoNamesChanged, [&memoEvents] { ++memoEvents; });

    // OK without a changed name tells nobody; a changed name reaches the list through the event.
    for (const char *name : {"名簿メモ１", "好きな席"}) {
        open();
        edit("edtCsmMeiboMemo1")->setText(QString::fromUtf8(name));
        dialog->btnSetClick();
        ASSERT_EQ(dialog->result(), QDialog::Accepted);
        dialog.reset();
    }
    // Disconnected before memoEvents goes out of scope, since the lambda captures it by reference.
    QObject::disconnect(counting);
    EXPECT_EQ(memoEvents, 1);
    EXPECT_TRUE(titles().contains(QStringLiteral("好きな席")));
    EXPECT_FALSE(titles().contains(QStringLiteral("名簿メモ１")));
    list->close();
    // The list has no parent, so it is deleted here.
    delete list.data();
}

TEST_F(SettingsDialog, SwitchingFromAnalogToOpticalReopensTheLineOnTheOpticalLibrary)
{
    openLine();
    TQVCommDLL *analog = CommDLL;
    open();
    find<QRadioButton>("rbIPPBX")->click();
    selectKind("cbxAdapterIPPBX", 221);
    setDetails(QStringLiteral("192.168.1.10"));
    dialog->btnSetClick();
    ASSERT_GE(boxes.count(), 2);
    // The restart notice comes just before the completion box, so it is read from the
    // second-to-last entry.
    EXPECT_EQ(boxes.shown()[boxes.count() - 2].text,
              QStringLiteral(
                  "変更内容を有効にするため再設定をおこないます  \r\n処理が終了するまでの間、以下の状態になります  "
                  "\r\n\r\n　◇着信情報は取得できません  "));
    EXPECT_EQ(boxes.last().text, QStringLiteral("再設定が完了しました  "));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(UseType, 1);
    EXPECT_EQ(Adapter, 221);
    ASSERT_TRUE(CommDLLs[1]);
    // The analog wrapper is freed once the optical one takes over.
    EXPECT_FALSE(CommDLLs[0]);
    EXPECT_EQ(CommDLL, CommDLLs[1].get());
    EXPECT_NE(CommDLL, analog);
    EXPECT_EQ(CommDLL->LineState(), LineOpen);
    EXPECT_EQ(iniValue("COMMON", "UseType"), QStringLiteral("1"));
    EXPECT_EQ(iniValue("VERSION", "DLL"), QString::number(0x01000004u));

    // A call rung on the optical line reaches the menu window.
    QString error;
    // A number is rung through the ring socket in the settings folder; WaitUntil polls until the
    // menu's handler has recorded it.
    ASSERT_TRUE(SendRingText(folders.settingsFolder(), QStringLiteral("0312345678"), &error)) << error.toStdString();
    ASSERT_TRUE(WaitUntil([&] { return menu.calls == QStringList({"0312345678"}); }));
}

TEST_F(SettingsDialog, ALineThatCannotBeReopenedSaysTheRestartFailed)
{
    openLine();
    IniFile(folders.settingsFolder() + QStringLiteral("QVCommStandIn.ini"))
        .WriteString(QStringLiteral("QVComm3"), QStringLiteral("BusyPorts"), QStringLiteral("2"));
    open();
    combo("cbxPort")->setCurrentIndex(1); // COM2: free as a device, busy for the library
    dialog->btnSetClick();
    ASSERT_GE(boxes.count(), 3);
    EXPECT_EQ(boxes.shown()[boxes.count() - 2].text, QStringLiteral("通信ポートがオープンできません  "));
    EXPECT_EQ(boxes.shown()[boxes.count() - 2].icon, unsigned(MB_ICONWARNING));
    EXPECT_EQ(boxes.last().text, QStringLiteral("再設定できませんでした  \r\n\r\nこのまま使用できません  \r\n"
                                                "アプリケーションを再起動してください  "));
    EXPECT_EQ(iniValue("COMMON", "Port"), QStringLiteral("COM2")); // the settings stay written
}

TEST_F(SettingsDialog, ALibraryThatCannotBeLoadedForTheRestartLeavesNoWrapper)
{
    // A program folder of its own, whose optical library goes away while the dialog is open.
    const QString program = folders.rootPath() + QStringLiteral("/program/");
    // Both libraries are copied to a folder of its own, so the optical one can be removed without
    // touching the shared program folder.
    ASSERT_TRUE(QDir().mkpath(program));
    for (const char *name : {"QVComm3.so", "QVComm3ip.so"})
        ASSERT_TRUE(
            QFile::copy(TestProgramFolder() + u'/' + QString::fromLatin1(name), program + QString::fromLatin1(name)));
    ProgramFolder = program;
    openLine();
    open();
    find<QRadioButton>("rbIPPBX")->click();
    selectKind("cbxAdapterIPPBX", 221);
    setDetails(QStringLiteral("192.168.1.10"));
    // Removed after the dialog has loaded the optical list, so only the restart's load fails,
    // leaving no wrapper in either slot.
    ASSERT_TRUE(QFile::remove(program + QStringLiteral("QVComm3ip.so")));
    dialog->btnSetClick();
    EXPECT_EQ(CommDLL, nullptr);
    EXPECT_FALSE(CommDLLs[0]);
    EXPECT_FALSE(CommDLLs[1]);
    ASSERT_GE(boxes.count(), 2);
    EXPECT_TRUE(boxes.shown()[boxes.count() - 2].text.startsWith(QStringLiteral("QVComm3ip.dll LoadLibrary Error")));
    EXPECT_EQ(boxes.last().text, QStringLiteral("再設定できませんでした  \r\n\r\nこのまま使用できません  \r\n"
                                                "アプリケーションを再起動してください  "));
}

TEST_F(SettingsDialog, AnOpticalLibraryThatCannotBeLoadedAtOpeningCannotBeChosen)
{
    // Only the analog library is copied, so the optical one cannot be loaded when the dialog
    // opens.
    const QString program = folders.rootPath() + QStringLiteral("/program/");
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_TRUE(
        QFile::copy(TestProgramFolder() + QStringLiteral("/QVComm3.so"), program + QStringLiteral("QVComm3.so")));
    ProgramFolder = program;
    openLine();
    open();
    ASSERT_EQ(boxes.count(), 2); // the library's own box, then the dialog's
    EXPECT_EQ(boxes.last().text, QStringLiteral("光回線対応機器情報が取得できませんでした  "));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    EXPECT_FALSE(find<QRadioButton>("rbIPPBX")->isEnabled());
    EXPECT_EQ(combo("cbxAdapterIPPBX")->count(), 0);
    dialog->btnSetClick(); // the rest of the dialog still works
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// A new data folder closes the sub windows, copies the masters, moves DataPath and DBFolder there,
// reconnects the database with its file created under DB/, keeps the line open and writes the path
// to the settings file.
TEST_F(SettingsDialog, ANewDataFolderReopensTheDatabaseThere)
{
    std::unique_ptr<TDMQVDiner> dm;
    OpenTestDataModule(dm);
    openLine();
    open();
    const QString newFolder = folders.rootPath() + QStringLiteral("/moved/");
    ASSERT_TRUE(QDir().mkpath(newFolder));
    edit("edtDataPath")->setText(newFolder);
    dialog->btnSetClick();
    EXPECT_EQ(boxes.last().text, QStringLiteral("再設定が完了しました  "));
    EXPECT_EQ(menu.closeSubWindowsCalls, 1);
    EXPECT_EQ(menu.copyMastersCalls, 1);
    EXPECT_EQ(DataPath, newFolder);
    EXPECT_EQ(DBFolder, newFolder + QStringLiteral("DB/"));
    ASSERT_TRUE(dm->Database);
    EXPECT_TRUE(dm->Database->connected());
    EXPECT_TRUE(QFile::exists(newFolder + QStringLiteral("DB/QVDiner.fdb")));
    EXPECT_EQ(CommDLL->LineState(), LineOpen);
    EXPECT_EQ(iniValue("COMMON", "DataPath"), newFolder);
}

TEST_F(SettingsDialog, ANewDataFolderInTheSharedSettingsFolderIsTheGroupsAlone)
{
    std::unique_ptr<TDMQVDiner> dm;
    OpenTestDataModule(dm);
    openLine();
    open();
    // The settings folder is made group-owned with setgid and no access for others; a data folder
    // created inside it takes mode 02770, and the database file gets nothing for others.
    ASSERT_EQ(::chmod(QFile::encodeName(folders.settingsFolder()).constData(), 02770), 0);
    const QString data = folders.settingsFolder() + QStringLiteral("Data/");
    edit("edtDataPath")->setText(data);
    boxes.answer(IDYES);
    dialog->btnSetClick();
    EXPECT_EQ(boxes.last().text, QStringLiteral("再設定が完了しました  "));
    EXPECT_EQ(FileMode(data), 02770u);
    EXPECT_EQ(FileMode(data + QStringLiteral("DB")), 02770u);
    EXPECT_EQ(FileMode(data + QStringLiteral("DB/QVDiner.fdb")) & 0007, 0u);
}

TEST_F(SettingsDialog, ADatabaseThatCannotBeReopenedIsNoCompletedRestart)
{
    std::unique_ptr<TDMQVDiner> dm;
    OpenTestDataModule(dm);
    openLine();
    open();
    // A file stands where the new folder's database folder should be.
    const QString newFolder = folders.rootPath() + QStringLiteral("/moved/");
    ASSERT_TRUE(QDir().mkpath(newFolder));
    // A regular file named DB stands where the database folder must go, so the database cannot be
    // reopened.
    ASSERT_TRUE(WriteFileBytes(newFolder + QStringLiteral("DB"), "not a folder"));
    edit("edtDataPath")->setText(newFolder);
    dialog->btnSetClick();
    EXPECT_EQ(boxes.last().text, QStringLiteral("再設定できませんでした  \r\n\r\nこのまま使用できません  \r\n"
                                                "アプリケーションを再起動してください  "));
    for (const auto &box : boxes.shown())
        EXPECT_NE(box.text, QStringLiteral("再設定が完了しました  "));
    // Either no database object or one that is not connected counts as not reopened.
    EXPECT_FALSE(dm->Database && dm->Database->connected());
    EXPECT_EQ(CommDLL->LineState(), LineOpen); // the line itself came back
}

// When sub windows refuse to close, the data folder stays the old one, the line is reopened, the
// dialog stays open and nothing is saved.
TEST_F(SettingsDialog, WindowsThatStayOpenKeepTheOldDataFolderAndTheLine)
{
    openLine();
    menu.subWindowsClose = false;
    open();
    const QString newFolder = folders.rootPath() + QStringLiteral("/moved/");
    ASSERT_TRUE(QDir().mkpath(newFolder));
    edit("edtDataPath")->setText(newFolder);
    dialog->btnSetClick();
    EXPECT_EQ(menu.closeSubWindowsCalls, 1);
    EXPECT_EQ(DataPath, folders.dataFolder());
    EXPECT_EQ(CommDLL->LineState(), LineOpen); // reopened
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(QFile::exists(SettingsFileName()));
}

// Cancelling during first setup asks with a warning whose default is the second button; No keeps
// the dialog open, Yes closes it as rejected.
TEST_F(SettingsDialog, CancelUnderSetupAsksAndEndsOnYes)
{
    openLine();
    SetupNeeded = true;
    open();
    boxes.answer(IDNO);
    dialog->reject();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("環境設定をキャンセルした場合  \r\n飲食店向けテブロ が起動できません  \r\n\r\n"
                             "終了してもよろしいですか？  "));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONWARNING));
    EXPECT_EQ(boxes.last().defaultButton, 2);
    EXPECT_TRUE(dialog->isVisible());
    boxes.answer(IDYES);
    dialog->reject();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(SettingsDialog, UnderSetupATypeChangeOnlyReplacesTheWrapper)
{
    openLine();
    // The line is closed first, as it is during first setup.
    CommDLL->CloseLine();
    SetupNeeded = true;
    open();
    // Type 2 is no line at all: the save shows no box, sets Adapter to 0 and frees every wrapper.
    find<QRadioButton>("rbNone")->click();
    dialog->btnSetClick();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(UseType, 2);
    EXPECT_EQ(Adapter, 0);
    EXPECT_EQ(CommDLL, nullptr);
    EXPECT_FALSE(CommDLLs[0]);
    EXPECT_FALSE(CommDLLs[1]);
}

// The play button and the save check the wave file differently: a missing path is "not a file" for
// play and "not found" for the save, which returns to the second page.
TEST_F(SettingsDialog, RingSoundChecksAndPlay)
{
    open();
    find<QCheckBox>("chkRingSound")->click();
    EXPECT_TRUE(edit("edtWaveFile")->isEnabled());
    edit("edtWaveFile")->setText(folders.rootPath() + QStringLiteral("/none.wav"));
    find<QPushButton>("bbtnPlay")->click();
    EXPECT_EQ(boxes.last().text, QStringLiteral("ファイルではありません  "));
    dialog->btnSetClick();
    EXPECT_EQ(boxes.last().text, QStringLiteral("指定したWaveファイルが見つかりません  "));
    EXPECT_EQ(page(), 1);

    const QString wave = folders.file(QStringLiteral("ring.wav"));
    // A file holding only the RIFF tag exists, so the existence checks pass and the play result
    // comes from the fake menu alone.
    ASSERT_TRUE(WriteFileBytes(wave, "RIFF"));
    edit("edtWaveFile")->setText(wave);
    menu.playable = false;
    find<QPushButton>("bbtnPlay")->click();
    EXPECT_EQ(menu.played, QStringList{wave});
    EXPECT_EQ(boxes.last().text, QStringLiteral("このファイルは再生できません  "));

    // A blank file name with the ring sound on is saved as an empty WaveFile.
    edit("edtWaveFile")->setText(QStringLiteral("  ")); // empty with the ring sound on is accepted
    const int before = boxes.count();
    dialog->btnSetClick();
    EXPECT_EQ(boxes.count(), before);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(RingSound);
    EXPECT_EQ(WaveFile, QString());
}

TEST_F(SettingsDialog, HintsFollowTheTipBoxAndTheOpenPageIsRemembered)
{
    // The stored tab and a switched-off tip box set how the dialog opens.
    ASSERT_TRUE(WriteFileBytes(SettingsFileName(), "[ENVIRONMENT]\r\nInitTab=4\r\nTipView=0\r\n"));
    open();
    EXPECT_EQ(page(), 4);
    // Page 4 opens with focus on its first memo edit.
    EXPECT_EQ(dialog->focusWidget(), edit("edtCsmMeiboMemo1"));
    EXPECT_TRUE(find<QCheckBox>("chkVisibleMenu")->toolTip().isEmpty());
    // Ticking the tip box fills in the hints on the controls.
    find<QCheckBox>("chkTip")->click();
    EXPECT_EQ(find<QCheckBox>("chkVisibleMenu")->toolTip(),
              QStringLiteral("各種操作が可能なメニューをデスクトップに表示します"));
    EXPECT_EQ(find<QRadioButton>("rbNone")->toolTip(),
              QStringLiteral(
                  "電話番号の着信機能を使用しません\n対応機器を使わずに飲食店向けテブロを利用する場合に選択します"));
    // Changing page moves focus to that page's first control; the page shown last is stored when
    // the dialog closes.
    find<QTabWidget>("pgctlEnvironment")->setCurrentIndex(1);
    EXPECT_EQ(dialog->focusWidget(), find<QCheckBox>("chkViewNewData"));
    dialog.reset();
    EXPECT_EQ(iniValue("ENVIRONMENT", "InitTab"), QStringLiteral("1"));
    EXPECT_EQ(iniValue("ENVIRONMENT", "TipView"), QStringLiteral("1"));
}

TEST_F(SettingsDialog, WithoutASettingsFileThePageIsNotStored)
{
    // Closing with no settings file present does not create one just to store the page.
    open();
    dialog.reset();
    EXPECT_FALSE(QFile::exists(SettingsFileName()));
}

} // namespace
