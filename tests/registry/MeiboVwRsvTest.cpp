// The customer card's reservation entry: the page 予約 driven through its controls, and the
// reservations it writes.
#include "CardFixture.h"

#include "common/app/Settings.h"
#include "common/controls/UpDownEdit.h"
#include "common/records/DishMenuEntry.h"
#include "common/text/WideNameText.h"
#include "registry/MeiboVw.h"
#include "registry/MeiboVwRsvHisUi.h"
#include "support/FakeRecordList.h"
#include "support/ImagePixels.h"
#include "support/Waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

namespace {

// The shared tail of every save, discard or cancel question asked on closing. Each test expects
// one leading line followed by this text, and compares the whole string exactly, so the CRLF pairs
// and the trailing double spaces must match.
const QString RsvPromptBody = "\r\n\r\n保存する場合は「はい」  \r\n破棄する場合は「いいえ」  \r\n"
                              "中止する場合は「キャンセル」  \r\n\r\nを押してください  ";
// Expected text of the yes/no question asked when a reservation is added on a card that is not yet
// stored as a customer. It is compared verbatim.
const QString AskNewCustomer = "まだお客様名簿に登録されていません  \r\n予約と同時にお客様名簿にも登録します  \r\n"
                               "よろしいですか？  ";

// Adds helpers that drive the card's reservation page through its named controls, and helpers that
// read RsvHis rows back for the checks.
class MeiboVwRsvTest : public CardFixture
{
protected:
    void SetUp() override
    {
        CardFixture::SetUp();
        // Fills entries 1 and 2 of RsvMemoName after the base SetUp has run, so cards built later
        // in the test see these names.
        RsvMemoName[1] = QStringLiteral("予約メモ1");
        RsvMemoName[2] = QStringLiteral("予約メモ2");
    }

    // The card shown and active, so that focus moves as the user moves it.
    void activate()
    {
        card->show();
        card->activateWindow();
        QApplication::setActiveWindow(card);
        // An ASSERT inside a void helper returns only from the helper. The calling test goes on,
        // with the failure recorded.
        ASSERT_TRUE(QTest::qWaitForWindowActive(card, PatientWaitMs));
    }

    void newCardShown()
    {
        newCard();
        // NewMeibo is called before the card is shown and activated, so focus settles on a card
        // that is already in its new-customer state.
        card->NewMeibo();
        activate();
    }

    void customerShown(int recNo)
    {
        showCustomer(recNo);
        activate();
    }

    // Calls the new-reservation handler directly rather than clicking bbtnNewRsv.
    void startNewReservation() { card->bbtnNewRsvClick(); }

    // The tests treat tab 2 of pgctlMeibo becoming visible as opening the entry, and its hiding as
    // leaving it.
    bool entryOpen() { return control<QTabWidget>("pgctlMeibo")->isTabVisible(2); }

    QLineEdit *persons() { return control<QLineEdit>("edtPersons"); }
    QLineEdit *betterSeats() { return control<QLineEdit>("edtBetterSeat"); }
    QLineEdit *worseSeats() { return control<QLineEdit>("edtWorseSeat"); }
    QLineEdit *price() { return control<QLineEdit>("edtPrice"); }
    QLineEdit *money() { return control<QLineEdit>("edtMoney"); }
    QComboBox *menu() { return control<QComboBox>("cbxMenu"); }
    QComboBox *contact() { return control<QComboBox>("cbxContact"); }

    // Types the text into the field as the user does: focus, select all, type.
    void typeInto(QWidget *field, const QString &text)
    {
        field->setFocus(Qt::TabFocusReason);
        // Ctrl+A selects the current text, so the first committed character replaces it instead of
        // being appended.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        // One key event a character, as an input method would commit them.
        for (const QChar c : text) {
            // Only the event's text carries the character; the key code stays unknown. The event
            // goes to QApplication::focusWidget() rather than to the field, so a combo box whose
            // inner line edit holds focus receives it.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
        }
    }
    // Leaves the field for the reservation name.
    void leave() { control<QLineEdit>("edtRsvName")->setFocus(Qt::TabFocusReason); }

    void writeDishMenu(const QStringList &entries)
    {
        // Replaces the stored dish menu with exactly the given raw entries, in order. Malformed
        // entries are written unchanged, so the card's own parsing is what gets tested.
        dm->HisDishMenu->Clear();
        for (const QString &entry : entries)
            dm->HisDishMenu->Add(entry, 1.0);
        ASSERT_TRUE(dm->HisDishMenu->Save());
    }

