// The call-history search dialog driven through its controls.
#include "history/RecvHisSch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Today is swapped for a fixed 15 June 2024 before the dialog is built, because construction takes
// its picker dates and their maximum from it; TearDown destroys the dialog and then puts the
// current date back.
class RecvHisSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TRecvHisSearch::Today = [] { return QDate(2024, 6, 15); };
        dialog = std::make_unique<TRecvHisSearch>();
    }
    void TearDown() override
    {
        dialog.reset();
        TRecvHisSearch::Today = [] { return QDate::currentDate(); };
    }
    // The condition is taken by value and passed to SaveCondition, so any field the dialog does
    // not write keeps the caller's value.
    TNarrowConditionRecvHis saved(TNarrowConditionRecvHis cond = {}) const
    {
        dialog->SaveCondition(cond);
        return cond;
    }
    TRecvHisSearchUi &ui() { return dialog->ui; }

    std::unique_ptr<TRecvHisSearch> dialog;
};

TEST_F(RecvHisSearchTest, CreatedClearedWithTheDateRangeUpToToday)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("着信履歴 検索条件"));
    EXPECT_FALSE(ui().chkDate->isChecked());
    EXPECT_FALSE(ui().dtpBeginDate->isEnabled());
    EXPECT_EQ(ui().dtpBeginDate->date(), QDate(2024, 6, 15));
    EXPECT_EQ(ui().dtpBeginDate->minimumDate(), QDate(2000, 1, 1));
    EXPECT_EQ(ui().dtpBeginDate->maximumDate(), QDate(2024, 6, 15));
    EXPECT_EQ(ui().dtpEndDate->maximumDate(), QDate(2024, 6, 15));
    // WeekSum adds the bit of each checked weekday; with none checked it is 0.
    EXPECT_EQ(dialog->WeekSum(), 0);
    EXPECT_EQ(ui().edtTel->maxLength(), 13);
    EXPECT_EQ(ui().cbxNewRecv->count(), 3);
    EXPECT_TRUE(ui().rbAnd->isChecked());
    const char *names[] = {"chkSunday",   "chkMonday", "chkTuesday", "chkWednesday",
                           "chkThursday", "chkFriday", "chkSaturday"};
    // chkWeeks runs Sunday to Saturday, the same order as the weekday bits 1 .. 64.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(ui().chkWeeks[i]->objectName(), names[i]);
    // Nothing set: only Active is written.
    TNarrowConditionRecvHis before;
    before.Active = true;
    before.Tel = "03";
    const TNarrowConditionRecvHis after = saved(before);
    // No control set makes the condition inactive, while Tel keeps the caller's "03".
    EXPECT_FALSE(after.Active);
    EXPECT_EQ(after.Tel, "03");
}

