// The customer list window driven through its controls on a small database.
#include "registry/MeiboLst.h"

#include "common/app/Folders.h"
#include "common/app/Peers.h"
#include "common/app/ProgramEvents.h"
#include "common/app/ProgramState.h"
#include "common/app/Settings.h"
#include "common/controls/OwnerDataList.h"
#include "common/database/FbError.h"
#include "common/records/DayNumbers.h"
#include "common/text/StrFunc.h"
#include "common/text/WideNameText.h"
#include "common/ui/AppSub.h"
#include "common/ui/HeaderSelect.h"
#include "dictionary/Dlhyp.h"
#include "platform/IniFile.h"
#include "registry/MeiboSch.h"
#include "registry/MeiboVw.h"
#include "support/DatabaseFixture.h"
#include "support/FakeRecordList.h"
#include "support/MessageBoxRecorder.h"
#include "support/Waits.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The card as the list sees it: records what the list asks of it and answers as a test wants. It is
// the open card while registered.
class FakeCard final : public ICustomerCard
{
public:
    // The card unregisters itself when destroyed, so Peers never keeps a pointer to a fixture that
    // is gone.
    ~FakeCard() { Peers::Unregister(this); }
    // Registering makes this the card that Peers::CustomerCard() returns; the list treats a
    // registered card as the open one.
    void open(bool on) { on ? Peers::Register(this) : Peers::Unregister(this); }
    bool isOpen() const { return Peers::CustomerCard() == this; }

    // Returned by IsBusy; a busy card receives no calls at all from the list's inquiry.
    bool busy = false;
    int recNo = -1;
    // Returned by ConfirmSave. The tests use 0 when a save happened (the call-history list is
    // refreshed), 1 when nothing needed saving (the list goes on without refreshing) and 9 for a
    // cancelled question (the list stops).
    int confirmAnswer = 1;
    // Only a found inquiry moves recNo to the new customer; when nothing is found the card keeps
    // its record.
    bool inquiryFound = true;
    // Decides whether the card window accepts a close event; false makes the list's own close
    // fail.
    bool closes = true;
    // Every request from the list, in order; the tests compare the whole list, so an extra or
    // missing call fails them.
    QStringList calls;

    bool SetRecvInfo(const TRecvInfo *info) override
    {
        // A null info is recorded as ClearRecvInfo; the list sends it before an inquiry or a new
        // card.
        calls << (info ? "SetRecvInfo" : "ClearRecvInfo");
        return true;
    }
    bool IsBusy() const override { return busy; }
    qint32 MeiboRecNo() const override { return recNo; }
    qint32 RecvHisRecNo() const override { return -1; }
    void NewMeibo() override { calls << "NewMeibo"; }
    bool InquiryMeibo(qint32 r) override
    {
        calls << QStringLiteral("Inquiry(%1)").arg(r);
        if (inquiryFound)
            recNo = r;
        return inquiryFound;
    }
    int ConfirmSave(quint8 kind, bool refresh) override
    {
        calls << QStringLiteral("ConfirmSave(%1,%2)").arg(kind).arg(refresh ? "true" : "false");
        return confirmAnswer;
    }
    // Closing without a question also unregisters the card, so isOpen() is false afterwards.
    void CloseWithoutQuestion() override
    {
        calls << "CloseWithoutQuestion";
        open(false);
    }
    bool HasUnsavedEdits() const override { return false; }
    // The list shows and closes this real widget, which is how ShowCard and CloseCard enter calls.
    QWidget *Window() override { return &window; }

private:
    // Shown and closed as a card window is; a refused close keeps the card open.
    class CardWindow final : public QWidget
    {
    public:
        explicit CardWindow(FakeCard &card) : card(card) {}
        // Every show is recorded, so a card shown twice would log ShowCard twice.
        void setVisible(bool visible) override
        {
            if (visible)
                card.calls << "ShowCard";
            QWidget::setVisible(visible);
        }

    protected:
        // CloseCard is logged before the decision, so a refused close is still visible in calls.
        void closeEvent(QCloseEvent *event) override
        {
            card.calls << "CloseCard";
            if (!card.closes)
                return event->ignore();
            card.open(false);
            event->accept();
        }

    private:
        FakeCard &card;
    };
    CardWindow window{*this};
};

// What the list tells others: the fake card, the call-history list as a fake peer, the list's
// events counted and the pop-up switch as the list left it while it asked or searched.
struct Watch
{
    FakeCard card;
    // A fake call-history list registered as a peer; the list's requests to it are counted through
    // its calls.
    FakeRecordList callList{RecordListKind::CallHistory};
    // Counts sourceListChanged for the customer list only; the connection in SetUp adds a bool.
    int sourceChanged = 0;
    // Counts currentRecordChanged for the customer list, which is how the designers hear of a new
    // current row.
    int designers = 0;
    // PopupEnabled as sampled during and after a dialog; the tests expect false while asking and
    // true afterwards.
    QList<bool> popup;
    // How many times the list asked the call-history list to refresh.
    int recvHisRefreshed() const { return static_cast<int>(callList.calls.filter("RefreshList").size()); }
};

class MeiboListTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // A failed database setup stops here, so nothing below runs against a missing database.
        if (HasFatalFailure())
            return;
        // The list reaches the database through the global DMQVDiner, so it points at the
        // fixture's module.
        DMQVDiner = dm.get();
        // Starts true so a test can see the list switch pop-ups off while a question or search is
        // up and back on after.
        PopupEnabled = true;
        events << QObject::connect(
            &ProgramEvents::instance(), &ProgramEvents::sourceListChanged,
            [this](RecordListKind kind) { peers.sourceChanged += kind == RecordListKind::Customers; });
        events << QObject::connect(
            &ProgramEvents::instance(), &ProgramEvents::currentRecordChanged,
            [this](RecordListKind kind) { peers.designers += kind == RecordListKind::Customers; });
        // Set before any list exists: the sort box takes its memo-sort names at creation, as the
        // memo-name test shows.
        CsmMemoName[1] = QStringLiteral("好み");
        CsmMemoName[2] = QStringLiteral("注意");
    }

    void TearDown() override
    {
        // The list is closed first, while the database and peers still exist.
        closeList();
        // The lambdas capture this, so they are disconnected before the fixture is destroyed.
        for (const QMetaObject::Connection &connection : events)
            QObject::disconnect(connection);
        // A card that the list opened is deleted here, and the posted deferred deletes run, before
        // the database goes down.
        delete MeiboView;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DMQVDiner = nullptr;
        DatabaseFixture::TearDown();
    }

    // Customers 1..count: Tel1 0300000001..., every 7th a company; UseCount counts down.
    void customers(int count)
    {
        // All rows are inserted by one EXECUTE BLOCK statement and committed at once. For count 3:
        // RecNo 1 gets Tel1 0300000001, UseCount 2 and NameKana ｶﾅ00001; RecNo 7 would be the
        // first company.
        FbTransaction transaction(db());
        FbStatement &work = *dm->SQLWork;
        // The :i names are the block's own variable, not parameters to bind, so the statement's
        // parameter check is switched off for this one statement.
        work.setParamCheck(false);
        work.setSql(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN i = i + 1; "
                                   "INSERT INTO CsmMeibo (RecNo, Tel1, Customer, UseCount, NameKana, Birth, AddDate) "
                                   "VALUES (:i, '03' || LPAD(:i, 8, '0'), IIF(MOD(:i, 7) = 0, '1', '0'), %1 - :i, "
                                   "'ｶﾅ' || LPAD(:i, 5, '0'), '1872-08-14', '2024-01-01'); END END")
                        .arg(count));
        work.execute();
        // SQLWork is the module's shared statement, so its parameter check is restored after use.
        work.setParamCheck(true);
        transaction.commit();
    }

    TMeiboList *openList()
    {
        // Held in a QPointer so the fixture notices when the list deletes itself on close.
        list = new TMeiboList;
        list->show();
        QApplication::processEvents(); // the first fill
        return list;
    }

    void closeList()
    {
        if (list) {
            // A picker-mode list refuses to close, so the list is put back into window mode first.
            list->SetWindowMode(true);
            // A fake card that refuses to close would keep the list open, so it is unregistered
            // before the list closes.
            peers.card.open(false);
            list->close();
            // Lets a deferred deletion of the list run; a list that is still alive is deleted on
            // the next line, and a null pointer makes that delete do nothing.
            QApplication::processEvents();
        }
        delete list.data();
    }

    OwnerDataListView *view() const { return list->ui.lvCsmMeibo; }
    // Status-bar panels: 1 is the search indicator, 2 the shown count, 3 the selected count.
    QString panel(int i) const { return list->ui.stbarInfo.panels[i]->text(); }

    void select(std::initializer_list<int> rows)
    {
        // Sets the selection directly rather than through SelectItem, so the tests can build a
        // selection of several rows.
        view()->clearSelection();
        for (const int row : rows)
            list->SetSelected(row, true);
    }

    // The pop-up switch now, for the record of a test.
    void samplePopup() { peers.popup << PopupEnabled; }

    Watch peers;
    QList<QMetaObject::Connection> events;
    QPointer<TMeiboList> list;
};

TEST_F(MeiboListTest, FirstFillListsEveryCustomerAndSelectsTheFirst)
{
    customers(3);
    openList();
    EXPECT_EQ(MeiboList, list.data());
    EXPECT_EQ(list->windowTitle(), QStringLiteral("お客様名簿一覧"));
    EXPECT_EQ(list->Count(), 3);
    EXPECT_TRUE(list->IsSelected(0));
    EXPECT_EQ(panel(2), QStringLiteral("表示件数： 3"));
    EXPECT_EQ(panel(3), QStringLiteral("選択件数： 1"));
    EXPECT_TRUE(panel(1).isEmpty());
    // Help context 10 belongs to the window mode; picker mode switches it to 41.
    EXPECT_EQ(list->HelpContext(), 10);
    // Ten sort entries, the last two named after memo names 1 and 2 with 順 appended.
    EXPECT_EQ(list->ui.cbxSort->count(), 10);
    EXPECT_EQ(list->ui.cbxSort->itemText(8), QStringLiteral("好み順"));
    EXPECT_EQ(list->ui.cbxSort->itemText(9), QStringLiteral("注意順"));
    EXPECT_EQ(list->ui.bbtnSortDir->text(), QStringLiteral("昇順"));
    list->close();
    QApplication::processEvents();
    EXPECT_EQ(MeiboList, nullptr);
}

TEST_F(MeiboListTest, TheOpenListIsTheCustomerListPeerAndFollowsTheMemoNames)
{
    customers(4);
    openList();
    EXPECT_EQ(Peers::CustomerList(), static_cast<IRecordList *>(list.data()));
    EXPECT_EQ(Peers::CustomerList()->Window(), list.data());
    list->SelectItem(2, true, true, false);
    CsmMemoName[1] = QStringLiteral("席");
    emit ProgramEvents::instance().memoNamesChanged();
    // Memo names changed after creation leave the sort names alone and the selection in place.
    EXPECT_EQ(list->ui.cbxSort->itemText(8), QStringLiteral("好み順")); // the sort names stay as created
    EXPECT_TRUE(list->IsSelected(2));
    EXPECT_EQ(list->SelCount(), 1);
    peers.card.open(true);
    peers.card.closes = false;
    // With an open card that refuses to close, the list cannot close either; once the card agrees,
    // the list closes and stops being a peer.
    EXPECT_FALSE(list->close());
    peers.card.closes = true;
    EXPECT_TRUE(list->close());
    QApplication::processEvents();
    EXPECT_EQ(MeiboList, nullptr);
    EXPECT_EQ(Peers::CustomerList(), nullptr);
}