    // Counts every RsvHis row, for all customers.
    qint64 reservations() { return scalar("SELECT COUNT(*) FROM RsvHis"); }
    // A reservation of customer 1 with every column filled.
    void addFullReservation(int recNo, const QString &rsvDateTime = "2024-06-10 18:45:00",
                            const QString &rsvName = "山田様ご一行")
    {
        // Values are given by position, so they follow the RsvHis column order. The three name
        // columns go through EncodeWideNameText, so reads of those columns compare against encoded
        // text. QString::arg fills %1 with recNo, then %2 to %6 in order from the five strings.
        exec(QStringLiteral("INSERT INTO RsvHis VALUES (%1, 1, '0311112222', '2024-05-01 09:30:00', '%2', '1', '1', "
                            "'歓迎会', 10, 6, 4, 'コース', 1200, '2', '%3', '%4', '0311112222', 'メモ一', "
                            "'メモ二', 'アレルギーあり', '%5', '%6')")
                 .arg(recNo)
                 .arg(rsvDateTime, rsvName, EncodeWideNameText("山田"), EncodeWideNameText("佐藤"),
                      EncodeWideNameText("鈴木")));
    }
    TRsvHisListView *historyList() { return control<TRsvHisListView>("lvRsvHis"); }
    void editSelectedReservation() { control<QPushButton>("bbtnEditRsv")->click(); }
    // What a field of the entry shows.
    QString shown(const char *name)
    {
        // Dispatches on the widget's class. A line edit is tried first, a combo box yields its
        // current text, and a plain-text edit yields its whole text.
        QWidget *field = control<QWidget>(name);
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            return edit->text();
        if (auto *combo = qobject_cast<QComboBox *>(field))
            return combo->currentText();
        if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
            return memo->toPlainText();
        // Any other kind of control records a non-fatal failure naming the field and gives an
        // empty string.
        ADD_FAILURE() << name;
        return {};
    }
    QString rsvColumn(int recNo, const QString &name)
    {
        // The column name is spliced into the SQL, so callers may pass an expression such as
        // EXTRACT(MONTH FROM RsvDateTime). The query runs inside a transaction object that lives
        // only for this call.
        FbTransaction transaction(db());
        dm->SQLWork->setSql(QStringLiteral("SELECT %1 FROM RsvHis WHERE RecNo = %2").arg(name).arg(recNo));
        dm->SQLWork->execute();
        EXPECT_FALSE(dm->SQLWork->atEnd()) << "no reservation " << recNo;
        // With no matching row, the failed expectation is recorded and an empty string is returned
        // instead of reading a field. The caller's comparison then fails as well.
        return dm->SQLWork->atEnd() ? QString() : dm->SQLWork->field(0).asString();
    }
};

TEST_F(MeiboVwRsvTest, ANewReservationStartsFromTheDefaults)
{
    exec("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (1, '0311112222')");
    customerShown(1);
    // Leftovers of an earlier entry do not carry over.
    control<QComboBox>("cbxPayment")->setCurrentIndex(2);
    control<QLineEdit>("edtRsvName")->setText("前の予約");
    // Taken before the entry starts. The accept time is cut to the minute, so it can trail this
    // moment by up to 59 seconds. The 61-second bound leaves room for a minute boundary and for
    // slack.
    const QDateTime before = QDateTime::currentDateTime();
    startNewReservation();
    ASSERT_TRUE(entryOpen());
    EXPECT_EQ(control<QTabWidget>("pgctlMeibo")->currentWidget(), control<QWidget>("tabstReserve"));
    EXPECT_TRUE(card->IsBusy());
    const QDateTime accepted(control<QDateEdit>("dtpAcceptDate")->date(), control<QTimeEdit>("dtpAcceptTime")->time());
    EXPECT_EQ(accepted.time().second(), 0);
    EXPECT_LE(qAbs(accepted.secsTo(before)), 61);
    EXPECT_EQ(control<QDateEdit>("dtpRsvDate")->date(), accepted.date());
    EXPECT_EQ(control<QTimeEdit>("dtpRsvTime")->time(), accepted.time());
    EXPECT_EQ(persons()->text(), "1");
    EXPECT_EQ(betterSeats()->text(), "0");
    EXPECT_EQ(price()->text(), "0");
    EXPECT_EQ(menu()->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>("cbxPayment")->currentIndex(), 0);
    EXPECT_EQ(control<QLineEdit>("edtRsvName")->text(), "");
    EXPECT_FALSE(control<QPushButton>("btnUpdateRsv")->isEnabled());
    // The customer's Tel1 is stored as 0311112222 and offered in the contact box with hyphens as
    // 03-1111-2222.
    EXPECT_EQ(contact()->currentText(), "03-1111-2222");
    EXPECT_EQ(card->focusWidget(), control<QDateEdit>("dtpAcceptDate"));
    // Untouched defaults are no pending reservation.
    EXPECT_EQ(card->ConfirmSave(0, true), csNothing);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MeiboVwRsvTest, TheContactOffersTheNumbersOnTheCard)
{
    newCard();
    // The received number goes onto the new card through SetRecvInfo. Tel2 is then typed by hand
    // before the entry starts.
    const TRecvInfo info = call("0399998888", 0);
    ASSERT_TRUE(card->SetRecvInfo(&info));
    activate();
    control<QLineEdit>("edtTel2")->setText("045-111-2222");
    startNewReservation();
    QStringList items;
    for (int i = 0; i < contact()->count(); ++i)
        items << contact()->itemText(i);
    // The expected list holds the received number twice, formatted, followed by Tel2 exactly as
    // typed. Both the order and the repeated item are part of the check.
    EXPECT_EQ(items, QStringList({"03-9999-8888", "03-9999-8888", "045-111-2222"}));
}

TEST_F(MeiboVwRsvTest, TheAmountFollowsPriceAndPersons)
{
    exec("INSERT INTO CsmMeibo (RecNo) VALUES (1)");
    customerShown(1);
    startNewReservation();
    typeInto(persons(), "3");
    QTest::keyClick(persons(), Qt::Key_Return);
    typeInto(price(), "800");
    // The amount follows while the price is typed, before the field is left: 3 persons × 800 =
    // 2,400. Below 1,000 the price shows no separator once the field is left.
    EXPECT_EQ(money()->text(), "2,400");
    leave();
    EXPECT_EQ(price()->text(), "800");
    // Entering the price shows its digits, selected.
    typeInto(price(), "12345");
    leave();
    EXPECT_EQ(price()->text(), "12,345");
    price()->setFocus(Qt::TabFocusReason);
    // On entry the separators disappear and all the digits are selected. The amount stays 3 ×
    // 12,345 = 37,035.
    EXPECT_EQ(price()->text(), "12345");
    EXPECT_EQ(price()->selectedText(), "12345");
    EXPECT_EQ(money()->text(), "37,035");
    // Delete removes the selected digits. The empty price counts as 0, so the amount drops to 0 at
    // once.
    QTest::keyClick(price(), Qt::Key_Delete);
    EXPECT_EQ(money()->text(), "0");
    leave();
    EXPECT_EQ(price()->text(), "0");
    // Eight digits at most may be typed; the amount goes beyond 32 bits.
    typeInto(price(), "999999999");
    EXPECT_EQ(price()->text(), "99999999");
    typeInto(persons(), "999");
    QTest::keyClick(persons(), Qt::Key_Return);
    // Nine nines are cut to eight digits, 99,999,999. With 999 persons the amount is 999 ×
    // 99,999,999 = 99,899,999,001, far above the 2,147,483,647 limit of a signed 32-bit int.
    EXPECT_EQ(money()->text(), "99,899,999,001");
}

TEST_F(MeiboVwRsvTest, SeatsStayWithinThePersons)
{
    exec("INSERT INTO CsmMeibo (RecNo) VALUES (1)");
    customerShown(1);
    startNewReservation();
    // Return commits the typed value, as a user would confirm it.
    const auto enter = [this](QLineEdit *field, const QString &value) {
        typeInto(field, value);
        QTest::keyClick(field, Qt::Key_Return);
    };
    enter(persons(), "10");
    enter(betterSeats(), "6");
    enter(worseSeats(), "4");
    // Worse seats are derived as persons minus better seats. Lowering persons from 10 to 8 with 6
    // better seats leaves 2 worse seats; raising better seats to 7 then leaves 1.
    enter(persons(), "8");
    EXPECT_EQ(worseSeats()->text(), "2");
    enter(betterSeats(), "7");
    EXPECT_EQ(worseSeats()->text(), "1");
    // More better seats than persons are refused; leaving puts back the last accepted value.
    typeInto(betterSeats(), "9");
    leave();
    EXPECT_EQ(betterSeats()->text(), "7");
    betterSeats()->setFocus(Qt::TabFocusReason);
    // Two Up steps from 7 stop at 8, the person count: the second step is refused. Worse seats
    // fall to 0.
    QTest::keyClick(betterSeats(), Qt::Key_Up);
    QTest::keyClick(betterSeats(), Qt::Key_Up);
    EXPECT_EQ(betterSeats()->text(), "8");
    EXPECT_EQ(worseSeats()->text(), "0");
    // Persons outside 1 to 999 are refused.
    typeInto(persons(), "0");
    leave();
    EXPECT_EQ(persons()->text(), "8");
}

TEST_F(MeiboVwRsvTest, TheDishMenuListsWellFormedDishesWithTheirPrices)
{
    // The second entry has a non-numeric price and the fourth has no tab, so both must be dropped.
    // The two ランチ entries with valid prices stay as separate items.
    writeDishMenu({"ランチ\t800", "ランチ\t8a0", "天ぷら\t1200", "お茶", "ランチ\t900"});
    exec("INSERT INTO CsmMeibo (RecNo) VALUES (1)");
    customerShown(1);
    startNewReservation();
    QStringList items;
    for (int i = 0; i < menu()->count(); ++i)
        items << menu()->itemText(i) + ":" + menu()->itemData(i).toString();
    // Each item is text and data joined by a colon. A blank item with price 0 always comes first,
    // followed by the valid dishes in file order.
    EXPECT_EQ(items, QStringList({":0", "ランチ:800", "天ぷら:1200", "ランチ:900"}));

    menu()->setFocus(Qt::TabFocusReason);
    // Emits the activated signal directly, as a user's choice would, so the price follows the
    // chosen dish.
    menu()->activated(2);
    EXPECT_EQ(price()->text(), "1,200");
    menu()->activated(0);
    EXPECT_EQ(price()->text(), "0");
    // After a refill the last dish of the chosen name is chosen, at its price.
    menu()->setCurrentIndex(1);
    menu()->activated(1);
    EXPECT_EQ(price()->text(), "800");
    // Item 1 is the first ランチ at 800. After the refill the selection moves to the last item with
    // that name, index 3, and takes its price of 900.
    card->RefreshDishMenu();
    EXPECT_EQ(menu()->currentIndex(), 3);
    EXPECT_EQ(price()->text(), "900");
    // A dish gone from the menu leaves the blank item and no price.
    writeDishMenu({"天ぷら\t1300"});
    card->RefreshDishMenu();
    // The rewritten menu no longer has ランチ, so the blank item is chosen and the price falls back
    // to 0.
    EXPECT_EQ(menu()->currentIndex(), 0);
    EXPECT_EQ(price()->text(), "0");
    // A menu typed by hand and its price survive a refill.
    typeInto(menu(), "特別コース");
    typeInto(price(), "5000");
    leave();
    card->RefreshDishMenu();
    EXPECT_EQ(menu()->currentText(), "特別コース");
    EXPECT_EQ(price()->text(), "5,000");
    // Leaving the menu selects the dish typed, without touching the price.
    typeInto(menu(), "天ぷら ");
    leave();
    EXPECT_EQ(menu()->currentIndex(), 1);
    EXPECT_EQ(price()->text(), "5,000");
}

TEST_F(MeiboVwRsvTest, TheContactIsCheckedBeforeAnythingIsWritten)
{
    exec("INSERT INTO CsmMeibo (RecNo) VALUES (1)");
    // One case per way the contact can be refused. The selected flag tells whether the refused
    // text is left selected in the combo's line edit.
    const struct
    {
        QString contact;
        QString message;
        bool selected;
    } cases[] = {
        {"", "連絡先を入力してください  ", false},
        {"---", "連絡先には半角の数字を含めてください  ", true},
        {"０３", "連絡先は半角の数字とハイフンで入力してください  ", true},
    };
    for (const auto &c : cases) {
        customerShown(1);
        startNewReservation();
        contact()->setEditText(c.contact);
        // Switches to the first tab before adding, so the check below proves the add brings the
        // reservation page back.
        control<QTabWidget>("pgctlMeibo")->setCurrentIndex(0);
        control<QPushButton>("btnAddRsv")->click();
        ASSERT_GE(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, c.message);
        EXPECT_EQ(boxes.last().icon, MB_ICONINFORMATION);
        EXPECT_EQ(control<QTabWidget>("pgctlMeibo")->currentWidget(), control<QWidget>("tabstReserve"));
        EXPECT_EQ(card->focusWidget(), contact());
        // Each case gets focus back on the contact box. Only contacts that are not empty come back
        // selected.
        EXPECT_EQ(contact()->lineEdit()->hasSelectedText(), c.selected) << c.contact.toStdString();
        EXPECT_TRUE(entryOpen());
        // Each case deletes its card before the next case starts.
        delete card;
    }
    EXPECT_EQ(reservations(), 0);
}

TEST_F(MeiboVwRsvTest, ANewCardIsRegisteredWithItsReservation)
{
    newCard();
    const TRecvInfo info = call("0399998888", 0);
    ASSERT_TRUE(card->SetRecvInfo(&info));
    activate();
    startNewReservation();
    control<QLineEdit>("edtRsvName")->setText("歓迎会");
    // The first answer is No. The customer is not stored and the entry stays open for another try.
    boxes.answer(IDNO);
    control<QPushButton>("btnAddRsv")->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, AskNewCustomer);
    EXPECT_EQ(boxes.last().buttons, MB_YESNO);
    EXPECT_EQ(boxes.last().icon, MB_ICONQUESTION);
    EXPECT_EQ(customers(), 0);
    EXPECT_TRUE(entryOpen());

