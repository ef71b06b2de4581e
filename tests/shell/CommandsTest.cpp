// The menu window's commands: the modeless windows, the fence around modal functions and the cursor they
// run under, the dish menu and settings follow-ups, the menu window's visibility, the utility and the tray's mouse.
#include "ShellFixture.h"

#include "common/controls/PaintPanel.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "designers/dialogs/PrtMenu.h"
#include "designers/label/LabelLyt.h"
#include "designers/layout/Layout.h"
#include "drawing/model/WordRect.h"
#include "history/RecvHisLst.h"
#include "platform/PrintSystem.h"
#include "registry/MeiboLst.h"
#include "shell/PopupFence.h"
#include "support/ShellOpenRecorder.h"
#include "support/Waits.h"
#include "telephony/QVCommInterface.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <optional>
#include <stdexcept>

namespace {

// Starts the shell with ready settings for each test and adds helpers to ring calls, install a
// printer and count stored calls.
class Commands : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        writeReadySettings();
        start();
        // Every test needs a fully started menu window, so the test stops here if the start
        // failed.
        ASSERT_TRUE(form && form->Started);
        // Each modal function's dialog is recorded and closed as soon as it shows.
        modalAction = [](QDialog &) {};
    }
    void TearDown() override
    {
        // The system's printers are restored, so the PDF printer a test installed does not carry
        // into the next test.
        PrintSystem::UseSystemPrinters();
        ShellFixture::TearDown();
    }
    // One PDF printer, so list printing finds a printer installed.
    void installPrinter()
    {
        // The printer writes into the test's own folder, so list printing finds one installed
        // printer without touching a real device.
        PrintSystem::UsePdfPrinters({{QStringLiteral("PDF"), folders.file(QStringLiteral("out.pdf"))}});
    }
    void ring(const QByteArray &text)
    {
        // The record points into the bytes of text, which stay alive until SendMessage returns.
        const TCommMessage record{0, static_cast<std::int32_t>(text.size()), text.constData()};
        SendMessage(form->Handle(), WM_COMM_RECEIVE, 0, reinterpret_cast<LPARAM>(&record));
    }
    qint64 storedCalls()
    {
        // The count is read inside its own transaction on the program's shared statement.
        FbTransaction transaction(*DMQVDiner->Database);
        DMQVDiner->SQLWork->setSql(QStringLiteral("SELECT COUNT(*) FROM RecvHis"));
        DMQVDiner->SQLWork->execute();
        return DMQVDiner->SQLWork->field(0).asInteger();
    }
};

TEST_F(Commands, OpeningTheCallListClearsTheUnattendedCallMark)
{
    // With pop-ups off, a call only sets the unattended-call mark. This gives the list something
    // to clear.
    PopupEnabled = false;
    ring("0312345678");
    // The dispatch is posted, so the test waits for the mark instead of checking it right after
    // the send.
    ASSERT_TRUE(WaitUntil([&] { return bool(form->CallIndicator); }));
    PopupEnabled = true;
    form->ui.actRecvHis->trigger();
    EXPECT_FALSE(form->CallIndicator);
    // Opening the list by its action puts back the plain image, the button text and tray icon 0,
    // which a call with pop-ups off had changed.
    EXPECT_EQ(form->ui.recvHisImage, ImgRecvHis);
    EXPECT_EQ(form->ui.tbtnRecvHis->text(), QStringLiteral(" 着信履歴 "));
    EXPECT_EQ(form->ui.tiMain->icon().pixmap(16, 16).toImage(), TMainUi::trayIcon(0).pixmap(16, 16).toImage());
    ASSERT_NE(RecvHisList, nullptr);
    EXPECT_TRUE(RecvHisList->isVisible());
    TRY_EXPECT_EQ(RecvHisList->Count(), 1);
}

// When a second call pops the list up, the mark from the first call stays set, unlike when the
// user opens the list by its action.
TEST_F(Commands, AListPoppedUpByACallKeepsTheMark)
{
    PopupEnabled = false;
    ring("0312345678");
    ASSERT_TRUE(WaitUntil([&] { return bool(form->CallIndicator); }));
    PopupEnabled = true;
    ring("0312345678");
    ASSERT_TRUE(WaitUntil([&] { return RecvHisList && RecvHisList->isVisible(); }));
    EXPECT_TRUE(form->CallIndicator);
    EXPECT_EQ(form->ui.tbtnRecvHis->text(), QStringLiteral(" 着信あり "));
}