TEST_F(MeiboListTest, PickerEdgeCases)
{
    customers(3);
    openList();
    const struct
    {
        int index;
        int selected;
    } selectCases[] = {{-5, 0}, {7, 2}, {1, 1}};
    for (const auto &c : selectCases) {
        list->SelectItem(c.index, true, true, true);
        EXPECT_EQ(list->SelectedIndex(), c.selected) << c.index;
        EXPECT_EQ(list->SelCount(), 1);
    }
    for (const int index : {-1, 3, 100})
        EXPECT_EQ(list->RecNoAt(index), -1) << index;
    // In the first fill row 2 holds RecNo 3, so RecNoAt and IndexOfRecNo convert between row and
    // record by that order.
    EXPECT_EQ(list->RecNoAt(2), 3);
    EXPECT_FALSE(list->IsSelected(-1));
    EXPECT_FALSE(list->IsSelected(3));
    EXPECT_EQ(list->IndexOfRecNo(-3), -1);
    EXPECT_EQ(list->IndexOfRecNo(99), -1);
    EXPECT_EQ(list->IndexOfRecNo(2), 1);

    list->SetViewIndex(1);
    // A view index outside -1..Count-1 is ignored and keeps the previous value; -1 itself is
    // accepted and means no row.
    for (const int ignored : {-2, 3}) {
        list->SetViewIndex(ignored);
        EXPECT_EQ(list->ViewIndex(), 1) << ignored;
    }
    list->SetViewIndex(-1);
    EXPECT_EQ(list->ViewIndex(), -1);

    // Selecting without clearing adds; LastSelectedIndex is the highest.
    list->SelectItem(0, true, false, false);
    // Row 1 is still selected from the loop above, so adding rows 0 and 2 gives three rows.
    list->SelectItem(2, true, false, false);
    EXPECT_EQ(list->SelCount(), 3);
    EXPECT_EQ(list->LastSelectedIndex(), 2);
    list->SetSelected(2, false);
    EXPECT_EQ(list->LastSelectedIndex(), 1);

    // On an empty list only the last reported row is reset: the next selection reports again.
    TMeiboSchCond none;
    // Every test number starts with 03, so Tel 99 matches no customer.
    none.Active = true;
    none.Tel = QStringLiteral("99");
    list->SetSchCond(none);
    list->RefreshList(false, true, false, false);
    EXPECT_EQ(list->Count(), 0);
    list->SelectItem(0, true, true, true);
    EXPECT_EQ(list->SelCount(), 0);
    list->SetSchCond(TMeiboSchCond{});
    list->RefreshList(false, true, false, false);
    const int before = peers.designers;
    list->SelectItem(0, true, true, true);
    // Row 0 was the last row reported before the empty fill; it is reported again here.
    EXPECT_EQ(peers.designers, before + 1);
}

// The designers hear of a new first selected row only while a row is selected.
TEST_F(MeiboListTest, TheDesignersHearOfTheCurrentRowOnlyWhileARowIsSelected)
{
    customers(3);
    openList();
    list->SelectItem(1, true, true, false);
    const struct
    {
        const char *step;
        std::function<void()> run;
        int reports;
    } steps[] = {
        {"another row", [this] { list->SelectItem(2, true, true, false); }, 1},
        {"the same row again", [this] { list->SelectItem(2, true, false, false); }, 0},
        {"a row above it added", [this] { list->SelectItem(0, true, false, false); }, 1},
        {"that row taken away", [this] { list->SetSelected(0, false); }, 1},
        {"no row left selected", [this] { list->SetSelected(2, false); }, 0},
        {"the row last heard of selected again", [this] { list->SelectItem(2, true, false, false); }, 1},
    };
    // Each step counts the designers' reports it causes against the expected number.
    for (const auto &s : steps) {
        const int before = peers.designers;
        s.run();
        EXPECT_EQ(peers.designers - before, s.reports) << s.step;
    }
}

TEST_F(MeiboListTest, DisplayTextsByColumnType)
{
    // RecNo 5 fills every shown column, with padded text to show trimming; RecNo 6 leaves most
    // columns null and has a five-digit postal code.
    exec("INSERT INTO CsmMeibo (RecNo, Tel1, Pos, Tdfkn, Adrs1, Adrs2, Customer, NameKanji, Birth, UseCount, "
         "AddDate, Memo1) VALUES (5, ' 0312345678 ', '1000005', '東京都 ', ' 千代田区', '丸の内', '1', "
         "'@5C71@7530', '1980-05-10', 7, '2024-03-31', '  窓際 ')");
    exec("INSERT INTO CsmMeibo (RecNo, Pos, Customer, Birth, AddDate) VALUES (6, '10000', '0', '1872-08-14', "
         "'2024-04-01')");
    // Only these column types are shown; the index and visibility lists below are written as 42
    // comma-separated entries in type order, each width 80.
    const int types[] = {0, 1, 5, 6, 10, 16, 18, 36, 38, 41};
    QStringList index;
    QStringList shown;
    for (int type = 0; type < 42; ++type) {
        index << QString::number(type);
        shown << (std::find(std::begin(types), std::end(types), type) != std::end(types) ? "1" : "0");
    }
    IniFile ini(SettingsFileName());
    ini.WriteString("MEIBO LIST", "HeaderIndex", index.join(u','));
    ini.WriteString("MEIBO LIST", "HeaderView", shown.join(u','));
    ini.WriteString("MEIBO LIST", "HeaderWidth", QStringList(42, "80").join(u','));
    // Telephone columns are shown through the dictionary's number format.
    ASSERT_EQ(LoadDlhyp(ProgramFolder, ProgramFolder + QStringLiteral("Dic/")), 0);
    const auto unload = qScopeGuard([] { UnloadDlhyp(); });
    openList();
    ASSERT_EQ(list->Count(), 2);
    // The row query names the key column once as RowKey and lists only the shown columns, with one
    // :K parameter per requested row.
    EXPECT_EQ(list->BuildRowSelect(2),
              " SELECT RecNo AS RowKey, RecNo, Tel1, Pos, Tdfkn, Adrs1, Adrs2, Customer, "
              "NameKanji, Birth, UseCount, Memo1, AddDate FROM CsmMeibo WHERE RecNo IN (:K0, :K1)");
    EXPECT_EQ(view()->model()->headerData(8, Qt::Horizontal).toString(), QStringLiteral("好み"));
    // Row 0: trimmed and formatted number and postal code, the address parts trimmed and joined,
    // Customer '1' shown as 会社, dates with slashes and the memo trimmed.
    EXPECT_EQ(view()->rowModel()->rowTexts(0), (QStringList{"1", "03-1234-5678", "100-0005", "東京都千代田区丸の内",
                                                            "会社", "山田", "1980/05/10", "7", "窓際", "2024/03/31"}));
    EXPECT_EQ(view()->rowModel()->rowTexts(1),
              (QStringList{"2", "", "100-00", "", "個人", "", "", "0", "", "2024/04/01"}));
}

TEST_F(MeiboListTest, EmptyResult)
{
    openList();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(panel(2), QStringLiteral("表示件数： 0"));
    EXPECT_FALSE(list->ui.btnInquiry->isEnabled());
    EXPECT_FALSE(list->ui.btnDelete->isEnabled());
    // An empty first fill still tells the others of a new source once, but with no row selected
    // the designers hear nothing.
    EXPECT_EQ(peers.sourceChanged, 1);
    EXPECT_EQ(peers.designers, 0);
}