    boxes.answer(IDYES);
    control<QPushButton>("btnAddRsv")->click();
    // The second try asks the same question once more, answered Yes, and nothing else is shown.
    EXPECT_EQ(boxes.count(), 2);
    ASSERT_EQ(customers(), 1);
    ASSERT_EQ(reservations(), 1);
    EXPECT_EQ(column(1, "Tel1"), "0399998888");
    EXPECT_EQ(rsvColumn(1, "MeiboRecNo"), "1");
    EXPECT_EQ(rsvColumn(1, "Tel"), "0399998888");
    // The reservation's Tel and Contact hold the bare digits of the received number.
    EXPECT_EQ(rsvColumn(1, "Contact"), "0399998888");
    EXPECT_EQ(rsvColumn(1, "RsvName"), "歓迎会");
    EXPECT_EQ(card->MeiboRecNo(), 1);
    // After the add, the card is in its view mode: the entry is closed, the card is no longer
    // busy, the new reservation is selected and focus is on the history list.
    EXPECT_EQ(card->windowTitle(), "お客様名簿 詳細  - 照会 -");
    EXPECT_FALSE(entryOpen());
    EXPECT_FALSE(card->IsBusy());
    EXPECT_EQ(card->SelectedRsvHisRecNo(), 1);
    EXPECT_EQ(QApplication::focusWidget(), historyList());
}