struct ModalCase
{
    const char *name;
    // A pointer to a QAction member of TMainUi. The tests apply it to form->ui to trigger the
    // action.
    QAction *TMainUi::*action;
    const char *window; // the dialog's object name; none for a window not built yet
};

class ModalFunction : public Commands, public ::testing::WithParamInterface<ModalCase>
{};

// Opens the card and the call list, then triggers the modal function. Both sub-windows must close,
// the card first. While the function runs, pop-ups are off and ModalBusy is set. Afterwards both
// are back and the designers are released.
TEST_P(ModalFunction, ClosesTheSubWindowsAndFencesOffCallsWhileItRuns)
{
    installPrinter();
    card.open(true);
    form->ui.actRecvHis->trigger();
    ASSERT_NE(RecvHisList, nullptr);
    recordCloses(RecvHisList, QStringLiteral("RecvHisList"));
    (form->ui.*GetParam().action)->trigger();
    // The close order is recorded: the card (MeiboView) closes before the call list.
    EXPECT_EQ(closeOrder, (QStringList{QStringLiteral("MeiboView"), QStringLiteral("RecvHisList")}));
    EXPECT_FALSE(card.isOpen());
    if (GetParam().window) {
        // A designer's start menu runs inside it and is recorded too.
        QList<ModalRun> runs;
        // Only the run of the case's own window is counted, since a designer's start menu is
        // recorded as a run of its own.
        for (const ModalRun &run : std::as_const(modalRuns))
            if (run.window == QLatin1String(GetParam().window))
                runs << run;
        ASSERT_EQ(runs.size(), 1);
        EXPECT_FALSE(runs[0].popupEnabled);
        EXPECT_TRUE(runs[0].modalBusy);
    } else {
        EXPECT_TRUE(modalRuns.isEmpty());
    }
    // The fence is lifted again once the function returns.
    EXPECT_TRUE(PopupEnabled);
    EXPECT_FALSE(form->ModalBusy);
    // The designers are released after their run.
    EXPECT_EQ(LayoutForm, nullptr);
    EXPECT_EQ(LabelForm, nullptr);
    EXPECT_TRUE(form->isEnabled());
}

TEST_P(ModalFunction, RunsUnderTheNormalCursorOnceShown)
{
    installPrinter();
    (form->ui.*GetParam().action)->trigger();
    ASSERT_FALSE(modalRuns.isEmpty());
    // The function's window and what runs inside it (a designer's start menu).
    for (const ModalRun &run : std::as_const(modalRuns))
        EXPECT_FALSE(run.hourglass) << run.window.toStdString();
    // No program-wide cursor is left set after the function returns.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The case name becomes the suffix of each test name, as in Cases/ModalFunction.ListPrint.
INSTANTIATE_TEST_SUITE_P(Cases, ModalFunction,
                         ::testing::Values(ModalCase{"FileImport", &TMainUi::actFileImport, "FileImport"},
                                           ModalCase{"FileExport", &TMainUi::actFileExport, "FileExport"},
                                           ModalCase{"GetHistory", &TMainUi::actGetHistory, "GetRecvHis"},
                                           ModalCase{"LayoutPrint", &TMainUi::actLayoutPrint, "LayoutForm"},
                                           ModalCase{"LabelPrint", &TMainUi::actLabelPrint, "LabelForm"},
                                           ModalCase{"ListPrint", &TMainUi::actListPrint, "ListPrint"}),
                         [](const auto &info) { return std::string(info.param.name); });

// When the card refuses to close, the export never starts, and no message box is added to say so.
TEST_F(Commands, ASubWindowThatRefusesToCloseCancelsTheModalFunctionSilently)
{
    card.open(true);
    card.refusesClose = true;
    const int before = boxes.count();
    form->actFileExportExecute();
    EXPECT_TRUE(modalRuns.isEmpty());
    EXPECT_EQ(boxes.count(), before);
}

// With no printer installed, list printing shows its box and then stops, before any window is
// closed or any modal run starts.
TEST_F(Commands, ListPrintingWithoutAPrinterOnlySaysSo)
{
    PrintSystem::UsePdfPrinters({});
    card.open(true);
    form->actListPrintExecute();
    EXPECT_EQ(boxes.last().text, QStringLiteral("プリンターがインストールされていません  "));
    EXPECT_TRUE(closeOrder.isEmpty());
    EXPECT_TRUE(modalRuns.isEmpty());
}

// PopupFence turns pop-ups off while it lives and sets modalBusy only when modal is true. The
// exception shows that leaving the scope by a throw still puts both back, for both values of
// modal.
TEST_F(Commands, TheFenceIsLiftedWhenTheWindowInsideFails)
{
    bool modalBusy = false;
    for (const bool modal : {true, false}) {
        try {
            PopupFence fence(modalBusy, modal);
            EXPECT_FALSE(PopupEnabled);
            EXPECT_EQ(modalBusy, modal);
            throw std::runtime_error("window failed");
        } catch (const std::runtime_error &) {
        }
        EXPECT_TRUE(PopupEnabled) << modal;
        EXPECT_FALSE(modalBusy) << modal;
    }
}

TEST_F(Commands, TheMenuWindowActivatedDuringAModalFunctionBringsItsWindowForward)
{
    form->show();
    // Inside the running dialog, the desktop activates the menu window. The dialog must win back
    // the active place, or the modal dialog would sit hidden behind the menu window.
    modalAction = [this](QDialog &dialog) {
        EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &dialog; }));
        ActivateLikeTheDesktop(*form);
        EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &dialog; }))
            << "the activated menu window stayed in front of the modal dialog";
        dialog.reject();
    };
    form->actFileImportExecute();
    ASSERT_EQ(modalRuns.size(), 1);
    // Once the modal run is over, activating the menu window makes it the active window again.
    ActivateLikeTheDesktop(*form);
    EXPECT_EQ(QApplication::activeWindow(), form.get());
}

