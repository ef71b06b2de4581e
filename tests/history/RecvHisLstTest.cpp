// The call-history list window driven through its controls on a small database.
#include "history/RecvHisLst.h"

#include "common/app/Folders.h"
#include "common/app/Peers.h"
#include "common/app/ProgramEvents.h"
#include "common/app/ProgramState.h"
#include "common/app/Settings.h"
#include "common/controls/OwnerDataList.h"
#include "common/ui/AppSub.h"
#include "history/ListWindowFixture.h"
#include "history/RecvHisSch.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "support/DatabaseFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/Waits.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The card as the list sees it: the call it shows, busy or not, and the calls it was handed.
class FakeCallCard final : public ICustomerCard
{
public:
    // The list finds this card because the constructor registers it with Peers; the destructor
    // unregisters it so no later test sees a dead card.
    FakeCallCard() { Peers::Register(this); }
    ~FakeCallCard() { Peers::Unregister(this); }

    bool busy = false;
    // -1 means no call is shown; the list reads this value through RecvHisRecNo to mark the card's
    // call.
    qint32 shownCall = -1;
    QList<TRecvInfo> taken;

    // Records every call handed over and makes it the shown one; a null pointer changes nothing,
    // and the handover always reports success.
    bool SetRecvInfo(const TRecvInfo *info) override
    {
        if (info) {
            taken << *info;
            shownCall = info->RecNo;
        }
        return true;
    }
    bool IsBusy() const override { return busy; }
    qint32 MeiboRecNo() const override { return -1; }
    qint32 RecvHisRecNo() const override { return shownCall; }
    void NewMeibo() override {}
    bool InquiryMeibo(qint32) override { return true; }
    int ConfirmSave(quint8, bool) override { return 1; }
    void CloseWithoutQuestion() override {}
    bool HasUnsavedEdits() const override { return false; }
    QWidget *Window() override { return &window; }

private:
    QWidget window;
};