TEST_F(MeiboVwRsvTest, AFailedCustomerInsertWritesNothing)
{
    refuseMarkedWrites();
    newCardShown();
    // The FAIL value in the address memo is what makes the customer insert be refused here. The
    // reservation must then not be written either.
    control<QLineEdit>("edtAdrsMemo")->setText("FAIL");
    control<QLineEdit>("edtTel1")->setText("03-1111-2222");
    startNewReservation();
    boxes.answer(IDYES);
    control<QPushButton>("btnAddRsv")->click();
    EXPECT_EQ(boxes.last().text, "名簿の登録ができませんでした  \r\n予約の登録も中止します  ");
    EXPECT_EQ(boxes.last().icon, MB_ICONWARNING);
    EXPECT_EQ(customers(), 0);
    EXPECT_EQ(reservations(), 0);
    EXPECT_TRUE(entryOpen());
}

TEST_F(MeiboVwRsvTest, AFailedReservationInsertKeepsTheEntryAndTheNewCustomer)
{
    refuseMarkedWrites();
    newCardShown();
    control<QLineEdit>("edtTel1")->setText("03-1111-2222");
    startNewReservation();
    // Here the customer insert succeeds, and only the reservation, named FAIL, is refused.
    control<QLineEdit>("edtRsvName")->setText("FAIL");
    boxes.answer(IDYES);
    control<QPushButton>("btnAddRsv")->click();
    EXPECT_EQ(boxes.last().text, "add error");
    EXPECT_EQ(boxes.last().caption, "飲食店向けテブロ");
    // The reservation failure shows a plain box with no icon and with the caption checked below,
    // unlike the warning shown when the customer insert fails.
    EXPECT_EQ(boxes.last().icon, 0u);
    EXPECT_TRUE(entryOpen());
    EXPECT_EQ(control<QLineEdit>("edtRsvName")->text(), "FAIL");
    EXPECT_EQ(customers(), 1);
    EXPECT_EQ(reservations(), 0);
    EXPECT_EQ(card->MeiboRecNo(), 1);

    // The second try files the reservation under the customer stored by the first.
    control<QLineEdit>("edtRsvName")->setText("歓迎会");
    const int asked = boxes.count();
    control<QPushButton>("btnAddRsv")->click();
    // The first try stored the customer, so the second try files the reservation without asking
    // the new-customer question again.
    EXPECT_EQ(boxes.count(), asked) << "the customer is no longer new";
    EXPECT_EQ(customers(), 1);
    ASSERT_EQ(reservations(), 1);
    EXPECT_EQ(rsvColumn(1, "MeiboRecNo"), "1");
    EXPECT_FALSE(entryOpen());
}

