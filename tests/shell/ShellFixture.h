// What the menu-window tests share: the menu window on its own settings, data and registry folders,
// with the telephony stand-ins of the program folder and a desktop that offers a notification area.
// The windows it opens are the real ones; the tests watch them (their closes, the modal dialogs
// and what happened meanwhile) and may register a fake customer card as the open card.
#pragma once

#include "common/app/Folders.h"
#include "common/app/Peers.h"
#include "common/app/ProgramEvents.h"
#include "common/app/Settings.h"
#include "common/app/Waits.h"
#include "platform/IniFile.h"
#include "shell/Env.h"
#include "shell/Main.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestFolders.h"

#include <QCloseEvent>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// A customer card registered as the open card (open(true)), recording the calls it is handed; a
// refused close keeps it open.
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
    bool HasUnsavedEdits() const override { return false; }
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

    // Creates the menu window, lets prepare set it up, and runs its start-up until it has started
    // or ended.
    void start(const std::function<void(TMainForm &)> &prepare = {});
    bool ended() const { return programEnded; }
    QStringList boxTexts() const;

    // Records in closeOrder, under name, each close the window is asked for.
    void recordCloses(QWidget *window, const QString &name);

    TestFolders folders;
    MessageBoxRecorder boxes;
    std::unique_ptr<TMainForm> form;
    bool programEnded = false;
    ProgramWaitTimes savedWaits;

    QStringList closeOrder;
    // Registered as the open card only when a test opens it.
    FakeCard card{closeOrder};

    // The real settings dialog, whenever it runs modally: counted, then settingsAction (if any)
    // acts on it; a dialog still open after that is cancelled (during the setup its question
    // whether to end is answered with Yes).
    int settingsRuns = 0;
    std::function<void(TEnvironment &)> settingsAction;

    // Every other modal dialog, while modalAction is set: recorded with the pop-up and modal flags
    // and the program's cursor as they were meanwhile, then modalAction acts on it; one still open
    // after that is cancelled.
    struct ModalRun
    {
        QString window; // the dialog's object name
        bool popupEnabled;
        bool modalBusy;
        bool hourglass; // a cursor over the whole program was set
    };
    QList<ModalRun> modalRuns;
    std::function<void(QDialog &)> modalAction;

private:
    void watchModal();

    QTimer modalWatch;
    QPointer<QDialog> watched;
};
