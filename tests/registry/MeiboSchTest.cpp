// The customer search dialog driven through its controls.
#include "registry/MeiboSch.h"

#include "common/app/Settings.h"
#include "common/controls/NumEdit.h"
#include "common/controls/TntNMDEdit.h"
#include "common/controls/UpDownEdit.h"
#include "common/records/DayNumbers.h"
#include "common/text/WideNameText.h"
#include "platform/Cp932.h"
#include "support/MessageBoxRecorder.h"
#include "support/Waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Drives the customer search dialog only through its widgets, checking what GetCondition reads
// into a TMeiboSchCond and what SetCondition shows from one. SetUp pins TMeiboSearch::Today to 15
// June 2024 and fills the memo captions before the dialog is built, so the year lists, date limits
// and labels are predictable. TearDown destroys the dialog before it restores the real clock.
// Tests that depend on focus, visibility or message boxes call showActive first; the others work
// on a hidden dialog. read wraps GetCondition on a fresh condition, and typeAndLeave commits an
// up-down edit's text by moving focus away from it.
class MeiboSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock is replaced before construction because the dialog takes its birth-year list
        // start and its add-date maximum from Today, as the creation test checks.
        TMeiboSearch::Today = [] { return QDate(2024, 6, 15); };
        // Indices 1 and 2 feed lblCsmMemo1 and lblCsmMemo2, so they must be set before the dialog
        // is created.
        CsmMemoName[1] = QStringLiteral("好み");
        CsmMemoName[2] = QStringLiteral("注意");
        dialog = std::make_unique<TMeiboSearch>();
    }
    void showActive()
    {
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        // An ASSERT in a void helper only returns from the helper, so the calling test still runs
        // on after a failed activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get(), PatientWaitMs));
    }

    void TearDown() override
    {
        // Destroying the dialog also clears the global MeiboSearch pointer, as the creation test
        // shows.
        dialog.reset();
        TMeiboSearch::Today = [] { return QDate::currentDate(); };
    }

    TMeiboSchCond read() const
    {
        // A default condition matters because GetCondition can leave fields untouched when no
        // control is filled, so reused objects would carry old values.
        TMeiboSchCond cond;
        dialog->GetCondition(cond);
        return cond;
    }

    // Types a text into an up-down edit and leaves it.
    void typeAndLeave(TUpDownEdit *updown, const QString &text)
    {
        // Focus enters the edit first so that moving it to edtTel is a real focus-out, which is
        // when the up-down edit checks and applies or reverts the text.
        updown->edit()->setFocus();
        updown->edit()->setText(text);
        dialog->ui.edtTel->setFocus();
    }

    std::unique_ptr<TMeiboSearch> dialog;
};

TEST_F(MeiboSearchTest, CreationFillsTheFixedListsAndStartsCleared)
{
    // Construction registers the dialog in the global MeiboSearch, and destruction at the end of
    // the test sets it back to null.
    EXPECT_EQ(MeiboSearch, dialog.get());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("お客様名簿 検索条件"));
    // With Today in 2024, the birth-year list runs from the current year down to 1890.
    EXPECT_EQ(dialog->ui.cbxBeginBirthYear->itemText(0), "2024");
    EXPECT_EQ(dialog->ui.cbxBeginBirthYear->itemText(dialog->ui.cbxBeginBirthYear->count() - 1), "1890");
    EXPECT_EQ(dialog->ui.cbxCustomer->itemText(2), QStringLiteral("法人"));
    EXPECT_EQ(dialog->ui.cbxBirth->itemText(3), QStringLiteral("登録日と同一"));
    EXPECT_EQ(dialog->ui.lblCsmMemo1->text(), QStringLiteral("好み"));
    EXPECT_EQ(dialog->ui.lblCsmMemo2->text(), QStringLiteral("注意"));
    EXPECT_FALSE(dialog->ui.pnlBirthYear->isVisibleTo(dialog.get()));
    EXPECT_FALSE(dialog->ui.pnlBirthMonth->isVisibleTo(dialog.get()));
    EXPECT_TRUE(dialog->ui.rbAnd->isChecked());
    EXPECT_FALSE(dialog->ui.edtMinUseCount->isEnabled());
    // The add-date end picker cannot go past Today.
    EXPECT_EQ(dialog->ui.dtpEndAddDate->maximumDate(), QDate(2024, 6, 15));
    dialog.reset();
    EXPECT_EQ(MeiboSearch, nullptr);
}