TEST_F(MeiboVwRsvTest, ClosingWithAPendingNewReservationAsks)
{
    exec("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (1, '0311112222')");
    const struct
    {
        const char *what;
        bool loaded;
        bool customerChanged;
        QString line;
    } cases[] = {
        {"new card, both", false, true, "入力途中のお客様名簿と予約があります  "},
        {"new card, reservation", false, false,
         "入力途中の予約があります  \r\n保存する場合はお客様名簿も同時に保存します  "},
        {"loaded, both", true, true, "照会中のお客様名簿が変更されています  \r\nまた入力途中の予約があります  "},
        {"loaded, reservation", true, false, "入力途中の予約があります  "},
    };
    // Four combinations of a new or stored card, with or without a changed customer. Each asks
    // with its own leading line and the same shared body.
    for (const auto &c : cases) {
        if (c.loaded)
            customerShown(1);
        else
            newCardShown();
        if (c.customerChanged)
            control<QLineEdit>("edtAdrs1")->setText("港区");
        startNewReservation();
        // An edited contact makes the new reservation pending. Untouched defaults would not count
        // as one.
        contact()->setEditText("03-5555-6666");
        // Cancel must keep the card open and write nothing.
        boxes.answer(IDCANCEL);
        closeCard();
        ASSERT_GE(boxes.count(), 1) << c.what;
        EXPECT_EQ(boxes.last().text, c.line + RsvPromptBody) << c.what;
        EXPECT_TRUE(cardIsOpen()) << c.what;
        delete card;
    }
    EXPECT_EQ(reservations(), 0);
}

TEST_F(MeiboVwRsvTest, SavingOnCloseWritesTheNewCustomerWithItsReservation)
{
    newCardShown();
    startNewReservation();
    contact()->setEditText("03-5555-6666");
    boxes.answer(IDYES);
    closeCard();
    // Answering Yes saves and closes: the card's global pointer is cleared and the customer is
    // written together with its reservation.
    EXPECT_EQ(MeiboView, nullptr);
    ASSERT_EQ(customers(), 1);
    ASSERT_EQ(reservations(), 1);
    EXPECT_EQ(rsvColumn(1, "MeiboRecNo"), "1");
    EXPECT_EQ(rsvColumn(1, "Contact"), "0355556666");
    // Tel is the stored key value, compared literally. Contact holds the entered number without
    // hyphens.
    EXPECT_EQ(rsvColumn(1, "Tel"), "@") << "a new card without numbers has no key number";
}

TEST_F(MeiboVwRsvTest, AReservationFailingOnSaveKeepsTheCardAndARetryStoresOneCustomer)
{
    refuseMarkedWrites();
    // With SaveConfirm off, ConfirmSave saves without asking, so the test sees only the result and
    // any error box.
    SaveConfirm = false;
    newCardShown();
    control<QLineEdit>("edtTel1")->setText("03-1111-2222");
    startNewReservation();
    control<QLineEdit>("edtRsvName")->setText("FAIL");
    // The refused reservation turns the save into csCancelled. The card and the entry stay open,
    // and the customer written first remains.
    EXPECT_EQ(card->ConfirmSave(0, true), csCancelled);
    EXPECT_EQ(boxes.last().text, "予約の登録ができませんでした  ");
    EXPECT_TRUE(cardIsOpen());
    EXPECT_TRUE(entryOpen());
    EXPECT_EQ(customers(), 1);

    control<QLineEdit>("edtRsvName")->setText("歓迎会");
    EXPECT_EQ(card->ConfirmSave(0, true), csSaved);
    // The retry reuses the stored customer instead of inserting it a second time.
    EXPECT_EQ(customers(), 1);
    EXPECT_EQ(reservations(), 1);
}

TEST_F(MeiboVwRsvTest, ChangeOnAnUnchangedCustomerWritesOnlyThePendingReservation)
{
    exec("INSERT INTO CsmMeibo (RecNo, Tel1, Adrs1) VALUES (1, '0311112222', '中央区')");
    // Records the calls made to the call-history list, so the test can check that the refresh
    // named below is never requested.
    FakeRecordList calls(RecordListKind::CallHistory);
    customerShown(1);
    startNewReservation();
    control<QLineEdit>("edtRsvName")->setText("送別会");
    boxes.answer(IDYES);
    control<QPushButton>("btnUpdate")->click();
    // Runs pending deferred deletions, so a card closed with deleteLater is really gone before
    // MeiboView is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "予約を入力中です  \r\n名簿の変更と同時に予約の登録をします  \r\nよろしいですか？  ");
    EXPECT_EQ(MeiboView, nullptr);
    ASSERT_EQ(reservations(), 1);
    EXPECT_EQ(rsvColumn(1, "RsvName"), "送別会");
    EXPECT_EQ(rsvColumn(1, "Tel"), "0311112222");
    EXPECT_FALSE(calls.calls.contains("RefreshList(0,1,1,0)"));
    // The customer row keeps its address; only the pending reservation is written.
    EXPECT_EQ(column(1, "Adrs1"), "中央区");
}