class RecvHisListTest : public ListWindowFixture<TRecvHisList, RecordListKind::CallHistory, DatabaseFixture>
{
protected:
    // Calls 1..count, one an hour from 1 March 2024 09:00, so RecNo 1 is the oldest (the last row).
    void calls(int count)
    {
        // Each call comes an hour after the previous one, and its number is 03 followed by the
        // RecNo in eight digits, so RecNo 15 gets 0300000015.
        for (int recNo = 1; recNo <= count; ++recNo)
            call(recNo, QDateTime(QDate(2024, 3, 1), QTime(9, 0)).addSecs(3600 * (recNo - 1)),
                 QStringLiteral("03%1").arg(recNo, 8, 10, QLatin1Char('0')));
    }
    void call(int recNo, const QDateTime &at, const QString &tel)
    {
        exec(QStringLiteral("INSERT INTO RecvHis (RecNo, RecvDateTime, RecvWeek, Tel, NewRecv) VALUES (%1, '%2', %3, "
                            "'%4', 0)")
                 .arg(recNo)
                 .arg(at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                 .arg(at.date().dayOfWeek() % 7 + 1)
                 .arg(tel));
    }
    void select(std::initializer_list<int> rows)
    {
        // Clearing first makes the given rows the whole selection.
        view()->clearSelection();
        for (const int row : rows)
            list->SetSelected(row, true);
    }
    void focus(int row)
    {
        // NoUpdate moves the current row without touching the selection, so the focused row can
        // differ from the selected ones.
        view()->selectionModel()->setCurrentIndex(view()->rowModel()->index(row, 0), QItemSelectionModel::NoUpdate);
    }
    // Default widths: the table's, and wide enough for a whole date, time and mobile number.
    void expectDefaultWidths()
    {
        // Sample texts for the date, time and number columns; these columns may grow past the
        // table width to show their sample whole, while the others must keep it exactly.
        const QHash<int, QString> fixedFormat{{1, "2024/12/28"}, {2, "23:58:59"}, {4, "090-1234-5678"}};
        for (int column = 0; column < RecvHisColumnCount; ++column) {
            const int width = view()->columnWidth(column);
            // The list's own record of widths must agree with what the view shows.
            EXPECT_EQ(list->ColumnWidths()[column], width) << column;
            if (fixedFormat.contains(column)) {
                EXPECT_GE(width, ScaleDpi(RecvHisColumns[column].width)) << column;
                EXPECT_GE(width, view()->widthShowing(fixedFormat[column])) << column;
            } else {
                EXPECT_EQ(width, ScaleDpi(RecvHisColumns[column].width)) << column;
            }
        }
    }
};

TEST_F(RecvHisListTest, FirstFillNewestFirstWithTextsAndCounts)
{
    calls(3);
    openList();
    // The open list is published in the RecvHisList global and through Peers; closing clears both.
    EXPECT_EQ(RecvHisList, list.data());
    EXPECT_EQ(Peers::CallHistoryList(), static_cast<IRecordList *>(list.data()));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("着信履歴一覧"));
    ASSERT_EQ(list->Count(), 3);
    // Newest first: the three calls come back as 3, 2, 1, and the top row starts out selected.
    EXPECT_EQ(list->RecNoAt(0), 3);
    EXPECT_TRUE(list->IsSelected(0));
    EXPECT_EQ(panel(2), QStringLiteral("表示件数： 3"));
    EXPECT_EQ(panel(3), QStringLiteral("選択件数： 1"));
    EXPECT_TRUE(panel(1).isEmpty());
    EXPECT_EQ(list->HelpContext(), 19);
    // Row 2 holds RecNo 1, yet its first text is 3, the row number plus one; 1 March 2024 was a
    // Friday.
    EXPECT_EQ(view()->rowModel()->rowTexts(2),
              (QStringList{"3", "2024/03/01", "09:00:00", "金", "0300000001", "新規", "", ""}));
    EXPECT_EQ(view()->model()->headerData(3, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignHCenter | Qt::AlignVCenter);
    // At least one call-history selection event reached the fixture's counter.
    EXPECT_GT(notified, 0);
    list->close();
    QApplication::processEvents();
    EXPECT_EQ(RecvHisList, nullptr);
    EXPECT_EQ(Peers::CallHistoryList(), nullptr);
}

TEST_F(RecvHisListTest, ViewIndexAndRecNoEdges)
{
    calls(3);
    openList();
    list->SetViewIndex(1);
    // -2 and 3 lie outside the three rows and leave the mark where it was; only -1 clears it.
    for (const int ignored : {-2, 3}) {
        list->SetViewIndex(ignored);
        EXPECT_EQ(list->ViewIndex(), 1) << ignored;
        EXPECT_EQ(view()->viewRow(), 1) << ignored;
    }
    list->SetViewIndex(-1);
    EXPECT_EQ(list->ViewIndex(), -1);
    EXPECT_EQ(view()->viewRow(), -1);
    const struct
    {
        int recNo;
        int index;
    } cases[] = {{-1, -1}, {99, -1}, {3, 0}, {1, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(list->IndexOfRecNo(c.recNo), c.index) << c.recNo;
    for (const int index : {-1, 3})
        EXPECT_EQ(list->RecNoAt(index), -1) << index;
}

TEST_F(RecvHisListTest, NumberWithoutDigitsFiltersNothingButShowsTheFilter)
{
    calls(4);
    openList();
    // Runs when the search dialog opens modally from the button click below: it types a number
    // with no digits and starts the search.
    WhenModalShows([](QWidget *window) {
        auto *dialog = qobject_cast<TRecvHisSearch *>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->HelpContext, 20);
        dialog->ui.edtTel->setText("-");
        dialog->ui.btnSearch->click();
    });
    list->ui.btnSearch->click();
    EXPECT_TRUE(list->Condition().Active);
    // The filter stays active but the number drops out, so all four calls remain and the status
    // bar still shows that a filter is on.
    EXPECT_TRUE(list->Condition().Tel.isEmpty());
    EXPECT_EQ(list->Count(), 4);
    QLabel *indicator = list->ui.stbarInfo.panels[1];
    EXPECT_EQ(indicator->text(), QStringLiteral("絞り込み中"));
    EXPECT_EQ(indicator->palette().color(QPalette::Window), QColor(175, 255, 175));
}

TEST_F(RecvHisListTest, InquiryKeepsTheFocusedRowAndHandsTheCallToTheCard)
{
    calls(4);
    // A customer whose Tel1 equals RecNo 3's number, so the call handed to the card counts as
    // registered.
    exec("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (1, '0300000003')");
    FakeCallCard card;
    openList();
    // Three rows are selected with the focus on row 1 (RecNo 3); the inquiry narrows the selection
    // to the focused row and marks that row.
    select({0, 1, 2});
    focus(1);
    list->ui.btnInquiry->click();
    EXPECT_EQ(list->SelCount(), 1);
    EXPECT_TRUE(list->IsSelected(1));
    ASSERT_EQ(card.taken.size(), 1);
    EXPECT_EQ(card.taken[0].Kind, 0);
    EXPECT_EQ(card.taken[0].RecNo, 3);
    EXPECT_EQ(card.taken[0].Tel, "0300000003");
    EXPECT_EQ(card.taken[0].Registered, 1);
    EXPECT_EQ(list->ViewIndex(), 1);

    // The same call again only brings the card forward; a busy card takes nothing.
    list->ui.btnInquiry->click();
    EXPECT_EQ(card.taken.size(), 1);
    // The mark stays at row 1 because the busy card did not take the newly selected call.
    card.busy = true;
    select({2});
    list->ui.btnInquiry->click();
    EXPECT_EQ(card.taken.size(), 1);
    EXPECT_EQ(list->ViewIndex(), 1);
}

TEST_F(RecvHisListTest, InquiryOfAVanishedCallLeavesTheCardAlone)
{
    calls(2);
    FakeCallCard card;
    openList();
    // The call is deleted behind the list's back, so row 1 (RecNo 1) still shows but can no longer
    // be read.
    exec("DELETE FROM RecvHis WHERE RecNo = 1");
    select({1});
    MessageBoxRecorder boxes;
    list->ui.btnInquiry->click();
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("該当するデータが見つかりませんでした  "));
    EXPECT_EQ(boxes.last().caption, QStringLiteral("飲食店向けテブロ"));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR));
    // After the error box, the card has received nothing and the mark is cleared.
    EXPECT_TRUE(card.taken.isEmpty());
    EXPECT_EQ(list->ViewIndex(), -1);
}

