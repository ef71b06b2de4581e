// The column chooser driven through its list and buttons.
#include "common/ui/HeaderSelect.h"

#include "common/app/Settings.h"
#include "support/MessageBoxRecorder.h"
#include "support/Waits.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

QList<THeaderItem> Items(std::span<const ColumnDef> defs)
{
    QList<THeaderItem> items;
    // Every item gets a width of 60 + i, and only the first three are checked.
    for (int i = 0; i < static_cast<int>(defs.size()); ++i)
        items.append({i, i, 60 + i, i < 3});
    return items;
}

class HeaderSelectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The shared memo names are saved and replaced so captions can be checked against known
        // text. TearDown destroys the dialog before restoring them.
        savedCsm = CsmMemoName;
        savedRsv = RsvMemoName;
        CsmMemoName[1] = QStringLiteral("好み");
        CsmMemoName[2] = QStringLiteral("注意");
        RsvMemoName[1] = QStringLiteral("席の希望");
        RsvMemoName[2] = QStringLiteral("アレルギー");
    }
    void TearDown() override
    {
        dialog.reset();
        CsmMemoName = savedCsm;
        RsvMemoName = savedRsv;
    }

    // Each call builds a new dialog and waits until its window is active, since the focus and key
    // checks below depend on it.
    void open(bool rsvHisMode, const QList<THeaderItem> &items)
    {
        dialog = std::make_unique<THeaderSelect>();
        dialog->RsvHisMode = rsvHisMode;
        dialog->SetHeaderItems(items, static_cast<int>(items.size()) - 1);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get(), PatientWaitMs));
    }

    QListWidget *list() const { return dialog->ui.lvHeader; }
    QStringList captions() const
    {
        QStringList texts;
        for (int row = 0; row < list()->count(); ++row)
            texts << list()->item(row)->text();
        return texts;
    }
    QList<bool> checks() const
    {
        QList<bool> states;
        for (int row = 0; row < list()->count(); ++row)
            states << (list()->item(row)->checkState() == Qt::Checked);
        return states;
    }
    void check(int row, bool on) { list()->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }
    // Reads back through GetHeaderItems, which reports each row's item with its check state as
    // Visible.
    QList<THeaderItem> result()
    {
        QList<THeaderItem> items;
        dialog->GetHeaderItems(items);
        return items;
    }

    // Declared before the dialog, so it outlives it, and it collects each message box the dialog
    // raises.
    MessageBoxRecorder boxes;
    std::unique_ptr<THeaderSelect> dialog;
    MemoNamePair savedCsm, savedRsv;
};

TEST_F(HeaderSelectTest, RowsShowCaptionsWithTheMemoNamesOfTheMode)
{
    // Reservation mode shows 21 rows and the customer list 42; rows 16–17 and 38–39 take memo
    // names [1] and [2] of their own mode from SetUp.
    const struct
    {
        bool rsv;
        int count;
        QList<std::pair<int, QString>> captions;
    } cases[] = {
        {true, 21, {{0, "No."}, {2, "予約日時"}, {16, "席の希望"}, {17, "アレルギー"}, {18, "備考"}}},
        {false, 42, {{0, "No."}, {1, "電話番号1"}, {38, "好み"}, {39, "注意"}, {40, "備考"}}},
    };
    for (const auto &c : cases) {
        open(c.rsv,
             Items(c.rsv ? std::span<const ColumnDef>(RsvHisColumnDefs) : std::span<const ColumnDef>(MeiboColumnDefs)));
        EXPECT_EQ(dialog->windowTitle(), "表示項目の設定");
        ASSERT_EQ(list()->count(), c.count);
        for (const auto &[row, caption] : c.captions)
            EXPECT_EQ(list()->item(row)->text(), caption) << c.rsv << " " << row;
        EXPECT_EQ(checks().mid(0, 4), (QList<bool>{true, true, true, false}));
        EXPECT_EQ(list()->currentRow(), 0);
        EXPECT_TRUE(list()->item(0)->isSelected());
        EXPECT_EQ(dialog->HelpContext, 13);
    }
}

