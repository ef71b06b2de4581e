// The list-print dialog: sources and their pickers, templates, the print order and the settings.
#include "listprint/ListPrtFixture.h"

#include "common/app/Folders.h"
#include "common/app/ProgramEvents.h"
#include "common/app/Settings.h"
#include "common/ui/AppSub.h"
#include "history/RsvHisLst.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "registry/MeiboLst.h"
#include "support/FakeRecordList.h"
#include "support/FileBytes.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace ListPrintTesting;

TEST_F(ListPrintTest, ASourceWithoutLayoutOrTemplatesOpensWithOneEmptyRow)
{
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("一覧表の印刷"));
    // Opening registers the dialog in the global ListPrint pointer.
    EXPECT_EQ(ListPrint, dialog.get());
    EXPECT_EQ(dialog->ui.cbxSource->currentText(), QStringLiteral("お客様名簿"));
    // Every item starts on the source side with the first chosen; the destination holds only its
    // empty row, the insertion point at the end.
    EXPECT_EQ(src()->count(), 44);
    EXPECT_EQ(src()->currentRow(), 0);
    EXPECT_EQ(Rows(dest()), QStringList{QString()});
    // No entries, so none of the five layout buttons is enabled.
    EXPECT_EQ(layoutButtons(), QList<bool>(5, false));
    EXPECT_FALSE(dialog->ui.bbtnDeleteTemplate->isEnabled());
    EXPECT_EQ(dialog->ui.btnPreview->text(), QStringLiteral("プレビューを開く"));
    // Opening puts the customer list in mode 0 and shows it as the picker.
    EXPECT_EQ(customers.calls, QStringList{QStringLiteral("SetWindowMode(0)")});
    EXPECT_TRUE(customers.Window()->isVisible());
}

TEST_F(ListPrintTest, AfterASourceSwitchTheDialogStaysInFrontOfTheNewPicker)
{
    // Exists so the source switch has a reservation list to hand the picker to.
    FakeRecordList reservations(RecordListKind::Reservations);
    open();
    // The check below needs the dialog active before the switch.
    activate();
    chooseSource(lsRsvHis);
    EXPECT_TRUE(reservations.Window()->isVisible());
    // Whatever the new list's showing set off has arrived.
    QCoreApplication::processEvents();
    // Activation can arrive late, so it is polled.
    TRY_EXPECT_TRUE(dialog->isActiveWindow());
}

TEST_F(ListPrintTest, ThePickerOpensBesideTheDialogWhereItCannotBeHidden)
{
    // Dialog stored at the screen's left edge.
    settings("[LIST PRINT]\r\nLeft=0\r\nTop=60\r\n");
    // The list's own place lies under the dialog; the screen has room on the dialog's right.
    customers.Window()->setGeometry(150, 120, 200, 150);
    open();
    QCoreApplication::processEvents();
    const QRect picker = customers.Window()->frameGeometry();
    const QRect work = dialog->screen()->availableGeometry();
    EXPECT_TRUE(customers.Window()->isVisible());
    const QRect frame = dialog->frameGeometry();
    // The picker must not overlap the dialog's frame; the message gives both positions.
    EXPECT_FALSE(picker.intersects(frame)) << picker.x() << "," << picker.y() << " " << frame.x() << "," << frame.y()
                                           << " " << frame.width() << "x" << frame.height();
    // It stays inside the screen's available area.
    EXPECT_TRUE(work.contains(picker)) << picker.x() << "," << picker.y();
    // Its top lines up with the dialog's.
    EXPECT_EQ(picker.top(), dialog->frameGeometry().top());
}

