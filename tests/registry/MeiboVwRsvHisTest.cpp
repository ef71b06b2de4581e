// The customer card's reservation history panel: which reservations it lists and how, the detail
// group of the selected one, its delete and the filter button.
#include "CardFixture.h"

#include "common/app/Settings.h"
#include "common/controls/NumEdit.h"
#include "common/records/DayNumbers.h"
#include "registry/MeiboVwRsvHisUi.h"
#include "registry/RsvHisSch.h"
#include "registry/model/RsvHisQuery.h"
#include "support/ImagePixels.h"
#include "support/Waits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// The statement for the customer key with no filter: reservations are matched by customer, newest
// first.
const QString ByCustomer = "SELECT RecNo, RsvDateTime FROM RsvHis WHERE (MeiboRecNo = :MeiboRecNo) "
                           "ORDER BY RsvDateTime DESC";

// One reservation row; the defaults belong to customer 1 and use that customer's first number, so
// a test sets only the fields it checks.
struct Rsv
{
    int recNo;
    int meibo = 1;
    QString tel = "0311112222";
    QString at = "2024-06-01 12:00:00"; // RsvDateTime
    int persons = 1;
    int price = 0;
    QString manager = {};
    QString note = {};
};

class MeiboVwRsvHisTest : public CardFixture
{
protected:
    // Customer 1 has two numbers and customer 2 shares the first one, so a telephone key can list
    // reservations made by someone else.
    void SetUp() override
    {
        CardFixture::SetUp();
        RsvMemoName[1] = QStringLiteral("予約メモ1");
        RsvMemoName[2] = QStringLiteral("予約メモ2");
        // Customer 1 has two numbers; customer 2 shares the first.
        exec("INSERT INTO CsmMeibo (RecNo, Tel1, Tel2) VALUES (1, '0311112222', '0322223333')");
        exec("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (2, '0311112222')");
    }

    // The acceptance time is the same for every row; %3 and %4 are filled together from tel and
    // at.
    void add(const Rsv &r)
    {
        exec(QStringLiteral("INSERT INTO RsvHis (RecNo, MeiboRecNo, Tel, AcptDateTime, RsvDateTime, Persons, Price, "
                            "Manager, Note) VALUES (%1, %2, '%3', '2024-05-01 09:00:00', '%4', %5, %6, '%7', '%8')")
                 .arg(r.recNo)
                 .arg(r.meibo)
                 .arg(r.tel, r.at)
                 .arg(r.persons)
                 .arg(r.price)
                 .arg(r.manager, r.note));
    }

    // Reuses an existing card so that a call set on it beforehand survives the inquiry.
    void showCustomer(int recNo)
    {
        if (!card)
            newCard();
        ASSERT_TRUE(card->InquiryMeibo(recNo));
        card->show();
    }

    TRsvHisListView *list() { return control<TRsvHisListView>("lvRsvHis"); }
    // The RecNos of the listed rows, in row order.
    QList<int> listed()
    {
        QList<int> recNos;
        // Each listed RecNo is packed as row × 1000 + RecNo so that sorting orders by row, and %
        // 1000 recovers the RecNo: rec 2 at row 0, rec 3 at row 1 and rec 1 at row 2 give 2, 1003
        // and 2001, hence {2, 3, 1}; only RecNos 1 to 300 are probed.
        for (int recNo = 1; recNo <= 300; ++recNo)
            if (const int row = card->IndexOfRsvHis(recNo); row >= 0)
                recNos << row * 1000 + recNo;
        std::sort(recNos.begin(), recNos.end());
        for (int &value : recNos)
            value %= 1000;
        return recNos;
    }
    QString text(const char *name) { return control<QLineEdit>(name)->text(); }
    void chooseViewKey(int code)
    {
        auto *keys = control<QComboBox>("cbxViewKey");
        const int index = keys->findData(code);
        ASSERT_GE(index, 0) << code;
        // setCurrentIndex does not emit activated, so the signal is emitted explicitly to run the
        // card's handler as a user's pick would.
        keys->setCurrentIndex(index);
        emit keys->activated(index);
    }
    // Runs the card's filter dialog: set edits it, then 検索 (or キャンセル when search is false).
    void runFilterDialog(const std::function<void(TRsvHisSearch &)> &set, bool search = true)
    {
        // The handler is registered before the click because the click does not return while the
        // dialog is open as a modal; capturing set by reference is fine, since the dialog finishes
        // inside the click.
        WhenModalShows([&](QWidget *window) {
            auto *dialog = qobject_cast<TRsvHisSearch *>(window);
            ASSERT_NE(dialog, nullptr);
            set(*dialog);
            (search ? dialog->ui.btnSearch : dialog->ui.btnCancel)->click();
        });
        control<QPushButton>("bbtnSchRsv")->click();
    }
};