TEST_F(MeiboListTest, ActiveConditionShowsTheIndicatorAlsoWithoutRows)
{
    customers(3);
    openList();
    TMeiboSchCond cond;
    cond.Active = true;
    cond.Tel = QStringLiteral("99");
    list->SetSchCond(cond);
    // The indicator is shown from the active condition even though the refill found no rows.
    list->RefreshList(true, true, false, false);
    EXPECT_EQ(list->Count(), 0);
    QLabel *indicator = list->ui.stbarInfo.panels[1];
    EXPECT_EQ(indicator->text(), QStringLiteral("絞り込み中"));
    EXPECT_EQ(indicator->palette().color(QPalette::Window), QColor(175, 255, 175));
    EXPECT_TRUE(indicator->autoFillBackground());
    list->SetSchCond(TMeiboSchCond{});
    // Clearing the condition empties the indicator straight away, without a refresh.
    EXPECT_TRUE(indicator->text().isEmpty());
}

TEST_F(MeiboListTest, ChangingTheSortKeepsTheSelectedCustomersAndStartsAscending)
{
    customers(10);
    openList();
    // Switching to descending re-sorts at once, so the highest record, 10, comes first.
    list->ui.bbtnSortDir->click();
    EXPECT_EQ(list->ui.bbtnSortDir->text(), QStringLiteral("降順"));
    EXPECT_EQ(list->RecNoAt(0), 10);
    select({1, 4});
    const QList<int> selected{list->RecNoAt(1), list->RecNoAt(4)};

    // customers() gives UseCount = 10 − RecNo, so ascending use count lists RecNo 10 (count 0)
    // first.
    list->ui.cbxSort->setCurrentIndex(7); // use count, which counts down
    emit list->ui.cbxSort->activated(7);
    EXPECT_EQ(list->SortType(), 7);
    // A new sort type always starts ascending, whatever the direction was.
    EXPECT_TRUE(list->SortDir());
    EXPECT_EQ(list->ui.bbtnSortDir->text(), QStringLiteral("昇順"));
    EXPECT_EQ(list->RecNoAt(0), 10);
    EXPECT_EQ(list->SelCount(), 2);
    // The selection follows the records, not the rows they held before the sort.
    for (const int recNo : selected)
        EXPECT_TRUE(list->IsSelected(list->IndexOfRecNo(recNo))) << recNo;

    // Choosing the current entry again does nothing.
    list->ui.bbtnSortDir->click();
    // Activating the entry that is already current leaves the direction just toggled to
    // descending.
    emit list->ui.cbxSort->activated(7);
    EXPECT_FALSE(list->SortDir());
}

TEST_F(MeiboListTest, InquiryWithTwoRowsKeepsTheFocusedOne)
{
    customers(5);
    openList();
    select({1, 3});
    // The focused row is set without changing the selection, so only the current index picks which
    // of the two stays.
    view()->selectionModel()->setCurrentIndex(view()->rowModel()->index(3, 0), QItemSelectionModel::NoUpdate);
    list->ui.btnInquiry->click();
    EXPECT_EQ(list->SelCount(), 1);
    EXPECT_TRUE(list->IsSelected(3));
    // Without a card the list opens one on that customer.
    ASSERT_NE(MeiboView, nullptr);
    // Row 3 holds RecNo 4 in the first fill.
    EXPECT_EQ(MeiboView->MeiboRecNo(), 4);
    EXPECT_TRUE(MeiboView->isVisible());
}

TEST_F(MeiboListTest, InquiryWithAnOpenCard)
{
    customers(5);
    openList();
    const struct
    {
        const char *name;
        int cardRecNo;
        bool busy;
        int confirm;
        bool found;
        QStringList calls;
        int refreshes;
    } cases[] = {
        {"the card's own customer comes to the front", 3, false, 1, true, {"ShowCard"}, 0},
        {"a busy card is left alone", 1, true, 1, true, {}, 0},
        {"cancelled save question", 1, false, 9, true, {"ConfirmSave(0,false)"}, 0},
        {"saved: the lists are refreshed",
         1,
         false,
         0,
         true,
         {"ConfirmSave(0,false)", "ClearRecvInfo", "Inquiry(3)", "ShowCard"},
         1},
        {"nothing saved", 1, false, 1, true, {"ConfirmSave(0,false)", "ClearRecvInfo", "Inquiry(3)", "ShowCard"}, 0},
        {"a vanished customer keeps the existing card",
         1,
         false,
         1,
         false,
         {"ConfirmSave(0,false)", "ClearRecvInfo", "Inquiry(3)"},
         0},
    };
    // One list is reused for every case; the card and the call-history log are reset first, so
    // each case checks only its own calls.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        peers.card.open(true);
        peers.card.recNo = c.cardRecNo;
        peers.card.busy = c.busy;
        peers.card.confirmAnswer = c.confirm;
        peers.card.inquiryFound = c.found;
        peers.card.calls.clear();
        peers.callList.calls.clear();
        list->SelectItem(2, true, true, false);
        list->ui.btnInquiry->click();
        EXPECT_EQ(peers.card.calls, c.calls);
        EXPECT_EQ(peers.recvHisRefreshed(), c.refreshes);
        // Whatever the case, the existing card stays open and registered.
        EXPECT_TRUE(peers.card.isOpen());
    }
}

TEST_F(MeiboListTest, NewCustomer)
{
    openList();
    // Without a card the list opens a new one.
    list->ui.btnAdd->click();
    ASSERT_NE(MeiboView, nullptr);
    EXPECT_EQ(MeiboView->MeiboRecNo(), -1);
    EXPECT_TRUE(MeiboView->isVisible());
    delete MeiboView;

    peers.card.open(true);
    list->ui.btnAdd->click();
    // A new card asks ConfirmSave with refresh true, where an inquiry passes false.
    EXPECT_EQ(peers.card.calls, (QStringList{"ConfirmSave(0,true)", "ClearRecvInfo", "NewMeibo", "ShowCard"}));
    peers.card.calls.clear();
    peers.card.confirmAnswer = 9;
    list->ui.btnAdd->click();
    // A cancelled save question stops the new card before the received-call info is cleared.
    EXPECT_EQ(peers.card.calls, (QStringList{"ConfirmSave(0,true)"}));
}

