// What the menu-window tests share: a menu window whose neighbours (card, lists, settings dialog,
// tray) are test doubles, on its own settings, data and registry folders, with the telephony
// stand-ins of the program folder.
#pragma once

#include "common/app/Folders.h"
#include "common/app/Settings.h"
#include "common/app/Waits.h"
#include "platform/IniFile.h"
#include "shell/Main.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestFolders.h"

#include <QDialog>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// The menu window with every neighbour replaced by a record of what was asked of it.
class TestMainForm : public TMainForm
{
public:
    // The settings dialog: runs the test's action (which may change settings) and returns its result.
    std::function<int()> environment = [] { return QDialog::Rejected; };
    int environmentRuns = 0;
    // The program's own settings dialog, for tests that drive it.
    int realEnvironment() { return TMainForm::runEnvironment(); }

    bool cardOpen = false;
    bool cardBusy = false;
    bool cardRefusesClose = false;
    bool cardTakesCall = true;
    QList<TRecvInfo> cardCalls;

    bool listOpen = false;
    bool listRefusesClose = false;
    int listRefreshes = 0;
    QList<bool> listShown; // onTop of each show
    QList<int> listRecNos;

    bool meiboListOpen = false;
    bool meiboListRefusesClose = false;
    QStringList closeOrder;
    int versionCloses = 0;

    bool tray = true;

    // Modal windows run: which, with the pop-up and modal flags as they were meanwhile.
    struct ModalRun
    {
        ModalWindow window;
        bool popupEnabled;
        bool modalBusy;
    };
    QList<ModalRun> modalRuns;
    std::function<int(ModalWindow)> modalAction = [](ModalWindow) { return QDialog::Rejected; };
    int meiboListShows = 0;
    int versionShows = 0;
    QStringList cardUpdates;
    int meiboListColumnRefreshes = 0;

protected:
    void showMeiboList() override
    {
        meiboListOpen = true;
        ++meiboListShows;
    }
    void showVersionInfo() override { ++versionShows; }
    int runModal(ModalWindow window) override
    {
        modalRuns.append({window, PopupEnabled, ModalBusy});
        return modalAction(window);
    }
    void meiboViewRefreshDishMenu() override { cardUpdates << QStringLiteral("RefreshDishMenu"); }
    void meiboViewUpdateMemoNames() override { cardUpdates << QStringLiteral("UpdateMemoNames"); }
    void meiboViewUpdateDialAndMap() override { cardUpdates << QStringLiteral("UpdateDialAndMap"); }
    void meiboListRefreshColumns() override { ++meiboListColumnRefreshes; }

    int runEnvironment() override
    {
        ++environmentRuns;
        return environment();
    }
    bool closeMeiboView() override
    {
        closeOrder << QStringLiteral("MeiboView");
        cardOpen = cardRefusesClose;
        return !cardOpen;
    }
    bool closeRecvHisList() override
    {
        closeOrder << QStringLiteral("RecvHisList");
        listOpen = listRefusesClose;
        return !listOpen;
    }
    bool closeMeiboList() override
    {
        closeOrder << QStringLiteral("MeiboList");
        meiboListOpen = meiboListRefusesClose;
        return !meiboListOpen;
    }
    void closeVersionInfo() override { ++versionCloses; }
    bool meiboViewIsBusy() override { return cardBusy; }
    bool meiboViewSetRecvInfo(const TRecvInfo &info) override
    {
        cardOpen = true;
        cardCalls.append(info);
        return cardTakesCall;
    }
    void recvHisListRefresh() override { ++listRefreshes; }
    void showRecvHisList(bool onTop) override
    {
        listOpen = true;
        listShown.append(onTop);
    }
    void recvHisListShowRecNo(int recNo) override { listRecNos.append(recNo); }
    bool meiboViewExists() const override { return cardOpen; }
    bool recvHisListExists() const override { return listOpen; }
    bool meiboListExists() const override { return meiboListOpen; }
    bool trayAvailable() const override { return tray; }
};

class ShellFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Settings for a start that needs no settings dialog: line type, device kind and port.
    void writeReadySettings(int useType = 0, int adapter = 2, const QString &port = QStringLiteral("COM1"));
    void writeSetting(const QString &section, const QString &key, const QString &value);
    // A key of the telephony stand-in's test settings.
    void configureStandIn(const QString &key, const QString &value, const QString &library = QStringLiteral("QVComm3"));

    // Creates the menu window, lets prepare set up its doubles, and runs its start-up until it has
    // started or ended.
    void start(const std::function<void(TestMainForm &)> &prepare = {});
    bool ended() const { return programEnded; }
    QStringList boxTexts() const;

    TestFolders folders;
    MessageBoxRecorder boxes;
    std::unique_ptr<TestMainForm> form;
    bool programEnded = false;
    ProgramWaitTimes savedWaits;
};
