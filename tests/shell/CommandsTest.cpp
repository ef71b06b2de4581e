// The menu window's commands: the modeless windows, the fence around modal functions, the dish
// menu and settings follow-ups, the menu window's visibility, the utility and the tray's mouse.
#include "ShellFixture.h"

#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "platform/PrintSystem.h"
#include "support/Waits.h"
#include "telephony/QVCommInterface.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolButton>

#include <stdexcept>

namespace {

using Modal = TMainForm::ModalWindow;

class Commands : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        writeReadySettings();
        start();
        ASSERT_TRUE(form && form->Started);
    }
    void TearDown() override
    {
        PrintSystem::UseSystemPrinters();
        ShellFixture::TearDown();
    }
    // One PDF printer, so list printing finds a printer installed.
    void installPrinter()
    {
        PrintSystem::UsePdfPrinters({{QStringLiteral("PDF"), folders.file(QStringLiteral("out.pdf"))}});
    }
    void ring(const QByteArray &text)
    {
        const TCommMessage record{0, static_cast<std::int32_t>(text.size()), text.constData()};
        SendMessage(form->Handle(), WM_COMM_RECEIVE, 0, reinterpret_cast<LPARAM>(&record));
    }
    qint64 storedCalls()
    {
        FbTransaction transaction(*DMQVDiner->Database);
        DMQVDiner->SQLWork->setSql(QStringLiteral("SELECT COUNT(*) FROM RecvHis"));
        DMQVDiner->SQLWork->execute();
        return DMQVDiner->SQLWork->field(0).asInteger();
    }
};

TEST_F(Commands, OpeningTheCallListClearsTheUnattendedCallMark)
{
    PopupEnabled = false;
    ring("0312345678");
    ASSERT_TRUE(WaitUntil([&] { return bool(form->CallIndicator); }));
    PopupEnabled = true;
    form->ui.actRecvHis->trigger();
    EXPECT_FALSE(form->CallIndicator);
    EXPECT_EQ(form->ui.recvHisImage, ImgRecvHis);
    EXPECT_EQ(form->ui.tbtnRecvHis->text(), QStringLiteral(" 着信履歴 "));
    EXPECT_EQ(form->ui.tiMain->icon().pixmap(16, 16).toImage(), TMainUi::trayIcon(0).pixmap(16, 16).toImage());
    EXPECT_EQ(form->listShown, QList<bool>{false});
}

TEST_F(Commands, AListPoppedUpByACallKeepsTheMark)
{
    PopupEnabled = false;
    ring("0312345678");
    ASSERT_TRUE(WaitUntil([&] { return bool(form->CallIndicator); }));
    PopupEnabled = true;
    ring("0312345678");
    ASSERT_TRUE(WaitUntil([&] { return form->listShown.size() == 1; }));
    EXPECT_TRUE(form->CallIndicator);
    EXPECT_EQ(form->ui.tbtnRecvHis->text(), QStringLiteral(" 着信あり "));
}

struct ModalCase
{
    const char *name;
    QAction *TMainUi::*action;
    Modal window;
};

class ModalFunction : public Commands, public ::testing::WithParamInterface<ModalCase>
{};

