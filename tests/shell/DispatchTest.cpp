// The incoming-call road through the menu window: the telephony messages, the queue, the dispatch
// with its pop-up rules and the rows it stores.
#include "ShellFixture.h"

#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "history/RecvHisLst.h"
#include "outside/QVCommStandIn/RingSocket.h"
#include "platform/Cp932.h"
#include "registry/MeiboVw.h"
#include "shell/CallStore.h"
#include "support/FileBytes.h"
#include "support/NotRegularFiles.h"
#include "support/Waits.h"
#include "telephony/QVCommInterface.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolButton>

#include <thread>

namespace {

// The box shown when a call cannot be stored, and shown once however many calls fail after it.
const QString StoringFailedBox = QStringLiteral("着信履歴が保存できません  \r\n"
                                                "保存できるようになるまで着信を保持し、自動で保存し直します  ");

class Dispatch : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        writeReadySettings();
        start();
        ASSERT_TRUE(form && form->Started);
        // Boxes shown during the start are counted here, so newBoxes() sees only the boxes of the
        // test itself.
        boxesBefore = boxes.count();
    }

    // Sends a library message to the menu window as the library does, with the record valid only
    // during the send.
    void send(unsigned msg, const QByteArray &text, std::int32_t code = 0)
    {
        // Code, length and a pointer into text. SendMessage returns only after the menu window has
        // handled the record.
        const TCommMessage record{code, static_cast<std::int32_t>(text.size()), text.constData()};
        SendMessage(form->Handle(), msg, 0, reinterpret_cast<LPARAM>(&record));
    }
    void ring(const QByteArray &text) { send(WM_COMM_RECEIVE, text); }
    // Lets every posted dispatch run.
    void settle()
    {
        // Waits until the queue is empty, or was never made, then handles the events that the
        // dispatch posted.
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return !form->IncomingQueue || form->IncomingQueue->isEmpty(); }, PatientWaitMs));
        QCoreApplication::processEvents();
    }

    struct Row
    {
        int recNo;
        QString tel;
        // NewRecv is text: "1" for a registered caller, "0" otherwise.
        QString newRecv;
    };
    QList<Row> rows()
    {
        QList<Row> result;
        FbTransaction transaction(*DMQVDiner->Database);
        FbStatement &q = *DMQVDiner->SQLWork;
        // Rows come in RecNo order, which the tests read as the order of storing.
        q.setSql(QStringLiteral("SELECT RecNo, Tel, NewRecv FROM RecvHis ORDER BY RecNo"));
        q.execute();
        while (!q.atEnd()) {
            result.append({static_cast<int>(q.field(0).asInteger()), q.field(1).asString(), q.field(2).asString()});
            q.next();
        }
        return result;
    }
    // The ring times of the stored calls, in their order.
    QList<QDateTime> recvTimes()
    {
        QList<QDateTime> result;
        FbTransaction transaction(*DMQVDiner->Database);
        FbStatement &q = *DMQVDiner->SQLWork;
        q.setSql(QStringLiteral("SELECT RecvDateTime FROM RecvHis ORDER BY RecNo"));
        for (q.execute(); !q.atEnd(); q.next())
            result.append(q.field(0).asDateTime());
        return result;
    }
    void execSql(const QString &sql)
    {
        // The change is committed, so it holds for the dispatch's own transactions that follow.
        FbTransaction transaction(*DMQVDiner->Database);
        DMQVDiner->SQLWork->setSql(sql);
        DMQVDiner->SQLWork->execute();
        transaction.commit();
    }
    // Only the boxes shown since SetUp finished are counted.
    int newBoxes() const { return boxes.count() - boxesBefore; }

    int boxesBefore = 0;
};