TEST_F(ListPrintTest, AnEmptyStoredLayoutOpensWithTheFirstCustomTemplate)
{
    // Two custom templates, each given as item numbers and widths; no stored layout, so the first
    // template loads.
    templates(QStringLiteral("LPCsm.tpl"),
              Section(QStringLiteral("宴会"), "18,2", "14,13") + Section(QStringLiteral("配達"), "7", "50"));
    open();
    EXPECT_EQ(templateNames(), (QStringList{QStringLiteral("宴会"), QStringLiteral("配達")}));
    EXPECT_EQ(combo()->currentText(), QStringLiteral("宴会"));
    EXPECT_EQ(Rows(dest()), (QStringList{QStringLiteral("名前"), QStringLiteral("電話番号１"), QString()}));
    // Both items the template uses left the source side: 44 minus 2.
    EXPECT_EQ(src()->count(), 42);
    // Pairs of item number and width from the first template: item 18 at width 14, item 2 at width
    // 13.
    EXPECT_EQ(dialog->Layouts[lsCsmMeibo], (TLayoutItems{{18, 14}, {2, 13}}));
    EXPECT_EQ(layoutButtons(), (QList<bool>{true, true, true, true, false}));
    EXPECT_TRUE(dialog->ui.bbtnDeleteTemplate->isEnabled());

    // Loading the second template replaces the entries rather than adding to them.
    chooseTemplate(1);
    EXPECT_EQ(Rows(dest()), (QStringList{QStringLiteral("住所"), QString()}));
    EXPECT_EQ(dialog->Layouts[lsCsmMeibo], (TLayoutItems{{7, 50}}));
}

TEST_F(ListPrintTest, AStoredLayoutComesFirstAsThePreviousLayoutShownOnce)
{
    // Five stored pairs become three entries: item 99 is dropped, item 5 is shown once, and both 0
    // pairs remain as blanks.
    settings("[LIST PRINT CSMMEIBO]\r\nItemNo=99,5,0,5,0\r\nItemSize=10,13,2,13,3\r\n");
    templates(QStringLiteral("LPCsm.tpl"), Section(QStringLiteral("宴会"), "18", "14"));
    open();
    EXPECT_EQ(templateNames(), (QStringList{QStringLiteral("前回のレイアウト"), QStringLiteral("宴会")}));
    EXPECT_EQ(combo()->currentIndex(), 0);
    EXPECT_EQ(Rows(dest()), (QStringList{QStringLiteral("FAX番号"), QStringLiteral("＜空白＞"),
                                         QStringLiteral("＜空白＞"), QString()}));
    EXPECT_EQ(dialog->GetLayoutItemCount(lsCsmMeibo), 3);
    // An item in use leaves the source side, while the blank stays available once.
    EXPECT_TRUE(src()->findItems(QStringLiteral("FAX番号"), Qt::MatchExactly).isEmpty());
    EXPECT_EQ(src()->findItems(QStringLiteral("＜空白＞"), Qt::MatchExactly).size(), 1);
    // The previous layout cannot be deleted, but it can be saved under a new name.
    EXPECT_FALSE(dialog->ui.bbtnDeleteTemplate->isEnabled());
    EXPECT_TRUE(dialog->ui.bbtnSaveTemplate->isEnabled());
}