TEST_F(MeiboListTest, DragNotifiesOnce)
{
    customers(30);
    openList();
    const auto point = [this](int row) { return view()->visualRect(view()->rowModel()->index(row, 0)).center(); };
    // Row 1 is selected by a plain click; a Ctrl-drag from row 10 up to row 4 then adds rows
    // 4..10, giving 8 rows.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, point(1));
    const int before = peers.sourceChanged;
    QTest::mousePress(view()->viewport(), Qt::LeftButton, Qt::ControlModifier, point(10));
    const int afterPress = peers.sourceChanged;
    // The press itself may report a new source at most once.
    EXPECT_LE(afterPress - before, 1);
    QMouseEvent move(QEvent::MouseMove, point(6), view()->viewport()->mapToGlobal(point(6)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view()->viewport(), &move);
    QTest::mouseRelease(view()->viewport(), Qt::LeftButton, Qt::ControlModifier, point(4));
    // The whole drag tells the others exactly once, not once per row crossed.
    EXPECT_EQ(peers.sourceChanged - afterPress, 1);
    EXPECT_EQ(list->SelCount(), 8);
    EXPECT_EQ(panel(3), QStringLiteral("選択件数： 8"));
}

TEST_F(MeiboListTest, ScrollingToTheEndFetchesOnlyDrawnRows)
{
    customers(3000);
    openList();
    QApplication::processEvents();
    view()->viewport()->repaint();
    view()->scrollToBottom();
    view()->viewport()->repaint();
    // One extra row for a partly visible last line; the bound allows about two screens of fetched
    // rows, the top screen and the bottom one.
    const int visible = view()->visibleRowCount() + 1;
    EXPECT_LE(view()->rowModel()->fetchCount(), 2 * (visible + 1));
    EXPECT_TRUE(view()->rowModel()->isCached(2999));
}

// Whether a row's texts hold the number that customers(n) gives customer recNo, in any format.
bool ShowsTelOf(const QStringList &texts, int recNo)
{
    // Digits only, so any display format matches: customer 42 gives 0300000042.
    const QString tel = QStringLiteral("03%1").arg(recNo, 8, 10, QChar(u'0'));
    return std::any_of(texts.begin(), texts.end(),
                       [&](const QString &text) { return FilterChars(text, FILTER_DIGITS) == tel; });
}

// The engine gives a screen's records in any order: each row must show its own record.
TEST_F(MeiboListTest, PagingFetchesEachScreenInOneStatementAndKeepsTheCacheNearTheScreen)
{
    customers(3000);
    openList();
    // In the first fill row r holds RecNo r + 1, and the first column shows that number.
    const auto showsItsRecord = [this](int row) {
        const QStringList texts = view()->rowModel()->rowTexts(row);
        return texts.value(0) == QString::number(row + 1) && ShowsTelOf(texts, list->RecNoAt(row));
    };
    view()->viewport()->repaint();
    const int screen = view()->visibleRowCount();
    // The list is paged a full screen at a time from the top to the end; each page may cost one
    // fetch at most.
    for (int top = 0; top < list->Count(); top += screen) {
        const qint64 before = view()->rowModel()->fetchCount();
        view()->scrollRowToTop(top);
        view()->viewport()->repaint();
        ASSERT_LE(view()->rowModel()->fetchCount() - before, 1) << "page at row " << top;
        ASSERT_TRUE(showsItsRecord(view()->topRow())) << "row " << view()->topRow();
    }
    EXPECT_TRUE(view()->rowModel()->isCached(2999));
    EXPECT_TRUE(showsItsRecord(2999));
    EXPECT_FALSE(view()->rowModel()->isCached(0));
    // After reaching the end, row 0 has been dropped and the cache holds about 1000 rows plus a
    // screen.
    EXPECT_LE(view()->rowModel()->cachedCount(), 1000 + screen + 1);

    view()->scrollRowToTop(0);
    view()->viewport()->repaint();
    // Scrolling back fetches the first screens again with the right records.
    EXPECT_TRUE(showsItsRecord(0));
    EXPECT_TRUE(showsItsRecord(screen));
}

TEST_F(MeiboListTest, AVanishedCustomerLeavesOnlyItsRowEmpty)
{
    customers(40);
    openList();
    // The customer at row 1 is deleted behind the list's back; dropping the cached texts forces
    // the next paint to fetch again.
    exec(QStringLiteral("DELETE FROM CsmMeibo WHERE RecNo = %1").arg(list->RecNoAt(1)));
    view()->rowModel()->dropTexts();
    view()->viewport()->repaint();
    EXPECT_FALSE(view()->rowModel()->isCached(1));
    // The missing record leaves its row empty, while rows before and after it still show their own
    // numbers.
    EXPECT_TRUE(view()->rowModel()->rowTexts(1).isEmpty());
    for (const int row : {0, 2, 5})
        EXPECT_TRUE(ShowsTelOf(view()->rowModel()->rowTexts(row), list->RecNoAt(row))) << "row " << row;
}

TEST_F(MeiboListTest, DeletingTheCardsCustomerClosesTheCardWithoutAQuestion)
{
    customers(5);
    // A reservation history row for customer 3 must disappear with the customer.
    exec("INSERT INTO RsvHis (RecNo, MeiboRecNo, Tel, AcptDateTime, RsvDateTime) VALUES (1, 3, '@', "
         "'2024-01-01', '2024-01-02')");
    peers.card.open(true);
    peers.card.recNo = 3;
    openList();
    // With the card open on RecNo 3, the list marks row 2 as the card's row.
    EXPECT_EQ(list->ViewIndex(), 2);
    list->SelectItem(2, true, true, false);
    MessageBoxRecorder boxes;
    // Samples PopupEnabled while the question box is up; the line after the click samples it again
    // once the deletion is over.
    boxes.onShown = [this] { samplePopup(); };
    boxes.answer(IDYES);
    list->ui.btnDelete->click();
    samplePopup();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("1件のデータを削除します  \r\nよろしいですか？  "));
    EXPECT_EQ(boxes.last().caption, QStringLiteral("飲食店向けテブロ"));
    EXPECT_EQ(boxes.last().buttons, static_cast<unsigned>(MB_YESNO));
    EXPECT_EQ(boxes.last().icon, static_cast<unsigned>(MB_ICONQUESTION));
    // The card showing the deleted customer is closed without a save question and gets no other
    // call.
    EXPECT_EQ(peers.card.calls, (QStringList{"CloseWithoutQuestion"}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CsmMeibo WHERE RecNo = 3"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RsvHis"), 0);
    EXPECT_EQ(list->Count(), 4);
    // The card's row is gone, so no row is marked any more.
    EXPECT_EQ(list->ViewIndex(), -1);
    EXPECT_EQ(peers.recvHisRefreshed(), 1);
    EXPECT_EQ(peers.popup, (QList<bool>{false, true}));
}

