// The reservation filter dialog driven through its controls.
#include "registry/RsvHisSch.h"

#include "common/app/Settings.h"
#include "common/controls/NumEdit.h"
#include "common/controls/UpDownEdit.h"
#include "common/database/DBInfo.h"
#include "common/records/DayNumbers.h"
#include "common/records/HisInfo.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// A fixed day that SetUp gives to the dialog's Today hook, so the clear test can expect the date
// pickers to show a known date instead of the clock's.
const QDate Today(2024, 6, 15);

// Converts a calendar date into the day number a condition record stores, so expected values can
// be written as dates.
double Day(int y, int m, int d)
{
    return DateToDayNumber(QDate(y, m, d));
}

class RsvHisSearchTest : public WindowTest
{
protected:
    // Pins the dialog's Today hook before any dialog is built, and names memo slots 1 and 2; the
    // creation test expects the two memo labels to show these names.
    void SetUp() override
    {
        WindowTest::SetUp();
        TRsvHisSearch::Today = [] { return Today; };
        RsvMemoName[1] = QStringLiteral("席の希望");
        RsvMemoName[2] = QStringLiteral("アレルギー");
    }
    void TearDown() override
    {
        // The dialog is destroyed before the base teardown runs.
        dialog.reset();
        // Puts the real clock back so the fixed day does not reach tests outside this fixture.
        TRsvHisSearch::Today = [] { return QDate::currentDate(); };
        WindowTest::TearDown();
    }

    void open()
    {
        // Each call builds a new dialog and replaces the previous one, so every test and every
        // loop pass starts from a freshly built dialog.
        dialog = std::make_unique<TRsvHisSearch>();
        dialog->show();
        // The tests send keys and read the focus widget, so the dialog must be the active window
        // before they start.
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get(), PatientWaitMs));
    }

    // Loads a condition into the controls, then saves the controls into a default record, so the
    // result shows what the controls kept and any corrections they made on the way.
    TNarrowConditionRsvHis load(const TNarrowConditionRsvHis &cond)
    {
        dialog->LoadCondition(cond);
        TNarrowConditionRsvHis out;
        dialog->SaveCondition(out);
        return out;
    }

    // Types into an edit and leaves it for the menu combo.
    void typeAndLeave(QLineEdit *edit, const QString &text)
    {
        // setText sends no key events; only moving the focus away makes the edit check its text,
        // and the price and persons tests rely on that check.
        edit->setFocus();
        edit->setText(text);
        dialog->ui.cbxMenu->setFocus();
    }

    // Owned by the fixture, replaced by open() and destroyed in TearDown.
    std::unique_ptr<TRsvHisSearch> dialog;
};

