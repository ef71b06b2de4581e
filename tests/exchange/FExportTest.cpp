// The text export dialog: its columns, pickers, data selection, range, options and settings.
#include "exchange/FExport.h"

#include "common/app/ProgramEvents.h"
#include "common/app/Settings.h"
#include "common/controls/NumEdit.h"
#include "common/controls/UpDownEdit.h"
#include "listprint/model/ListSource.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "support/FakeRecordList.h"
#include "support/FileBytes.h"
#include "support/WindowTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fixture for the export dialog without a database. The customers fake list is built before any
// dialog, so it records every call the dialog makes on it, starting with the SetWindowMode(0) that
// opening sends.
class FileExportTest : public WindowTest
{
protected:
    // Set in the constructor so the flag is already false when the fixture's setup runs after it.
    FileExportTest() { withDatabase = false; }

    // ASSERT_TRUE inside a helper only leaves this helper on failure and the test goes on, so each
    // test calls it before open() for the dialog to read the bytes.
    void settings(const QByteArray &bytes) { ASSERT_TRUE(WriteFileBytes(SettingsFileName(), bytes)); }

    // Assigning a new dialog builds it before the old one is destroyed, so tests that reopen call
    // dialog.reset() first. That lets the old dialog finish its closing work and clear the global
    // FileExport.
    TFileExport *open()
    {
        dialog = std::make_unique<TFileExport>();
        dialog->show();
        return dialog.get();
    }

    // sgDest as "number|name" per row, the empty last row included.
    QStringList destRows()
    {
        QStringList rows;
        QTableWidget *grid = dialog->ui.sgDest;
        for (int row = 0; row < grid->rowCount(); ++row) {
            const QTableWidgetItem *number = grid->item(row, 0);
            const QTableWidgetItem *name = grid->item(row, 1);
            // Cells never filled read as empty text, which is how the empty last row comes out as
            // "|".
            rows << (number ? number->text() : QString()) + u'|' + (name ? name->text() : QString());
        }
        return rows;
    }
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
    // dialog's source switch as a user's pick would.
    void chooseSource(int source)
    {
        dialog->ui.cbxSource->setCurrentIndex(source);
        emit dialog->ui.cbxSource->activated(source);
    }
    void pickItem(int item) { dialog->ui.sgSrc->setCurrentCell(item, 0); }
    void pickDest(int row) { dialog->ui.sgDest->setCurrentCell(row, 1); }
    // 連結, 削除, 全削除, 出力, Up, Down.
    QList<bool> buttons()
    {
        const auto &ui = dialog->ui;
        return {ui.bbtnAdd->isEnabled(),   ui.bbtnDelete->isEnabled(), ui.bbtnAllDelete->isEnabled(),
                ui.btnExport->isEnabled(), ui.bbtnUp->isEnabled(),     ui.bbtnDown->isEnabled()};
    }
    // Four values: the begin picker's low and high bounds, then the dialog's current begin and
    // end. Three records give {1, 3, 1, 3}.
    QList<int> range()
    {
        return {dialog->ui.udRangeBegin->low(), dialog->ui.udRangeBegin->high(), dialog->RangeBegin(),
                dialog->RangeEnd()};
    }
    QString dataCount() { return dialog->ui.lblDataCount->text(); }
    // Emits the application-wide signal that a record list sends after its rows or selection
    // change. The dialog reacts only when the kind matches its current source.
    void listChanged(RecordListKind kind) { emit ProgramEvents::instance().sourceListChanged(kind); }

    // Declared before dialog, so it is destroyed after it and is still alive when the dialog's
    // destructor sends its last SetWindowMode.
    FakeRecordList customers{RecordListKind::Customers};
    std::unique_ptr<TFileExport> dialog;
};