TEST_F(Dispatch, ACallOfARegisteredCustomerIsStoredAndShownOnCardAndList)
{
    // The number is stored only in Tel2, so a match through the second number field is enough to
    // register the caller.
    execSql(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel2) VALUES (1, '0312345678')"));
    // One second of slack, so a ring time in the same second still passes the later >= check.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    card.open(true);
    // 11 + 22 bytes form the three-field text, and the stored number is the first field without
    // its blank.
    ring(QByteArray("0312345678 ") + QByteArray(22, 'X')); // three fields of 11 bytes
    settle();
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].tel, QStringLiteral("0312345678"));
    EXPECT_EQ(stored[0].newRecv, QStringLiteral("1"));
    ASSERT_EQ(card.calls.size(), 1);
    const TRecvInfo &info = card.calls[0];
    EXPECT_EQ(info.Kind, 1);
    EXPECT_EQ(info.RecNo, stored[0].recNo);
    EXPECT_EQ(info.Tel, QStringLiteral("0312345678"));
    EXPECT_EQ(info.Registered, 1);
    EXPECT_GE(info.RecvDateTime, before);
    // The list popped up and marks the row the card shows, also when the next call comes.
    ASSERT_NE(RecvHisList, nullptr);
    EXPECT_TRUE(RecvHisList->isVisible());
    // The list marks the row that the card shows, the one with the stored call's RecNo.
    TRY_EXPECT_EQ(RecvHisList->ViewIndex(), RecvHisList->IndexOfRecNo(stored[0].recNo));
    EXPECT_GE(RecvHisList->ViewIndex(), 0);
    ring("0398765432");
    settle();
    ASSERT_EQ(rows().size(), 2);
    ASSERT_EQ(card.calls.size(), 2);
    EXPECT_EQ(RecvHisList->Count(), 2);
    EXPECT_EQ(RecvHisList->ViewIndex(), RecvHisList->IndexOfRecNo(rows()[1].recNo));
    EXPECT_GE(RecvHisList->ViewIndex(), 0);
    // The list popped up, so no unattended-call mark is set.
    EXPECT_FALSE(form->CallIndicator);
    EXPECT_EQ(newBoxes(), 0);
}

TEST_F(Dispatch, AnOpenCardPeerReceivesTheCallAsTheRealCardDoes)
{
    execSql(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (7, '0312345678')"));
    // The real card, open: the call road hands it the stored call and shows it.
    const QPointer<TMeiboView> real = new TMeiboView;
    ring("0312345678");
    settle();
    ASSERT_EQ(rows().size(), 1);
    const int firstRecNo = rows()[0].recNo;
    EXPECT_EQ(real->RecvHisRecNo(), firstRecNo);
    EXPECT_EQ(real->MeiboRecNo(), 7);
    EXPECT_TRUE(real->isVisible());
    EXPECT_EQ(MeiboView, real.data()); // no other card was made
    real->CloseWithoutQuestion();
    // Runs the deleteLater that the close posted, so the real card is really gone before the fake
    // takes its place.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(real.isNull());

    // A fake registered in its place receives the same call.
    card.open(true);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ring("0312345678");
    settle();
    ASSERT_EQ(rows().size(), 2);
    ASSERT_EQ(card.calls.size(), 1);
    const TRecvInfo &info = card.calls[0];
    EXPECT_EQ(info.Kind, 1);
    EXPECT_EQ(info.RecNo, rows()[1].recNo);
    EXPECT_NE(info.RecNo, firstRecNo);
    EXPECT_EQ(info.Tel, QStringLiteral("0312345678"));
    EXPECT_EQ(info.Registered, 1);
    EXPECT_GE(info.RecvDateTime, before);
    EXPECT_TRUE(card.Window()->isVisible());
    // No real card was made for this call, since the fake stands registered as the card.
    EXPECT_EQ(MeiboView, nullptr);
}

TEST_F(Dispatch, ACallWithNoCardOpenOpensTheRealCardOnIt)
{
    execSql(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (7, '0312345678')"));
    // No card of any kind is registered, so the call has to make the real one itself.
    ASSERT_EQ(Peers::CustomerCard(), nullptr);
    ring("0312345678");
    settle();
    ASSERT_EQ(rows().size(), 1);
    ASSERT_NE(MeiboView, nullptr);
    EXPECT_EQ(Peers::CustomerCard(), static_cast<ICustomerCard *>(MeiboView));
    EXPECT_TRUE(MeiboView->isVisible());
    EXPECT_EQ(MeiboView->RecvHisRecNo(), rows()[0].recNo);
    EXPECT_EQ(MeiboView->MeiboRecNo(), 7);
}

TEST_F(Dispatch, AnonymousCallerIsNeverLookedUp)
{
    // Even a customer row whose Tel1 is "P" does not make "P" registered: NewRecv stays "0".
    execSql(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (1, 'P')"));
    ring("P");
    settle();
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].tel, QStringLiteral("P"));
    EXPECT_EQ(stored[0].newRecv, QStringLiteral("0"));
}

TEST_F(Dispatch, TwoCallsQueuedBeforeDispatchAreHandledOldestFirst)
{
    card.open(true);
    ring("0311111111");
    ring("0322222222");
    // Both texts are only queued during the send. Storing happens later, in the order they came.
    EXPECT_EQ(form->IncomingQueue->size(), 2); // the library's call only queues
    settle();
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].tel, QStringLiteral("0311111111"));
    EXPECT_EQ(stored[1].tel, QStringLiteral("0322222222"));
    ASSERT_EQ(card.calls.size(), 2);
    EXPECT_EQ(card.calls[1].Tel, QStringLiteral("0322222222"));
}