TEST_F(MeiboVwRsvHisTest, ACustomersReservationsAreListedNewestFirstAndTheFirstIsShown)
{
    add({.recNo = 1, .at = "2024-03-01 18:00:00"});
    add({.recNo = 2, .at = "2024-07-15 12:30:00", .note = "窓際"});
    add({.recNo = 3, .at = "2024-05-20 19:00:00"});
    // Reservation 4 belongs to customer 2 and must not appear.
    add({.recNo = 4, .meibo = 2, .at = "2024-09-01 19:00:00"});
    showCustomer(1);

    EXPECT_EQ(RsvHisListStatement(true, QString()), ByCustomer);
    // Newest first: 07-15 (rec 2), 05-20 (rec 3), 03-01 (rec 1); the first row is selected and
    // shown in the detail group with slashes in the date.
    EXPECT_EQ(listed(), (QList<int>{2, 3, 1}));
    EXPECT_EQ(card->RsvHisCount(), 3);
    EXPECT_EQ(card->IndexOfRsvHis(4), -1);
    EXPECT_EQ(card->IndexOfRsvHis(-2), -1);
    EXPECT_EQ(card->SelectedRsvHisRecNo(), 2);
    EXPECT_EQ(text("edtHisRsvDateTime"), "2024/07/15 12:30:00");
    EXPECT_TRUE(control<QPushButton>("bbtnEditRsv")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("bbtnDelRsv")->isEnabled());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MeiboVwRsvHisTest, TheViewKeysFollowTheCallAndTheLoadedCustomer)
{
    const struct
    {
        bool withCall;
        bool inquiry;
        QStringList items;
        QList<int> codes;
    } cases[] = {
        {false, true, {"名簿", "電話番号１", "電話番号２", "電話番号３"}, {1, 2, 3, 4}},
        {true, true, {"着信番号", "名簿", "電話番号１", "電話番号２", "電話番号３"}, {0, 1, 2, 3, 4}},
        {true, false, {"着信番号", "電話番号１", "電話番号２", "電話番号３"}, {0, 2, 3, 4}},
        {false, false, {"電話番号１", "電話番号２", "電話番号３"}, {2, 3, 4}},
    };
    for (const auto &c : cases) {
        newCard();
        if (c.withCall) {
            const TRecvInfo info = call("0399998888", 0);
            ASSERT_TRUE(card->SetRecvInfo(&info));
        }
        if (c.inquiry)
            ASSERT_TRUE(card->InquiryMeibo(1));
        else
            card->NewMeibo();
        auto *keys = control<QComboBox>("cbxViewKey");
        QStringList items;
        QList<int> codes;
        for (int i = 0; i < keys->count(); ++i) {
            items << keys->itemText(i);
            codes << keys->itemData(i).toInt();
        }
        EXPECT_EQ(items, c.items) << c.withCall << c.inquiry;
        EXPECT_EQ(codes, c.codes) << c.withCall << c.inquiry;
        EXPECT_EQ(keys->currentIndex(), 0);
        delete card;
        // Cleared so that the next newCard builds a new card rather than reusing the deleted one.
        card = nullptr;
    }
}