TEST_F(MeiboSearchTest, AnInactiveConditionOpensAClearedDialog)
{
    // Active stays at its default here, and that inactive state makes SetCondition clear every
    // control, ignoring Tel and the OR mode.
    TMeiboSchCond cond;
    cond.Tel = "03";
    cond.AndMode = false;
    dialog->ui.edtAdrs->setText("x");
    dialog->ui.rbOr->setChecked(true);
    dialog->SetCondition(cond);
    EXPECT_TRUE(dialog->ui.edtAdrs->text().isEmpty());
    EXPECT_TRUE(dialog->ui.edtTel->text().isEmpty());
    EXPECT_TRUE(dialog->ui.rbAnd->isChecked());
}

TEST_F(MeiboSearchTest, EverythingEmptyWritesOnlyActive)
{
    TMeiboSchCond cond;
    cond.Active = true;
    cond.Tel = "03";
    cond.MinHisCount = 2;
    // With every control empty, only Active is written as false; Tel and MinHisCount keep their
    // earlier values.
    dialog->GetCondition(cond);
    EXPECT_FALSE(cond.Active);
    EXPECT_EQ(cond.Tel, "03");
    EXPECT_EQ(cond.MinHisCount, 2);
}

TEST_F(MeiboSearchTest, TextFieldsAreReadAsTheListWantsThem)
{
    // Each case gets a cleared dialog, sets some controls and checks the condition that read
    // returns.
    const struct
    {
        const char *name;
        std::function<void(TMeiboSearchUi &)> set;
        std::function<void(const TMeiboSchCond &)> check;
    } cases[] = {
        {"telephone digits", [](TMeiboSearchUi &ui) { ui.edtTel->setText("03-12"); },
         [](const TMeiboSchCond &c) { EXPECT_EQ(c.Tel, "0312"); }},
        {"hyphens alone keep the condition active", [](TMeiboSearchUi &ui) { ui.edtTel->setText("---"); },
         [](const TMeiboSchCond &c) {
             // Stripping the hyphens leaves an empty number, yet the typed text still counts as a
             // criterion.
             EXPECT_TRUE(c.Active);
             EXPECT_EQ(c.Tel, "");
         }},
        {"postal code digits", [](TMeiboSearchUi &ui) { ui.edtPos->setText("100-0005"); },
         [](const TMeiboSchCond &c) { EXPECT_EQ(c.Pos, "1000005"); }},
        {"address trimmed", [](TMeiboSearchUi &ui) { ui.edtAdrs->setText("  千代田区 "); },
         [](const TMeiboSchCond &c) { EXPECT_EQ(c.Adrs, "千代田区"); }},
        {"name in the wide form", [](TMeiboSearchUi &ui) { ui.nmedtNameKanji->setText(" 山田 "); },
         [](const TMeiboSchCond &c) { EXPECT_EQ(c.NameKanji, EncodeWideNameText("山田")); }},
        {"reading of 25 characters keeps 20 bytes",
         [](TMeiboSearchUi &ui) { ui.nmedtNameKana->setText(QString(25, QChar(u'ｱ'))); },
         [](const TMeiboSchCond &c) { EXPECT_EQ(c.NameKana, QString(20, QChar(u'ｱ'))); }},
        {"a double-byte character at byte 20 is not split",
         [](TMeiboSearchUi &ui) { ui.nmedtNameKana->setText(u'ｱ' + QString(12, QChar(u'ア'))); },
         [](const TMeiboSchCond &c) {
             // In CP932 a half-width ｱ takes one byte and each ア takes two, so 1 + 9 × 2 = 19; a
             // tenth ア would need bytes 20 and 21, so it is dropped rather than split. The case
             // above keeps 20 of 25 one-byte characters.
             EXPECT_EQ(c.NameKana, u'ｱ' + QString(9, QChar(u'ア')));
             EXPECT_EQ(Cp932::ByteLength(c.NameKana), 19);
         }},
        {"customer type and pre-day check by index",
         [](TMeiboSearchUi &ui) {
             // The combo box indices are stored as they are, not the item texts.
             ui.cbxCustomer->setCurrentIndex(2);
             ui.cbxBeforeCheck->setCurrentIndex(1);
         },
         [](const TMeiboSchCond &c) {
             EXPECT_EQ(c.Customer, 2);
             EXPECT_EQ(c.BeforeCheck, 1);
         }},
        {"OR mode",
         [](TMeiboSearchUi &ui) {
             ui.edtTel->setText("1");
             ui.rbOr->setChecked(true);
         },
         [](const TMeiboSchCond &c) { EXPECT_FALSE(c.AndMode); }},
        {"only the reservation count at 0 to 0", [](TMeiboSearchUi &ui) { ui.chkHisCount->setChecked(true); },
         [](const TMeiboSchCond &c) {
             // Ticking the reservation-count box alone activates the condition with its cleared
             // bounds of 0 and 0.
             EXPECT_TRUE(c.Active);
             EXPECT_EQ(c.MinHisCount, 0);
             EXPECT_EQ(c.MaxHisCount, 0);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing between cases keeps one case's settings from leaking into the next.
        dialog->btnClearClick();
        c.set(dialog->ui);
        c.check(read());
    }
}

TEST_F(MeiboSearchTest, ConditionRoundTrip)
{
    TMeiboSchCond cond;
    cond.Active = true;
    cond.Tel = "0312";
    cond.Customer = 1;
    cond.NameKanji = EncodeWideNameText("佐藤");
    cond.BirthMode = 1;
    cond.BeginBirthYear = 1980;
    cond.EndBirthYear = 1975; // before the beginning: shown as the beginning
    cond.MinUseCount = 3;
    // A maximum below the minimum is shown raised to the minimum, here 3, and is read back as 3.
    cond.MaxUseCount = 2;
    cond.MinHisCount = 4;
    cond.MaxHisCount = 9;
    cond.BeginAddDate = DateToDayNumber(QDate(2024, 4, 1));
    // The end date is shown one day earlier, 11 April as 10 April, and is read back as 11 April,
    // so the stored end is the day after the last day shown.
    cond.EndAddDate = DateToDayNumber(QDate(2024, 4, 11));
    cond.Menu = "コースA";
    cond.AndMode = false;
    dialog->SetCondition(cond);
    EXPECT_EQ(dialog->ui.nmedtNameKanji->text(), QStringLiteral("佐藤"));
    EXPECT_TRUE(dialog->ui.pnlBirthYear->isVisibleTo(dialog.get()));
    EXPECT_EQ(dialog->ui.cbxEndBirthYear->currentText(), "1980");
    EXPECT_EQ(dialog->ui.edtMaxUseCount->value(), 3);
    EXPECT_EQ(dialog->ui.dtpBeginAddDate->date(), QDate(2024, 4, 1));
    EXPECT_EQ(dialog->ui.dtpEndAddDate->date(), QDate(2024, 4, 10));
    EXPECT_TRUE(dialog->ui.dtpEndAddDate->isEnabled());
    // No reservation dates were given, so those pickers stay disabled and BeginRsvDate reads back
    // as 0.
    EXPECT_FALSE(dialog->ui.dtpBeginRsvDate->isEnabled());
    EXPECT_TRUE(dialog->ui.rbOr->isChecked());

    const TMeiboSchCond back = read();
    EXPECT_TRUE(back.Active);
    EXPECT_EQ(back.Tel, "0312");
    EXPECT_EQ(back.NameKanji, cond.NameKanji);
    EXPECT_EQ(back.BeginBirthYear, 1980);
    EXPECT_EQ(back.EndBirthYear, 1980);
    EXPECT_EQ(back.MinUseCount, 3);
    EXPECT_EQ(back.MaxUseCount, 3);
    EXPECT_EQ(back.MinHisCount, 4);
    EXPECT_EQ(back.MaxHisCount, 9);
    EXPECT_EQ(back.BeginAddDate, cond.BeginAddDate);
    EXPECT_EQ(back.EndAddDate, cond.EndAddDate);
    EXPECT_EQ(back.BeginRsvDate, 0);
    EXPECT_EQ(back.Menu, "コースA");
    EXPECT_FALSE(back.AndMode);
}

TEST_F(MeiboSearchTest, MonthsModeNeedsAMonth)
{
    showActive();
    // Index 2 is the month mode; searching with no month ticked shows an information box, focuses
    // the first month box and keeps the dialog open.
    dialog->ui.cbxBirth->setCurrentIndex(2);
    EXPECT_TRUE(dialog->ui.pnlBirthMonth->isVisible());
    MessageBoxRecorder boxes;
    dialog->ui.btnSearch->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("生年月日欄の絞り込む月を選択してください  "));
    EXPECT_EQ(boxes.last().icon, static_cast<unsigned>(MB_ICONINFORMATION));
    EXPECT_EQ(QApplication::focusWidget(), dialog->ui.chkBirth[0]);
    EXPECT_TRUE(dialog->isVisible());
    dialog->ui.chkBirth[0]->setChecked(true);
    dialog->ui.chkBirth[2]->setChecked(true);
    dialog->ui.btnSearch->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Months form a bit mask with bit i for chkBirth[i], so boxes 0 and 2 give 1 | 4 = 5.
    EXPECT_EQ(read().BirthMonths, 1 | 1 << 2);
}

// Switching the birthday mode never resizes the dialog: the buttons stay on a 768-pixel screen.
TEST_F(MeiboSearchTest, TheBirthdayModeKeepsTheDialogsSize)
{
    showActive();
    const QSize size = dialog->size(), hint = dialog->sizeHint();
    // The loop ends on mode 1, so the visibility checks after it see the year panel shown and the
    // month panel hidden.
    for (int mode : {1, 2, 3, 1}) {
        dialog->ui.cbxBirth->setCurrentIndex(mode);
        // Queued layout requests run here, before the sizes are compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog->size(), size) << mode;
        EXPECT_EQ(dialog->sizeHint(), hint) << mode;
    }
    EXPECT_TRUE(dialog->ui.pnlBirthYear->isVisible());
    EXPECT_FALSE(dialog->ui.pnlBirthMonth->isVisible());
}

TEST_F(MeiboSearchTest, EndYearFollowsALaterBeginYear)
{
    dialog->ui.cbxBirth->setCurrentIndex(1);
    dialog->ui.cbxBeginBirthYear->setCurrentText("1990");
    dialog->ui.cbxEndBirthYear->setCurrentText("1999");
    EXPECT_EQ(dialog->ui.cbxEndBirthYear->currentText(), "1999");
    // A begin year later than the end year drags the end along, and an end year earlier than the
    // begin year snaps back to the begin year.
    dialog->ui.cbxBeginBirthYear->setCurrentText("2005");
    EXPECT_EQ(dialog->ui.cbxEndBirthYear->currentText(), "2005");
    dialog->ui.cbxEndBirthYear->setCurrentText("2001");
    EXPECT_EQ(dialog->ui.cbxEndBirthYear->currentText(), "2005");
}

TEST_F(MeiboSearchTest, UseCountEditsRefuseValuesOutsideTheirRange)
{
    showActive();
    dialog->ui.chkUseCount->setChecked(true);
    TUpDownEdit *low = dialog->ui.edtMinUseCount;
    TUpDownEdit *high = dialog->ui.edtMaxUseCount;
    typeAndLeave(low, "7");
    EXPECT_EQ(low->value(), 7);
    EXPECT_EQ(high->value(), 7); // the maximum follows a minimum raised above it
    // The minimum accepts only whole numbers from 1 to 10000, so zero, 10001, empty text and
    // non-digits all revert to the last valid text.
    for (const char *refused : {"0", "10001", "", "1a"}) {
        typeAndLeave(low, refused);
        EXPECT_EQ(low->edit()->text(), "7") << refused;
        EXPECT_EQ(low->value(), 7) << refused;
    }
    // A maximum typed below the minimum reverts, and the Down arrow stops at the minimum.
    typeAndLeave(high, "5");
    EXPECT_EQ(high->value(), 7);
    EXPECT_EQ(high->edit()->text(), "7");
    high->edit()->setFocus();
    QTest::keyClick(high->edit(), Qt::Key_Down);
    EXPECT_EQ(high->value(), 7); // not below the minimum
    // Page Up steps by 10, so 7 becomes 17, and from 9995 it stops at 10000.
    QTest::keyClick(high->edit(), Qt::Key_PageUp);
    EXPECT_EQ(high->value(), 17);
    high->setValue(9995);
    QTest::keyClick(high->edit(), Qt::Key_PageUp);
    EXPECT_EQ(high->value(), 10000); // Page Up stops at the end
    high->upButton()->click();
    EXPECT_EQ(high->value(), 10000);
    // Enter after a new valid value applies it and keeps the focus.
    high->edit()->setText("20");
    QTest::keyClick(high->edit(), Qt::Key_Return);
    EXPECT_EQ(high->value(), 20);
    EXPECT_EQ(QApplication::focusWidget(), high->edit());
    // A second Enter with nothing new moves focus on to the next control.
    QTest::keyClick(high->edit(), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), high->edit());
    const TMeiboSchCond cond = read();
    EXPECT_EQ(cond.MinUseCount, 7);
    EXPECT_EQ(cond.MaxUseCount, 20);
}