TEST_F(ListPrintTest, SavingATemplateRefusesReservedTakenAndUnstorableNames)
{
    // A stored layout puts the previous-layout entry in the list, so its reserved name can be
    // tried.
    settings("[LIST PRINT CSMMEIBO]\r\nItemNo=2\r\nItemSize=13\r\n");
    templates(QStringLiteral("LPCsm.tpl"), Section(QStringLiteral("宴会"), "18", "14"));
    open();
    // The template file must be byte for byte the same after every refused save.
    const QByteArray before = ReadFileBytes(DataPath + QStringLiteral("LPCsm.tpl"));
    struct Case
    {
        QString name;
        QString text;
    };
    // Refused in order: a blank name, the reserved previous-layout name, a taken name, a square
    // bracket at either end, and characters outside the file's Cp932 encoding.
    const Case cases[] = {
        {QStringLiteral("  "), QStringLiteral("保存するにはテンプレート名をつけてください  ")},
        {QStringLiteral("前回のレイアウト"),
         QStringLiteral("そのテンプレート名はアプリケーションで使われています  \r\n別の名称で保存してください  ")},
        {QStringLiteral("宴会"),
         QStringLiteral("同じ名称のカスタムテンプレートが保存されています  \r\n別の名称で保存してください  ")},
        {QStringLiteral("[宴会"),
         QStringLiteral("そのテンプレート名は使用できません  \r\n別の名称で保存してください  ")},
        {QStringLiteral("宴会]"),
         QStringLiteral("そのテンプレート名は使用できません  \r\n別の名称で保存してください  ")},
        {QStringLiteral("한국"),
         QStringLiteral("そのテンプレート名は使用できません  \r\n別の名称で保存してください  ")},
    };
    for (const Case &c : cases) {
        // Each refusal adds exactly one message box, with the information icon.
        const int shown = boxes.count();
        saveAs(c.name);
        ASSERT_EQ(boxes.count(), shown + 1) << c.name.toStdString();
        EXPECT_EQ(boxes.last().text, c.text) << c.name.toStdString();
        EXPECT_EQ(boxes.last().caption, QStringLiteral("飲食店向けテブロ"));
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONINFORMATION));
    }
    EXPECT_EQ(ReadFileBytes(DataPath + QStringLiteral("LPCsm.tpl")), before);
    // No template was added.
    EXPECT_EQ(templateNames(), (QStringList{QStringLiteral("前回のレイアウト"), QStringLiteral("宴会")}));
}