TEST_F(Commands, ACallDuringAModalFunctionIsDroppedAndDuringTheDishMenuStoredWithoutPopUp)
{
    // The call rings while the dialog is open. processEvents lets any posted dispatch run before
    // the dialog is rejected.
    modalAction = [this](QDialog &dialog) {
        ring("0311111111");
        QCoreApplication::processEvents();
        dialog.reject();
    };
    form->actFileImportExecute();
    QCoreApplication::processEvents();
    ASSERT_EQ(modalRuns.size(), 1);
    // No row was stored, so the call during the import was dropped, not held back until later.
    EXPECT_EQ(storedCalls(), 0);

    // modalAction is still set, so the same call rings inside the dish menu. There pop-ups are off
    // but ModalBusy is not set, so the call is stored but reaches neither the card nor a list.
    card.open(true);
    form->actDishMenuExecute();
    ASSERT_EQ(modalRuns.size(), 2);
    EXPECT_EQ(modalRuns[1].window, QStringLiteral("SetDishMenu"));
    EXPECT_FALSE(modalRuns[1].popupEnabled);
    EXPECT_FALSE(modalRuns[1].modalBusy);
    EXPECT_EQ(storedCalls(), 1);
    EXPECT_TRUE(card.calls.isEmpty());
    EXPECT_EQ(RecvHisList, nullptr);
    EXPECT_TRUE(closeOrder.isEmpty()); // the dish menu closes no window
    EXPECT_TRUE(card.isOpen());
    EXPECT_TRUE(PopupEnabled);
}

