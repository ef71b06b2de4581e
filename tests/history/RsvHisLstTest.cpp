// The reservation list window driven through its controls on a small database.
#include "history/RsvHisLst.h"

#include "common/app/Folders.h"
#include "common/app/Peers.h"
#include "common/app/ProgramEvents.h"
#include "common/app/ProgramState.h"
#include "common/app/Settings.h"
#include "common/controls/OwnerDataList.h"
#include "common/ui/AppSub.h"
#include "common/ui/HeaderSelect.h"
#include "common/ui/HeaderSelectUi.h"
#include "history/ListWindowFixture.h"
#include "history/RsvHisRows.h"
#include "platform/IniFile.h"
#include "registry/RsvHisSch.h"
#include "support/Waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The fixture opens the real reservation list window over a database filled through
// RsvHisRowsFixture.
class RsvHisListTest : public ListWindowFixture<TRsvHisList, RecordListKind::Reservations, RsvHisRowsFixture>
{
protected:
    void SetUp() override
    {
        ListWindowFixture::SetUp();
        // The memo names are set before any list opens, so the captions and sort texts carry 席 and
        // 予算.
        RsvMemoName[1] = QStringLiteral("席");
        RsvMemoName[2] = QStringLiteral("予算");
    }

    // count reservations, RecNo i on day i at 18:00 (from 1 January 2024), persons 1 + i % 3.
    void reservations(int count)
    {
        // Persons cycle 2, 3, 1 for RecNos 1, 2, 3; every price is 1000.
        for (int i = 1; i <= count; ++i)
            reservation({i, QDateTime(QDate(2024, 1, 1).addDays(i - 1), QTime(18, 0)).toString("yyyy-MM-dd HH:mm:ss"),
                         1 + i % 3, QStringLiteral("コース%1").arg(i), 1000});
    }
    QStringList captions() const
    {
        QStringList texts;
        for (int c = 0; c < view()->model()->columnCount(); ++c)
            texts << view()->model()->headerData(c, Qt::Horizontal).toString();
        return texts;
    }
    QList<qint32> shownRecNos() const
    {
        QList<qint32> rows;
        for (int row = 0; row < list->Count(); ++row)
            rows << list->RecNoAt(row);
        return rows;
    }
    // Sorted, so comparisons do not depend on the list's order.
    QList<qint32> selectedRecNos() const
    {
        QList<qint32> rows;
        for (int row = 0; row < list->Count(); ++row)
            if (list->IsSelected(row))
                rows << list->RecNoAt(row);
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    void selectRecNos(std::initializer_list<qint32> recNos)
    {
        // The selection is cleared first, so only the given RecNos stay selected.
        view()->clearSelection();
        for (const qint32 recNo : recNos)
            list->SetSelected(list->IndexOfRecNo(recNo), true);
    }
    void chooseSort(int type)
    {
        list->ui.cbxSort->setCurrentIndex(type);
        // setCurrentIndex does not emit activated, which Qt sends only for a user choice, so the
        // signal is raised by hand to reach the list's handler.
        emit list->ui.cbxSort->activated(type);
    }
};

TEST_F(RsvHisListTest, FirstFillListsTheLatestFirstWithTheDefaultColumns)
{
    // fullReservation(9) on 10 June is the latest, ahead of the January reservations 3, 2, 1.
    fullReservation(9);
    reservations(3);
    openList();
    EXPECT_EQ(RsvHisList, list.data());
    EXPECT_EQ(Peers::ReservationList(), static_cast<IRecordList *>(list.data()));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("予約履歴一覧"));
    // Eight of the 21 columns show by default; the last caption is memo 1's name.
    EXPECT_EQ(captions(),
              (QStringList{"No.", "予約日時", "前日確認", "人数", "料理メニュー", "料金", "会計金額", "席"}));
    EXPECT_EQ(list->ui.cbxSort->count(), 6);
    EXPECT_EQ(list->ui.cbxSort->itemText(5), QStringLiteral("予算順"));
    // 昇順 labels the latest-first order, matching the date-order SQL that turns ascending into
    // DESC.
    EXPECT_EQ(list->ui.bbtnSortDir->text(), QStringLiteral("昇順"));
    EXPECT_EQ(shownRecNos(), (QList<qint32>{9, 3, 2, 1}));
    // Row 0 is RecNo 9, and its No. text is 1.
    EXPECT_EQ(view()->rowModel()->rowTexts(0),
              (QStringList{"1", "2024/06/10  18:45:00", "○", "10", "コース", "1,234,567", "12,345,670", "メモ一"}));
    EXPECT_EQ(selectedRecNos(), QList<qint32>{9});
    // Panel 2 counts the shown rows and panel 3 the selected ones; panel 1 stays empty without a
    // filter.
    EXPECT_EQ(panel(2), QStringLiteral("表示件数： 4"));
    EXPECT_EQ(panel(3), QStringLiteral("選択件数： 1"));
    EXPECT_TRUE(panel(1).isEmpty());
    EXPECT_EQ(list->minimumWidth(), ScaleDpi(480));