TEST_F(Dispatch, ABlankCallerTextIsDroppedWithoutTrace)
{
    card.open(true);
    // A text of blanks leaves nothing at all: no row, no card call, no list and no queue entry.
    ring("   ");
    settle();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(card.calls.isEmpty());
    EXPECT_EQ(RecvHisList, nullptr);
    EXPECT_TRUE(form->IncomingQueue->isEmpty());
}

TEST_F(Dispatch, ACallDuringAModalFunctionIsDropped)
{
    // While ModalBusy is set, the call is not even queued, so clearing it afterwards brings
    // nothing back.
    form->ModalBusy = true;
    ring("0312345678");
    EXPECT_TRUE(form->IncomingQueue->isEmpty());
    form->ModalBusy = false;
    settle();
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(Dispatch, ACallWhilePopUpsAreOffIsStoredAndMarkedButShowsNothing)
{
    PopupEnabled = false;
    ring("0312345678");
    settle();
    EXPECT_EQ(rows().size(), 1);
    EXPECT_TRUE(form->CallIndicator);
    // With pop-ups off, the call is stored and shown only as the mark: the ringing image, the
    // button text and tray icon 1.
    EXPECT_EQ(form->ui.recvHisImage, ImgRinging);
    EXPECT_EQ(form->ui.tbtnRecvHis->text(), QStringLiteral(" 着信あり "));
    EXPECT_EQ(form->ui.tiMain->icon().pixmap(16, 16).toImage(), TMainUi::trayIcon(1).pixmap(16, 16).toImage());
    EXPECT_EQ(MeiboView, nullptr);
    EXPECT_EQ(RecvHisList, nullptr);
}

TEST_F(Dispatch, AnOpenCallListIsRefreshedAndNoMarkIsSet)
{
    form->ui.actRecvHis->trigger();
    ASSERT_NE(RecvHisList, nullptr);
    ASSERT_EQ(RecvHisList->Count(), 0);
    PopupEnabled = false;
    ring("0312345678");
    settle();
    TRY_EXPECT_EQ(RecvHisList->Count(), 1);
    // The list was already open and is refreshed, so no mark is set.
    EXPECT_FALSE(form->CallIndicator);
}

TEST_F(Dispatch, ADisabledMenuWindowKeepsWindowsFromPoppingUp)
{
    // A disabled menu window acts like pop-ups off: the call is stored and marked, and nothing
    // opens.
    form->setEnabled(false);
    ring("0312345678");
    settle();
    EXPECT_EQ(rows().size(), 1);
    EXPECT_EQ(MeiboView, nullptr);
    EXPECT_EQ(RecvHisList, nullptr);
    EXPECT_TRUE(form->CallIndicator);
}

struct CardCase
{
    const char *name;
    bool busy;
    // A busy card and ViewNewData off each keep the card's content; either one alone is enough.
    bool viewNewData;
};

class CardKeepsItsContent : public Dispatch, public ::testing::WithParamInterface<CardCase>
{};

TEST_P(CardKeepsItsContent, CallIsStoredAndTheListPopsUpButNoRowIsMarked)
{
    card.open(true);
    card.busy = GetParam().busy;
    ViewNewData = GetParam().viewNewData;
    ring("0312345678");
    settle();
    // ViewNewData is put back before the assertions, so an ASSERT that ends the test early cannot
    // leave it off for later tests.
    ViewNewData = true;
    EXPECT_EQ(rows().size(), 1);
    ASSERT_NE(RecvHisList, nullptr);
    EXPECT_TRUE(RecvHisList->isVisible());
    TRY_EXPECT_EQ(RecvHisList->Count(), 1);
    EXPECT_TRUE(card.calls.isEmpty());
    // No row of the list is marked, since the card did not take the call.
    EXPECT_EQ(RecvHisList->ViewIndex(), -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, CardKeepsItsContent,
                         ::testing::Values(CardCase{"busy", true, true}, CardCase{"newDataOff", false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Dispatch, ALookupFailureStillStoresAndShowsTheCallAsUnregistered)
{
    // Without Tel3 the lookup of the caller fails, and the call is still stored and shown as
    // unregistered.
    execSql(QStringLiteral("DROP INDEX Tel3"));
    execSql(QStringLiteral("ALTER TABLE CsmMeibo DROP Tel3"));
    card.open(true);
    ring("0312345678");
    settle();
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].newRecv, QStringLiteral("0"));
    ASSERT_EQ(card.calls.size(), 1);
    EXPECT_EQ(card.calls[0].Registered, 0);
}

TEST_F(Dispatch, AFailedInsertShowsTheCallWithoutARowToPointAt)
{
    // A NOT NULL column with no value makes every insert fail.
    execSql(QStringLiteral("ALTER TABLE RecvHis ADD Required INTEGER NOT NULL"));
    card.open(true);
    form->ui.actRecvHis->trigger();
    ASSERT_NE(RecvHisList, nullptr);
    ring("0312345678");
    settle();
    ASSERT_EQ(card.calls.size(), 1);
    // RecNo -1 tells the card that the call has no row yet, and the list marks nothing.
    EXPECT_EQ(card.calls[0].RecNo, -1);
    EXPECT_EQ(RecvHisList->ViewIndex(), -1);
    EXPECT_EQ(newBoxes(), 1); // the call is held, and that is said once
    EXPECT_EQ(boxes.last().text, StoringFailedBox);
}

TEST_F(Dispatch, CallsTheDatabaseRefusesAreHeldInOrderAndStoredWhenItTakesThemAgain)
{
    execSql(QStringLiteral("CREATE EXCEPTION RefusedCall 'refused'"));
    // The trigger refuses every insert into RecvHis until it is dropped.
    execSql(QStringLiteral("CREATE TRIGGER RefuseCall FOR RecvHis BEFORE INSERT AS BEGIN EXCEPTION RefusedCall; END"));
    card.open(true);
    form->ui.actRecvHis->trigger();
    ASSERT_NE(RecvHisList, nullptr);
    QStringList rung;
    for (int i = 0; i < 100; ++i) {
        // The numbers run from "0310000000" for i = 0 to "0310000099" for i = 99, so the stored
        // order can be compared with the ring order.
        rung << QStringLiteral("03%1").arg(10000000 + i);
        ring(rung.last().toLatin1());
        if (i % 10 == 9)
            settle(); // retries run between the calls as well
    }
    settle();
    // All 100 callers reached the card, although none was stored and only one box was shown.
    EXPECT_EQ(card.calls.size(), 100); // every caller is still shown
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(newBoxes(), 1);
    EXPECT_EQ(boxes.last().text, StoringFailedBox);
    EXPECT_EQ(boxes.last().icon, MB_ICONERROR);
    EXPECT_EQ(RecvHisList->Count(), 0);

    execSql(QStringLiteral("DROP TRIGGER RefuseCall"));
    // After the trigger is dropped, the held calls are stored again without any call of the test.
    // The second box signals that this is done.
    ASSERT_TRUE(QTest::qWaitFor([this] { return newBoxes() == 2; }, PatientWaitMs));
    const QList<Row> stored = rows();
    ASSERT_EQ(stored.size(), 100);
    QStringList tels;
    for (const Row &row : stored)
        tels << row.tel;
    // The 100 rows are stored in the order the calls rang.
    EXPECT_EQ(tels, rung);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("着信履歴が保存できるようになりました  \r\n保持していた着信100件を保存しました  "));
    EXPECT_EQ(boxes.last().icon, MB_ICONINFORMATION);
    TRY_EXPECT_EQ(RecvHisList->Count(), 100); // the open list shows the calls stored at last

    // Storing works as before: the next call gets its row at once.
    ring("0399999999");
    settle();
    EXPECT_EQ(rows().size(), 101);
    // The next call gets its row at once, and no third box is shown.
    EXPECT_EQ(card.calls.last().RecNo, rows().last().recNo);
    EXPECT_EQ(newBoxes(), 2);
}

TEST_F(Dispatch, ADatabaseFileMovedAwayUnderTheProgramHoldsCallsUntilItIsBack)
{
    const QString file = DBFolder + QStringLiteral("QVDiner.fdb");
    const QString aside = file + QStringLiteral(".aside");
    // With the file moved, the open database cannot store calls, so they are held.
    ASSERT_TRUE(QFile::rename(file, aside));
    card.open(true);
    ring("0311111111");
    ring("0322222222");
    settle();
    EXPECT_EQ(card.calls.size(), 2);
    EXPECT_EQ(card.calls[0].RecNo, -1); // never taken for stored
    EXPECT_EQ(newBoxes(), 1);
    EXPECT_EQ(boxes.last().text, StoringFailedBox);

    // Another file in its place is not the open database either.
    ASSERT_TRUE(QFile::copy(aside, file));
    ring("0333333333");
    settle();
    QCoreApplication::processEvents();
    EXPECT_EQ(newBoxes(), 1);
    // The copy is removed so the original can be renamed back.
    ASSERT_TRUE(QFile::remove(file));

    ASSERT_TRUE(QFile::rename(aside, file));
    // With the original file back, the three held calls are stored, in ring order.
    ASSERT_TRUE(QTest::qWaitFor([this] { return newBoxes() == 2; }, PatientWaitMs));
    const QList<Row> stored = rows();
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[0].tel, QStringLiteral("0311111111"));
    EXPECT_EQ(stored[2].tel, QStringLiteral("0333333333"));
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("着信履歴が保存できるようになりました  \r\n保持していた着信3件を保存しました  "));
}