TEST_F(HeaderSelectTest, MovedRowsKeepCaptionAndCheckAndTakeTheFocus)
{
    open(true, Items(RsvHisColumnDefs));
    // Row 2 is unchecked before it moves, and it must carry that state to the top, with the
    // selection following it.
    list()->setCurrentRow(2);
    check(2, false);
    dialog->ui.btnTop->click();
    EXPECT_EQ(captions().mid(0, 3), (QStringList{"予約日時", "No.", "受付日時"}));
    EXPECT_EQ(checks().mid(0, 3), (QList<bool>{false, true, true}));
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_TRUE(list()->item(0)->isSelected());
    // Up and top on the first row, down and bottom on the last change nothing.
    for (QPushButton *button : {dialog->ui.btnTop, dialog->ui.btnUp}) {
        button->click();
        EXPECT_EQ(captions().mid(0, 2), (QStringList{"予約日時", "No."}));
    }
    // Row 20 is the last row, so Bottom and Down leave it where it is.
    list()->setCurrentRow(20);
    for (QPushButton *button : {dialog->ui.btnBottom, dialog->ui.btnDown}) {
        button->click();
        EXPECT_EQ(list()->item(20)->text(), "接客担当");
        EXPECT_EQ(list()->currentRow(), 20);
    }
    // After the first move, row 1 holds "No.": Down takes it to row 2, and Bottom, acting on the
    // row that followed it, takes it to row 20.
    list()->setCurrentRow(1);
    dialog->ui.btnDown->click();
    dialog->ui.btnBottom->click();
    EXPECT_EQ(list()->item(20)->text(), "No.");
    EXPECT_EQ(list()->currentRow(), 20);
    const QList<THeaderItem> items = result();
    EXPECT_EQ(items[0].Index, 2);
    EXPECT_FALSE(items[0].Visible);
    EXPECT_EQ(items[20].Index, 0);
    EXPECT_EQ(items[20].Width, 60);
    EXPECT_TRUE(items[20].Visible);
}

TEST_F(HeaderSelectTest, ResortRestoresTheOrderAndReviewOnlyTheChecks)
{
    open(false, Items(MeiboColumnDefs));
    // Item 5 goes to the top and item 0 to the bottom, which leaves item 5 at row 0 and item 2 at
    // row 2, the two rows whose checks change.
    list()->setCurrentRow(5);
    dialog->ui.btnTop->click();
    list()->setCurrentRow(1);
    dialog->ui.btnBottom->click();
    check(0, true);  // item 5
    check(2, false); // item 2
    dialog->ui.btnReSort->click();
    QList<THeaderItem> items = result();
    for (int i = 0; i < 42; ++i) {
        EXPECT_EQ(items[i].Index, i);
        EXPECT_EQ(items[i].Width, 60 + i);
    }
    // Each check travelled with its item: 0 and 1 stay on, 2 was cleared, 3 and 4 were never on,
    // and 5 was turned on.
    EXPECT_EQ(checks().mid(0, 6), (QList<bool>{true, true, false, false, false, true}));
    EXPECT_EQ(list()->currentRow(), 0);

    // 表示を戻す: the table's default visibility, in the order shown.
    list()->setCurrentRow(1);
    // After the re-sort, row 1 is item 1, so it ends last; AllView checks every row, and ReView
    // then restores default checks without moving it.
    dialog->ui.btnBottom->click();
    dialog->ui.btnAllView->click();
    EXPECT_FALSE(checks().contains(false));
    dialog->ui.btnReView->click();
    items = result();
    EXPECT_EQ(items[41].Index, 1);
    for (const THeaderItem &item : items)
        EXPECT_EQ(item.Visible, qstrcmp(MeiboColumnDefs[static_cast<size_t>(item.Index)][5], "1") == 0) << item.Index;
}

TEST_F(HeaderSelectTest, OkNeedsOneShownColumn)
{
    const QList<THeaderItem> before = Items(RsvHisColumnDefs);
    open(true, before);
    // With nothing checked, OK must raise an information box and leave the dialog open with no
    // result.
    for (int row = 0; row < list()->count(); ++row)
        check(row, false);
    dialog->ui.btnOK->click();
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "表示する項目は１つ以上選択してください  ");
    EXPECT_EQ(boxes.last().caption, "飲食店向けテブロ");
    EXPECT_EQ(boxes.last().icon, static_cast<unsigned>(MB_ICONINFORMATION));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 0);
    TRY_EXPECT_TRUE(list()->hasFocus());

    // One checked row is enough: the dialog accepts, and no second box appears.
    check(7, true);
    dialog->ui.btnOK->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(HeaderSelectTest, ListKeysAndDoubleClick)
{
    open(true, Items(RsvHisColumnDefs));
    list()->setFocus();
    list()->setCurrentRow(4);
    // Row 4 starts unchecked, since Items checks only rows 0–2; a single click must not toggle it,
    // and each double-click does.
    const QPoint onRow = list()->visualItemRect(list()->item(4)).center();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, onRow);
    ASSERT_FALSE(checks()[4]);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, onRow);
    EXPECT_TRUE(checks()[4]);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, onRow);
    EXPECT_FALSE(checks()[4]);
    // Enter goes to OK without closing.
    list()->setFocus();
    // Return on the list moves the focus to OK but does not accept.
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog->ui.btnOK);
    // A row selected below the visible ones is scrolled into view.
    list()->setCurrentRow(20);
    EXPECT_TRUE(list()->viewport()->rect().intersects(list()->visualItemRect(list()->item(20))));
    // Escape on the dialog rejects it.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

} // namespace