    list->ui.bbtnSortDir->click();
    EXPECT_EQ(list->ui.bbtnSortDir->text(), QStringLiteral("降順"));
    EXPECT_FALSE(list->SortDir());
    // 降順 gives the oldest first.
    EXPECT_EQ(shownRecNos(), (QList<qint32>{1, 2, 3, 9}));
}

TEST_F(RsvHisListTest, AnotherSortKeepsTheSelectionScrollsToTheTopAndStartsAscending)
{
    reservations(90);
    openList();
    list->ui.bbtnSortDir->click();
    ASSERT_FALSE(list->SortDir());
    view()->scrollRowToTop(40);
    selectRecNos({45, 47});
    chooseSort(1);
    EXPECT_EQ(list->SortType(), 1);
    // A new sort type starts ascending even though the list was descending.
    EXPECT_TRUE(list->SortDir());
    EXPECT_EQ(list->ui.bbtnSortDir->text(), QStringLiteral("昇順"));
    EXPECT_EQ(view()->topRow(), 0);
    // The selection follows RecNos, not row positions, through the reorder.
    EXPECT_EQ(selectedRecNos(), (QList<qint32>{45, 47}));
    // Fewest persons first (persons 1 + RecNo % 3), the latest among equal counts.
    EXPECT_EQ(shownRecNos().mid(0, 3), (QList<qint32>{90, 87, 84}));
    // RecNo % 3 = 2 gives the most persons, 3, and RecNo 2 is the oldest of those.
    EXPECT_EQ(shownRecNos().last(), 2);
    // The same type again changes nothing.
    list->ui.bbtnSortDir->click();
    chooseSort(1);
    // Choosing the current type again keeps the descending direction it had.
    EXPECT_FALSE(list->SortDir());
    EXPECT_EQ(list->ui.cbxSort->currentIndex(), 1);
}

TEST_F(RsvHisListTest, ChosenColumnsKeepTopRowAndSelectionAndOnlyTheirExpressionsAreRead)
{
    reservations(120);
    openList();
    view()->scrollRowToTop(50);
    selectRecNos({65, 66});
    bool reservationMode = false;
    WhenModalShows([&](QWidget *window) {
        auto *dialog = qobject_cast<THeaderSelect *>(window);
        ASSERT_NE(dialog, nullptr);
        // The chooser is in reservation mode, with one row per column type, 21.
        reservationMode = dialog->RsvHisMode && dialog->ui.lvHeader->count() == 21;
        // Hide 人数 (row 6) and 料金 (row 10); 会計金額 stays.
        for (const int row : {6, 10})
            dialog->ui.lvHeader->item(row)->setCheckState(Qt::Unchecked);
        dialog->ui.btnOK->click();
    });
    list->ui.bbtnViewColumn->click();
    EXPECT_TRUE(reservationMode);
    // 人数 and 料金 disappear from the captions while 会計金額 stays.
    EXPECT_EQ(captions(), (QStringList{"No.", "予約日時", "前日確認", "料理メニュー", "会計金額", "席"}));
    // The row statement reads only the shown expressions; Persons and Price appear only inside the
    // money expression.
    EXPECT_EQ(list->RowStatement(), QStringLiteral(" SELECT RecNo, RsvDateTime, BeforeCheck, Menu, Persons * Price "
                                                   "AS Money, Memo1 FROM RsvHis WHERE RecNo = :RecNo"));
    EXPECT_EQ(view()->topRow(), 50);
    EXPECT_EQ(selectedRecNos(), (QList<qint32>{65, 66}));
    // RecNo 70 has 1 + 70 % 3 = 2 persons at 1,000.
    const int row = list->IndexOfRecNo(70);
    // Position 4 is 会計金額 once two columns are hidden, so 2 persons at 1,000 show as 2,000.
    EXPECT_EQ(view()->rowModel()->rowTexts(row).at(4), QStringLiteral("2,000"));
    // Only rows drawn were fetched.
    view()->viewport()->repaint();
    // Of 120 rows, fewer than 60 were cached after one repaint, because rows are fetched as they
    // are drawn rather than all at load.
    EXPECT_LT(view()->rowModel()->cachedCount(), 60);
    EXPECT_GT(view()->rowModel()->cachedCount(), 0);
}