TEST_F(MeiboVwRsvTest, EnterMovesThroughTheEntryInItsOwnOrder)
{
    exec("INSERT INTO CsmMeibo (RecNo) VALUES (1)");
    customerShown(1);
    startNewReservation();
    // The order Enter follows through the entry. It differs from the widgets' plain tab order.
    const char *order[] = {"dtpAcceptDate", "dtpAcceptTime", "dtpRsvDate",  "dtpRsvTime",    "chkBeforeCheck",
                           "cbxUseType",    "cbxPurpose",    "edtPersons",  "edtBetterSeat", "edtWorseSeat",
                           "cbxMenu",       "edtPrice",      "cbxPayment",  "edtRsvName",    "nmedtManager",
                           "cbxContact",    "cbxRsvMemo1",   "cbxRsvMemo2", "mmoRsvNote"};
    control<QWidget>(order[0])->setFocus(Qt::TabFocusReason);
    for (size_t i = 1; i < std::size(order); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Each step is asserted, so a break in the chain reports the pair of controls where it
        // happened.
        ASSERT_EQ(QApplication::focusWidget(), control<QWidget>(order[i])) << order[i - 1] << " -> " << order[i];
    }
    control<QLineEdit>("nmedtRsvPIC")->setFocus(Qt::TabFocusReason);
    control<QLineEdit>("nmedtSvcPIC")->setText("鈴木");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>("nmedtSvcPIC"));
    // Entering nmedtSvcPIC through Enter puts the caret after its two characters without selecting
    // them.
    EXPECT_EQ(control<QLineEdit>("nmedtSvcPIC")->cursorPosition(), 2) << "caret at the end";
    EXPECT_FALSE(control<QLineEdit>("nmedtSvcPIC")->hasSelectedText());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>("btnAddRsv"));
    // A changed number keeps the focus in its edit.
    typeInto(persons(), "5");
    QTest::keyClick(persons(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), persons());
}

TEST_F(MeiboVwRsvTest, CancelLeavesTheEntryWithoutAsking)
{
    exec("INSERT INTO CsmMeibo (RecNo) VALUES (1)");
    customerShown(1);
    startNewReservation();
    control<QLineEdit>("edtRsvName")->setText("歓迎会");
    // Cancel drops the entry without asking, even with a typed name, and returns to the first tab.
    control<QPushButton>("btnCancelRsv")->click();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(entryOpen());
    EXPECT_EQ(control<QTabWidget>("pgctlMeibo")->currentIndex(), 0);
    EXPECT_FALSE(card->IsBusy());
    EXPECT_EQ(reservations(), 0);
    // After the cancel there is nothing pending, so closing asks nothing either.
    closeCard();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MeiboVwRsvTest, TheDishMenuEditorRefillsTheMenu)
{
    writeDishMenu({"ランチ\t800"});
    exec("INSERT INTO CsmMeibo (RecNo) VALUES (1)");
    customerShown(1);
    startNewReservation();
    // The callback fills in and confirms the dish editor once it opens modally, so the click below
    // returns with the menu already refilled.
    WhenModalShows([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>("edtMenu")->setText("カレー");
        dialog->findChild<QLineEdit *>("edtPrice")->setText("700");
        dialog->findChild<QPushButton *>("bbtnAdd")->click();
        dialog->findChild<QPushButton *>("bbtnSet")->click();
    });
    control<QPushButton>("bbtnMenu")->click();
    // The blank item, the existing dish and the added dish make three items. The new dish carries
    // its price as item data.
    ASSERT_EQ(menu()->count(), 3);
    EXPECT_EQ(menu()->itemText(2), "カレー");
    EXPECT_EQ(menu()->itemData(2).toInt(), 700);
    EXPECT_EQ(card->focusWidget(), menu());
}