// With no settings the customer source is current, no columns are set and all six buttons are off.
// List selection and the encrypted output are the defaults. The three record numbers bound the
// range to 1..3, and the count is 0 because nothing is selected.
TEST_F(FileExportTest, OpensBesideTheSavedSourcesPickerWithNoColumns)
{
    customers.recNos = {10, 11, 12};
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("テキストファイルの出力"));
    EXPECT_EQ(FileExport, dialog.get());
    EXPECT_EQ(dialog->ui.cbxSource->count(), 3);
    EXPECT_EQ(dialog->ui.cbxSource->currentText(), QStringLiteral("お客様名簿"));
    EXPECT_EQ(dialog->ui.sgSrc->rowCount(), 51);
    EXPECT_EQ(dialog->ui.sgSrc->currentRow(), 0);
    EXPECT_EQ(destRows(), QStringList{QStringLiteral("|")});
    EXPECT_EQ(buttons(), QList<bool>(6, false));
    EXPECT_TRUE(dialog->ui.rbList->isChecked());
    EXPECT_TRUE(dialog->ui.rbEncrypt->isChecked());
    EXPECT_FALSE(dialog->ui.edtRangeBegin->isEnabled());
    EXPECT_EQ(range(), (QList<int>{1, 3, 1, 3}));
    EXPECT_EQ(dataCount(), QStringLiteral("0 件"));
    EXPECT_EQ(customers.calls, QStringList{QStringLiteral("SetWindowMode(0)")});
    EXPECT_TRUE(customers.Window()->isVisible());
    // Picker rows map to record numbers in list order: row 2 of {10, 11, 12} is 12.
    EXPECT_EQ(dialog->GetListRowRecNo(2), 12);
    for (QTableWidget *grid : {dialog->ui.sgSrc, dialog->ui.sgDest})
        EXPECT_FALSE(grid->testAttribute(Qt::WA_InputMethodEnabled)) << grid->objectName().toStdString();
}

// Layout1 holds the items of column 1, Layout2 those of column 2. "18,19" makes item 18 (名前) the
// start of column 1 and joins item 19 (名前カナ) to it.
TEST_F(FileExportTest, StoredLayoutsShowTheirColumnsAndConcatenations)
{
    settings("[FILE EXPORT CSMMEIBO]\r\nLayout1=18,19\r\nLayout2=0\r\n"
             "[FILE EXPORT RECVHIS]\r\nLayout1=x,3,9\r\nLayout2=1\r\n");
    open();
    EXPECT_EQ(destRows(), (QStringList{QStringLiteral("  1|名前"), QStringLiteral("|名前カナ"),
                                       QStringLiteral("  2|電話番号１"), QStringLiteral("|")}));
    // In RECVHIS, "x" is no number and 9 lies past that source's four items. Only 3 (新規既存区分) is
    // kept in column 1, and Layout2's item 1 (着信時刻) becomes column 2.
    chooseSource(lsRecvHis);
    EXPECT_EQ(destRows(),
              (QStringList{QStringLiteral("  1|新規既存区分"), QStringLiteral("  2|着信時刻"), QStringLiteral("|")}));
}