// The program ends while it holds calls for a deleted database file: they wait in the settings
// folder, readable by the user alone, and the next start stores them in their order before new ones.
TEST_F(Dispatch, CallsHeldAtTheEndAreStoredAtTheNextStartInOrder)
{
    // With the database file deleted, every call is held until the end of the program.
    ASSERT_TRUE(QFile::remove(DBFolder + QStringLiteral("QVDiner.fdb")));
    card.open(true);
    const QStringList rung = {QStringLiteral("0311111111"), QStringLiteral("P"), QStringLiteral("0333333333")};
    for (const QString &tel : rung)
        ring(tel.toLatin1());
    settle();
    EXPECT_EQ(boxes.last().text, StoringFailedBox);
    // Destroying the menu window ends the run and writes the held calls to the recovery file.
    form.reset();
    const QString recovery = SettingsFolder + HeldCallsFileName;
    ASSERT_TRUE(QFile::exists(recovery));
    // Mode 0600 gives read and write to the owner only.
    EXPECT_EQ(FileMode(recovery), 0600u);

    start();
    ASSERT_TRUE(form && form->Started);
    QList<Row> stored = rows();
    ASSERT_EQ(stored.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // The held calls get record numbers 1 to 3 in ring order, before any new call.
        EXPECT_EQ(stored[i].recNo, i + 1);
        EXPECT_EQ(stored[i].tel, rung[i]);
    }
    // Once the held calls are stored, the file is removed.
    EXPECT_FALSE(QFile::exists(recovery));
    ring("0344444444");
    settle();
    stored = rows();
    ASSERT_EQ(stored.size(), 4);
    EXPECT_EQ(stored[3].tel, QStringLiteral("0344444444"));

    // An end without held calls leaves no file, and a start without one stores nothing.
    form.reset();
    // No held calls at the end, so no file is written.
    EXPECT_FALSE(QFile::exists(recovery));
    start();
    EXPECT_EQ(rows().size(), 4);
}