TEST_F(MeiboVwRsvHisTest, ATelephoneKeyListsTheReservationsOfThatNumberWhoeverMadeThem)
{
    add({.recNo = 1, .tel = "0311112222", .at = "2024-01-01 12:00:00"});
    add({.recNo = 2, .meibo = 2, .tel = "0311112222", .at = "2024-02-01 12:00:00"});
    add({.recNo = 3, .tel = "0322223333", .at = "2024-03-01 12:00:00"});
    add({.recNo = 4, .tel = "@", .at = "2024-04-01 12:00:00"});
    add({.recNo = 5, .meibo = 2, .tel = "0399998888", .at = "2024-05-01 12:00:00"});
    newCard();
    // With a call, the call's number is the first key, so only reservation 5, made under that
    // number, is listed.
    const TRecvInfo info = call("0399998888", 1);
    ASSERT_TRUE(card->SetRecvInfo(&info));
    ASSERT_TRUE(card->InquiryMeibo(1));
    card->show();
    // With a call the call's number is the first key.
    EXPECT_EQ(listed(), (QList<int>{5}));

    const struct
    {
        int key;
        QList<int> rows;
    } cases[] = {
        {vkMeibo, {4, 3, 1}}, {vkTel1, {2, 1}}, {vkTel2, {3}}, {vkTel3, {}}, {vkRecvTel, {5}},
    };
    for (const auto &c : cases) {
        chooseViewKey(c.key);
        EXPECT_EQ(listed(), c.rows) << c.key;
        EXPECT_EQ(control<QPushButton>("bbtnDelRsv")->isEnabled(), !c.rows.isEmpty()) << c.key;
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MeiboVwRsvHisTest, TheFiltersClauseListIsJoinedAfterTheKeyConditionAndRuns)
{
    add({.recNo = 1, .at = "2024-01-01 12:00:00", .price = 800});
    add({.recNo = 2, .at = "2024-02-01 12:00:00", .price = 3000});
    add({.recNo = 3, .at = "2024-03-01 12:00:00", .price = 5000});
    add({.recNo = 4, .at = "2024-04-01 12:00:00", .price = 9000});
    add({.recNo = 5, .meibo = 2, .tel = "0399998888", .at = "2024-05-01 12:00:00", .price = 3000});
    const struct
    {
        int key;
        QString sql;
    } cases[] = {
        {vkMeibo, "SELECT RecNo, RsvDateTime FROM RsvHis WHERE (MeiboRecNo = :MeiboRecNo)AND "
                  "((Price >= :MinPrice AND Price <= :MaxPrice)) ORDER BY RsvDateTime DESC"},
        {vkTel1, "SELECT RecNo, RsvDateTime FROM RsvHis WHERE (Tel = :Tel)AND "
                 "((Price >= :MinPrice AND Price <= :MaxPrice)) ORDER BY RsvDateTime DESC"},
    };
    showCustomer(1);
    card->RsvCondition.Active = true;
    card->RsvCondition.MinPrice = 1000;
    card->RsvCondition.MaxPrice = 5000;
    for (const auto &c : cases) {
        EXPECT_EQ(RsvHisListStatement(c.key == vkMeibo, TRsvHisClauseList(card->RsvCondition).text()), c.sql);
        chooseViewKey(c.key);
        EXPECT_EQ(listed(), (QList<int>{3, 2})) << c.key;
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MeiboVwRsvHisTest, TheFilterDialogWithADateRangeListsOnlyThatRange)
{
    // Five reservations at noon on the 15th of January through May.
    for (int r = 1; r <= 5; ++r)
        add({.recNo = r, .at = QStringLiteral("2024-0%1-15 12:00:00").arg(r)});
    showCustomer(1);
    ASSERT_EQ(card->RsvHisCount(), 5);
    runFilterDialog([](TRsvHisSearch &d) {
        d.ui.chkRsvDate->setChecked(true);
        d.ui.dtpBeginRsvDate->setDate(QDate(2024, 2, 15));
        d.ui.dtpEndRsvDate->setDate(QDate(2024, 4, 14));
    });
    // From 2/15 to 4/14, only the 15ths of February and March fall in the range.
    EXPECT_EQ(listed(), (QList<int>{3, 2}));
    EXPECT_TRUE(card->RsvCondition.Active);
    EXPECT_EQ(card->RsvCondition.BeginRsvDate, DateToDayNumber(QDate(2024, 2, 15)));
    // The end is stored as the day after the picked one, so 4/14 becomes the day number of 4/15,
    // and the dialog shows 4/14 again when it reopens.
    EXPECT_EQ(card->RsvCondition.EndRsvDate, DateToDayNumber(QDate(2024, 4, 15)));
    EXPECT_EQ(card->SelectedRsvHisRecNo(), 3);

    // The dialog opens on the card's filter; the last day is inclusive.
    runFilterDialog([](TRsvHisSearch &d) {
        EXPECT_TRUE(d.ui.chkRsvDate->isChecked());
        EXPECT_EQ(d.ui.dtpBeginRsvDate->date(), QDate(2024, 2, 15));
        EXPECT_EQ(d.ui.dtpEndRsvDate->date(), QDate(2024, 4, 14));
        d.ui.dtpEndRsvDate->setDate(QDate(2024, 4, 15));
    });
    // Moving the end to 4/15 takes in noon on 4/15, so rec 4 joins.
    EXPECT_EQ(listed(), (QList<int>{4, 3, 2}));

    // クリア and 検索 lists everything again.
    runFilterDialog([](TRsvHisSearch &d) { d.ui.btnClear->click(); });
    EXPECT_FALSE(card->RsvCondition.Active);
    EXPECT_EQ(card->RsvHisCount(), 5);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MeiboVwRsvHisTest, TheFilterDialogInOrModeWithAPatternOutsideJisX0208)
{
    add({.recNo = 1, .at = "2024-01-15 12:00:00"});
    add({.recNo = 2, .at = "2024-02-15 12:00:00"});
    add({.recNo = 3, .at = "2024-03-15 12:00:00"});
    exec(QStringLiteral("UPDATE RsvHis SET Menu = '①コース' WHERE RecNo = 1"));
    exec(QStringLiteral("UPDATE RsvHis SET Menu = '②コース' WHERE RecNo = 2"));
    showCustomer(1);
    // In OR mode the menu pattern ① matches rec 1 and the March range matches rec 3, so the list
    // is their union, newest first.
    runFilterDialog([](TRsvHisSearch &d) {
        d.ui.cbxMenu->setEditText(QStringLiteral("①"));
        d.ui.chkRsvDate->setChecked(true);
        d.ui.dtpBeginRsvDate->setDate(QDate(2024, 3, 1));
        d.ui.dtpEndRsvDate->setDate(QDate(2024, 3, 31));
        d.ui.rbOr->setChecked(true);
    });
    EXPECT_EQ(listed(), (QList<int>{3, 1}));
}

TEST_F(MeiboVwRsvHisTest, ListRowsShowTheNoteMarkDateManagerAndAmountsWithSeparators)
{
    const struct
    {
        Rsv rsv;
        QStringList texts;
    } cases[] = {
        {{.recNo = 1, .at = "2024-06-20 18:30:05", .persons = 12, .price = 5000, .manager = "山田", .note = "窓際"},
         {"○", "2024/06/20  18:30:05", "山田", "12", "5,000", "60,000"}},
        {{.recNo = 2, .at = "2024-06-19 08:05:00", .persons = 3, .manager = "@9AD9@6A4B", .note = "  "},
         {"", "2024/06/19  08:05:00", "髙橋", "3", "0", "0"}},
        // Beyond 32 bits: 99,899,999,001.
        {{.recNo = 3, .at = "2024-06-18 12:00:00", .persons = 999, .price = 99999999},
         {"", "2024/06/18  12:00:00", "", "999", "99,999,999", "99,899,999,001"}},
    };
    for (const auto &c : cases)
        add(c.rsv);
    showCustomer(1);
    ASSERT_EQ(card->RsvHisCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list()->rowModel()->rowTexts(row), cases[row].texts) << row;
}

TEST_F(MeiboVwRsvHisTest, TheDetailGroupShowsTheSelectedReservation)
{
    // The note is stored with CR LF from ASCII_CHAR(13) and ASCII_CHAR(10); the memo shows a
    // single line break.
    exec("INSERT INTO RsvHis (RecNo, MeiboRecNo, Tel, AcptDateTime, RsvDateTime, BeforeCheck, UseType, Purpose, "
         "Persons, BetterSeat, WorseSeat, Menu, Price, Payment, RsvName, Manager, Contact, Memo1, Memo2, Note, "
         "RsvPIC, SvcPIC) VALUES (1, 1, '0311112222', '2024-05-01 09:05:07', '2024-06-20 18:30:00', '1', '1', "
         "'歓迎会', 999, 400, 599, '宴会コース', 99999999, '2', '営業部', '@9AD9@6A4B', '0312345678', 'メモ一', "
         "'メモ二', '一行目' || ASCII_CHAR(13) || ASCII_CHAR(10) || '二行目', '佐藤', '鈴木')");
    // Older than rec 1, so it is on row 1 while rec 1 is shown first.
    add({.recNo = 2, .at = "2024-01-01 12:00:00", .persons = 2, .price = 1500});
    showCustomer(1);

    const QList<std::pair<const char *, QString>> first = {
        {"edtHisAcceptDateTime", "2024/05/01 09:05:07"},
        {"edtHisRsvDateTime", "2024/06/20 18:30:00"},
        {"edtHisUseType", "出前・ケータリング"},
        {"edtHisPurpose", "歓迎会"},
        {"edtHisPersons", "999"},
        {"edtHisBetterSeat", "400"},
        {"edtHisWorseSeat", "599"},
        {"edtHisMenu", "宴会コース"},
        {"edtHisPrice", "99,999,999"},
        {"edtHisMoney", "99,899,999,001"},
        {"edtHisPayment", "振込"},
        {"edtHisRsvName", "営業部"},
        {"nmedtHisManager", "髙橋"},
        {"edtHisContact", "03-1234-5678"},
        {"edtHisRsvMemo1", "メモ一"},
        {"edtHisRsvMemo2", "メモ二"},
        {"nmedtHisRsvPIC", "佐藤"},
        {"nmedtHisSvcPIC", "鈴木"},
    };
    for (const auto &[name, expected] : first)
        EXPECT_EQ(text(name), expected) << name;
    EXPECT_TRUE(control<QCheckBox>("chkHisBeforeCheck")->isChecked());
    EXPECT_EQ(control<QPlainTextEdit>("mmoHisRsvNote")->toPlainText(), "一行目\n二行目");
    EXPECT_EQ(control<QLabel>("lblHisRsvMemo1")->text(), "予約メモ1");

    // Another row replaces every field; a blank note empties the memo.
    card->SelectRsvHis(1, true);
    EXPECT_EQ(text("edtHisUseType"), "来店");
    EXPECT_EQ(text("edtHisPayment"), "現金");
    EXPECT_EQ(text("edtHisMoney"), "3,000");
    EXPECT_EQ(text("nmedtHisManager"), "");
    EXPECT_FALSE(control<QCheckBox>("chkHisBeforeCheck")->isChecked());
    EXPECT_EQ(control<QPlainTextEdit>("mmoHisRsvNote")->toPlainText(), "");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MeiboVwRsvHisTest, CodesOutsideTheTablesShowNoText)
{
    const struct
    {
        int code;
        QString useType;
        QString payment;
    } cases[] = {{0, "来店", "現金"}, {1, "出前・ケータリング", "カード"}, {2, "", "振込"}, {3, "", ""}, {-1, "", ""}};
    for (const auto &c : cases) {
        EXPECT_EQ(UseTypeText(c.code), c.useType) << c.code;
        EXPECT_EQ(PaymentText(c.code), c.payment) << c.code;
    }
    exec("INSERT INTO RsvHis (RecNo, MeiboRecNo, Tel, AcptDateTime, RsvDateTime, UseType, Payment) "
         "VALUES (1, 1, '@', '2024-05-01 09:00:00', '2024-05-02 19:00:00', '7', '9')");
    showCustomer(1);
    EXPECT_EQ(text("edtHisRsvDateTime"), "2024/05/02 19:00:00");
    EXPECT_EQ(text("edtHisUseType"), "");
    EXPECT_EQ(text("edtHisPayment"), "");
}

TEST_F(MeiboVwRsvHisTest, ACustomerWithoutReservationsHasAnEmptyPanel)
{
    add({.recNo = 1, .note = "窓際"});
    showCustomer(1);
    ASSERT_EQ(text("edtHisRsvDateTime"), "2024/06/01 12:00:00");

    // Loading a customer with no reservations must clear the detail group left from customer 1.
    ASSERT_TRUE(card->InquiryMeibo(2));
    EXPECT_EQ(card->RsvHisCount(), 0);
    EXPECT_EQ(card->SelectedRsvHisRecNo(), -1);
    EXPECT_FALSE(control<QPushButton>("bbtnEditRsv")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("bbtnDelRsv")->isEnabled());
    for (QLineEdit *edit : control<QGroupBox>("gbxRsvView")->findChildren<QLineEdit *>())
        EXPECT_EQ(edit->text(), "") << edit->objectName().toStdString();
    EXPECT_EQ(control<QPlainTextEdit>("mmoHisRsvNote")->toPlainText(), "");
    EXPECT_FALSE(control<QCheckBox>("chkHisBeforeCheck")->isChecked());
    // Selecting in an empty list does nothing.
    card->SelectRsvHis(0, true);
    EXPECT_EQ(card->SelectedRsvHisRecNo(), -1);

    // A new card starts empty as well.
    ASSERT_TRUE(card->InquiryMeibo(1));
    // NewMeibo clears the panel even though customer 1 had been loaded.
    card->NewMeibo();
    EXPECT_EQ(card->RsvHisCount(), 0);
    EXPECT_EQ(text("edtHisRsvDateTime"), "");
}

TEST_F(MeiboVwRsvHisTest, SelectingClampsTheRow)
{
    for (int r = 1; r <= 3; ++r)
        add({.recNo = r, .at = QStringLiteral("2024-0%1-01 12:00:00").arg(r)});
    showCustomer(1);
    const struct
    {
        int row;
        int recNo;
    } cases[] = {{1, 2}, {-5, 3}, {2, 1}, {99, 1}, {0, 3}};
    for (const auto &c : cases) {
        card->SelectRsvHis(c.row, true);
        EXPECT_EQ(card->SelectedRsvHisRecNo(), c.recNo) << c.row;
        EXPECT_EQ(list()->currentIndex().row(), card->IndexOfRsvHis(c.recNo)) << c.row;
        EXPECT_EQ(list()->selCount(), 1);
    }
}

TEST_F(MeiboVwRsvHisTest, DeletingAsksWithNoAsDefaultAndSelectsTheSameRowNumber)
{
    for (int r = 1; r <= 4; ++r)
        add({.recNo = r, .at = QStringLiteral("2024-0%1-01 12:00:00").arg(r)});
    showCustomer(1);
    ASSERT_EQ(listed(), (QList<int>{4, 3, 2, 1}));

    card->SelectRsvHis(1, true);
    // No keeps the row; the box's default button is the second one, No.
    boxes.answer(IDNO);
    control<QPushButton>("bbtnDelRsv")->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "選択した予約履歴を削除します  \r\nよろしいですか？  ");
    EXPECT_EQ(boxes.last().caption, "飲食店向けテブロ");
    EXPECT_EQ(boxes.last().buttons, static_cast<unsigned>(MB_YESNO));
    EXPECT_EQ(boxes.last().icon, static_cast<unsigned>(MB_ICONQUESTION));
    EXPECT_EQ(boxes.last().defaultButton, 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RsvHis"), 4);

    // The next older reservation takes the deleted one's row.
    boxes.answer(IDYES);
    control<QPushButton>("bbtnDelRsv")->click();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RsvHis WHERE RecNo = 3"), 0);
    EXPECT_EQ(listed(), (QList<int>{4, 2, 1}));
    EXPECT_EQ(card->SelectedRsvHisRecNo(), 2);
    EXPECT_EQ(text("edtHisRsvDateTime"), "2024/02/01 12:00:00");

    // Deleting the last row selects the new last row.
    card->SelectRsvHis(2, true);
    boxes.answer(IDYES);
    control<QPushButton>("bbtnDelRsv")->click();
    EXPECT_EQ(listed(), (QList<int>{4, 2}));
    EXPECT_EQ(card->SelectedRsvHisRecNo(), 2);
    EXPECT_EQ(text("edtHisRsvDateTime"), "2024/02/01 12:00:00");
    // Focus can only go back to the list while the card's window is active.
    EXPECT_TRUE(list()->hasFocus() || !card->isActiveWindow());

    // Deleting the only rows left empties the panel and moves on to "新規予約".
    for (int i = 0; i < 2; ++i) {
        boxes.answer(IDYES);
        control<QPushButton>("bbtnDelRsv")->click();
    }
    EXPECT_EQ(card->RsvHisCount(), 0);
    EXPECT_EQ(text("edtHisRsvDateTime"), "");
    EXPECT_FALSE(control<QPushButton>("bbtnDelRsv")->isEnabled());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RsvHis"), 0);
    // Five boxes in all: the refused confirmation, then one for each of the four deletes.
    EXPECT_EQ(boxes.count(), 5);
}

TEST_F(MeiboVwRsvHisTest, AFailedDeleteIsReportedAndTheListIsNotRequeried)
{
    // The trigger makes deleting any row whose note is FAIL raise an exception, so the card's
    // delete fails.
    exec("CREATE EXCEPTION ForcedFailure 'forced by the test'");
    exec("CREATE TRIGGER FailOnMarker FOR RsvHis ACTIVE BEFORE DELETE POSITION 0 AS "
         "BEGIN IF (OLD.Note = 'FAIL') THEN EXCEPTION ForcedFailure; END");
    add({.recNo = 1, .at = "2024-01-01 12:00:00", .note = "FAIL"});
    showCustomer(1);
    // Added behind the card's back: a re-query would list it.
    add({.recNo = 2, .at = "2024-02-01 12:00:00"});

    boxes.answer(IDYES);
    control<QPushButton>("bbtnDelRsv")->click();
    // Two boxes: the confirmation and the error.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, "この予約履歴を削除できませんでした  ");
    EXPECT_EQ(boxes.last().icon, static_cast<unsigned>(MB_ICONERROR));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RsvHis WHERE RecNo = 1"), 1);
    // rec 2 would show up after a re-query, so listing only rec 1 proves the list was not read
    // again, and no transaction is left open.
    EXPECT_EQ(listed(), (QList<int>{1}));
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(MeiboVwRsvHisTest, AFailedQueryIsReportedOnceAndLeavesAnEmptyList)
{
    add({.recNo = 1});
    showCustomer(1);
    ASSERT_EQ(card->RsvHisCount(), 1);
    db().disconnect();
    // With the connection gone, choosing a key re-queries, fails, shows one message and leaves the
    // list empty.
    chooseViewKey(vkTel1);
    TRY_EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "予約履歴が読み込めませんでした  ");
    EXPECT_EQ(boxes.last().icon, static_cast<unsigned>(MB_ICONERROR));
    EXPECT_EQ(card->RsvHisCount(), 0);
    EXPECT_FALSE(control<QPushButton>("bbtnEditRsv")->isEnabled());
    EXPECT_EQ(text("edtHisRsvDateTime"), "");
}

TEST_F(MeiboVwRsvHisTest, RowsThatCannotBeReadAreLeftEmptyWithOneMessage)
{
    for (int r = 1; r <= 5; ++r)
        add({.recNo = r, .at = QStringLiteral("2024-0%1-01 12:00:00").arg(r), .persons = r});
    newCard();
    ASSERT_TRUE(card->InquiryMeibo(1));
    ASSERT_EQ(card->RsvHisCount(), 5);
    db().disconnect();
    card->show();
    // grab paints the card, and painting fetches the visible rows, which fails on the closed
    // connection.
    card->grab();
    TRY_EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "予約履歴が読み込めませんでした  ");
    // A second paint after the failure raises no further message.
    card->grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(list()->rowModel()->rowTexts(4).isEmpty());
}

TEST_F(MeiboVwRsvHisTest, OnlyTheRowsDrawnAreFetched)
{
    for (int r = 1; r <= 200; ++r)
        add({.recNo = r, .at = QDateTime(QDate(2020, 1, 1), QTime(12, 0)).addDays(r).toString("yyyy-MM-dd hh:mm:ss")});
    showCustomer(1);
    // Painting fetches only the rows on screen: the first row is cached, the 200th is not, and
    // fewer than 40 rows are fetched.
    card->grab();
    const OwnerDataModel *model = list()->rowModel();
    EXPECT_TRUE(model->isCached(0));
    EXPECT_FALSE(model->isCached(199));
    EXPECT_LT(model->fetchCount(), 40);
}

TEST_F(MeiboVwRsvHisTest, TheSearchButtonKeepsTheCardBusyOnlyWhileTheDialogRuns)
{
    add({.recNo = 1, .at = "2024-01-01 12:00:00", .price = 800});
    add({.recNo = 2, .at = "2024-02-01 12:00:00", .price = 3000});
    showCustomer(1);
    ASSERT_EQ(card->RsvHisCount(), 2);
    card->SelectRsvHis(1, true);
    // Added behind the card's back: a re-query would list it.
    add({.recNo = 3, .at = "2024-03-01 12:00:00", .price = 5000});

    const struct
    {
        bool search;
        QList<int> rows;
    } cases[] = {{false, {2, 1}}, {true, {3, 2}}};
    for (const auto &c : cases) {
        bool busyInside = false;
        runFilterDialog(
            [&](TRsvHisSearch &d) {
                EXPECT_EQ(d.parentWidget(), card);
                EXPECT_EQ(d.HelpContext, 15);
                // The card reports busy while the dialog runs and stops once it closes.
                busyInside = card->IsBusy();
                d.ui.chkPrice->setChecked(true);
                d.ui.edtMaxPrice->setText("99999");
                d.ui.edtMinPrice->setText("1000");
            },
            c.search);
        EXPECT_TRUE(busyInside);
        EXPECT_FALSE(card->IsBusy());
        EXPECT_EQ(listed(), c.rows) << c.search;
        EXPECT_EQ(card->RsvCondition.Active, c.search);
        EXPECT_EQ(boxes.count(), 0);
    }
    // Searched: the first row is selected.
    EXPECT_EQ(card->SelectedRsvHisRecNo(), 3);
    EXPECT_EQ(card->RsvCondition.MinPrice, 1000);
}

TEST_F(MeiboVwRsvHisTest, ADoubleClickOnARowPressesTheEditButtonWhenItIsEnabled)
{
    add({.recNo = 1});
    showCustomer(1);
    // A double-click on a row presses the edit button only while that button is enabled.
    QSignalSpy pressed(control<QPushButton>("bbtnEditRsv"), &QPushButton::clicked);
    const QPoint onRow = list()->visualRect(list()->rowModel()->index(0, 1)).center();
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, onRow);
    EXPECT_EQ(pressed.count(), 1);
    control<QPushButton>("bbtnEditRsv")->setEnabled(false);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, onRow);
    EXPECT_EQ(pressed.count(), 1);
}