TEST_F(RsvHisSearchTest, CreationFillsTheListsAndStartsCleared)
{
    // Four dish entries: one with a number after the tab, one with no tab, one with text after the
    // tab, and a long one with a number; only the two with a number reach the menu combo.
    THistoryData &dishes = *dm->HisDishMenu;
    dishes.Clear();
    for (const QString &entry :
         {QStringLiteral("焼肉定食\t1200"), QStringLiteral("価格なし"), QStringLiteral("寿司\t時価"),
          QStringLiteral("とても長い名前の特別宴会コース料理と季節の"
                         "天ぷら盛り合わせ\t8000")})
        dishes.Add(entry, 0);
    // Memo histories 1 and 2 fill the two memo combos in the order they were added.
    dm->HisRsvMemo[1]->Clear();
    dm->HisRsvMemo[1]->Add(QStringLiteral("窓際"), 0);
    dm->HisRsvMemo[1]->Add(QStringLiteral("個室"), 0);
    dm->HisRsvMemo[2]->Clear();
    dm->HisRsvMemo[2]->Add(QStringLiteral("卵"), 0);
    open();

    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("予約履歴 検索条件"));
    const TRsvHisSearchUi &ui = dialog->ui;
    ASSERT_EQ(ui.cbxMenu->count(), 2);
    EXPECT_EQ(ui.cbxMenu->itemText(0), QStringLiteral("焼肉定食"));
    // The price after the tab is kept as the item's data rather than shown in its text.
    EXPECT_EQ(ui.cbxMenu->itemData(0).toInt(), 1200);
    // Cut to 50 bytes: 25 double-byte characters.
    EXPECT_EQ(ui.cbxMenu->itemText(1), QStringLiteral("とても長い名前の特別宴会コース料理と季節の天ぷら盛"));
    EXPECT_EQ(ui.cbxRsvMemo1->count(), 2);
    EXPECT_EQ(ui.cbxRsvMemo1->itemText(1), QStringLiteral("個室"));
    EXPECT_EQ(ui.cbxRsvMemo2->itemText(0), QStringLiteral("卵"));
    // All three combos start with no item chosen and empty text, so nothing is filled in before
    // the user picks.
    for (const QComboBox *combo : {ui.cbxMenu, ui.cbxRsvMemo1, ui.cbxRsvMemo2}) {
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_EQ(combo->currentText(), "");
    }
    EXPECT_EQ(ui.lblRsvMemo1->text(), QStringLiteral("席の希望"));
    EXPECT_EQ(ui.lblRsvMemo2->text(), QStringLiteral("アレルギー"));
    // The before-check combo has three choices; index 0 is the one Clear returns to.
    EXPECT_EQ(ui.cbxBeforeCheck->count(), 3);
    EXPECT_EQ(ui.cbxBeforeCheck->itemText(2), QStringLiteral("あり"));
    EXPECT_EQ(ui.dtpBeginRsvDate->minimumDate(), QDate(2000, 1, 1));
    // The persons range is 1 to 999 on both sides.
    EXPECT_EQ(ui.udMinPersons->low(), 1);
    EXPECT_EQ(ui.udMaxPersons->high(), 999);
    // Enter in a field must not press the search button; the last test checks that Enter moves the
    // focus instead.
    EXPECT_FALSE(ui.btnSearch->isDefault() || ui.btnSearch->autoDefault());
    EXPECT_EQ(find<QLineEdit>("edtMinPersons", dialog.get()), ui.udMinPersons->edit());
    // With their check boxes off, the date, persons and price controls are disabled.
    EXPECT_FALSE(ui.dtpBeginRsvDate->isEnabled());
    EXPECT_FALSE(ui.udMinPersons->isEnabled());
    EXPECT_FALSE(ui.edtMaxPrice->isEnabled());
    EXPECT_TRUE(ui.rbAnd->isChecked());
    // The lowest price starts at 1, not 0.
    EXPECT_EQ(ui.edtMinPrice->text(), "1");
}