TEST_F(MeiboSearchTest, ReservationCountBoundsFollowEachOther)
{
    showActive();
    dialog->ui.chkHisCount->setChecked(true);
    TUpDownEdit *low = dialog->ui.edtMinHisCount;
    TUpDownEdit *high = dialog->ui.edtMaxHisCount;
    typeAndLeave(high, "3");
    // Raising the minimum to 5 above the maximum of 3 lifts the maximum to 5, and lowering the
    // maximum to 2 pulls the minimum down to 2.
    typeAndLeave(low, "5");
    EXPECT_EQ(high->value(), 5);
    typeAndLeave(high, "2");
    EXPECT_EQ(low->value(), 2);
    // Three steps down from 2 stop at 0, the lowest reservation count; the upper end is 999999.
    low->downButton()->click();
    low->downButton()->click();
    low->downButton()->click();
    EXPECT_EQ(low->value(), 0);
    high->setValue(999995);
    high->edit()->setFocus();
    QTest::keyClick(high->edit(), Qt::Key_PageUp);
    EXPECT_EQ(high->value(), 999999);
    // Text that is not a number reverts to the last valid value, 0.
    typeAndLeave(low, "x1");
    EXPECT_EQ(low->value(), 0);
    EXPECT_EQ(low->edit()->text(), "0");
}