TEST_F(FileExportTest, TheButtonsEditTheColumnsAndFollowTheSelection)
{
    // One selected record out of one, so 出力 is enabled once a column exists.
    customers.selected = {0};
    customers.recNos = {1};
    open();
    pickItem(0);
    // Each セット appends item 0's successor as a new column and moves the picker down one row, so
    // three clicks from item 0 take items 0, 1 and 2 and leave the picker on row 3.
    dialog->ui.bbtnSet->click();
    dialog->ui.bbtnSet->click();
    dialog->ui.bbtnSet->click();
    EXPECT_EQ(destRows(), (QStringList{QStringLiteral("  1|電話番号１"), QStringLiteral("  2|電話番号２"),
                                       QStringLiteral("  3|電話番号３"), QStringLiteral("|")}));
    EXPECT_EQ(dialog->ui.sgSrc->currentRow(), 3);
    EXPECT_EQ(buttons(), (QList<bool>{true, true, true, true, false, false}));

    // セット on column 3 puts the new column before it.
    pickDest(2);
    pickItem(18);
    dialog->ui.bbtnSet->click();
    // The two columns after the insertion point renumber: 電話番号３ moves from 3 to 4.
    EXPECT_EQ(destRows().mid(2, 2), (QStringList{QStringLiteral("  3|名前"), QStringLiteral("  4|電話番号３")}));
    // The selection stays on the column that was pushed down, now row 3.
    EXPECT_EQ(dialog->ui.sgDest->currentRow(), 3);

    // 連結 on the empty last row joins the last column.
    pickDest(4);
    pickItem(19);
    dialog->ui.bbtnAdd->click();
    // 名前カナ carries no number because it joins column 4. The empty row shifts to 5 and the
    // selection goes with it.
    EXPECT_EQ(destRows().mid(3),
              (QStringList{QStringLiteral("  4|電話番号３"), QStringLiteral("|名前カナ"), QStringLiteral("|")}));
    EXPECT_EQ(dialog->ui.sgDest->currentRow(), 5);
    // Unlike セット, 連結 leaves the picker on the item it used.
    EXPECT_EQ(dialog->ui.sgSrc->currentRow(), 19);

    // The concatenated entry moves up with its column's start in front of it.
    pickDest(4);
    // On row 4, the last entry, Up is on and Down is off.
    EXPECT_EQ(buttons().mid(4), (QList<bool>{true, false}));
    dialog->ui.bbtnUp->click();
    // 名前カナ now sits under 名前 and joins column 3, while 電話番号３ stays the start of column 4.
    EXPECT_EQ(destRows().mid(2, 3),
              (QStringList{QStringLiteral("  3|名前"), QStringLiteral("|名前カナ"), QStringLiteral("  4|電話番号３")}));
    EXPECT_EQ(dialog->ui.sgDest->currentRow(), 3);

    // Deleting a column's start hands the column to its concatenated entry.
    pickDest(2);
    // The Delete key on sgDest removes the current entry.
    QTest::keyClick(dialog->ui.sgDest, Qt::Key_Delete);
    // 名前カナ takes over number 3 and 電話番号３ keeps 4.
    EXPECT_EQ(destRows().mid(2),
              (QStringList{QStringLiteral("  3|名前カナ"), QStringLiteral("  4|電話番号３"), QStringLiteral("|")}));

    // Only the empty row is left, and every button is off again.
    dialog->ui.bbtnAllDelete->click();
    EXPECT_EQ(destRows(), QStringList{QStringLiteral("|")});
    EXPECT_EQ(buttons(), QList<bool>(6, false));
}

TEST_F(FileExportTest, MovesAtTheEdgesOfTheList)
{
    // Rows are 名前 (1), 名前カナ joined to it, 電話番号１ (2), then the empty row.
    settings("[FILE EXPORT CSMMEIBO]\r\nLayout1=18,19\r\nLayout2=0\r\n");
    open();
    // Up on a concatenated entry at row 1 would make it the first: refused.
    pickDest(1);
    // Up is off for the joined entry at row 1, and Down is on.
    EXPECT_EQ(buttons().mid(4), (QList<bool>{false, true}));
    dialog->ui.bbtnUp->click();
    EXPECT_EQ(destRows()[1], QStringLiteral("|名前カナ"));

    // Down on the first entry makes the concatenated one a column start.
    pickDest(0);
    dialog->ui.bbtnDown->click();
    // Swapping rows 0 and 1 puts 名前カナ first, so it gets number 1. 名前 turns into its own column 2
    // and 電話番号１ becomes 3.
    EXPECT_EQ(destRows(), (QStringList{QStringLiteral("  1|名前カナ"), QStringLiteral("  2|名前"),
                                       QStringLiteral("  3|電話番号１"), QStringLiteral("|")}));
    EXPECT_EQ(dialog->ui.sgDest->currentRow(), 1);

    // Down stops at the last entry; neither moves from the empty row.
    pickDest(2);
    EXPECT_EQ(buttons().mid(4), (QList<bool>{true, false}));
    pickDest(3);
    EXPECT_EQ(buttons().mid(4), (QList<bool>{false, false}));
}