TEST_F(RsvHisListTest, TheChooserFromTheMenuCancelledChangesNothing)
{
    reservations(3);
    openList();
    const QStringList before = captions();
    WhenModalShows([](QWidget *window) {
        auto *dialog = qobject_cast<THeaderSelect *>(window);
        ASSERT_NE(dialog, nullptr);
        dialog->ui.lvHeader->item(2)->setCheckState(Qt::Unchecked);
        dialog->ui.btnCancel->click();
    });
    // The menu action opens the same chooser; cancel discards the unchecked box.
    list->ui.pmiViewColumn->trigger();
    EXPECT_EQ(captions(), before);
}

TEST_F(RsvHisListTest, OrFilterOfDateRangeOrMenuPrefix)
{
    reservations(6);
    // RecNo 7 in February with menu 天ぷら can match only through its menu.
    reservation({7, "2024-02-01 12:00:00", 3, "天ぷら"});
    openList();
    bool popupsOff = false;
    WhenModalShows([&](QWidget *window) {
        auto *dialog = qobject_cast<TRsvHisSearch *>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->HelpContext, 44);
        popupsOff = !PopupEnabled;
        dialog->ui.chkRsvDate->setChecked(true);
        dialog->ui.dtpBeginRsvDate->setDate(QDate(2024, 1, 2));
        // The end picker is inclusive: 2 and 3 January take RecNos 2 and 3.
        dialog->ui.dtpEndRsvDate->setDate(QDate(2024, 1, 3));
        dialog->ui.cbxMenu->setEditText(QStringLiteral("天"));
        dialog->ui.rbOr->setChecked(true);
        dialog->ui.btnSearch->click();
    });
    list->ui.btnSearch->click();
    EXPECT_TRUE(popupsOff);
    // Popups are off only while the search dialog is shown, and they come back afterwards.
    EXPECT_TRUE(PopupEnabled);
    ASSERT_TRUE(list->Condition().Active);
    // Latest first gives 7 (February), 3, 2, and the first row is selected.
    EXPECT_EQ(shownRecNos(), (QList<qint32>{7, 3, 2}));
    EXPECT_EQ(panel(1), QStringLiteral("絞り込み中"));
    EXPECT_EQ(selectedRecNos(), QList<qint32>{7});
    // Focus is required only when a window is active, since in a headless run there may be none.
    EXPECT_TRUE(view()->hasFocus() || !QApplication::activeWindow());
}

TEST_F(RsvHisListTest, PickerModeAndTheSelectionEvent)
{
    reservations(4);
    openList();
    // SetWindowMode(false) is the picker mode: help context 43, no close button, and close is
    // refused, so the list stays registered.
    list->SetWindowMode(false);
    EXPECT_EQ(list->HelpContext(), 43);
    EXPECT_FALSE(list->ui.btnClose->isVisibleTo(list));
    EXPECT_TRUE(list->ui.btnSearch->isVisibleTo(list));
    EXPECT_FALSE(list->close());
    QApplication::processEvents();
    EXPECT_EQ(RsvHisList, list.data());

    notified = 0;
    const QPoint row = view()->visualRect(view()->rowModel()->index(2, 0)).center();
    // Rows run 4, 3, 2, 1, so row 2 is RecNo 2; one click notifies once.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(selectedRecNos(), QList<qint32>{2});

    list->SetWindowMode(true);
    EXPECT_TRUE(list->ui.btnClose->isVisibleTo(list));
    // Back in window mode close succeeds, and once events are processed both the global and the
    // Peers pointer are null.
    EXPECT_TRUE(list->close());
    QApplication::processEvents();
    EXPECT_EQ(RsvHisList, nullptr);
    EXPECT_EQ(Peers::ReservationList(), nullptr);
}

TEST_F(RsvHisListTest, SelectItemClampsAndAnEmptyListDoesNothing)
{
    openList();
    ASSERT_EQ(list->Count(), 0);
    notified = 0;
    list->SelectItem(0, true, true, true);
    // With no rows SelectItem selects nothing, and the count panel still shows 0.
    EXPECT_EQ(list->SelCount(), 0);
    EXPECT_EQ(panel(2), QStringLiteral("表示件数： 0"));
    list->close();
    QApplication::processEvents();

    reservations(5);
    openList();
    // Rows run 5 .. 1: index -5 clamps to row 0 (RecNo 5), 99 to the last row (RecNo 1), and 2 is
    // RecNo 3.
    const struct
    {
        int index;
        qint32 recNo;
    } cases[] = {{-5, 5}, {99, 1}, {2, 3}};
    for (const auto &c : cases) {
        list->SelectItem(c.index, true, true, false);
        EXPECT_EQ(selectedRecNos(), QList<qint32>{c.recNo}) << c.index;
    }
}