TEST_F(RecvHisListTest, NewCallTheBusyCardDoesNotTakeKeepsTheMarkOnTheCardsCall)
{
    calls(3);
    FakeCallCard card;
    card.shownCall = 2;
    openList();
    EXPECT_EQ(list->ViewIndex(), 1); // marked from the card at the first fill
    // Call 4 goes to the top and pushes RecNo 2 from row 1 to row 2; the mark follows it, and the
    // new call becomes the only selection.
    call(4, QDateTime(QDate(2024, 3, 2), QTime(8, 0)), "0399999999");
    emit ProgramEvents::instance().callStored(4);
    ASSERT_EQ(list->Count(), 4);
    EXPECT_EQ(list->RecNoAt(0), 4);
    EXPECT_TRUE(list->IsSelected(0));
    EXPECT_EQ(list->SelCount(), 1);
    EXPECT_EQ(list->ViewIndex(), 2);
    EXPECT_EQ(list->RecNoAt(list->ViewIndex()), 2);
}

// What the operator sees of the list's rows: which calls in which order, the counts, the selection,
// the focus, the top row and the card's mark.
struct ShownCallRows
{
    QList<qint32> recNos;
    QString shownPanel;
    QString selectedPanel;
    QList<int> selected;
    int focused = -1;
    int top = -1;
    int mark = -1;
    bool inquiryEnabled = false;
    // Defaulted comparison lets one EXPECT_EQ check every field at once; PrintTo below makes the
    // failure output readable.
    bool operator==(const ShownCallRows &) const = default;
};

// gtest finds PrintTo by argument-dependent lookup in this namespace and uses it to print a
// ShownCallRows in failure messages.
void PrintTo(const ShownCallRows &shown, std::ostream *out)
{
    QStringList rows;
    for (const qint32 recNo : shown.recNos)
        rows << QString::number(recNo);
    QStringList selected;
    for (const int row : shown.selected)
        selected << QString::number(row);
    *out << qPrintable(QStringLiteral("rows [%1] %2 %3 selected [%4] focused %5 top %6 mark %7 inquiry %8")
                           .arg(rows.join(u' '), shown.shownPanel, shown.selectedPanel, selected.join(u' '))
                           .arg(shown.focused)
                           .arg(shown.top)
                           .arg(shown.mark)
                           .arg(shown.inquiryEnabled));
}