// The Insert key and a double click in sgSrc both act as セット. Items 4 and 6 are 郵便番号 and 住所１.
TEST_F(FileExportTest, KeysAndDoubleClicksSetAndDelete)
{
    open();
    pickItem(4);
    QTest::keyClick(dialog->ui.sgSrc, Qt::Key_Insert);
    pickItem(6);
    emit dialog->ui.sgSrc->cellDoubleClicked(6, 0);
    EXPECT_EQ(destRows(),
              (QStringList{QStringLiteral("  1|郵便番号"), QStringLiteral("  2|住所１"), QStringLiteral("|")}));
    // A double click on the empty row deletes nothing; on an entry it deletes that entry.
    emit dialog->ui.sgDest->cellDoubleClicked(2, 1);
    // Still two entries plus the empty row.
    EXPECT_EQ(destRows().size(), 3);
    pickDest(0);
    emit dialog->ui.sgDest->cellDoubleClicked(0, 1);
    EXPECT_EQ(destRows(), (QStringList{QStringLiteral("  1|住所１"), QStringLiteral("|")}));
}

TEST_F(FileExportTest, TheHundredFirstEntryIsRefusedWithAMessage)
{
    open();
    // 全セット sets every one of the customer source's 51 items as its own column, which makes 52 rows
    // with the empty one. Row 50 is column 51, 登録日.
    dialog->ui.bbtnAllSet->click();
    EXPECT_EQ(destRows().size(), 52);
    EXPECT_EQ(destRows()[50], QStringLiteral(" 51|登録日"));
    pickDest(51);
    // 49 連結 clicks on the empty row bring the entries from 51 to 100. Joined entries count toward
    // the limit like column starts.
    for (int i = 0; i < 49; ++i)
        dialog->ui.bbtnAdd->click();
    ASSERT_EQ(dialog->Items().size(), 100);
    EXPECT_EQ(boxes.count(), 0);
    const TExportItems full = dialog->Items().items();
    // Each button is tried once at the limit: セット shows the first message and 連結 the second.
    // Neither changes the items, and the grid stays at 100 entries plus the empty row.
    for (QPushButton *button : {dialog->ui.bbtnSet, dialog->ui.bbtnAdd}) {
        button->click();
        ASSERT_EQ(boxes.count(), button == dialog->ui.bbtnSet ? 1 : 2);
        EXPECT_EQ(boxes.last().text, QStringLiteral("セットできる最大項目数は100項目です  "));
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
        EXPECT_EQ(dialog->Items().items(), full);
        EXPECT_EQ(destRows().size(), 101);
    }
}

TEST_F(FileExportTest, AnEmptyPickerGivesNoDataWhateverTheSelection)
{
    // One column is set, but the customer list has no records.
    settings("[FILE EXPORT CSMMEIBO]\r\nLayout1=0\r\n");
    open();
    // With no records the bounds and the range are all 0, and the begin edit shows "0".
    EXPECT_EQ(range(), (QList<int>{0, 0, 0, 0}));
    EXPECT_EQ(dialog->ui.edtRangeBegin->text(), QStringLiteral("0"));
    // Each of the three data selections counts 0 and keeps 出力 disabled, even with a column set.
    for (QRadioButton *radio : {dialog->ui.rbRange, dialog->ui.rbAll, dialog->ui.rbList}) {
        radio->click();
        EXPECT_EQ(dataCount(), QStringLiteral("0 件")) << radio->objectName().toStdString();
        EXPECT_FALSE(dialog->ui.btnExport->isEnabled()) << radio->objectName().toStdString();
    }
}