TEST_F(ListPrintTest, SavingUnderTheLoadedNameOverwritesItSilently)
{
    templates(QStringLiteral("LPCsm.tpl"),
              Section(QStringLiteral("宴会"), "18", "14") + Section(QStringLiteral("配達"), "7", "50"));
    open();
    setItem(QStringLiteral("住所")); // before the first row, which is selected
    // The loaded name again: no question, its section is rewritten in place with the new entry
    // first, and the other section stays after it.
    saveAs(QStringLiteral("宴会"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(ReadFileBytes(DataPath + QStringLiteral("LPCsm.tpl")),
              Section(QStringLiteral("宴会"), "7,18", "50,14") + Section(QStringLiteral("配達"), "7", "50"));
    EXPECT_EQ(combo()->currentText(), QStringLiteral("宴会"));
    // After saving, the focus returns to the template name box.
    EXPECT_EQ(dialog->focusWidget(), combo());

    // A new name appends a section and is listed last.
    saveAs(QStringLiteral("新規"));
    EXPECT_EQ(templateNames(), (QStringList{QStringLiteral("宴会"), QStringLiteral("配達"), QStringLiteral("新規")}));
    EXPECT_EQ(combo()->currentText(), QStringLiteral("新規"));
}

TEST_F(ListPrintTest, TenCustomTemplatesDisableSavingAlsoForOverwriting)
{
    QByteArray bytes;
    // Eleven sections, one more than the limit.
    for (int i = 1; i <= 11; ++i)
        bytes += Section(QStringLiteral("型%1").arg(i), "2", "13");
    settings("[LIST PRINT CSMMEIBO]\r\nItemNo=3\r\nItemSize=13\r\n");
    templates(QStringLiteral("LPCsm.tpl"), bytes);
    open();
    EXPECT_EQ(templateNames().size(), 11); // the previous layout and ten
    // Only the first ten are read; the eleventh is not listed.
    EXPECT_EQ(templateNames().last(), QStringLiteral("型10"));
    EXPECT_FALSE(dialog->ui.bbtnSaveTemplate->isEnabled());
    chooseTemplate(3);
    // Even with a loaded template chosen, where a save would overwrite, saving stays off.
    EXPECT_FALSE(dialog->ui.bbtnSaveTemplate->isEnabled());
    setItem(QStringLiteral("住所"));
    EXPECT_FALSE(dialog->ui.bbtnSaveTemplate->isEnabled());
}

TEST_F(ListPrintTest, NamesDifferingInCaseStayTwoTemplatesAfterReopening)
{
    open();
    setItem(QStringLiteral("名前"));
    // Names equal apart from case are saved as two templates without a message.
    saveAs(QStringLiteral("Abc"));
    setItem(QStringLiteral("住所"));
    saveAs(QStringLiteral("ABC"));
    EXPECT_EQ(boxes.count(), 0);
    // Reopening reads them back in saving order and loads the first.
    reopen();
    EXPECT_EQ(templateNames(), (QStringList{QStringLiteral("Abc"), QStringLiteral("ABC")}));
    EXPECT_EQ(Rows(dest()), (QStringList{QStringLiteral("名前"), QString()}));
    chooseTemplate(1);
    // The second keeps both entries, the later one first.
    EXPECT_EQ(Rows(dest()), (QStringList{QStringLiteral("住所"), QStringLiteral("名前"), QString()}));
}

TEST_F(ListPrintTest, DeletingATemplateAsksFirstAndTheLastOneLeavesTheFocusOnTheItems)
{
    settings("[LIST PRINT CSMMEIBO]\r\nItemNo=2\r\nItemSize=13\r\n");
    templates(QStringLiteral("LPCsm.tpl"), Section(QStringLiteral("宴会"), "18", "14"));
    open();
    dialog->ui.bbtnDeleteTemplate->setEnabled(true); // as a typed name would find it
    // The reserved previous-layout name is refused with a message.
    dialog->ui.bbtnDeleteTemplate->click();
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("そのテンプレート名はアプリケーションで使われているため  \r\n削除できません  "));

    chooseTemplate(1);
    // A name matching only part of a template is reported as not found.
    combo()->setEditText(QStringLiteral("宴"));
    dialog->ui.bbtnDeleteTemplate->click();
    EXPECT_EQ(boxes.last().text, QStringLiteral("指定したテンプレート名が見つかりません  "));

    combo()->setEditText(QStringLiteral("宴会"));
    // The question that follows is answered No, so nothing is deleted.
    boxes.answer(IDNO);
    dialog->ui.bbtnDeleteTemplate->click();
    EXPECT_EQ(boxes.last().text, QStringLiteral("「宴会」  \r\n\r\nこのテンプレートを削除してもよろしいですか？  "));
    EXPECT_EQ(boxes.last().buttons, unsigned(MB_YESNO));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONQUESTION));
    // Index 1, the No button, is the default.
    EXPECT_EQ(boxes.last().defaultButton, 1);
    EXPECT_EQ(templateNames().size(), 2);

    // Answered Yes, the last custom template goes, and the template file with it.
    boxes.answer(IDYES);
    dialog->ui.bbtnDeleteTemplate->click();
    EXPECT_EQ(templateNames(), QStringList{QStringLiteral("前回のレイアウト")});
    EXPECT_FALSE(QFile::exists(DataPath + QStringLiteral("LPCsm.tpl")));
    EXPECT_FALSE(dialog->ui.bbtnDeleteTemplate->isEnabled());
    EXPECT_EQ(dialog->focusWidget(), src());
    // The stored layout's entry is shown again.
    EXPECT_EQ(Rows(dest()), (QStringList{QStringLiteral("電話番号１"), QString()}));
}

TEST_F(ListPrintTest, MemoCaptionsOfTheSettingsAreItemNames)
{
    // Memo captions set in the global names replace the items' texts.
    CsmMemoName[1] = QStringLiteral("好み");
    RsvMemoName[2] = QStringLiteral("持込");
    FakeRecordList reservations(RecordListKind::Reservations);
    open();
    // Row 40 shows the customer memo caption at index 1.
    EXPECT_EQ(src()->item(40)->text(), QStringLiteral("好み"));
    chooseSource(lsRsvHis);
    EXPECT_EQ(src()->count(), 47);
    EXPECT_EQ(src()->item(20)->text(), QStringLiteral("持込"));
    // The reservation source also lists customer memos, with their own suffix.
    EXPECT_EQ(src()->item(44)->text(), QStringLiteral("好み（名簿）"));
}