TEST_F(RecvHisSearchTest, SavedConditionFromTheControls)
{
    ui().chkDate->setChecked(true);
    ui().dtpBeginDate->setDate(QDate(2024, 3, 1));
    ui().dtpEndDate->setDate(QDate(2024, 3, 5));
    ui().chkWeeks[0]->setChecked(true);
    ui().chkWeeks[6]->setChecked(true);
    ui().chkWeeks[3]->setChecked(true);
    // Checking and then unchecking Wednesday leaves its bit out, so only Sunday and Saturday
    // count.
    ui().chkWeeks[3]->setChecked(false);
    ui().edtTel->setText("03-1234-567890"); // cut to 13 characters
    // Combo index 2 is written to NewRecv unchanged.
    ui().cbxNewRecv->setCurrentIndex(2);
    ui().rbOr->setChecked(true);
    const TNarrowConditionRecvHis cond = saved();
    EXPECT_TRUE(cond.Active);
    EXPECT_EQ(cond.BeginDate, QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    // The saved end is the day after the last picked day, 5 March giving 6 March 00:00, so the
    // range is half-open.
    EXPECT_EQ(cond.EndDate, QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
    EXPECT_EQ(cond.Weeks, 1 | 64);
    EXPECT_EQ(cond.Tel, "03123456789"); // 11 digits of 13 characters
    EXPECT_EQ(cond.NewRecv, 2);
    // rbOr checked saves AndMode false.
    EXPECT_FALSE(cond.AndMode);
    // The end picker cannot go below the begin.
    ui().dtpBeginDate->setDate(QDate(2024, 4, 1));
    EXPECT_EQ(ui().dtpEndDate->minimumDate(), QDate(2024, 4, 1));
    EXPECT_EQ(ui().dtpEndDate->date(), QDate(2024, 4, 1));
}

TEST_F(RecvHisSearchTest, NumberWithoutDigitsIsAnActiveFilterWithoutNumber)
{
    // Two dashes hold no digits: Tel is saved empty, yet the non-empty text alone makes the
    // condition active.
    ui().edtTel->setText("--");
    const TNarrowConditionRecvHis cond = saved();
    EXPECT_TRUE(cond.Active);
    EXPECT_TRUE(cond.Tel.isEmpty());
    // With the date box unchecked no begin date is written.
    EXPECT_FALSE(cond.BeginDate.isValid());
}

TEST_F(RecvHisSearchTest, LoadedConditionsShowInTheControls)
{
    TNarrowConditionRecvHis cond;
    cond.Active = true;
    cond.BeginDate = QDateTime(QDate(2024, 3, 10), QTime(0, 0));
    cond.EndDate = QDateTime(QDate(2024, 3, 8), QTime(0, 0)); // an end before its begin
    cond.Weeks = 2 | 32;
    cond.Tel = "0312";
    cond.NewRecv = 1;
    cond.AndMode = false;
    dialog->LoadCondition(cond);
    EXPECT_TRUE(ui().chkDate->isChecked());
    EXPECT_TRUE(ui().dtpEndDate->isEnabled());
    EXPECT_EQ(ui().dtpBeginDate->date(), QDate(2024, 3, 10));
    // An end of 8 March before the 10 March begin is shown as the begin day, since the end
    // picker's minimum follows the begin.
    EXPECT_EQ(ui().dtpEndDate->date(), QDate(2024, 3, 10));
    EXPECT_EQ(dialog->WeekSum(), 2 | 32);
    EXPECT_TRUE(ui().chkWeeks[1]->isChecked());
    EXPECT_TRUE(ui().chkWeeks[5]->isChecked());
    EXPECT_EQ(ui().edtTel->text(), "0312");
    EXPECT_EQ(ui().cbxNewRecv->currentIndex(), 1);
    EXPECT_TRUE(ui().rbOr->isChecked());

    // A normal range shows its last day; saving gives the same range back.
    cond.EndDate = QDateTime(QDate(2024, 3, 16), QTime(0, 0));
    dialog->LoadCondition(cond);
    // The stored exclusive end 16 March is shown as its last day, 15 March.
    EXPECT_EQ(ui().dtpEndDate->date(), QDate(2024, 3, 15));
    const TNarrowConditionRecvHis back = saved();
    EXPECT_EQ(back.BeginDate, cond.BeginDate);
    EXPECT_EQ(back.EndDate, cond.EndDate);
    EXPECT_EQ(back.Weeks, cond.Weeks);

    // Without dates the pickers show today; an inactive filter clears everything.
    cond.BeginDate = QDateTime();
    dialog->LoadCondition(cond);
    EXPECT_FALSE(ui().chkDate->isChecked());
    // An invalid BeginDate unchecks the date box and puts the pickers back on today.
    EXPECT_EQ(ui().dtpBeginDate->date(), QDate(2024, 6, 15));
    cond.Active = false;
    dialog->LoadCondition(cond);
    // With Active false every control returns to its cleared state whatever the other fields hold.
    EXPECT_EQ(dialog->WeekSum(), 0);
    EXPECT_TRUE(ui().edtTel->text().isEmpty());
    EXPECT_EQ(ui().cbxNewRecv->currentIndex(), 0);
    EXPECT_TRUE(ui().rbAnd->isChecked());
}

TEST_F(RecvHisSearchTest, ButtonsEndTheDialog)
{
    const struct
    {
        // A pointer to member lets one loop click either button on the same dialog.
        QPushButton *TRecvHisSearchUi::*button;
        int result;
    } cases[] = {{&TRecvHisSearchUi::btnSearch, QDialog::Accepted}, {&TRecvHisSearchUi::btnCancel, QDialog::Rejected}};
    for (const auto &c : cases) {
        // open shows the dialog again each round so the click can end it with its own result.
        dialog->open();
        (ui().*c.button)->click();
        EXPECT_EQ(dialog->result(), c.result);
        EXPECT_FALSE(dialog->isVisible());
    }
    ui().edtTel->setText("03");
    ui().chkWeeks[2]->setChecked(true);
    // Clear empties the number and unchecks every weekday.
    ui().btnClear->click();
    EXPECT_TRUE(ui().edtTel->text().isEmpty());
    EXPECT_EQ(dialog->WeekSum(), 0);
}

} // namespace