TEST_F(FileExportTest, TheRangeFollowsThePickersRowsButKeepsWhatWasTyped)
{
    // DataSelect=1 brings back the range selection (rbRange), which enables the range edits.
    settings("[FILE EXPORT]\r\nDataSelect=1\r\n[FILE EXPORT CSMMEIBO]\r\nLayout1=0\r\n");
    customers.recNos = {1, 2, 3};
    open();
    // The window is activated so the focus calls below take effect.
    ActivateLikeTheDesktop(*dialog);
    EXPECT_TRUE(dialog->ui.rbRange->isChecked());
    EXPECT_TRUE(dialog->ui.edtRangeEnd->isEnabled());
    EXPECT_EQ(dataCount(), QStringLiteral("3 件"));

    customers.recNos = {1, 2, 3, 4, 5, 6, 7};
    listChanged(RecordListKind::Customers);
    // Growing to seven records widens both the bounds and the range to 1..7.
    EXPECT_EQ(range(), (QList<int>{1, 7, 1, 7}));
    EXPECT_EQ(dataCount(), QStringLiteral("7 件"));

    // A typed begin above the end pulls the end with it; text that is no number is put back.
    TNumEdit *begin = dialog->ui.edtRangeBegin;
    // Focus is waited for so that Return reaches the edit and commits its text.
    begin->setFocus();
    ASSERT_TRUE(WaitUntil([begin] { return begin->hasFocus(); }));
    begin->setText(QStringLiteral("5"));
    QTest::keyClick(begin, Qt::Key_Return);
    // Begin 5 does not pass end 7, so the range is 5..7: 7 - 5 + 1 = 3 records.
    EXPECT_EQ((QList<int>{dialog->RangeBegin(), dialog->RangeEnd()}), (QList<int>{5, 7}));
    EXPECT_EQ(dataCount(), QStringLiteral("3 件"));
    TNumEdit *end = dialog->ui.edtRangeEnd;
    end->setFocus();
    ASSERT_TRUE(WaitUntil([end] { return end->hasFocus(); }));
    // "x" and the empty text are no numbers, "8" lies past the upper bound 7, and the full-width
    // "３" is not taken as a digit. Each is put back to 7.
    for (const QString &typed : {QStringLiteral("x"), QStringLiteral("8"), QString(), QStringLiteral("３")}) {
        end->setText(typed);
        QTest::keyClick(end, Qt::Key_Return);
        EXPECT_EQ(end->text(), QStringLiteral("7")) << typed.toStdString();
    }
    end->setText(QStringLiteral("2"));
    QTest::keyClick(end, Qt::Key_Return);
    // End 2 falls below begin 5 and pulls the begin down with it: 2..2 is one record.
    EXPECT_EQ((QList<int>{dialog->RangeBegin(), dialog->RangeEnd()}), (QList<int>{2, 2}));
    EXPECT_EQ(begin->text(), QStringLiteral("2"));
    EXPECT_EQ(dataCount(), QStringLiteral("1 件"));
    // Page Up stops at the upper bound.
    QTest::keyClick(end, Qt::Key_PageUp);
    // From 2..2, Page Up lands on 7, giving 7 - 2 + 1 = 6 records.
    EXPECT_EQ(dialog->RangeEnd(), 7);
    EXPECT_EQ(dataCount(), QStringLiteral("6 件"));

    // A selection change alone keeps the range; the list selection counts it at once.
    customers.selected = {1, 4};
    listChanged(RecordListKind::Customers);
    // The bounds stay 1..7 and the typed range stays 2..7.
    EXPECT_EQ(range(), (QList<int>{1, 7, 2, 7}));
    dialog->ui.rbList->click();
    // Two selected records, {1, 4}.
    EXPECT_EQ(dataCount(), QStringLiteral("2 件"));
    // The range edits are disabled while the list selection is used.
    EXPECT_FALSE(dialog->ui.edtRangeEnd->isEnabled());
    customers.selected = {4};
    listChanged(RecordListKind::Customers);
    EXPECT_EQ(dataCount(), QStringLiteral("1 件"));
    // Another source's list changing is not this dialog's picker.
    customers.selected = {};
    // The CallHistory kind is ignored: the count stays at 1 though the customer selection is now
    // empty.
    listChanged(RecordListKind::CallHistory);
    EXPECT_EQ(dataCount(), QStringLiteral("1 件"));
    dialog->ui.rbAll->click();
    // All seven records count, and 出力 is enabled since a column and data both exist.
    EXPECT_EQ(dataCount(), QStringLiteral("7 件"));
    EXPECT_TRUE(dialog->ui.btnExport->isEnabled());
}