// The held calls' file lies in a folder shared with the group: a FIFO or a folder under its name holds
// no calls, the start goes on at once, and it stays as it is.
TEST_F(Dispatch, AHeldCallsFileThatIsAFifoOrAFolderHoldsNoCallsAndStays)
{
    const QString recovery = SettingsFolder + HeldCallsFileName;
    // The check runs for each kind of non-regular file placed at the recovery path.
    ForEachNotRegularFile(recovery, [&](NotRegularKind) {
        CallStore store;
        store.setRecoveryFile(recovery);
        int restored = -1;
        // Opening a FIFO to read it can block until a writer comes, so the restore must return at
        // once with 0 calls.
        EXPECT_TRUE(ReturnsAtOnce([&] { restored = store.restoreHeld(*DMQVDiner); }));
        EXPECT_EQ(restored, 0);
        EXPECT_TRUE(QFileInfo::exists(recovery));
        // The path is neither renamed nor replaced.
        EXPECT_FALSE(QFileInfo::exists(recovery + QStringLiteral(".damaged")));
    });
    EXPECT_TRUE(rows().isEmpty());
}

// Entries of the held calls' file that have no valid ring time cannot be stored: they stay in the
// file as they were, every start and end after, and only the calls stored are counted.
TEST_F(Dispatch, HeldCallsWithoutAValidTimeStayInTheFileAndAreNotCounted)
{
    const QString recovery = SettingsFolder + HeldCallsFileName;
    // Four entries no start can store: an empty time, an impossible date and time, no time at all,
    // and a bare string instead of an object.
    const QByteArrayList unstorable = {
        R"({"RecvDateTime":"","Registered":0,"Tel":"0322222222"})",
        R"({"RecvDateTime":"2024-13-45T25:00:00.000","Registered":1,"Tel":"0333333333"})",
        R"({"Registered":0,"Tel":"0355555555"})", R"("0366666666")"};
    const QByteArray file = R"([{"RecvDateTime":"2024-03-05T09:07:03.250","Registered":0,"Tel":"0311111111"},)" +
                            unstorable.join(',') +
                            R"(,{"RecvDateTime":"2024-03-06T10:00:00.000","Registered":1,"Tel":"0344444444"}])";
    ASSERT_TRUE(WriteFileBytes(recovery, file));

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "next start");
        CallStore store;
        store.setRecoveryFile(recovery);
        // The first start stores the two valid calls. The next start finds only the four
        // unstorable entries, so it stores 0.
        EXPECT_EQ(store.restoreHeld(*DMQVDiner), start == 0 ? 2 : 0);
        EXPECT_EQ(store.unstorableCount(), 4);
        // The unstorable entries are written back, so they wait in the file for the next start.
        store.keepForNextStart(*DMQVDiner);
        const QByteArray kept = ReadFileBytes(recovery);
        // The file is compared as parsed JSON, so spacing and key order in the written file do not
        // matter.
        EXPECT_EQ(QJsonDocument::fromJson(kept), QJsonDocument::fromJson('[' + unstorable.join(',') + ']'))
            << kept.toStdString();
    }
    const QList<Row> stored = rows();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].tel, QStringLiteral("0311111111"));
    EXPECT_EQ(stored[1].tel, QStringLiteral("0344444444"));
    EXPECT_EQ(stored[1].newRecv, QStringLiteral("1"));
    // The stored ring times keep their milliseconds, as in 09:07:03.250.
    EXPECT_EQ(recvTimes(), (QList<QDateTime>{QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3, 250)),
                                             QDateTime(QDate(2024, 3, 6), QTime(10, 0))}));
}