class RecvHisListStoredCallTest : public RecvHisListTest
{
protected:
    ShownCallRows shownRows()
    {
        // Pending events are processed first, so updates queued by callStored are on screen before
        // the state is read.
        QApplication::processEvents();
        ShownCallRows shown;
        for (int row = 0; row < list->Count(); ++row) {
            shown.recNos << list->RecNoAt(row);
            if (list->IsSelected(row))
                shown.selected << row;
        }
        shown.shownPanel = panel(2);
        shown.selectedPanel = panel(3);
        shown.focused = view()->currentIndex().row();
        shown.top = view()->topRow();
        shown.mark = list->ViewIndex();
        shown.inquiryEnabled = list->ui.btnInquiry->isEnabled();
        return shown;
    }
};

TEST_F(RecvHisListStoredCallTest, StoredCallShowsWhereAFullRefreshWouldPutIt)
{
    // Calls 1..40, an hour apart from Friday 1 March 2024 09:00; number "03" and RecNo in 8 digits.
    const QDateTime newest = QDateTime(QDate(2024, 3, 3), QTime(10, 0)); // a Sunday, after every call
    TNarrowConditionRecvHis numbers = ClearedCondition();
    numbers.Active = true;
    numbers.Tel = QStringLiteral("030000001"); // calls 10..19
    TNarrowConditionRecvHis sundayOrNumbers = numbers;
    // Weeks 1 is Sunday, the new call's day, so under OR any Sunday call passes whatever its
    // number.
    sundayOrNumbers.Weeks = 1;
    sundayOrNumbers.AndMode = false;
    TNarrowConditionRecvHis fridayAndNumbers = numbers;
    fridayAndNumbers.Weeks = 32; // calls 10..15
    const struct
    {
        const char *name;
        TNarrowConditionRecvHis condition;
        QDateTime at;
        QString tel;
        int row; // where the new call (RecNo 41) shows, -1 not at all
    } cases[] = {
        {"unnarrowed", ClearedCondition(), newest, "0399999999", 0},
        {"number passes", numbers, newest, "0300000015", 0},
        {"number fails", numbers, newest, "0399999999", -1},
        {"either clause passes", sundayOrNumbers, newest, "0399999999", 0},
        {"not both clauses", fridayAndNumbers, newest, "0300000016", -1},
        // The clock went back: older than the first row, read again to find its place.
        {"older than the first", ClearedCondition(), QDateTime(QDate(2024, 3, 2), QTime(18, 30)), "0399999999", 6},
        {"as old as the first", ClearedCondition(), QDateTime(QDate(2024, 3, 3), QTime(0, 0)), "0399999999", -2},
    };
    // The card shows RecNo 15, which every filter above keeps, so the mark must stay on that call
    // in each case.
    FakeCallCard card;
    card.shownCall = 15;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds the 40 calls and opens a fresh list; the close at the end of the loop
        // ends the previous window.
        exec(QStringLiteral("DELETE FROM RecvHis"));
        calls(40);
        openList();
        list->SetCondition(c.condition);
        list->RefreshList(false);
        // The operator moved about the list: another selection, scrolled down, the card's call marked.
        list->SetViewIndex(list->IndexOfRecNo(15));
        select({1, 2});
        view()->scrollRowToTop(5);

        call(41, c.at, c.tel);
        emit ProgramEvents::instance().callStored(41);
        // The state after the incremental insert must equal what a full requery then gives, down
        // to the selection, focus, top row, mark and inquiry button.
        const ShownCallRows stored = shownRows();
        list->RefreshList(false);
        EXPECT_EQ(stored, shownRows());
        // In the older case, calls 35 to 40 come after 18:30 on 2 March, so the new call lands at
        // row 6; -2 marks a tie with call 40 at midnight.
        if (c.row != -2)
            EXPECT_EQ(list->IndexOfRecNo(41), c.row);
        else // as old as the first row: the engine decides which of the two comes first
            EXPECT_LE(list->IndexOfRecNo(41), 1);
        EXPECT_EQ(list->RecNoAt(list->ViewIndex()), 15);
        // After the refresh, the top row is selected in every case.
        EXPECT_TRUE(list->IsSelected(0));
        list->close();
        QApplication::processEvents();
    }
}