TEST_F(FileExportTest, OptionsHangTogether)
{
    open();
    QCheckBox *hyphen = dialog->ui.chkEditHyphen;
    QCheckBox *tel = dialog->ui.chkEditTel;
    QCheckBox *pos = dialog->ui.chkEditPos;
    QCheckBox *quote = dialog->ui.chkBindDblQuote;
    QCheckBox *money = dialog->ui.chkEditMoney;
    tel->click();
    hyphen->click();
    // After the first click on chkEditHyphen, both the telephone and the position options are
    // disabled. Telephone ends unchecked while position keeps its check.
    EXPECT_FALSE(tel->isEnabled());
    EXPECT_FALSE(pos->isEnabled());
    EXPECT_FALSE(tel->isChecked());
    EXPECT_TRUE(pos->isChecked());
    hyphen->click();
    // A second click on chkEditHyphen enables the telephone option again.
    EXPECT_TRUE(tel->isEnabled());

    // Money editing only comes with quoting.
    EXPECT_TRUE(money->isChecked());
    EXPECT_TRUE(quote->isChecked());
    // Unchecking quoting unchecks money editing, and checking money checks quoting back.
    quote->click();
    EXPECT_FALSE(quote->isChecked());
    EXPECT_FALSE(money->isChecked());
    money->click();
    EXPECT_TRUE(money->isChecked());
    EXPECT_TRUE(quote->isChecked());
    // The dialog's Settings member follows the boxes at once, with no save in between.
    EXPECT_TRUE(dialog->Settings.BindDblQuote);
    EXPECT_FALSE(dialog->Settings.EditTel);
}

TEST_F(FileExportTest, SavedSettingsComeBackInANewDialog)
{
    // Customer columns are items 1..4, one per column. FileNormal is stored in code page 932, as
    // the settings file is read.
    settings("[FILE EXPORT CSMMEIBO]\r\nLayout1=1\r\nLayout2=2\r\nLayout3=3\r\nLayout4=4\r\n" +
             Cp932::FromUnicode(QStringLiteral("FileNormal=/tmp/名簿.txt\r\n")));
    FakeRecordList calls(RecordListKind::CallHistory);
    open();
    pickDest(1);
    // Deleting row 1 twice removes items 2 and 3, leaving items 1 (電話番号２) and 4 (郵便番号).
    dialog->ui.bbtnDelete->click();
    dialog->ui.bbtnDelete->click();
    chooseSource(lsRecvHis);
    pickItem(2);
    // セット puts item 2 (電話番号) as column 1 and moves the picker to item 3. 連結 then joins item 3
    // (新規既存区分) to that column, which is stored as "2,3".
    dialog->ui.bbtnSet->click();
    dialog->ui.bbtnAdd->click();
    dialog->ui.rbAll->click();
    dialog->ui.rbNormal->click();
    dialog->ui.chkOutHeader->click();
    dialog->ui.chkEditDate->click();
    dialog->ui.btnSave->click();
    dialog.reset();

    const IniFile ini(SettingsFileName());
    // Only the keys left after saving are listed: FileNormal as it was, the two remaining layouts,
    // and FileEncrypt. Layout3 and Layout4 are gone since only two columns remain.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("FILE EXPORT CSMMEIBO")),
              (QStringList{QStringLiteral("FileNormal"), QStringLiteral("Layout1"), QStringLiteral("Layout2"),
                           QStringLiteral("FileEncrypt")}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("FILE EXPORT RECVHIS"), QStringLiteral("Layout1"), {}),
              QStringLiteral("2,3"));

    open();
    // The reopened dialog comes back on the last source, with its data selection, output kind and
    // options. chkEditTime keeps its check because it was never clicked.
    EXPECT_EQ(dialog->ui.cbxSource->currentIndex(), lsRecvHis);
    EXPECT_EQ(destRows(),
              (QStringList{QStringLiteral("  1|電話番号"), QStringLiteral("|新規既存区分"), QStringLiteral("|")}));
    EXPECT_TRUE(dialog->ui.rbAll->isChecked());
    EXPECT_TRUE(dialog->ui.rbNormal->isChecked());
    EXPECT_FALSE(dialog->ui.chkOutHeader->isChecked());
    EXPECT_FALSE(dialog->ui.chkEditDate->isChecked());
    EXPECT_TRUE(dialog->ui.chkEditTime->isChecked());
    chooseSource(lsCsmMeibo);
    EXPECT_EQ(destRows(),
              (QStringList{QStringLiteral("  1|電話番号２"), QStringLiteral("  2|郵便番号"), QStringLiteral("|")}));
    // The code page 932 path reads back as the same Unicode text.
    EXPECT_EQ(dialog->Settings.Sources[lsCsmMeibo].FileNormal, QStringLiteral("/tmp/名簿.txt"));
}