TEST_F(MeiboVwRsvHisTest, AClickThatWouldLeaveNoRowSelectedKeepsTheFocusedRow)
{
    for (int r = 1; r <= 3; ++r)
        add({.recNo = r, .at = QStringLiteral("2024-0%1-01 12:00:00").arg(r)});
    showCustomer(1);
    TRsvHisListView *lv = list();
    const QPoint second = lv->visualRect(lv->rowModel()->index(1, 1)).center();
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, second);
    ASSERT_EQ(card->SelectedRsvHisRecNo(), 2);
    // A ctrl-click would deselect the only selected row, so it is ignored.
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, Qt::ControlModifier, second);
    EXPECT_EQ(card->SelectedRsvHisRecNo(), 2);
    // A click on the empty area below the rows also keeps the selection.
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, QPoint(second.x(), lv->viewport()->height() - 2));
    EXPECT_EQ(card->SelectedRsvHisRecNo(), 2);
    // A drag selects one row only.
    const QPoint first = lv->visualRect(lv->rowModel()->index(0, 1)).center();
    const QPoint third = lv->visualRect(lv->rowModel()->index(2, 1)).center();
    QTest::mousePress(lv->viewport(), Qt::LeftButton, {}, first);
    QMouseEvent move(QEvent::MouseMove, third, lv->viewport()->mapToGlobal(third), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(lv->viewport(), &move);
    QTest::mouseRelease(lv->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(lv->selCount(), 1);
}

// The list draws the row its owner names as edited in blue, yellow while selected.
TEST(RsvHisListView, TheEditedRowIsBlueAndYellowWhenSelected)
{
    // The list is used on its own: OnFetchRow supplies each row's texts, and OnEditedRow is asked
    // at paint time which row to mark.
    TRsvHisListView view;
    view.resize(400, 200);
    view.setColumns({{"備考", 40, Qt::AlignHCenter}, {"予約日時", 200, Qt::AlignLeft}});
    view.rowModel()->OnFetchRow = [](int row) { return QStringList{"○", QStringLiteral("行%1").arg(row)}; };
    view.resetRows(4);
    int edited = 2;
    view.OnEditedRow = [&edited] { return edited; };
    const auto rowHas = [&view](const QImage &image, int row, QRgb colour) {
        return RectHasColour(image, view.visualRect(view.rowModel()->index(row, 1)), colour);
    };
    const auto draw = [&view] { return view.viewport()->grab().toImage(); };
    QImage image = draw();
    // The edited row, row 2, paints blue in its text column, and the rows next to it do not.
    EXPECT_TRUE(rowHas(image, 2, qRgb(0, 0, 255)));
    EXPECT_FALSE(rowHas(image, 1, qRgb(0, 0, 255)));
    view.setSelected(2, true);
    // When the edited row is selected, its mark paints yellow instead.
    EXPECT_TRUE(rowHas(draw(), 2, qRgb(255, 255, 0)));
    // The mark follows the owner; a row outside the list marks none.
    edited = 7;
    image = draw();
    EXPECT_FALSE(rowHas(image, 2, qRgb(255, 255, 0)));
    // With the edited row outside the four rows, viewRow reports -1 and no row is marked.
    EXPECT_EQ(view.viewRow(), -1);
    edited = 0;
    EXPECT_TRUE(rowHas(draw(), 0, qRgb(0, 0, 255)));
}

} // namespace