TEST_F(RecvHisListStoredCallTest, NewestCallIsPlacedWithoutReadingTheOtherCallsAgain)
{
    calls(3);
    openList();
    // Changed behind the list's back: only a new query of every call would drop RecNo 1.
    exec(QStringLiteral("DELETE FROM RecvHis WHERE RecNo = 1"));
    call(4, QDateTime(QDate(2024, 3, 2), QTime(8, 0)), QStringLiteral("0399999999"));
    emit ProgramEvents::instance().callStored(4);
    // The new call is placed on top but RecNo 1 stays listed, which shows the other rows were not
    // read again.
    EXPECT_EQ(shownRows().recNos, (QList<qint32>{4, 3, 2, 1}));
    EXPECT_EQ(panel(2), QStringLiteral("表示件数： 4"));

    // Cases where one call cannot decide: the list is read again.
    const struct
    {
        const char *name;
        qint32 recNo;
    } readAgain[] = {{"several calls", -1}, {"a call already listed", 4}};
    for (const auto &c : readAgain) {
        SCOPED_TRACE(c.name);
        // Each round starts with RecNo 1 gone from both table and list, then puts it back without
        // telling the list.
        exec(QStringLiteral("DELETE FROM RecvHis WHERE RecNo = 1"));
        list->RefreshList(false);
        call(1, QDateTime(QDate(2024, 3, 1), QTime(9, 0)), QStringLiteral("0300000001"));
        // RecNo 1 is back in the table unseen; a new query shows it.
        emit ProgramEvents::instance().callStored(c.recNo);
        EXPECT_EQ(shownRows().recNos, (QList<qint32>{4, 3, 2, 1}));
    }
}

TEST_F(RecvHisListTest, DeletionAsksAndRemovesTheMark)
{
    calls(4);
    openList();
    list->SetViewIndex(1);
    select({1, 2});
    QList<bool> popupDuringQuestion;
    MessageBoxRecorder boxes;
    // Records PopupEnabled each time a question box shows.
    boxes.onShown = [&] { popupDuringQuestion << PopupEnabled; };
    boxes.answer(IDNO);
    list->ui.btnDelete->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("2件のデータを削除します  \r\nよろしいですか？  "));
    EXPECT_EQ(boxes.last().buttons, unsigned(MB_YESNO));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONQUESTION));
    EXPECT_EQ(boxes.last().defaultButton, 2); // the second button, No
    EXPECT_TRUE(PopupEnabled);
    EXPECT_EQ(list->Count(), 4);

    boxes.answer(IDYES);
    list->ui.btnDelete->click();
    // Both questions ran with popups off, and PopupEnabled is back on after each one.
    EXPECT_EQ(popupDuringQuestion, (QList<bool>{false, false}));
    EXPECT_TRUE(PopupEnabled);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RecvHis"), 2);
    ASSERT_EQ(list->Count(), 2);
    // Rows 1 and 2 held RecNo 3 and 2, so 4 and 1 remain; the marked row was deleted with them, so
    // the mark is cleared.
    EXPECT_EQ(list->RecNoAt(0), 4);
    EXPECT_EQ(list->RecNoAt(1), 1);
    EXPECT_EQ(list->ViewIndex(), -1);
    EXPECT_EQ(view()->viewRow(), -1);
}

TEST_F(RecvHisListTest, FailedCommitLeavesListAndMark)
{
    calls(3);
    openList();
    list->SetViewIndex(0);
    select({0});
    // The commit fails: a deferred check rejects every deletion at the end of the transaction.
    exec("CREATE EXCEPTION KeepCalls 'kept'");
    // The trigger raises the exception at commit whenever fewer than three calls remain, so
    // deleting any call fails only once the commit runs.
    exec("CREATE TRIGGER KeepAtCommit ON TRANSACTION COMMIT AS BEGIN IF (EXISTS (SELECT 1 FROM RDB$DATABASE WHERE "
         "(SELECT COUNT(*) FROM RecvHis) < 3)) THEN EXCEPTION KeepCalls; END");
    MessageBoxRecorder boxes;
    boxes.answer(IDYES);
    list->ui.btnDelete->click();
    // The table, the rows and the mark are untouched, and popups are back on.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RecvHis"), 3);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->ViewIndex(), 0);
    EXPECT_TRUE(PopupEnabled);
    EXPECT_GE(boxes.count(), 2); // the question, then the error display
}