TEST_F(ListPrintTest, ASourceSwitchHandsThePickerOverAndTheNewListsRowsCount)
{
    settings("[LIST PRINT CSMMEIBO]\r\nItemNo=2\r\nItemSize=13\r\n");
    // Record numbers of the customer list's rows.
    customers.recNos = {5, 6, 7};
    open();
    EXPECT_EQ(dialog->GetListCount(), 3);
    EXPECT_EQ(dialog->GetListRowRecNo(1), 6);
    // The range starts at 1 and ends at the row count, 3.
    EXPECT_EQ((QList<int>{dialog->RangeBegin, dialog->RangeEnd, dialog->RangeEndMax}), (QList<int>{1, 3, 3}));

    // A reservation list without rows.
    FakeRecordList reservations(RecordListKind::Reservations);
    chooseSource(lsRsvHis);
    // The new picker is opened in mode 0; the old one is set to mode 1 and hidden.
    EXPECT_EQ(reservations.calls, QStringList{QStringLiteral("SetWindowMode(0)")});
    EXPECT_EQ(customers.calls, (QStringList{QStringLiteral("SetWindowMode(0)"), QStringLiteral("SetWindowMode(1)")}));
    EXPECT_FALSE(customers.Window()->isVisible());
    EXPECT_EQ(dialog->GetListCount(), 0);
    EXPECT_EQ(dialog->GetListSelCount(), 0);
    EXPECT_EQ(dialog->GetListFirstSelected(), -1);
    EXPECT_EQ(dialog->GetListLastSelected(), -1);
    EXPECT_FALSE(dialog->IsListRowSelected(0));
    // With no rows, all three range values are 0.
    EXPECT_EQ((QList<int>{dialog->RangeBegin, dialog->RangeEnd, dialog->RangeEndMax}), (QList<int>{0, 0, 0}));
    // Only CSMMEIBO has a stored layout, so this source shows just the empty row.
    EXPECT_EQ(Rows(dest()), QStringList{QString()});

    FakeRecordList calls(RecordListKind::CallHistory);
    calls.recNos = {1, 2};
    chooseSource(lsRecvHis);
    EXPECT_EQ(calls.calls, QStringList{QStringLiteral("SetWindowMode(0)")});
    EXPECT_EQ(src()->count(), 6);
    EXPECT_EQ(dialog->GetListCount(), 2);

    // Only the picker's own changes reach the range, and a count change resets it.
    dialog->RangeBegin = 2;
    calls.recNos = {1, 2, 3, 4};
    emit ProgramEvents::instance().sourceListChanged(RecordListKind::Customers);
    // A change in the customer list, no longer the picker, is ignored.
    EXPECT_EQ(dialog->RangeBegin, 2);
    emit ProgramEvents::instance().sourceListChanged(RecordListKind::CallHistory);
    // The count went from 2 to 4, so the range resets to 1 through 4.
    EXPECT_EQ((QList<int>{dialog->RangeBegin, dialog->RangeEnd, dialog->RangeBeginMax}), (QList<int>{1, 4, 4}));
    dialog->RangeBegin = 3;
    emit ProgramEvents::instance().sourceListChanged(RecordListKind::CallHistory);
    // The same count again keeps the changed begin.
    EXPECT_EQ(dialog->RangeBegin, 3);

    chooseSource(lsCsmMeibo); // the layout changes are gone, the first template is back
    EXPECT_EQ(Rows(dest()), (QStringList{QStringLiteral("電話番号１"), QString()}));
    // Destroying the dialog sets both lists back to mode 1.
    dialog.reset();
    EXPECT_EQ(calls.calls.last(), QStringLiteral("SetWindowMode(1)"));
    EXPECT_EQ(customers.calls.last(), QStringLiteral("SetWindowMode(1)"));
}