TEST_F(Commands, TheDishMenuAndTheSettingsRunUnderTheNormalCursor)
{
    form->actDishMenuExecute();
    ASSERT_EQ(modalRuns.size(), 1);
    EXPECT_FALSE(modalRuns[0].hourglass);
    std::optional<bool> settingsHourglass;
    // Records whether a program-wide cursor is set while the settings dialog runs.
    settingsAction = [&](TEnvironment &) { settingsHourglass = QApplication::overrideCursor() != nullptr; };
    form->actEnvironmentExecute();
    EXPECT_EQ(settingsHourglass, std::optional<bool>(false));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A mouse move without a button over the design surface, as the platform sends it.
void HoverOnSurface(TDesignerWindow &designer, QPoint point)
{
    // The local point and the same point mapped to global coordinates. No button is held, so this
    // is a hover, not a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(point), designer.ui.pnlCard->mapToGlobal(QPointF(point)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the event at once, so the cursor can be read right after the call.
    QApplication::sendEvent(designer.ui.pnlCard, &move);
}

// The cursor the user sees over the design surface: the program-wide one while it is set.
Qt::CursorShape SurfaceCursorInEffect(TDesignerWindow &designer)
{
    const QCursor *overall = QApplication::overrideCursor();
    // A program-wide override cursor hides the surface's own cursor, so it is checked first.
    return overall ? overall->shape() : designer.ui.pnlCard->cursor().shape();
}

TEST_F(Commands, TheAddressDesignersSurfaceShowsTheResizeCursorOverASelectedObjectsHandle)
{
    installPrinter();
    modalAction = nullptr;
    // Past the start menu, one text selected in the designer and the pointer on its lower right
    // handle.
    std::optional<Qt::CursorShape> overHandle;
    bool menuClosed = false;
    const QDeadlineTimer deadline(PatientWaitMs);
    // The timer plays the user. It is started before the blocking call below and keeps firing
    // inside that call's modal runs.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // The deadline rejects whatever dialog is active, so a designer that never reaches its
        // surface ends the test instead of hanging it.
        if (deadline.hasExpired()) {
            user.stop();
            ADD_FAILURE() << "the designer never came to its design surface";
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        } else if (auto *menu = qobject_cast<TPrintMenuDialog *>(modal)) {
            menu->btnCancel->click();
            menuClosed = true;
        } else if (menuClosed && modal && modal == LayoutForm) {
            user.stop();
            TDesignDocument &document = LayoutForm->Document;
            // The one text object is owned by Words, listed in ZOrder, and selected as both the
            // selection and the primary object.
            auto text = std::make_unique<TWordRect>();
            text->SetDesignRect({100, 100, 200, 150});
            const ViewRectangle view = text->GetViewRect();
            document.ZOrder = {text.get()};
            document.Words.push_back(std::move(text));
            document.Selection = {0};
            document.PrimaryIndex = 0;
            // The point is one pixel inside the lower-right corner of the text's view rectangle,
            // where its resize handle lies.
            HoverOnSurface(*LayoutForm, {view.Right - 1, view.Bottom - 1});
            overHandle = SurfaceCursorInEffect(*LayoutForm);
            // The document is marked unmodified before closing, so the close sees an unchanged
            // document.
            document.Modified = false;
            LayoutForm->close();
        }
    });
    // Fires every 5 ms.
    user.start(5);
    form->actLayoutPrintExecute();
    // A diagonal resize cursor is expected over the lower-right handle.
    EXPECT_EQ(overHandle, std::optional<Qt::CursorShape>(Qt::SizeFDiagCursor));
}

// The settings dialog's check box for the menu window, then its 設定 or 閉じる.
void AnswerSettingsWithMenuShown(TEnvironment &dialog, bool shown, bool set)
{
    // The check box is found by its object name and set to the answer wanted.
    dialog.findChild<QCheckBox *>(QStringLiteral("chkVisibleMenu"))->setChecked(shown);
    // set chooses between the button that applies the settings and a plain reject.
    set ? dialog.btnSetClick() : dialog.reject();
}

TEST_F(Commands, SettingsFollowUpShowsTheMenuWindowAsChosen)
{
    card.open(true);
    // The customer list is opened first, so the test can check that the settings left it open.
    form->actCsmMeiboExecute();
    settingsAction = [](TEnvironment &dialog) { AnswerSettingsWithMenuShown(dialog, true, true); };
    ASSERT_FALSE(form->isVisible());
    form->actEnvironmentExecute();
    EXPECT_EQ(settingsRuns, 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->ui.actVisibleMenu->isChecked());
    EXPECT_TRUE(VisibleMenu);
    EXPECT_TRUE(PopupEnabled);
    EXPECT_TRUE(card.isOpen()); // the settings close no window
    EXPECT_NE(MeiboList, nullptr);

    // A second run that unchecks the box hides the menu window again.
    settingsAction = [](TEnvironment &dialog) { AnswerSettingsWithMenuShown(dialog, false, true); };
    form->actEnvironmentExecute();
    EXPECT_EQ(settingsRuns, 2);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Commands, CancelledSettingsChangeNothingAfterwards)
{
    card.open(true);
    settingsAction = [](TEnvironment &dialog) { AnswerSettingsWithMenuShown(dialog, true, false); };
    form->actEnvironmentExecute();
    EXPECT_EQ(settingsRuns, 1);
    // The menu window stays hidden and VisibleMenu stays false even though the box was checked,
    // because the dialog was rejected.
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(VisibleMenu);
}