TEST_F(RsvHisSearchTest, ConditionsRoundTrip)
{
    open();
    // Each case gives a record to load and the record expected back after saving the controls.
    const struct
    {
        const char *name;
        TNarrowConditionRsvHis in;
        TNarrowConditionRsvHis out;
    } cases[] = {
        {"every field",
         {.Active = true,
          .BeginRsvDate = Day(2024, 6, 1),
          .EndRsvDate = Day(2024, 7, 1),
          .BeforeCheck = 2,
          .MinPersons = 3,
          .MaxPersons = 8,
          .Menu = "焼肉",
          .MinPrice = 1000,
          .MaxPrice = 5000,
          .Memo1 = "窓際",
          .Memo2 = "卵",
          .AndMode = false},
         {.Active = true,
          .BeginRsvDate = Day(2024, 6, 1),
          .EndRsvDate = Day(2024, 7, 1),
          .BeforeCheck = 2,
          .MinPersons = 3,
          .MaxPersons = 8,
          .Menu = "焼肉",
          .MinPrice = 1000,
          .MaxPrice = 5000,
          .Memo1 = "窓際",
          .Memo2 = "卵",
          .AndMode = false}},
        {"one day",
         {.Active = true, .BeginRsvDate = Day(2024, 6, 1), .EndRsvDate = Day(2024, 6, 2)},
         {.Active = true, .BeginRsvDate = Day(2024, 6, 1), .EndRsvDate = Day(2024, 6, 2)}},
        // The end before the begin shows the begin in both pickers: one day.
        {"end before begin",
         {.Active = true, .BeginRsvDate = Day(2024, 6, 10), .EndRsvDate = Day(2024, 6, 5)},
         {.Active = true, .BeginRsvDate = Day(2024, 6, 10), .EndRsvDate = Day(2024, 6, 11)}},
        {"maximum persons below the minimum",
         {.Active = true, .MinPersons = 5, .MaxPersons = 3},
         {.Active = true, .MinPersons = 5, .MaxPersons = 5}},
        {"highest price below the lowest",
         {.Active = true, .MinPrice = 700, .MaxPrice = 300},
         {.Active = true, .MinPrice = 700, .MaxPrice = 700}},
        // Only when both bounds are set.
        {"a price bound alone",
         {.Active = true, .BeforeCheck = 1, .MaxPrice = 300},
         {.Active = true, .BeforeCheck = 1}},
        {"a persons bound alone",
         {.Active = true, .BeforeCheck = 1, .MinPersons = 4},
         {.Active = true, .BeforeCheck = 1}},
    };
    // All cases run on one dialog, so the expected outputs also show that each load overwrites
    // what the previous case left, e.g. BeforeCheck 2 from the first case comes back as 0 in the
    // second.
    for (const auto &c : cases) {
        // The stored end is one day after the end picker: in the end-before-begin case both
        // pickers show 6/10, so the saved end is 6/11.
        const TNarrowConditionRsvHis out = load(c.in);
        EXPECT_EQ(out.Active, c.out.Active) << c.name;
        EXPECT_EQ(out.BeginRsvDate, c.out.BeginRsvDate) << c.name;
        EXPECT_EQ(out.EndRsvDate, c.out.EndRsvDate) << c.name;
        EXPECT_EQ(out.BeforeCheck, c.out.BeforeCheck) << c.name;
        EXPECT_EQ(out.MinPersons, c.out.MinPersons) << c.name;
        EXPECT_EQ(out.MaxPersons, c.out.MaxPersons) << c.name;
        EXPECT_EQ(out.Menu, c.out.Menu) << c.name;
        EXPECT_EQ(out.MinPrice, c.out.MinPrice) << c.name;
        EXPECT_EQ(out.MaxPrice, c.out.MaxPrice) << c.name;
        EXPECT_EQ(out.Memo1, c.out.Memo1) << c.name;
        EXPECT_EQ(out.Memo2, c.out.Memo2) << c.name;
        EXPECT_EQ(out.AndMode, c.out.AndMode) << c.name;
    }
    // An end before the begin shows the begin date in both pickers.
    dialog->LoadCondition({.Active = true, .BeginRsvDate = Day(2024, 6, 10), .EndRsvDate = Day(2024, 6, 5)});
    EXPECT_EQ(dialog->ui.dtpBeginRsvDate->date(), QDate(2024, 6, 10));
    EXPECT_EQ(dialog->ui.dtpEndRsvDate->date(), QDate(2024, 6, 10));
    // Unset price bounds load as "0" in both edits.
    dialog->LoadCondition({.Active = true, .BeforeCheck = 1});
    EXPECT_EQ(dialog->ui.edtMinPrice->text(), "0");
    EXPECT_EQ(dialog->ui.edtMaxPrice->text(), "0");
    EXPECT_FALSE(dialog->ui.chkPrice->isChecked());
}