TEST_P(ModalFunction, ClosesTheSubWindowsAndFencesOffCallsWhileItRuns)
{
    installPrinter();
    form->card.open(true);
    form->listOpen = true;
    (form->ui.*GetParam().action)->trigger();
    ASSERT_EQ(form->modalRuns.size(), 1);
    EXPECT_EQ(form->modalRuns[0].window, GetParam().window);
    EXPECT_FALSE(form->modalRuns[0].popupEnabled);
    EXPECT_TRUE(form->modalRuns[0].modalBusy);
    EXPECT_EQ(form->closeOrder, (QStringList{QStringLiteral("MeiboView"), QStringLiteral("RecvHisList")}));
    EXPECT_TRUE(PopupEnabled);
    EXPECT_FALSE(form->ModalBusy);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModalFunction,
                         ::testing::Values(ModalCase{"FileImport", &TMainUi::actFileImport, Modal::FileImport},
                                           ModalCase{"FileExport", &TMainUi::actFileExport, Modal::FileExport},
                                           ModalCase{"GetHistory", &TMainUi::actGetHistory, Modal::GetRecvHis},
                                           ModalCase{"LayoutPrint", &TMainUi::actLayoutPrint, Modal::LayoutForm},
                                           ModalCase{"LabelPrint", &TMainUi::actLabelPrint, Modal::LabelForm},
                                           ModalCase{"ListPrint", &TMainUi::actListPrint, Modal::ListPrint}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Commands, ASubWindowThatRefusesToCloseCancelsTheModalFunctionSilently)
{
    form->card.open(true);
    form->card.refusesClose = true;
    const int before = boxes.count();
    form->actFileExportExecute();
    EXPECT_TRUE(form->modalRuns.isEmpty());
    EXPECT_EQ(boxes.count(), before);
}

TEST_F(Commands, ListPrintingWithoutAPrinterOnlySaysSo)
{
    PrintSystem::UsePdfPrinters({});
    form->card.open(true);
    form->actListPrintExecute();
    EXPECT_EQ(boxes.last().text, QStringLiteral("プリンターがインストールされていません  "));
    EXPECT_TRUE(form->closeOrder.isEmpty());
    EXPECT_TRUE(form->modalRuns.isEmpty());
}

TEST_F(Commands, TheFenceIsLiftedWhenTheModalWindowFails)
{
    form->modalAction = [](Modal) -> int { throw std::runtime_error("window failed"); };
    EXPECT_THROW(form->actFileImportExecute(), std::runtime_error);
    EXPECT_TRUE(PopupEnabled);
    EXPECT_FALSE(form->ModalBusy);
}

TEST_F(Commands, TheMenuWindowActivatedDuringAModalFunctionBringsItsWindowForward)
{
    form->show();
    form->modalAction = [this](Modal) {
        QDialog dialog(form.get());
        return ExpectModalComesForward(*form, dialog);
    };
    form->actFileImportExecute();
    ASSERT_EQ(form->modalRuns.size(), 1);
    ActivateLikeTheDesktop(*form);
    EXPECT_EQ(QApplication::activeWindow(), form.get());
}

TEST_F(Commands, ACallDuringAModalFunctionIsDroppedAndDuringTheDishMenuStoredWithoutPopUp)
{
    form->modalAction = [this](Modal) {
        ring("0311111111");
        QCoreApplication::processEvents();
        return QDialog::Accepted;
    };
    form->actFileImportExecute();
    QCoreApplication::processEvents();
    EXPECT_EQ(storedCalls(), 0);

    form->card.open(true);
    form->actDishMenuExecute();
    ASSERT_EQ(form->modalRuns.size(), 2);
    EXPECT_FALSE(form->modalRuns[1].popupEnabled);
    EXPECT_FALSE(form->modalRuns[1].modalBusy);
    EXPECT_EQ(storedCalls(), 1);
    EXPECT_TRUE(form->card.calls.isEmpty());
    EXPECT_TRUE(form->listShown.isEmpty());
    EXPECT_TRUE(form->closeOrder.isEmpty()); // the dish menu closes no window
    EXPECT_TRUE(PopupEnabled);
}

TEST_F(Commands, SettingsFollowUpShowsTheMenuWindowAsChosen)
{
    form->card.open(true);
    form->meiboListOpen = true;
    form->environment = [] {
        VisibleMenu = true;
        return QDialog::Accepted;
    };
    ASSERT_FALSE(form->isVisible());
    form->actEnvironmentExecute();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->ui.actVisibleMenu->isChecked());
    EXPECT_TRUE(VisibleMenu);
    EXPECT_TRUE(PopupEnabled);

    form->environment = [] {
        VisibleMenu = false;
        return QDialog::Accepted;
    };
    form->actEnvironmentExecute();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Commands, CancelledSettingsChangeNothingAfterwards)
{
    form->card.open(true);
    form->environment = [] {
        VisibleMenu = true;
        return QDialog::Rejected;
    };
    form->actEnvironmentExecute();
    EXPECT_FALSE(form->isVisible());
    VisibleMenu = false;
}

TEST_F(Commands, RightClickAndDoubleClickOnTheTrayDoNothingWhileWindowsMayNotPopUp)
{
    PopupEnabled = false;
    form->tiMainMouseDown(Qt::RightButton);
    EXPECT_FALSE(form->ui.pmTray->isVisible());
    form->tiMainMouseDown(Qt::LeftButton);
    form->tiMainDblClick();
    EXPECT_EQ(form->meiboListShows, 0);

    PopupEnabled = true;
    form->tiMainMouseDown(Qt::LeftButton);
    form->tiMainDblClick();
    EXPECT_EQ(form->meiboListShows, 1);
    form->tiMainMouseDown(Qt::RightButton); // the last press was not the left button
    form->tiMainDblClick();
    EXPECT_EQ(form->meiboListShows, 1);
    EXPECT_TRUE(form->ui.pmTray->isVisible());
    form->ui.pmTray->hide();
}

TEST_F(Commands, TheUtilityStartsFromAProgramFolderWithABlank)
{
    const QString folder = folders.rootPath() + QStringLiteral("/program folder/");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString marker = folders.rootPath() + QStringLiteral("/started");
    QFile utility(folder + QStringLiteral("QVDinerUtil"));
    ASSERT_TRUE(utility.open(QIODevice::WriteOnly));
    utility.write("#!/bin/sh\necho \"$#\" > '" + marker.toUtf8() + "'\n");
    utility.close();
    utility.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString saved = ProgramFolder;
    ProgramFolder = folder;
    form->actUtilityExecute();
    ProgramFolder = saved;
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(marker) && QFile(marker).size() > 0; }));
    QFile result(marker);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll().trimmed(), QByteArray("0")); // no arguments
}

} // namespace