TEST_F(Commands, RightClickAndDoubleClickOnTheTrayDoNothingWhileWindowsMayNotPopUp)
{
    PopupEnabled = false;
    // While pop-ups are off, a right press shows no tray menu, and a left press with a
    // double-click opens no customer list.
    form->tiMainMouseDown(Qt::RightButton);
    EXPECT_FALSE(form->ui.pmTray->isVisible());
    form->tiMainMouseDown(Qt::LeftButton);
    form->tiMainDblClick();
    EXPECT_EQ(MeiboList, nullptr);

    PopupEnabled = true;
    form->tiMainMouseDown(Qt::LeftButton);
    // A double-click opens the list only after a left press.
    form->tiMainDblClick();
    ASSERT_NE(MeiboList, nullptr);
    EXPECT_TRUE(MeiboList->isVisible());
    MeiboList->close();
    ASSERT_EQ(MeiboList, nullptr);
    // A right press shows the tray menu and makes the next double-click open nothing.
    form->tiMainMouseDown(Qt::RightButton); // the last press was not the left button
    form->tiMainDblClick();
    EXPECT_EQ(MeiboList, nullptr);
    EXPECT_TRUE(form->ui.pmTray->isVisible());
    // The tray menu is hidden so it does not stay open after the test.
    form->ui.pmTray->hide();
}

TEST_F(Commands, TheUtilityStartsFromAProgramFolderWithABlank)
{
    // The folder name holds a blank, which the launch has to keep inside one path.
    const QString folder = folders.rootPath() + QStringLiteral("/program folder/");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString marker = folders.rootPath() + QStringLiteral("/started");
    QFile utility(folder + QStringLiteral("QVDinerUtil"));
    ASSERT_TRUE(utility.open(QIODevice::WriteOnly));
    // The script writes its argument count to the marker, so "0" shows the program was started
    // with no arguments.
    utility.write("#!/bin/sh\necho \"$#\" > '" + marker.toUtf8() + "'\n");
    utility.close();
    // Without the owner-execute bit the script could not be started.
    utility.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString saved = ProgramFolder;
    ProgramFolder = folder;
    form->actUtilityExecute();
    // ProgramFolder is put back right after the call, so the path must be taken while
    // actUtilityExecute runs.
    ProgramFolder = saved;
    // The script runs in its own process, so the test waits until the marker exists and has
    // content.
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(marker) && QFile(marker).size() > 0; }));
    QFile result(marker);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll().trimmed(), QByteArray("0")); // no arguments
}

// ヘルプ(H), in the main menu and the tray's help menu alike: a box naming the help file that is
// missing, else the file at the menu window's topic in the desktop's browser.
TEST_F(Commands, HelpSaysWhenTheHelpFileIsMissingAndOpensItWhenPresent)
{
    ShellOpenRecorder shell;
    const QList<QAction *> helpItems = form->ui.mmiHelp->actions() + form->ui.pmiHelp->actions();
    // The same help action sits once in the main menu and once in the tray's help menu.
    ASSERT_EQ(helpItems.count(form->ui.actTopic), 2);
    // The boxes the start showed on its own are counted first, so only the help's box is compared.
    const int before = boxes.count(); // the start's own notices
    form->ui.actTopic->trigger();
    ASSERT_EQ(boxes.count(), before + 1) << boxTexts().join(u'|').toStdString();
    // The missing file's path is shown with the platform's native separators between the box's own
    // lines.
    EXPECT_EQ(boxes.last().text, QStringLiteral("ヘルプファイルが見つかりません  \r\n") +
                                     QDir::toNativeSeparators(ProgramFolder + QStringLiteral("QVDiner.html")) +
                                     QStringLiteral("  "));
    EXPECT_TRUE(shell.opened.isEmpty());

    const QString folder = folders.rootPath() + QStringLiteral("/program folder/");
    QFile help(folders.file(QStringLiteral("program folder/QVDiner.html")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    const QString saved = ProgramFolder;
    ProgramFolder = folder;
    form->ui.actTopic->trigger();
    ProgramFolder = saved;
    EXPECT_EQ(boxes.count(), before + 1);
    ASSERT_EQ(shell.opened.size(), 1);
    // The URL opened is the local help file itself, with the fragment the test expects.
    EXPECT_EQ(QUrl(shell.opened.constFirst()).toLocalFile(), help.fileName());
    EXPECT_EQ(QUrl(shell.opened.constFirst()).fragment(), QStringLiteral("999"));
}

} // namespace