TEST_F(MeiboVwRsvTest, EditingShowsTheStoredReservationAndAChangeReadsBackColumnByColumn)
{
    writeDishMenu({"ランチ\t800", "コース\t1500"});
    exec("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (1, '0311112222')");
    addFullReservation(5);
    customerShown(1);
    editSelectedReservation();
    ASSERT_TRUE(entryOpen());
    EXPECT_TRUE(control<QPushButton>("btnUpdateRsv")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>("dtpAcceptDate"));
    EXPECT_EQ(control<QDateEdit>("dtpAcceptDate")->date(), QDate(2024, 5, 1));
    EXPECT_EQ(control<QTimeEdit>("dtpAcceptTime")->time(), QTime(9, 30));
    EXPECT_EQ(control<QDateEdit>("dtpRsvDate")->date(), QDate(2024, 6, 10));
    EXPECT_EQ(control<QTimeEdit>("dtpRsvTime")->time(), QTime(18, 45));
    EXPECT_TRUE(control<QCheckBox>("chkBeforeCheck")->isChecked());
    EXPECT_EQ(control<QComboBox>("cbxUseType")->currentIndex(), 1);
    EXPECT_EQ(control<QComboBox>("cbxPayment")->currentIndex(), 2);
    // Index 2 is コース: the blank item comes first and ランチ second.
    EXPECT_EQ(menu()->currentIndex(), 2);
    const struct
    {
        const char *field;
        QString text;
    } fields[] = {
        {"cbxPurpose", "歓迎会"},       {"edtPersons", "10"},      {"edtBetterSeat", "6"},
        {"edtWorseSeat", "4"},          {"edtPrice", "1,200"},     {"edtMoney", "12,000"},
        {"edtRsvName", "山田様ご一行"}, {"nmedtManager", "山田"},  {"cbxContact", "03-1111-2222"},
        {"cbxRsvMemo1", "メモ一"},      {"cbxRsvMemo2", "メモ二"}, {"mmoRsvNote", "アレルギーあり"},
        {"nmedtRsvPIC", "佐藤"},        {"nmedtSvcPIC", "鈴木"},
    };
    for (const auto &f : fields)
        EXPECT_EQ(shown(f.field), f.text) << f.field;
    // The panel waits while the reservation is edited; the copy buttons serve the entry.
    for (const char *name : {"cbxViewKey", "bbtnRefresh", "bbtnSchRsv", "bbtnNewRsv", "bbtnEditRsv", "bbtnDelRsv"})
        EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(control<QPushButton>("bbtnCopyAll")->isEnabled());

    // With 6 better seats kept, lowering persons to 8 makes worse seats 2, which is checked as a
    // changed column below.
    typeInto(persons(), "8");
    leave();
    typeInto(price(), "1500");
    leave();
    control<QDateEdit>("dtpRsvDate")->setDate(QDate(2024, 7, 1));
    control<QCheckBox>("chkBeforeCheck")->setChecked(false);
    control<QComboBox>("cbxPayment")->setCurrentIndex(0);
    control<QLineEdit>("edtRsvName")->setText("送別会");
    control<QLineEdit>("nmedtManager")->setText("田中");
    contact()->setEditText("03-9999-0000");
    control<QPlainTextEdit>("mmoRsvNote")->setPlainText("個室希望");
    control<QPushButton>("btnUpdateRsv")->click();
    // Saving a change asks nothing and closes the entry.
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(entryOpen());
    ASSERT_EQ(reservations(), 1);
    const struct
    {
        const char *column;
        QString value;
    } columns[] = {
        // Changed.
        {"Persons", "8"},
        {"WorseSeat", "2"},
        {"Price", "1500"},
        {"EXTRACT(MONTH FROM RsvDateTime)", "7"},
        {"EXTRACT(HOUR FROM RsvDateTime)", "18"},
        {"BeforeCheck", "0"},
        {"Payment", "0"},
        {"RsvName", "送別会"},
        {"Manager", EncodeWideNameText("田中")},
        {"Contact", "0399990000"},
        {"Note", "個室希望"},
        // Kept.
        {"MeiboRecNo", "1"},
        {"Tel", "0311112222"},
        {"EXTRACT(MINUTE FROM AcptDateTime)", "30"},
        {"UseType", "1"},
        {"Purpose", "歓迎会"},
        {"BetterSeat", "6"},
        {"Menu", "コース"},
        {"Memo1", "メモ一"},
        {"Memo2", "メモ二"},
        {"RsvPIC", EncodeWideNameText("佐藤")},
        {"SvcPIC", EncodeWideNameText("鈴木")},
    };
    for (const auto &c : columns)
        EXPECT_EQ(rsvColumn(5, c.column), c.value) << c.column;
    // Back in the panel, on the changed reservation.
    EXPECT_TRUE(control<QWidget>("bbtnNewRsv")->isEnabled());
    EXPECT_TRUE(control<QWidget>("bbtnEditRsv")->isEnabled());
    EXPECT_EQ(card->SelectedRsvHisRecNo(), 5);
    EXPECT_EQ(QApplication::focusWidget(), historyList());
}

TEST_F(MeiboVwRsvTest, AChangeWithNothingChangedWritesNothing)
{
    exec("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (1, '0311112222')");
    // Naming the reservation FAIL makes every later write of this row be refused once
    // refuseMarkedWrites is on.
    addFullReservation(5, "2024-06-10 18:45:00", "FAIL");
    // From here on, any write of the reservation is refused and reported.
    refuseMarkedWrites();
    customerShown(1);
    editSelectedReservation();
    // With nothing changed, no write is attempted, so no error appears and the entry simply
    // closes.
    control<QPushButton>("btnUpdateRsv")->click();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(entryOpen());

    editSelectedReservation();
    typeInto(persons(), "3");
    leave();
    control<QPushButton>("btnUpdateRsv")->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "add error");
    EXPECT_TRUE(entryOpen());
    // The refused write leaves the entry open and the stored value of 10 in place.
    EXPECT_EQ(rsvColumn(5, "Persons"), "10");
}

TEST_F(MeiboVwRsvTest, EditingAReservationDeletedMeanwhileStartsFromTheDefaults)
{
    exec("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (1, '0311112222')");
    addFullReservation(5);
    customerShown(1);
    // An earlier entry left its values on the page.
    startNewReservation();
    control<QLineEdit>("edtRsvName")->setText("前の予約");
    typeInto(persons(), "4");
    leave();
    control<QPushButton>("btnCancelRsv")->click();
    // The reservation is deleted behind the card, while it still lists it as the selection.
    exec("DELETE FROM RsvHis WHERE RecNo = 5");

    editSelectedReservation();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "該当するデータが見つかりませんでした  ");
    EXPECT_EQ(boxes.last().icon, MB_ICONERROR);
    EXPECT_TRUE(entryOpen());
    // The failed load shows an error and leaves the entry on the new-reservation defaults, not on
    // the leftovers typed before: an empty name, 1 person and the customer's number.
    EXPECT_EQ(shown("edtRsvName"), "");
    EXPECT_EQ(shown("edtPersons"), "1");
    EXPECT_EQ(shown("cbxContact"), "03-1111-2222");
    EXPECT_FALSE(control<QPushButton>("btnUpdateRsv")->isEnabled());
    EXPECT_EQ(historyList()->OnEditedRow(), -1);
    // Untouched, it is no pending reservation; registered, it is a new one.
    EXPECT_EQ(card->ConfirmSave(0, true), csNothing);
    control<QPushButton>("btnAddRsv")->click();
    ASSERT_EQ(reservations(), 1);
    // Registering from here writes a new row under a key other than 5, with the default values.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RsvHis WHERE RecNo <> 5 AND RsvName = '' AND Persons = 1"), 1);
}