TEST_F(MeiboListTest, DeletionAnsweredNoChangesNothing)
{
    customers(3);
    openList();
    MessageBoxRecorder boxes;
    boxes.onShown = [this] { samplePopup(); };
    boxes.answer(IDNO);
    // The Delete key asks the same question as the button.
    QTest::keyClick(view(), Qt::Key_Delete);
    samplePopup();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CsmMeibo"), 3);
    EXPECT_EQ(peers.popup, (QList<bool>{false, true}));
}

TEST_F(MeiboListTest, DeletingTheLastRowsSelectsTheNewLastRow)
{
    customers(5);
    openList();
    select({2, 3, 4});
    MessageBoxRecorder boxes;
    boxes.answer(IDYES);
    list->ui.btnDelete->click();
    EXPECT_EQ(boxes.last().text, QStringLiteral("3件のデータを削除します  \r\nよろしいですか？  "));
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(list->SelectedIndex(), 1);
    EXPECT_EQ(list->SelCount(), 1);
}

TEST_F(MeiboListTest, FailedCommitChangesNothing)
{
    customers(3);
    // Every commit that deleted a customer fails.
    exec("CREATE EXCEPTION NoCommit 'no commit'");
    // The delete trigger marks the transaction and the commit trigger raises when it finds the
    // mark, so the deletion runs but its commit fails.
    exec("CREATE TRIGGER MarkDelete FOR CsmMeibo AFTER DELETE AS DECLARE VARIABLE x INTEGER; "
         "BEGIN x = RDB$SET_CONTEXT('USER_TRANSACTION', 'DELETED', '1'); END");
    exec("CREATE TRIGGER FailDeleteCommit ON TRANSACTION COMMIT AS BEGIN "
         "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DELETED') = '1') THEN EXCEPTION NoCommit; END");
    peers.card.open(true);
    peers.card.recNo = 2;
    openList();
    list->SelectItem(1, true, true, false);
    MessageBoxRecorder boxes;
    // Samples only at the first box, the question; the second box is the failure report.
    boxes.onShown = [this] {
        if (peers.popup.isEmpty())
            samplePopup();
    };
    boxes.answer(IDYES);
    list->ui.btnDelete->click();
    samplePopup();
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("このデータを削除できませんでした  "));
    // The card is left alone when the deletion cannot be committed.
    EXPECT_TRUE(peers.card.calls.isEmpty());
    EXPECT_TRUE(peers.card.isOpen());
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->ViewIndex(), 1);
    EXPECT_EQ(peers.recvHisRefreshed(), 0);
    // After the failed commit no transaction is left open.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CsmMeibo"), 3);
    EXPECT_EQ(peers.popup, (QList<bool>{false, true}));
}

TEST_F(MeiboListTest, Keys)
{
    customers(3);
    openList();
    view()->setFocus();
    // Return in the list moves the focus to the inquiry button rather than opening the card.
    QTest::keyClick(view(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), list->ui.btnInquiry);
    list->ui.cbxSort->setFocus();
    // Return in the sort box sends the focus back to the list view.
    QTest::keyClick(list->ui.cbxSort, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), view());
    // Escape closes the window list, which then deletes itself, so the QPointer becomes null.
    QTest::keyClick(view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(list.isNull());
}

TEST_F(MeiboListTest, PickerModeHidesTheButtonsAndRefusesToClose)
{
    customers(3);
    openList();
    list->SetWindowMode(false);
    EXPECT_EQ(list->HelpContext(), 41);
    for (QPushButton *button : {list->ui.btnAdd, list->ui.btnInquiry, list->ui.btnDelete, list->ui.btnClose})
        EXPECT_FALSE(button->isVisible()) << button->objectName().toStdString();
    MessageBoxRecorder boxes;
    view()->setFocus();
    // In picker mode Delete, Escape and Return do nothing, so no question box appears.
    QTest::keyClick(view(), Qt::Key_Delete);
    QTest::keyClick(view(), Qt::Key_Escape);
    QTest::keyClick(view(), Qt::Key_Return);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(list->close());
    EXPECT_FALSE(list.isNull());
    list->SetWindowMode(true);
    EXPECT_EQ(list->HelpContext(), 10);
    EXPECT_TRUE(list->close());
}

TEST_F(MeiboListTest, ACardThatStaysOpenKeepsTheListOpen)
{
    openList();
    peers.card.open(true);
    peers.card.closes = false;
    EXPECT_FALSE(list->close());
    // The list asks the open card to close first and keeps itself open when the card refuses.
    EXPECT_EQ(peers.card.calls, (QStringList{"CloseCard"}));
    peers.card.closes = true;
    EXPECT_TRUE(list->close());
}

TEST_F(MeiboListTest, SettingsAreReadAtCreationAndWrittenAtDestruction)
{
    IniFile ini(SettingsFileName());
    // Sort type 12 is outside the ten entries, so the list falls back to 0; SortDir "0" is read as
    // descending.
    ini.WriteInteger("MEIBO LIST", "SortType", 12);
    ini.WriteString("MEIBO LIST", "SortDir", "0");
    // A header index of only three entries is replaced by all 42 columns in type order.
    ini.WriteString("MEIBO LIST", "HeaderIndex", "1,2,3");
    openList();
    EXPECT_EQ(list->SortType(), 0);
    EXPECT_FALSE(list->SortDir());
    EXPECT_EQ(list->HeaderItems().size(), 42);
    EXPECT_EQ(list->HeaderItems()[5].Type, 5);
    list->ui.cbxSort->setCurrentIndex(6);
    emit list->ui.cbxSort->activated(6);
    list->close();
    QApplication::processEvents();
    const IniFile saved(SettingsFileName());
    // Choosing sort 6 reset the direction to ascending, written as 1.
    EXPECT_EQ(saved.ReadString("MEIBO LIST", "SortType", ""), "6");
    EXPECT_EQ(saved.ReadString("MEIBO LIST", "SortDir", ""), "1");
    EXPECT_TRUE(saved.ReadString("MEIBO LIST", "HeaderIndex", "").startsWith("0,1,2,3,"));
    EXPECT_EQ(saved.ReadString("MEIBO LIST", "HeaderWidth", "").split(u',').size(), 42);
    EXPECT_EQ(saved.ReadString("MEIBO LIST", "HeaderView", "").split(u',').size(), 42);
    for (const char *key : {"Left", "Top", "Width", "Height"})
        EXPECT_TRUE(saved.ValueExists("MEIBO LIST", key)) << key;
}