TEST_F(RsvHisSearchTest, NothingGivenWritesOnlyActiveFalse)
{
    open();
    // Every field holds a distinct value so the checks below can tell which fields SaveCondition
    // writes and which it leaves alone.
    TNarrowConditionRsvHis kept{.Active = true,
                                .BeginRsvDate = Day(2024, 6, 1),
                                .EndRsvDate = Day(2024, 6, 2),
                                .BeforeCheck = 1,
                                .MinPersons = 2,
                                .MaxPersons = 3,
                                .Menu = "焼",
                                .MinPrice = 4,
                                .MaxPrice = 5,
                                .Memo1 = "a",
                                .Memo2 = "b",
                                .AndMode = false};
    // Loading an empty condition clears every control.
    dialog->LoadCondition(TNarrowConditionRsvHis{});
    // Texts of only spaces and tabs count as nothing given.
    dialog->ui.cbxMenu->setEditText("   ");
    dialog->ui.cbxRsvMemo1->setEditText(QStringLiteral(" \t "));
    // With nothing given only Active is written, as false; the dates, menu, price and And mode
    // keep their earlier values.
    dialog->SaveCondition(kept);
    EXPECT_FALSE(kept.Active);
    EXPECT_EQ(kept.BeginRsvDate, Day(2024, 6, 1));
    EXPECT_EQ(kept.Menu, QStringLiteral("焼"));
    EXPECT_EQ(kept.MaxPrice, 5);
    EXPECT_FALSE(kept.AndMode);
    // A single given item makes an active filter; the other fields are written as unset.
    dialog->ui.cbxBeforeCheck->setCurrentIndex(1);
    dialog->SaveCondition(kept);
    EXPECT_TRUE(kept.Active);
    EXPECT_EQ(kept.BeforeCheck, 1);
    // Once active, fields that are not given are written as 0 or empty, overwriting the kept
    // values.
    EXPECT_EQ(kept.BeginRsvDate, 0.0);
    EXPECT_EQ(kept.MinPersons, 0);
    EXPECT_EQ(kept.Menu, "");
    EXPECT_EQ(kept.MaxPrice, 0);
    // AndMode now comes from the And radio button, which is checked after the empty load.
    EXPECT_TRUE(kept.AndMode);
}

TEST_F(RsvHisSearchTest, TextsAreTrimmedAndCutOnACharacterBoundary)
{
    open();
    // The menu limit is 50 bytes: 49 single-byte letters plus the 2-byte 焼 would make 51, so 焼 is
    // dropped whole and never split.
    const QString fifty = QString(49, u'a') + QStringLiteral("焼肉"); // 49 + 2 + 2 bytes
    // Trimmed, this is 99 single-byte b's followed by 窓; 窓 does not fit, so it is dropped whole.
    const QString memo = QStringLiteral(" ") + QString(99, u'b') + QStringLiteral("窓 ");
    dialog->ui.cbxMenu->setEditText(fifty);
    dialog->ui.cbxRsvMemo1->setEditText(memo);
    // Spaces on both sides are trimmed.
    dialog->ui.cbxRsvMemo2->setEditText(QStringLiteral("  卵  "));
    TNarrowConditionRsvHis cond;
    dialog->SaveCondition(cond);
    EXPECT_EQ(cond.Menu, QString(49, u'a'));
    EXPECT_EQ(cond.Memo1, QString(99, u'b'));
    EXPECT_EQ(cond.Memo2, QStringLiteral("卵"));
}

TEST_F(RsvHisSearchTest, PriceEditsKeepARangeThatDoesNotTurnRound)
{
    open();
    const TRsvHisSearchUi &ui = dialog->ui;
    // Checking the price box enables both price edits.
    ui.chkPrice->setChecked(true);
    EXPECT_TRUE(ui.edtMinPrice->isEnabled());
    // Max 5000 is set first; a lower minimum of 2000 leaves it as it is.
    typeAndLeave(ui.edtMaxPrice, "5000");
    typeAndLeave(ui.edtMinPrice, "2000");
    EXPECT_EQ(ui.edtMaxPrice->text(), "5000");
    // Raising the lowest above the highest raises the highest with it.
    typeAndLeave(ui.edtMinPrice, "0008000");
    EXPECT_EQ(ui.edtMinPrice->text(), "8000");
    EXPECT_EQ(ui.edtMaxPrice->text(), "8000");
    // Each refused entry puts back the text the edit showed before: a maximum below the minimum,
    // an empty edit, or a number with a comma.
    const struct
    {
        QLineEdit *edit;
        const char *typed;
        const char *shown;
    } refused[] = {
        {ui.edtMaxPrice, "7999", "8000"}, // below the lowest
        {ui.edtMaxPrice, "", "8000"},
        {ui.edtMinPrice, "", "8000"},
        {ui.edtMinPrice, "1,000", "8000"},
    };
    for (const auto &c : refused) {
        typeAndLeave(c.edit, c.typed);
        EXPECT_EQ(c.edit->text(), c.shown) << c.typed;
    }
    // The highest never moves the lowest.
    typeAndLeave(ui.edtMaxPrice, "9000");
    typeAndLeave(ui.edtMinPrice, "100");
    EXPECT_EQ(ui.edtMaxPrice->text(), "9000");
    // Saving reads the values the edits last accepted.
    TNarrowConditionRsvHis cond;
    dialog->SaveCondition(cond);
    EXPECT_EQ(cond.MinPrice, 100);
    EXPECT_EQ(cond.MaxPrice, 9000);
}