TEST_F(FileExportTest, SwitchingKeepsEachSourcesColumnsAndClosingWritesOnlyThePosition)
{
    // A second fake list, for call history, with two records.
    FakeRecordList calls(RecordListKind::CallHistory);
    calls.recNos = {5, 6};
    open();
    pickItem(18);
    dialog->ui.bbtnSet->click();
    chooseSource(lsRecvHis);
    // Switching away sends SetWindowMode(1) to the customer list and hides its window, while the
    // call history window is shown.
    EXPECT_EQ(customers.calls, (QStringList{QStringLiteral("SetWindowMode(0)"), QStringLiteral("SetWindowMode(1)")}));
    EXPECT_FALSE(customers.Window()->isVisible());
    EXPECT_TRUE(calls.Window()->isVisible());
    // RECVHIS offers four items. Its two records give the range 1..2, and its columns start empty
    // because each source keeps its own.
    EXPECT_EQ(dialog->ui.sgSrc->rowCount(), 4);
    EXPECT_EQ(range(), (QList<int>{1, 2, 1, 2}));
    EXPECT_EQ(destRows(), QStringList{QStringLiteral("|")});
    dialog->ui.bbtnAllSet->click();

    // The reservation list is not built yet: its source has no rows.
    chooseSource(lsRsvHis);
    // 45 items, no rows, so the range is all 0 and no row is selected (-1).
    EXPECT_EQ(dialog->ui.sgSrc->rowCount(), 45);
    EXPECT_EQ(range(), (QList<int>{0, 0, 0, 0}));
    EXPECT_EQ(dialog->GetListFirstSelected(), -1);

    chooseSource(lsCsmMeibo);
    // The customer column set before the switch (item 18, 名前) is still there.
    EXPECT_EQ(destRows(), (QStringList{QStringLiteral("  1|名前"), QStringLiteral("|")}));
    chooseSource(lsRecvHis);
    // RECVHIS keeps the four columns from 全セット, plus the empty row.
    EXPECT_EQ(destRows().size(), 5);

    // Destroying the dialog sends SetWindowMode(1) to both lists and clears the global FileExport
    // pointer.
    dialog.reset();
    EXPECT_EQ(calls.calls.last(), QStringLiteral("SetWindowMode(1)"));
    EXPECT_EQ(customers.calls.last(), QStringLiteral("SetWindowMode(1)"));
    EXPECT_EQ(FileExport, nullptr);
    const IniFile ini(SettingsFileName());
    // Only the window position is written; without 保存 no per-source section is created.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("FILE EXPORT")),
              (QStringList{QStringLiteral("Left"), QStringLiteral("Top")}));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("FILE EXPORT RECVHIS")));
}

TEST_F(FileExportTest, EnterFollowsTheDialogsRoutes)
{
    // One column but no records, so 出力 stays disabled.
    settings("[FILE EXPORT CSMMEIBO]\r\nLayout1=0\r\n");
    open();
    ActivateLikeTheDesktop(*dialog);
    const struct
    {
        QWidget *from;
        QWidget *to;
    } cases[] = {
        {dialog->ui.sgDest, dialog->ui.sgSrc},
        {dialog->ui.rbList, dialog->ui.rbEncrypt},
        // No data selected: 出力 is disabled.
        {dialog->ui.chkEditMoney, dialog->ui.btnClose},
        {dialog->ui.chkOutHeader, dialog->ui.chkBindDblQuote},
    };
    for (const auto &c : cases) {
        c.from->setFocus();
        // Focus is confirmed before the key, so Return is handled by the widget under test and not
        // by whatever had focus before.
        ASSERT_TRUE(WaitUntil([&c] { return c.from->hasFocus(); })) << c.from->objectName().toStdString();
        QTest::keyClick(c.from, Qt::Key_Return);
        EXPECT_TRUE(WaitUntil([&c] { return c.to->hasFocus(); })) << c.from->objectName().toStdString();
    }
}

} // namespace