TEST_F(MeiboListTest, SavedSearchListGoesWhenNoConditionIsActive)
{
    const QString file = DataPath + "SchCsmMeibo.lst";
    // Each pass creates an empty file and a fresh list, then closes it with the condition active
    // or not.
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active);
        QFile(file).open(QIODevice::WriteOnly);
        openList();
        TMeiboSchCond cond;
        cond.Active = active;
        list->SetSchCond(cond);
        list->close();
        QApplication::processEvents();
        EXPECT_EQ(QFile::exists(file), active);
    }
}

// ---- search, columns and picker mode ----------------------------------------------------------

class MeiboListSearchTest : public MeiboListTest
{
protected:
    // Runs 検索条件 and, inside the dialog, the given steps; the dialog seen is kept for checks.
    void search(const std::function<void(TMeiboSearch &)> &steps)
    {
        // Queued with a zero-delay timer so the steps run inside the dialog's modal loop, because
        // the click below returns only after the dialog closes.
        QTimer::singleShot(0, [this, steps] {
            ASSERT_NE(MeiboSearch, nullptr);
            samplePopup();
            seenHelpContext = MeiboSearch->HelpContext;
            steps(*MeiboSearch);
        });
        list->ui.btnSearch->click();
        samplePopup();
        // MeiboSearch is null again once the dialog has closed.
        EXPECT_EQ(MeiboSearch, nullptr);
    }

    void addresses()
    {
        customers(6);
        // Even record numbers live in 千代田区 and odd ones in 港区, so searching 千代田 finds RecNo 2, 4
        // and 6.
        exec("UPDATE CsmMeibo SET Tdfkn = '東京都', Adrs1 = IIF(MOD(RecNo, 2) = 0, '千代田区', '港区'), Adrs2 = ''");
    }

    int seenHelpContext = 0;
};

TEST_F(MeiboListSearchTest, SetAConditionSeeTheRowsClearIt)
{
    addresses();
    openList();
    list->SelectItem(1, true, true, false);
    peers.popup.clear();
    const int designers = peers.designers;
    search([](TMeiboSearch &dialog) {
        dialog.ui.edtAdrs->setText("千代田");
        dialog.ui.btnSearch->click();
    });
    // Help context 14 is the dialog's help in window mode; picker mode gives 42.
    EXPECT_EQ(seenHelpContext, 14);
    EXPECT_TRUE(list->SchCond().Active);
    EXPECT_EQ(list->SchCond().Adrs, QStringLiteral("千代田"));
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->RecNoAt(0), 2);
    // After a search the first row of the result is selected, and the designers hear of it.
    EXPECT_EQ(list->SelectedIndex(), 0);
    EXPECT_EQ(panel(1), QStringLiteral("絞り込み中"));
    EXPECT_GT(peers.designers, designers);
    EXPECT_EQ(peers.popup, (QList<bool>{false, true}));

    // The dialog opens on the list's condition; clearing it shows everyone again.
    search([](TMeiboSearch &dialog) {
        EXPECT_EQ(dialog.ui.edtAdrs->text(), QStringLiteral("千代田"));
        dialog.ui.btnClear->click();
        dialog.ui.btnSearch->click();
    });
    EXPECT_FALSE(list->SchCond().Active);
    EXPECT_EQ(list->Count(), 6);
    EXPECT_TRUE(panel(1).isEmpty());
}

TEST_F(MeiboListSearchTest, ActivatedWhileItsSearchDialogIsOpenTheListBringsTheDialogForward)
{
    addresses();
    openList();
    search([this](TMeiboSearch &dialog) {
        EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &dialog; }));
        // Activating the list while its search dialog is open brings the dialog forward instead.
        ActivateLikeTheDesktop(*list);
        TRY_EXPECT_EQ(QApplication::activeWindow(), &dialog);
        dialog.ui.btnCancel->click();
    });
    ActivateLikeTheDesktop(*list);
    EXPECT_EQ(QApplication::activeWindow(), list.data());
}

TEST_F(MeiboListSearchTest, NoMatchFocusesTheSearchButtonAndTheIndicatorStays)
{
    addresses();
    openList();
    QApplication::setActiveWindow(list);
    ASSERT_TRUE(QTest::qWaitForWindowActive(list, PatientWaitMs));
    search([](TMeiboSearch &dialog) {
        dialog.ui.edtAdrs->setText("大阪");
        dialog.ui.btnSearch->click();
    });
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(panel(1), QStringLiteral("絞り込み中"));
    // With no match the focus goes to the search button, ready for another try.
    EXPECT_EQ(list->focusWidget(), list->ui.btnSearch);
}

TEST_F(MeiboListSearchTest, CancelKeepsTheConditionAndPopupsComeBack)
{
    addresses();
    openList();
    peers.popup.clear();
    search([](TMeiboSearch &dialog) {
        dialog.ui.edtAdrs->setText("千代田");
        dialog.ui.btnCancel->click();
    });
    // Cancelling drops the typed address; the list keeps its earlier, inactive condition.
    EXPECT_FALSE(list->SchCond().Active);
    EXPECT_EQ(list->Count(), 6);
    EXPECT_EQ(peers.popup, (QList<bool>{false, true}));
}

TEST_F(MeiboListSearchTest, AFailedQueryIsReportedAndPopupsComeBack)
{
    addresses();
    openList();
    peers.popup.clear();
    MessageBoxRecorder boxes;
    search([this](TMeiboSearch &dialog) {
        dialog.ui.edtAdrs->setText("千代田");
        // With the connection gone the search query fails: the list is left empty, an error box is
        // shown and pop-ups come back.
        db().disconnect();
        dialog.ui.btnSearch->click();
    });
    EXPECT_EQ(list->Count(), 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().icon, static_cast<unsigned>(MB_ICONERROR));
    EXPECT_EQ(peers.popup, (QList<bool>{false, true}));
}

TEST_F(MeiboListSearchTest, PickerModeSearchesWithItsOwnHelpAndTakesTheClosePlace)
{
    addresses();
    openList();
    const int closeX = list->ui.btnClose->x();
    list->SetWindowMode(false);
    QApplication::processEvents();
    // In picker mode the search button moves into the close button's place.
    EXPECT_EQ(list->ui.btnSearch->x(), closeX);
    search([](TMeiboSearch &dialog) { dialog.ui.btnCancel->click(); });
    EXPECT_EQ(seenHelpContext, 42);
    // A double click does not open the card.
    const QPoint row = view()->visualRect(view()->rowModel()->index(0, 0)).center();
    // In picker mode a double click on a row opens no card, fake or real.
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, row);
    EXPECT_TRUE(peers.card.calls.isEmpty());
    EXPECT_EQ(MeiboView, nullptr);
}