TEST_F(RsvHisSearchTest, EnterInAPriceEditStaysAfterAChangeAndMovesOnOtherwise)
{
    open();
    const TRsvHisSearchUi &ui = dialog->ui;
    ui.chkPrice->setChecked(true);
    // The loop below refocuses the edit on each pass because the unchanged case moves the focus
    // away.
    ui.edtMinPrice->setFocus();
    const struct
    {
        const char *typed;
        const char *shown;
        bool stays;
    } cases[] = {
        {"300", "300", true},  // a new number: taken, selected, the focus stays
        {"300", "300", false}, // unchanged: moves on like the other fields
        {"", "300", true},     // empty: the remembered value again
    };
    // The first pass takes 300 as new; the second finds it unchanged and moves on; the third,
    // empty, restores 300 and still keeps the focus.
    for (const auto &c : cases) {
        ui.edtMinPrice->setFocus();
        ui.edtMinPrice->setText(c.typed);
        QTest::keyClick(ui.edtMinPrice, Qt::Key_Return);
        EXPECT_EQ(ui.edtMinPrice->text(), c.shown) << c.typed;
        EXPECT_EQ(QApplication::focusWidget() == ui.edtMinPrice, c.stays) << c.typed;
        if (c.stays) {
            EXPECT_EQ(ui.edtMinPrice->selectedText(), c.shown) << c.typed;
        }
    }
    // Enter in a price edit never accepts or closes the dialog.
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(RsvHisSearchTest, PersonsEditsRefuseValuesOutsideTheirRange)
{
    open();
    const TRsvHisSearchUi &ui = dialog->ui;
    ui.chkPersons->setChecked(true);
    TUpDownEdit *low = ui.udMinPersons;
    TUpDownEdit *high = ui.udMaxPersons;
    // A minimum of 4 raises the maximum's value to 4 and also its lower limit, so the maximum
    // cannot be set below the minimum.
    typeAndLeave(low->edit(), "4");
    EXPECT_EQ(high->value(), 4); // raised with the minimum
    EXPECT_EQ(high->low(), 4);
    // 0 is below the range, the empty text is no number, and 1a is not a number; each is refused
    // and the edit shows 4 again.
    for (const char *typed : {"0", "", "1a"}) {
        typeAndLeave(low->edit(), typed);
        EXPECT_EQ(low->edit()->text(), "4") << typed;
        EXPECT_EQ(low->value(), 4) << typed;
    }
    // 3 is below the maximum's lower limit of 4 and is refused.
    typeAndLeave(high->edit(), "3");
    EXPECT_EQ(high->edit()->text(), "4");
    high->edit()->setFocus();
    // Page Up steps by 10: 4 becomes 14.
    QTest::keyClick(high->edit(), Qt::Key_PageUp);
    EXPECT_EQ(high->value(), 14);
    typeAndLeave(low->edit(), "2");
    EXPECT_EQ(high->value(), 14); // a lowered minimum leaves the maximum
    TNarrowConditionRsvHis cond;
    dialog->SaveCondition(cond);
    EXPECT_EQ(cond.MinPersons, 2);
    EXPECT_EQ(cond.MaxPersons, 14);
}

TEST_F(RsvHisSearchTest, ClearPutsEverythingBack)
{
    open();
    // Every field is set so that Clear has something to reset in each control.
    dialog->LoadCondition({.Active = true,
                           .BeginRsvDate = Day(2024, 5, 1),
                           .EndRsvDate = Day(2024, 5, 3),
                           .BeforeCheck = 2,
                           .MinPersons = 3,
                           .MaxPersons = 8,
                           .Menu = "焼肉",
                           .MinPrice = 1000,
                           .MaxPrice = 5000,
                           .Memo1 = "窓際",
                           .Memo2 = "卵",
                           .AndMode = false});
    dialog->ui.btnClear->click();
    const TRsvHisSearchUi &ui = dialog->ui;
    EXPECT_FALSE(ui.chkRsvDate->isChecked());
    // Both pickers go back to the fixed Today from SetUp.
    EXPECT_EQ(ui.dtpBeginRsvDate->date(), Today);
    EXPECT_EQ(ui.dtpEndRsvDate->date(), Today);
    EXPECT_EQ(ui.cbxBeforeCheck->currentIndex(), 0);
    EXPECT_FALSE(ui.chkPersons->isChecked());
    // Both persons edits return to 1, and the maximum's lower limit drops back to 1.
    EXPECT_EQ(ui.udMinPersons->edit()->text(), "1");
    EXPECT_EQ(ui.udMaxPersons->edit()->text(), "1");
    EXPECT_EQ(ui.udMaxPersons->low(), 1);
    EXPECT_EQ(ui.cbxMenu->currentText(), "");
    EXPECT_FALSE(ui.chkPrice->isChecked());
    // Both price edits return to 1, the value the dialog starts with.
    EXPECT_EQ(ui.edtMinPrice->text(), "1");
    EXPECT_EQ(ui.edtMaxPrice->text(), "1");
    EXPECT_EQ(ui.cbxRsvMemo1->currentText(), "");
    EXPECT_EQ(ui.cbxRsvMemo2->currentText(), "");
    EXPECT_TRUE(ui.rbAnd->isChecked());
    EXPECT_FALSE(ui.udMaxPersons->isEnabled());
    // Checking the price box after クリア gives the range 1 to 1.
    ui.chkPrice->setChecked(true);
    TNarrowConditionRsvHis cond;
    dialog->SaveCondition(cond);
    EXPECT_EQ(cond.MinPrice, 1);
    EXPECT_EQ(cond.MaxPrice, 1);
}

TEST_F(RsvHisSearchTest, TheBeginDateIsTheEndsEarliestDate)
{
    open();
    // Moving the begin date past the end date raises the end picker's minimum, which pulls the end
    // date along from 6/15 to 7/1.
    dialog->ui.dtpBeginRsvDate->setDate(QDate(2024, 7, 1));
    EXPECT_EQ(dialog->ui.dtpEndRsvDate->minimumDate(), QDate(2024, 7, 1));
    EXPECT_EQ(dialog->ui.dtpEndRsvDate->date(), QDate(2024, 7, 1));
}

TEST_F(RsvHisSearchTest, SearchAcceptsCancelAndEscapeReject)
{
    const struct
    {
        // Each action is paired with the result it must leave on the dialog.
        std::function<void(TRsvHisSearch &)> act;
        int result;
    } cases[] = {
        {[](TRsvHisSearch &d) { d.ui.btnSearch->click(); }, QDialog::Accepted},
        {[](TRsvHisSearch &d) { d.ui.btnCancel->click(); }, QDialog::Rejected},
        {[](TRsvHisSearch &d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected},
    };
    for (const auto &c : cases) {
        // Each action hides the dialog, so every case opens a new one.
        open();
        c.act(*dialog);
        EXPECT_EQ(dialog->result(), c.result);
        EXPECT_FALSE(dialog->isVisible());
    }
    // Enter on a field moves on and never searches.
    open();
    dialog->ui.cbxBeforeCheck->setFocus();
    QTest::keyClick(dialog->ui.cbxBeforeCheck, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    // The focus moves from the before-check combo on to the persons check box.
    EXPECT_EQ(QApplication::focusWidget(), dialog->ui.chkPersons);
}

} // namespace
