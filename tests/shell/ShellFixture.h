// What the menu-window tests share: a menu window whose neighbours (card, lists, settings dialog,
// tray) are test doubles, on its own settings, data and registry folders, with the telephony
// stand-ins of the program folder.
#pragma once

#include "common/app/Folders.h"
#include "common/app/Peers.h"
#include "common/app/ProgramEvents.h"
#include "common/app/Settings.h"
#include "common/app/Waits.h"
#include "platform/IniFile.h"
#include "shell/Main.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestFolders.h"

#include <QCloseEvent>
#include <QDialog>
#include <QStringList>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// The customer card as the menu window reaches it: the open card while registered, recording the
// calls it is handed; a refused close keeps it open.
class FakeCard final : public ICustomerCard
{
public:
    explicit FakeCard(QStringList &closeOrder) : window(*this, closeOrder) {}
    ~FakeCard() { Peers::Unregister(this); }
    void open(bool on) { on ? Peers::Register(this) : Peers::Unregister(this); }
    bool isOpen() const { return Peers::CustomerCard() == this; }

    bool busy = false;
    bool refusesClose = false;
    bool takesCall = true;
    QList<TRecvInfo> calls;

    bool SetRecvInfo(const TRecvInfo *info) override
    {
        if (info)
            calls.append(*info);
        return takesCall;
    }
    bool IsBusy() const override { return busy; }
    qint32 MeiboRecNo() const override { return -1; }
    qint32 RecvHisRecNo() const override { return calls.isEmpty() ? -1 : calls.last().RecNo; }
    void NewMeibo() override {}
    bool InquiryMeibo(qint32) override { return false; }
    int ConfirmSave(quint8, bool) override { return 1; }
    void CloseWithoutQuestion() override { open(false); }
    QWidget *Window() override { return &window; }

private:
    class CardWindow final : public QWidget
    {
    public:
        CardWindow(FakeCard &card, QStringList &closeOrder) : card(card), closeOrder(closeOrder) {}

    protected:
        void closeEvent(QCloseEvent *event) override
        {
            closeOrder << QStringLiteral("MeiboView");
            if (card.refusesClose)
                return event->ignore();
            card.open(false);
            event->accept();
        }

    private:
        FakeCard &card;
        QStringList &closeOrder;
    };
    CardWindow window;
};

// The menu window with every neighbour replaced by a record of what was asked of it.
class TestMainForm : public TMainForm
{
public:
    TestMainForm()
    {
        // An open call-history list re-reads its rows for each stored call.
        connect(&ProgramEvents::instance(), &ProgramEvents::callStored, this, [this] {
            if (listOpen)
                ++listRefreshes;
        });
    }

    // The settings dialog: runs the test's action (which may change settings) and returns its result.
    std::function<int()> environment = [] { return QDialog::Rejected; };
    int environmentRuns = 0;
    // The program's own settings dialog, for tests that drive it.
    int realEnvironment() { return TMainForm::runEnvironment(); }

    QStringList closeOrder;
    // The card a call opens when none is open.
    FakeCard card{closeOrder};

    bool listOpen = false;
    bool listRefusesClose = false;
    int listRefreshes = 0;
    QList<bool> listShown; // onTop of each show
    QList<int> listRecNos;

    bool meiboListOpen = false;
    bool meiboListRefusesClose = false;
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

    int runEnvironment() override
    {
        ++environmentRuns;
        return environment();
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
    ICustomerCard *openCustomerCard() override
    {
        if (ICustomerCard *open = Peers::CustomerCard())
            return open;
        card.open(true);
        return &card;
    }
    void showRecvHisList(bool onTop) override
    {
        listOpen = true;
        listShown.append(onTop);
    }
    void recvHisListShowRecNo(int recNo) override { listRecNos.append(recNo); }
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