TEST_F(MeiboVwRsvTest, TheEditedReservationsRowIsMarkedUntilTheEntryEnds)
{
    exec("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (1, '0311112222')");
    addFullReservation(5, "2024-06-10 18:45:00");
    addFullReservation(6, "2024-05-10 18:45:00");
    customerShown(1);
    // Selects row 1 of the history before editing. The edited row is then tracked by its row index
    // in the list.
    card->SelectRsvHis(1, true);
    editSelectedReservation();
    ASSERT_EQ(historyList()->OnEditedRow(), 1);
    // Samples the row's cell in column 1 from a grab of the viewport and looks for pure yellow.
    const QRect row = historyList()->visualRect(historyList()->rowModel()->index(1, 1));
    EXPECT_TRUE(RectHasColour(historyList()->viewport()->grab().toImage(), row, qRgb(255, 255, 0)))
        << "the selected edited row is yellow";
    control<QPushButton>("btnCancelRsv")->click();
    // Ending the entry clears the mark and gives focus back to the history list.
    EXPECT_EQ(historyList()->OnEditedRow(), -1);
    EXPECT_EQ(QApplication::focusWidget(), historyList());
}

TEST_F(MeiboVwRsvTest, EnterLeadsFromTheHistoryIntoTheEntryAndOnToItsButton)
{
    exec("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (1, '0311112222')");
    exec("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (2, '0322223333')");
    addFullReservation(5);
    const struct
    {
        int customer;
        const char *focused;
    } cases[] = {{1, "bbtnEditRsv"}, {2, "bbtnNewRsv"}};
    for (const auto &c : cases) {
        customerShown(c.customer);
        historyList()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(historyList(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(c.focused)) << c.customer;
        delete card;
    }
    // While a stored reservation is edited, Enter ends at 予約変更.
    customerShown(1);
    editSelectedReservation();
    control<QLineEdit>("nmedtSvcPIC")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>("btnUpdateRsv"));
}

TEST_F(MeiboVwRsvTest, TheCopyButtonsCopyTheSelectedReservationIntoTheEntry)
{
    writeDishMenu({"コース\t1500"});
    exec("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (1, '0311112222')");
    exec("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (2, '0322223333')");
    addFullReservation(5);
    customerShown(1);
    startNewReservation();
    control<QPushButton>("bbtnCopyPersons")->click();
    // Copy Persons brings over persons, better seats and worse seats together, as stored.
    EXPECT_EQ(shown("edtPersons") + "/" + shown("edtBetterSeat") + "/" + shown("edtWorseSeat"), "10/6/4");
    control<QPushButton>("bbtnCopyMenu")->click();
    // The copied menu selects コース, item 1, but keeps the stored price rather than the menu's
    // 1,500.
    EXPECT_EQ(menu()->currentIndex(), 1);
    EXPECT_EQ(shown("edtPrice"), "1,200") << "the stored price, not today's";
    EXPECT_EQ(shown("edtMoney"), "12,000");
    EXPECT_EQ(shown("edtRsvName"), "") << "one item a button";

    // Everything copied and registered gives the same reservation again.
    control<QPushButton>("bbtnCopyAll")->click();
    control<QPushButton>("btnAddRsv")->click();
    ASSERT_EQ(reservations(), 2);
    // The copy gets key 6 and must match key 5 in every listed column, including the accept time.
    for (const char *column :
         {"MeiboRecNo", "Tel",        "AcptDateTime", "RsvDateTime", "BeforeCheck", "UseType", "Purpose",
          "Persons",    "BetterSeat", "WorseSeat",    "Menu",        "Price",       "Payment", "RsvName",
          "Manager",    "Contact",    "Memo1",        "Memo2",       "Note",        "RsvPIC",  "SvcPIC"})
        EXPECT_EQ(rsvColumn(6, column), rsvColumn(5, column)) << column;

    // Without reservations the buttons are off, and nothing is copied from an empty detail group.
    delete card;
    customerShown(2);
    startNewReservation();
    EXPECT_FALSE(control<QPushButton>("bbtnCopyAll")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("bbtnCopyPersons")->isEnabled());
    // The handler is called directly despite the disabled button. With no reservation to copy
    // from, the defaults stay.
    card->bbtnCopyAllClick();
    EXPECT_EQ(shown("edtPersons"), "1");
    EXPECT_EQ(shown("cbxContact"), "03-2222-3333");
}

TEST_F(MeiboVwRsvTest, ClosingWithAChangedStoredReservationAsks)
{
    exec("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (1, '0311112222')");
    addFullReservation(5);
    const struct
    {
        bool customerChanged;
        bool reservationChanged;
        // The question's leading line is empty when nothing changed; in that case no question is
        // expected.
        QString line; // empty: no question
    } cases[] = {
        {true, true, "照会中のお客様名簿と、編集中の予約が変更されています  "},
        {false, true, "編集中の予約が変更されています  "},
        {false, false, ""},
    };
    for (const auto &c : cases) {
        customerShown(1);
        if (c.customerChanged)
            control<QLineEdit>("edtAdrs1")->setText("港区");
        editSelectedReservation();
        if (c.reservationChanged)
            control<QLineEdit>("edtRsvName")->setText("送別会");
        const int before = boxes.count();
        boxes.answer(IDCANCEL);
        closeCard();
        // With neither the customer nor the reservation changed, the card closes without asking.
        if (c.line.isEmpty()) {
            EXPECT_EQ(boxes.count(), before);
            EXPECT_FALSE(cardIsOpen());
            continue;
        }
        ASSERT_EQ(boxes.count(), before + 1) << c.line.toStdString();
        EXPECT_EQ(boxes.last().text, c.line + RsvPromptBody);
        EXPECT_TRUE(cardIsOpen());
        delete card;
    }
    // None of the cancelled closes wrote the changed name, so the stored reservation keeps its
    // original name.
    EXPECT_EQ(rsvColumn(5, "RsvName"), "山田様ご一行");
}

} // namespace