TEST_F(ListPrintTest, TheBlankGoesInAnyNumberOfTimesAndOtherItemsReturnToTheirPlace)
{
    open();
    // The blank can go in twice; other items leave the source.
    setItem(QStringLiteral("＜空白＞"));
    setItem(QStringLiteral("＜空白＞"));
    setItem(QStringLiteral("住所"));
    EXPECT_EQ(Rows(dest()),
              (QStringList{QStringLiteral("＜空白＞"), QStringLiteral("＜空白＞"), QStringLiteral("住所"), QString()}));
    EXPECT_EQ(dest()->currentRow(), 3); // the empty row stays selected
    // After 住所 leaves, the source selection moves to the next row.
    EXPECT_EQ(src()->currentItem()->text(), QStringLiteral("住所メモ"));
    EXPECT_EQ(src()->count(), 43);
    // Blanks are stored as item 0 at width 2, 住所 as item 7 at width 50.
    EXPECT_EQ(dialog->Layouts[lsCsmMeibo], (TLayoutItems{{0, 2}, {0, 2}, {7, 50}}));
    EXPECT_EQ(layoutButtons(), (QList<bool>{true, true, true, true, false}));

    dest()->setCurrentRow(0);
    setItem(QStringLiteral("名前")); // before the selected row
    EXPECT_EQ(Rows(dest()).first(), QStringLiteral("名前"));
    EXPECT_EQ(dest()->currentRow(), 1);

    dest()->setCurrentRow(3);
    // A deleted entry goes back to its original source position, row 7, and is selected there.
    dialog->ui.bbtnDelete->click();
    EXPECT_EQ(src()->item(7)->text(), QStringLiteral("住所"));
    EXPECT_EQ(src()->currentRow(), 7);
    dialog->ui.bbtnDelete->click(); // the empty row: the last entry goes
    EXPECT_EQ(Rows(dest()), (QStringList{QStringLiteral("名前"), QStringLiteral("＜空白＞"), QString()}));
    // 住所 came back and 名前 is still out, so 43; the blank added no source row.
    EXPECT_EQ(src()->count(), 43);

    // Deleting all returns the source to 44 rows and focuses it.
    dialog->ui.bbtnAllDelete->click();
    EXPECT_EQ(Rows(dest()), QStringList{QString()});
    EXPECT_EQ(src()->count(), 44);
    EXPECT_EQ(layoutButtons(), QList<bool>(5, false));
    EXPECT_EQ(dialog->focusWidget(), src());
}