TEST_F(RsvHisListTest, DividerDoubleClickFitsAndInitialWidthsResetOnlyShownColumns)
{
    fullReservation(1);
    openList();
    view()->viewport()->repaint();
    const int openedDateTime = view()->columnWidth(1);
    // Column 4 is 料理メニュー (type 9).
    const int fit = view()->fitWidth(4);
    ASSERT_GT(fit, 0);
    view()->OnDividerDblClick(view(), 4);
    EXPECT_EQ(view()->columnWidth(4), fit);
    // HeaderItems is indexed by column type, so the fitted width lands on type 9.
    EXPECT_EQ(list->HeaderItems()[9].Width, fit);

    view()->setColumnWidth(1, 300);
    // Shown column 1 is type 2, 予約日時, and a manual width is stored at once.
    EXPECT_EQ(list->HeaderItems()[2].Width, 300);
    const int hiddenWidth = list->HeaderItems()[1].Width; // 受付日時 is hidden by default
    // Initial widths reset only the shown columns; the hidden type 1 keeps its width.
    list->ui.pmiInitColumn->trigger();
    // 予約日時: the table's width, or more so that a date and time show whole.
    const int dateTime = view()->columnWidth(1);
    EXPECT_GE(dateTime, ScaleDpi(160));
    EXPECT_GE(dateTime, view()->widthShowing(QStringLiteral("2024/06/15  18:30:00")));
    EXPECT_LE(view()->fitWidth(1), dateTime); // the drawn row's text
    EXPECT_EQ(list->HeaderItems()[2].Width, dateTime);
    EXPECT_EQ(dateTime, openedDateTime);
    EXPECT_EQ(list->HeaderItems()[9].Width, ScaleDpi(180));
    EXPECT_EQ(list->HeaderItems()[1].Width, hiddenWidth);
}

TEST_F(RsvHisListTest, SettingsReadAndWrittenAtClose)
{
    reservations(2);
    {
        // Type 2 twice makes the index invalid, which also discards the all-visible HeaderView;
        // SortType 6 is out of range.
        IniFile ini(SettingsFileName());
        QStringList index;
        for (int i = 0; i < 21; ++i)
            index << QString::number(i == 3 ? 2 : i); // 2 twice
        ini.WriteString("RSVHIS LIST", "HeaderIndex", index.join(u','));
        ini.WriteString("RSVHIS LIST", "HeaderView", QStringList(21, "1").join(u','));
        ini.WriteString("RSVHIS LIST", "SortType", "6");
    }
    const QString searchList = DataPath + QStringLiteral("SchRsvHis.lst");
    {
        // An empty search-list file is created, and closing the list removes it.
        QFile file(searchList);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    openList();
    EXPECT_EQ(list->SortType(), 0);
    EXPECT_EQ(list->ui.cbxSort->currentIndex(), 0);
    EXPECT_EQ(captions().size(), 8); // the default visibilities too
    chooseSort(2);
    list->close();
    QApplication::processEvents();
    EXPECT_FALSE(QFile::exists(searchList));
    const IniFile ini(SettingsFileName());
    QStringList permutation;
    for (int i = 0; i < 21; ++i)
        permutation << QString::number(i);
    // The invalid index is written back as the plain permutation and the views as the defaults;
    // SortDir 1 is the ascending direction a new sort starts with.
    EXPECT_EQ(ini.ReadString("RSVHIS LIST", "HeaderIndex", ""), permutation.join(u','));
    EXPECT_EQ(ini.ReadString("RSVHIS LIST", "HeaderView", ""), "1,0,1,1,0,0,1,0,0,1,1,1,0,0,0,0,1,0,0,0,0");
    EXPECT_EQ(ini.ReadString("RSVHIS LIST", "SortType", ""), "2");
    EXPECT_EQ(ini.ReadString("RSVHIS LIST", "SortDir", ""), "1");
    EXPECT_EQ(ini.ReadString("RSVHIS LIST", "Width", ""), "808");
}

TEST_F(RsvHisListTest, EnterOnTheListGoesToClose)
{
    reservations(2);
    openList();
    list->activateWindow();
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Return);
    // Return on the list moves focus to the close button without closing the list or changing its
    // rows.
    EXPECT_EQ(list->Count(), 2);
    EXPECT_TRUE(list->ui.btnClose->hasFocus() || !QApplication::activeWindow());
}

} // namespace