TEST_F(Dispatch, ACallWaitsWhileAnotherRoutineHoldsTheTransaction)
{
    // Another routine holds an open transaction on the same database.
    auto transaction = std::make_unique<FbTransaction>(*DMQVDiner->Database);
    ring("0312345678");
    QTest::qWait(20);
    // The call stays in the queue while the transaction is open. Releasing it lets the call be
    // stored.
    EXPECT_EQ(form->IncomingQueue->size(), 1);
    transaction.reset();
    settle();
    EXPECT_EQ(rows().size(), 1);
}

TEST_F(Dispatch, CallsBeforeTheStartUpHasFinishedAreDropped)
{
    // Before the start has finished, both a call and a library error are dropped, with no queue
    // entry and no box.
    AcceptCalls = false;
    ring("0312345678");
    send(WM_COMM_ERROR, "x", 5);
    EXPECT_TRUE(form->IncomingQueue->isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(newBoxes(), 0);
}

TEST_F(Dispatch, LibraryErrorsShowTheirCodeTextAndEnding)
{
    struct Case
    {
        int code;
        QString text;
    } cases[] = {
        {1, QString()},
        {199, QStringLiteral("199\r\n回線エラー\r\n\r\nこのままでは正常に動作しない可能性があります  \r\n"
                             "飲食店向けテブロを終了後、Windowsを再起動してください  ")},
        {200, QStringLiteral("200\r\n回線エラー\r\n\r\nこのままでは正常に動作しない可能性があります  \r\n"
                             "飲食店向けテブロの動作環境や\r\n使用している機器類の動作状況を確認してください  ")},
    };
    for (const auto &c : cases) {
        const int before = boxes.count();
        send(WM_COMM_ERROR, Cp932::FromUnicode(QStringLiteral("回線エラー")), c.code);
        EXPECT_EQ(form->ErrorCode, c.code);
        QCoreApplication::processEvents();
        if (c.text.isEmpty()) {
            EXPECT_EQ(boxes.count(), before) << c.code;
            continue;
        }
        ASSERT_EQ(boxes.count(), before + 1) << c.code;
        EXPECT_EQ(boxes.last().text, c.text);
        EXPECT_EQ(boxes.last().icon, MB_ICONERROR);
    }
}

TEST_F(Dispatch, LibraryInformationShowsCodeAndText)
{
    send(WM_COMM_INFO, Cp932::FromUnicode(QStringLiteral("接続しました")), 7);
    QCoreApplication::processEvents();
    ASSERT_EQ(newBoxes(), 1);
    // The box shows the code on one line and the library's text under it.
    EXPECT_EQ(boxes.last().text, QStringLiteral("7\r\n接続しました"));
    EXPECT_EQ(boxes.last().icon, MB_ICONINFORMATION);
}

TEST_F(Dispatch, ACallRungThroughTheStandInsSocketIsStoredWithNumberDateAndWeekday)
{
    const QDate today = QDate::currentDate();
    QString error;
    bool sent = false;
    // The ring text goes through the program's socket, sent from a separate thread that is joined
    // before the wait.
    std::thread sender([&] { sent = SendRingText(folders.settingsFolder(), QStringLiteral("0312345678"), &error); });
    sender.join();
    ASSERT_TRUE(sent) << error.toStdString();
    ASSERT_TRUE(WaitUntil([&] { return rows().size() == 1; }));
    EXPECT_EQ(rows()[0].tel, QStringLiteral("0312345678"));
    FbTransaction transaction(*DMQVDiner->Database);
    DMQVDiner->SQLWork->setSql(QStringLiteral("SELECT RecvDateTime, RecvWeek FROM RecvHis"));
    DMQVDiner->SQLWork->execute();
    const QDate stored = DMQVDiner->SQLWork->field(0).asDateTime().date();
    // The next day is also accepted, in case the call is stored after midnight.
    EXPECT_TRUE(stored == today || stored == today.addDays(1));
    // Qt numbers Monday 1 to Sunday 7, so % 7 + 1 turns Sunday 7 into 1 and Monday 1 into 2,
    // matching RecvWeek.
    EXPECT_EQ(DMQVDiner->SQLWork->field(1).asInteger(), stored.dayOfWeek() % 7 + 1);
}

} // namespace