TEST_F(RecvHisListTest, PickerModeHidesTheOwnButtonsAndRefusesToClose)
{
    calls(2);
    openList();
    // Picker mode changes the help context and hides the inquiry, delete and close buttons while
    // search stays.
    list->SetWindowMode(false);
    EXPECT_EQ(list->HelpContext(), 45);
    for (QPushButton *hidden : {list->ui.btnInquiry, list->ui.btnDelete, list->ui.btnClose})
        EXPECT_FALSE(hidden->isVisibleTo(list)) << hidden->objectName().toStdString();
    EXPECT_TRUE(list->ui.btnSearch->isVisibleTo(list));
    // close() is refused and the global still points at the list, which is why TearDown switches
    // back to window mode before closing.
    EXPECT_FALSE(list->close());
    EXPECT_EQ(RecvHisList, list.data());
    list->SetWindowMode(true);
    EXPECT_EQ(list->HelpContext(), 19);
    EXPECT_TRUE(list->ui.btnClose->isVisibleTo(list));
}

TEST_F(RecvHisListTest, SettingsAndTheSearchListFile)
{
    // Seven stored widths are not a valid setting, so the defaults are used.
    IniFile(SettingsFileName()).WriteString("HISTORY LIST", "HeaderWidth", "56,92,66,48,116,52,232");
    // An empty search list file that closing the window must remove.
    const QString searchList = DataPath + QStringLiteral("SchRecvHis.lst");
    {
        QFile file(searchList);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    openList();
    expectDefaultWidths();
    // Columns 1, 2 and 4 may have grown past the table width to fit their sample texts; ScaleDpi
    // with false turns them back into unscaled values for storing.
    const QList<int> defaults{view()->columnWidth(1), view()->columnWidth(2), view()->columnWidth(4)};
    view()->setColumnWidth(6, ScaleDpi(200));
    list->close();
    QApplication::processEvents();
    const IniFile ini(SettingsFileName());
    // Eight unscaled widths are stored: the table's, the three grown columns, and 200 for the
    // resized column 6.
    EXPECT_EQ(ini.ReadString("HISTORY LIST", "HeaderWidth", ""), QStringLiteral("56,%1,%2,48,%3,52,200,112")
                                                                     .arg(ScaleDpi(defaults[0], false))
                                                                     .arg(ScaleDpi(defaults[1], false))
                                                                     .arg(ScaleDpi(defaults[2], false)));
    // The window's own width is saved as well.
    EXPECT_TRUE(ini.ValueExists("HISTORY LIST", "Width"));
    EXPECT_FALSE(QFile::exists(searchList));
}

TEST_F(RecvHisListTest, EnterAndDeleteOnTheListFollowTheShownButtons)
{
    const struct
    {
        int rows;
        bool windowMode;
        const char *focusAfterEnter; // object name; the list itself when Enter does nothing
        int questions;               // boxes asked by Delete
    } cases[] = {
        {2, true, "btnInquiry", 1},
        {0, true, "btnClose", 0}, // nothing to delete: 削除 asks nothing
        {2, false, "lvRecvHis", 0},
    };
    for (const auto &c : cases) {
        exec(QStringLiteral("DELETE FROM RecvHis"));
        calls(c.rows);
        openList();
        // The mode is set before the keys are sent, since Enter and Delete follow the buttons
        // shown in that mode.
        list->SetWindowMode(c.windowMode);
        view()->setFocus();
        QTest::keyClick(view(), Qt::Key_Return);
        ASSERT_TRUE(list->focusWidget());
        EXPECT_EQ(list->focusWidget()->objectName().toStdString(), c.focusAfterEnter) << c.rows << c.windowMode;

        MessageBoxRecorder boxes;
        // Answering No keeps the rows, so the count below is unchanged even when a question was
        // asked.
        boxes.answer(IDNO);
        QTest::keyClick(view(), Qt::Key_Delete);
        EXPECT_EQ(boxes.count(), c.questions) << c.rows << c.windowMode;
        if (c.questions > 0) {
            EXPECT_EQ(boxes.last().text, QStringLiteral("1件のデータを削除します  \r\nよろしいですか？  "));
        }
        EXPECT_EQ(list->Count(), c.rows);
        // Back to window mode before closing, since picker mode refuses to close.
        list->SetWindowMode(true);
        list->close();
        QApplication::processEvents();
    }
}

TEST_F(RecvHisListTest, DraggedDividerFitAndTheWidthMenuReachTheStoredWidths)
{
    calls(2);
    openList();
    // The rows are painted first, so they have been drawn when fitWidth measures their texts.
    view()->viewport()->repaint();
    // A resized column reaches the list's width record at once.
    view()->setColumnWidth(3, ScaleDpi(150));
    EXPECT_EQ(list->ColumnWidths()[3], ScaleDpi(150));
    const int fit = view()->fitWidth(4); // 電話番号
    ASSERT_GT(fit, 0);
    // A double-click on the divider fits the column to fitWidth and records the new width.
    view()->OnDividerDblClick(view(), 4);
    EXPECT_EQ(view()->columnWidth(4), fit);
    EXPECT_EQ(list->ColumnWidths()[4], fit);

    // The width menu item resets every column, undoing the 150 given to column 3.
    list->ui.pmiInitColumn->trigger();
    expectDefaultWidths();
    const int time = view()->columnWidth(2);
    const int tel = view()->columnWidth(4);
    view()->setColumnWidth(1, ScaleDpi(100));
    list->close();
    QApplication::processEvents();
    // Column 1 is stored as 100, as set; columns 2 and 4 are stored as grown by the default fit,
    // and column 3 is back to 48.
    EXPECT_EQ(IniFile(SettingsFileName()).ReadString("HISTORY LIST", "HeaderWidth", ""),
              QStringLiteral("56,100,%1,48,%2,52,232,112").arg(ScaleDpi(time, false)).arg(ScaleDpi(tel, false)));
}

TEST_F(RecvHisListTest, DefaultWidthsShowDatesTimesAndNumbersWholeAndStoredWidthsStay)
{
    // The date, time and mobile number are the same sample texts expectDefaultWidths measures
    // against.
    call(1, QDateTime(QDate(2024, 12, 28), QTime(23, 58, 59)), QStringLiteral("09012345678"));
    openList();
    view()->viewport()->repaint();
    expectDefaultWidths();
    for (const int column : {1, 2, 4}) // the drawn row's texts
        EXPECT_LE(view()->fitWidth(column), view()->columnWidth(column)) << column;
    list->close();
    QApplication::processEvents();

    // Narrower stored widths are the operator's choice.
    IniFile(SettingsFileName()).WriteString("HISTORY LIST", "HeaderWidth", "56,60,40,48,80,52,232,112");
    openList();
    // Stored widths narrower than the sample texts are kept as they are, only scaled.
    EXPECT_EQ(view()->columnWidth(1), ScaleDpi(60));
    EXPECT_EQ(view()->columnWidth(2), ScaleDpi(40));
    EXPECT_EQ(view()->columnWidth(4), ScaleDpi(80));
}

TEST_F(RecvHisListTest, InAFaceWithWideDigitsTheTimeStillShowsItsSeconds)
{
    call(1, QDateTime(QDate(2024, 12, 28), QTime(11, 50, 48)), QStringLiteral("09012345678"));
    // The face is mapped to DejaVu Sans for this test; the scope guard restores the earlier
    // substitutions on every exit, including a failed ASSERT.
    const QString face = QStringLiteral("ＭＳ Ｐゴシック");
    const QStringList before = QFont::substitutes(face);
    QFont::removeSubstitutions(face);
    QFont::insertSubstitution(face, QStringLiteral("DejaVu Sans"));
    const auto restore = qScopeGuard([&] {
        QFont::removeSubstitutions(face);
        if (!before.isEmpty())
            QFont::insertSubstitutions(face, before);
    });
    openList();
    // Checks that the mapping took effect before the test relies on its wider digits.
    ASSERT_EQ(QFontInfo(view()->font()).family(), QStringLiteral("DejaVu Sans"));
    // Its digits are wider than the table's widths were made for.
    ASSERT_GT(view()->widthShowing(QStringLiteral("23:58:59")), ScaleDpi(RecvHisColumns[2].width));
    view()->viewport()->repaint();
    expectDefaultWidths();
    // Even with the wider digits, every drawn text still fits its default column.
    for (const int column : {1, 2, 4})
        EXPECT_LE(view()->fitWidth(column), view()->columnWidth(column)) << column;
}

} // namespace