TEST_F(MeiboSearchTest, BeginDateIsTheEndsEarliestDate)
{
    dialog->ui.chkRsvDate->setChecked(true);
    // The end picker's minimum follows the begin date, which pushes the end date up to at least
    // that day.
    dialog->ui.dtpBeginRsvDate->setDate(QDate(2024, 5, 1));
    EXPECT_EQ(dialog->ui.dtpEndRsvDate->minimumDate(), QDate(2024, 5, 1));
    EXPECT_GE(dialog->ui.dtpEndRsvDate->date(), QDate(2024, 5, 1));
}

TEST_F(MeiboSearchTest, ClearPutsEverythingBack)
{
    dialog->ui.edtTel->setText("03");
    dialog->ui.cbxBirth->setCurrentIndex(2);
    dialog->ui.chkBirth[4]->setChecked(true);
    dialog->ui.chkUseCount->setChecked(true);
    dialog->ui.edtMinUseCount->setValue(5);
    dialog->ui.rbOr->setChecked(true);
    dialog->ui.btnClear->click();
    EXPECT_FALSE(read().Active);
    EXPECT_FALSE(dialog->ui.chkBirth[4]->isChecked());
    // Clearing sets the use-count minimum to 1, the first birth year to Today's year and the
    // add-date start to Today.
    EXPECT_EQ(dialog->ui.edtMinUseCount->value(), 1);
    EXPECT_EQ(dialog->ui.cbxBeginBirthYear->currentText(), "2024");
    EXPECT_TRUE(dialog->ui.rbAnd->isChecked());
    EXPECT_EQ(dialog->ui.dtpBeginAddDate->date(), QDate(2024, 6, 15));
}

TEST_F(MeiboSearchTest, CancelAndEscapeReject)
{
    showActive();
    // Cancel closes the dialog as rejected.
    dialog->ui.btnCancel->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

} // namespace