TEST_F(ListPrintTest, AHundredEntriesAreTheMost)
{
    open();
    // A hundred blanks go in without a message.
    for (int i = 0; i < 100; ++i)
        setItem(QStringLiteral("＜空白＞"));
    EXPECT_EQ(boxes.count(), 0);
    setItem(QStringLiteral("＜空白＞"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("設定できる項目数は100項目です  \r\nこれ以上追加できません  "));
    EXPECT_EQ(dialog->GetLayoutItemCount(lsCsmMeibo), 100);
    // The destination keeps its trailing empty row: 100 entries plus one.
    EXPECT_EQ(dest()->count(), 101);
}

TEST_F(ListPrintTest, KeysOfTheItemLists)
{
    templates(QStringLiteral("LPCsm.tpl"),
              Section(QStringLiteral("宴会"), "18", "14") + Section(QStringLiteral("配達"), "7", "50"));
    open();
    src()->setFocus();
    src()->setCurrentRow(1);
    QTest::keyClick(src(), Qt::Key_Insert); // before the selected first row
    EXPECT_EQ(Rows(dest()), (QStringList{QStringLiteral("＜通番＞"), QStringLiteral("名前"), QString()}));
    // Enter in the source list moves the focus to the destination.
    QTest::keyClick(src(), Qt::Key_Return);
    EXPECT_EQ(dialog->focusWidget(), dest());
    dest()->setCurrentRow(0);
    // Delete on a destination row removes that entry.
    QTest::keyClick(dest(), Qt::Key_Delete);
    EXPECT_EQ(Rows(dest()), (QStringList{QStringLiteral("名前"), QString()}));

    // Enter in the template name loads the template named there and goes on to the items.
    combo()->setFocus();
    combo()->setEditText(QStringLiteral("配達"));
    QTest::keyClick(combo()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Rows(dest()), (QStringList{QStringLiteral("住所"), QString()}));
    EXPECT_EQ(dialog->focusWidget(), src());
}

TEST_F(ListPrintTest, SettingsAreKeptAndThePositionWrittenOnClosing)
{
    // Stored source 2 opens the call-history source, as the checks below confirm.
    settings("[LIST PRINT]\r\nPrintSource=2\r\nLeft=40\r\nTop=30\r\n");
    FakeRecordList calls(RecordListKind::CallHistory);
    open();
    EXPECT_EQ(dialog->ui.cbxSource->currentIndex(), lsRecvHis);
    EXPECT_EQ(dialog->Source, lsRecvHis);
    setItem(QStringLiteral("電話番号"));
    // Save writes the layout; 電話番号 is stored as item 4 for this source.
    dialog->ui.btnSave->click();
    // Moved in DPI-scaled pixels, the position is read back unscaled as 100 and 60.
    dialog->move(ScaleDpi(100), ScaleDpi(60));
    // Destroying the dialog writes the position.
    dialog.reset();
    const IniFile ini(SettingsFileName());
    EXPECT_EQ(ini.ReadString(QStringLiteral("LIST PRINT RECVHIS"), QStringLiteral("ItemNo"), QString()),
              QStringLiteral("4"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("LIST PRINT"), QStringLiteral("Left"), 0), 100);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("LIST PRINT"), QStringLiteral("Top"), 0), 60);
    EXPECT_TRUE(QFile::exists(SettingsFolder + QStringLiteral("LstPrint.pi")));
}

// Runs the dialog against the real customer and reservation lists rather than FakeRecordList.
class ListPrintWithCustomers : public WindowTest
{};

TEST_F(ListPrintWithCustomers, TheCustomerListStandsBesideItAsPickerUntilItCloses)
{
    // Showing the dialog creates the customer list as its picker, with its close button hidden.
    auto dialog = std::make_unique<TListPrint>();
    dialog->show();
    ASSERT_NE(MeiboList, nullptr);
    EXPECT_FALSE(MeiboList->WindowMode());
    EXPECT_TRUE(MeiboList->isVisible());
    EXPECT_FALSE(MeiboList->ui.btnClose->isVisible());
    // A guarded pointer shows when the list is deleted after the dialog goes.
    QPointer<TMeiboList> list = MeiboList;
    dialog.reset();
    // The deletion may be deferred, so it is polled.
    TRY_EXPECT_TRUE(list.isNull());
}

TEST_F(ListPrintWithCustomers, AStoredReservationSourceOpensTheReservationListAsPickerAndASwitchClosesIt)
{
    // Stored source 1 opens the reservation list.
    ASSERT_TRUE(WriteFileBytes(SettingsFileName(), "[LIST PRINT]\r\nPrintSource=1\r\n"));
    auto dialog = std::make_unique<TListPrint>();
    dialog->show();
    ASSERT_NE(RsvHisList, nullptr);
    EXPECT_FALSE(RsvHisList->WindowMode());
    TRY_EXPECT_TRUE(RsvHisList->isVisible());
    QPointer<TRsvHisList> list = RsvHisList;
    // The switch is driven by the activated signal, emitted here as a user's choice would emit it.
    dialog->ui.cbxSource->setCurrentIndex(lsCsmMeibo);
    emit dialog->ui.cbxSource->activated(lsCsmMeibo);
    TRY_EXPECT_TRUE(list.isNull());
    ASSERT_NE(MeiboList, nullptr);
    EXPECT_FALSE(MeiboList->WindowMode());
}

} // namespace