TEST_F(MeiboListSearchTest, DividerDoubleClickFitsAndInitialWidthsResetOnlyShownColumns)
{
    addresses();
    openList();
    view()->viewport()->repaint();
    // Column 2 is the address (type 6).
    const int fit = view()->fitWidth(2);
    ASSERT_GT(fit, 0);
    view()->OnDividerDblClick(view(), 2);
    EXPECT_EQ(view()->columnWidth(2), fit);
    // The fitted width is stored on the column's type, 6, not on its position.
    EXPECT_EQ(list->HeaderItems()[6].Width, fit);

    view()->setColumnWidth(1, 300);
    EXPECT_EQ(list->HeaderItems()[1].Width, 300);
    const int hiddenWidth = list->HeaderItems()[2].Width; // type 2 is hidden by default
    // Initial widths restore the shown columns only: 116 for type 1 and 232 for type 6, both
    // scaled for the screen; the hidden type 2 keeps its width.
    list->ui.pmiInitColumn->trigger();
    EXPECT_EQ(view()->columnWidth(1), ScaleDpi(116));
    EXPECT_EQ(list->HeaderItems()[1].Width, ScaleDpi(116));
    EXPECT_EQ(list->HeaderItems()[6].Width, ScaleDpi(232));
    EXPECT_EQ(list->HeaderItems()[2].Width, hiddenWidth);
    // Widths live on in the settings.
    list->close();
    QApplication::processEvents();
    // The settings list widths by type, starting with 56 for type 0 and 116 for type 1.
    EXPECT_TRUE(IniFile(SettingsFileName()).ReadString("MEIBO LIST", "HeaderWidth", "").startsWith("56,116,"));
}

TEST_F(MeiboListSearchTest, ColumnChooserOkRefreshesKeepingTopRowAndSelection)
{
    customers(200);
    openList();
    view()->scrollRowToTop(50);
    select({60, 61});
    QList<bool> shown(42, false);
    // Only types 0 and 17 stay visible, so the list shows two columns.
    shown[0] = shown[17] = true;
    QList<THeaderItem> items = list->HeaderItems();
    for (int i = 0; i < items.size(); ++i)
        items[i].Visible = shown[i];
    list->TakeHeaderItems(items);
    EXPECT_EQ(view()->model()->columnCount(), 2);
    EXPECT_EQ(view()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("名前カナ"));
    EXPECT_EQ(view()->topRow(), 50);
    EXPECT_TRUE(list->IsSelected(60));
    EXPECT_TRUE(list->IsSelected(61));
    // Row 60 shows its RecNo, 61, and the reading that customers() gave it.
    EXPECT_EQ(view()->rowModel()->rowTexts(60), (QStringList{"61", "ｶﾅ00061"}));
}

TEST_F(MeiboListSearchTest, TheColumnChooserFromTheButtonAndTheMenu)
{
    customers(200);
    openList();
    view()->scrollRowToTop(50);
    select({60, 61});
    const QList<THeaderItem> before = list->HeaderItems();
    const int columnsBefore = view()->model()->columnCount();
    // Cancelled: nothing changes. OK: the second row goes to the top, the rest as they were.
    const struct
    {
        bool fromMenu;
        bool ok;
    } cases[] = {{false, false}, {true, true}};
    for (const auto &c : cases) {
        bool customerMode = false;
        WhenModalShows([&](QWidget *window) {
            auto *dialog = qobject_cast<THeaderSelect *>(window);
            ASSERT_NE(dialog, nullptr);
            // The dialog must be in customer mode, with all 42 column types listed.
            customerMode = !dialog->RsvHisMode && dialog->ui.lvHeader->count() == 42;
            dialog->ui.lvHeader->setCurrentRow(1);
            dialog->ui.btnTop->click();
            (c.ok ? dialog->ui.btnOK : dialog->ui.btnCancel)->click();
        });
        if (c.fromMenu)
            list->ui.pmiViewColumn->trigger();
        else
            list->ui.bbtnViewColumn->click();
        EXPECT_TRUE(customerMode);
        if (!c.ok) {
            EXPECT_EQ(list->HeaderItems().size(), before.size());
            EXPECT_EQ(list->HeaderItems()[0].Type, before[0].Type);
            EXPECT_EQ(view()->model()->columnCount(), columnsBefore);
        }
    }
    // After OK the first two types swap places, each width travelling with its type.
    EXPECT_EQ(list->HeaderItems()[0].Type, before[1].Type);
    EXPECT_EQ(list->HeaderItems()[1].Type, before[0].Type);
    EXPECT_EQ(list->HeaderItems()[0].Width, before[1].Width);
    EXPECT_EQ(view()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("電話番号1"));
    // The top row and the two selected rows survive the column change.
    EXPECT_EQ(view()->topRow(), 50);
    EXPECT_TRUE(list->IsSelected(60));
    EXPECT_TRUE(list->IsSelected(61));
    EXPECT_EQ(list->SelCount(), 2);
}

// ---- with the real customer card ----------------------------------------------------------------

class MeiboListWithCardTest : public MeiboListTest
{
protected:
    void SetUp() override
    {
        MeiboListTest::SetUp();
        // Without a registered fake card the list opens and uses the real TMeiboView.
        peers.card.open(false);
    }
    void TearDown() override
    {
        // The real card is deleted, and its posted deletions run, before the list's own teardown.
        delete MeiboView;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MeiboListTest::TearDown();
    }
};

TEST_F(MeiboListWithCardTest, InquiryOpensTheCardAndDeletingItsCustomerClosesIt)
{
    customers(3);
    openList();
    list->SelectItem(1, true, true, false);
    list->ui.btnInquiry->click();
    ASSERT_NE(MeiboView, nullptr);
    EXPECT_EQ(MeiboView->MeiboRecNo(), 2);
    EXPECT_TRUE(MeiboView->isVisible());
    EXPECT_EQ(list->ViewIndex(), 1);

    MessageBoxRecorder boxes;
    boxes.answer(IDYES);
    list->ui.btnDelete->click();
    // The closed card deletes itself later, so the posted deletions are run before MeiboView is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing the card for a deleted customer asks nothing, so the deletion question is the only
    // box.
    EXPECT_EQ(boxes.count(), 1); // the deletion question only: no save question from the card
    EXPECT_EQ(MeiboView, nullptr);
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(list->ViewIndex(), -1);
}

} // namespace
