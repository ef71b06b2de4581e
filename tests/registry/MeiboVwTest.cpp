// The customer card takes calls, shows customers and keeps its settings.
#include "CardFixture.h"

#include "common/app/Settings.h"
#include "platform/IniFile.h"
#include "registry/MeiboVw.h"
#include "support/Waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Expected window title while the card holds no registered customer; the spacing inside must match
// exactly, since the tests compare the whole title to tell a new card from one showing a customer.
const QString NewCaption = "お客様名簿 詳細  - 新規登録 -";
// Expected window title once a registered customer is shown, as after a registered call or
// InquiryMeibo.
const QString InquiryCaption = "お客様名簿 詳細  - 照会 -";

class MeiboVwTest : public CardFixture
{
protected:
    // Customers 1 to 3 share one number; 4 has another.
    void addSharedNumberCustomers()
    {
        // Each of the first three customers holds the shared number in a different column (Tel1,
        // Tel2, Tel3), so finding all three needs a search over every telephone column; the
        // NameKanji values with @ are stored forms that the card shows as the names in the
        // trailing comments.
        exec("INSERT INTO CsmMeibo (RecNo, Tel1, NameKanji) VALUES (1, '0311112222', '@4F50@85E4')"); // 佐藤
        exec("INSERT INTO CsmMeibo (RecNo, Tel2, NameKanji) VALUES (2, '0311112222', '鈴木')");
        exec("INSERT INTO CsmMeibo (RecNo, Tel3, NameKanji) VALUES (3, '0311112222', '@9AD9@6A4B')"); // 髙橋
        exec("INSERT INTO CsmMeibo (RecNo, Tel1, NameKanji) VALUES (4, '0455556666', '田中')");
    }

    // Creates a card only when none exists, so a test can first prepare a card with newCard and
    // then take one or more calls on it; returns what SetRecvInfo reports.
    bool takeCall(const TRecvInfo &info)
    {
        if (!card)
            newCard();
        // The call is handed over before the card is shown, so the card fills itself while still
        // hidden.
        const bool taken = card->SetRecvInfo(&info);
        card->show();
        return taken;
    }

    // True only for a disabled widget whose disabled Base colour equals its active Button colour,
    // which is how a switched-off field shows as a plain button face instead of an empty white
    // box.
    bool disabledLooksLikeAButtonFace(QWidget *widget)
    {
        const QPalette p = widget->palette();
        return !widget->isEnabled() &&
               p.color(QPalette::Disabled, QPalette::Base) == p.color(QPalette::Active, QPalette::Button);
    }
};

TEST_F(MeiboVwTest, CallsWithoutANumberShowTheReasonOnANewCard)
{
    // Each pair is a caller-number code and the reason the card shows in place of a number.
    const struct
    {
        QString tel;
        QString shown;
    } cases[] = {
        {"P", "匿名着信"}, {"O", "表示圏外"}, {"C", "公衆電話"}, {"S", "契約条件"}, {"$", "特殊電話番号"},
    };
    for (const auto &c : cases) {
        // A fresh card for each code, deleted at the end of the loop, so no case sees the fields
        // left by the one before.
        newCard();
        // Nothing to look up: the search dialog, which would ask for a number, stays closed.
        withoutDialog([&] { ASSERT_TRUE(takeCall(call(c.tel, 0))); });
        EXPECT_EQ(control<QLineEdit>("edtRecvTel")->text(), c.shown);
        EXPECT_EQ(card->windowTitle(), NewCaption);
        EXPECT_EQ(control<QLineEdit>("edtTel1")->text(), "");
        EXPECT_EQ(card->MeiboRecNo(), -1);
        // The call helper was given no history number, and the card reports 7, the same value
        // passed explicitly to call in the test further below.
        EXPECT_EQ(card->RecvHisRecNo(), 7);
        delete card;
    }
    // Checked after the loop: none of the codes raised a message box.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MeiboVwTest, AnUnregisteredNumberFillsTheFirstTelephoneAndTakesTheBooksEntry)
{
    // The caller is unknown to the call road: the customer with the number is not asked about.
    exec("INSERT INTO CsmMeibo (RecNo, Tel2, NameKanji) VALUES (9, '0312345678', '佐藤')");
    // A second argument of 0 marks the call as unregistered, so record 9 stays unused even though
    // its Tel2 holds this number.
    ASSERT_TRUE(takeCall(call("0312345678", 0)));
    EXPECT_EQ(card->windowTitle(), NewCaption);
    // The raw digits 0312345678 come back hyphenated as 03-1234-5678, both in the first telephone
    // and in the received-number field.
    EXPECT_EQ(control<QLineEdit>("edtTel1")->text(), "03-1234-5678");
    EXPECT_EQ(control<QLineEdit>("edtRecvTel")->text(), "03-1234-5678");
    EXPECT_EQ(control<QLineEdit>("edtRecvDateTime")->text(), "2024年 03月 05日  09時 07分 03秒");
    // The company and postal code come from the telephone book entry for this number, the same
    // entry the book lookup tests below expect.
    EXPECT_EQ(control<QLineEdit>("edtCorpKanji")->text(), "（株）丸の内食堂");
    EXPECT_EQ(control<QLineEdit>("edtPos")->text(), "100-0005");
    EXPECT_EQ(card->MeiboRecNo(), -1);
    EXPECT_EQ(boxes.count(), 0);
    // Update and Delete stay off because no record exists yet to change or remove.
    EXPECT_FALSE(control<QPushButton>("btnUpdate")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("btnDelete")->isEnabled());
}

TEST_F(MeiboVwTest, ANumberSharedByThreeCustomersOffersThemAndShowsTheFirst)
{
    addSharedNumberCustomers();
    // With 1 as the second argument the number counts as registered and the card searches the
    // customer table for it.
    ASSERT_TRUE(takeCall(call("0311112222", 1)));
    auto *same = control<QComboBox>("cbxRecvTel");
    EXPECT_TRUE(same->isEnabled());
    // The three matches are listed in record order, one entry per customer, even though each holds
    // the number in a different column.
    ASSERT_EQ(same->count(), 3);
    EXPECT_EQ(same->itemText(0), "佐藤");
    EXPECT_EQ(same->itemText(1), "鈴木");
    EXPECT_EQ(same->itemText(2), "髙橋");
    EXPECT_EQ(same->currentIndex(), 0);
    EXPECT_EQ(card->MeiboRecNo(), 1);
    EXPECT_EQ(card->windowTitle(), InquiryCaption);
    EXPECT_EQ(control<QLineEdit>("nmedtNameKanji")->text(), "佐藤");

    // Another entry replaces the customer and drops the pending edit without asking.
    control<QLineEdit>("edtAdrs1")->setText("changed");
    // The signal is emitted directly, as a user's pick would, so the card's handler runs without a
    // mouse click.
    emit same->activated(2);
    EXPECT_EQ(card->MeiboRecNo(), 3);
    EXPECT_EQ(control<QLineEdit>("nmedtNameKanji")->text(), "髙橋");
    EXPECT_EQ(control<QLineEdit>("edtAdrs1")->text(), "");
    EXPECT_EQ(boxes.count(), 0);
    // The edited address was dropped rather than saved: record 1 still has an empty Adrs1 and no
    // save prompt appeared.
    EXPECT_EQ(column(1, "Adrs1"), "");
}

TEST_F(MeiboVwTest, ANumberOfOneCustomerLeavesTheChoiceDisabled)
{
    addSharedNumberCustomers();
    ASSERT_TRUE(takeCall(call("0455556666", 1)));
    auto *same = control<QComboBox>("cbxRecvTel");
    // With a single match there is nothing to choose, so the combo stays empty and disabled.
    EXPECT_EQ(same->count(), 0);
    EXPECT_TRUE(disabledLooksLikeAButtonFace(same));
    EXPECT_EQ(card->MeiboRecNo(), 4);
}

TEST_F(MeiboVwTest, ARegisteredCallWhoseCustomerIsGoneBecomesANewCallerCard)
{
    addSharedNumberCustomers();
    // The fourth argument is the history record number the card reports back; 7 here and 8 for the
    // second call.
    ASSERT_TRUE(takeCall(call("0455556666", 1, 1, 7)));
    exec("DELETE FROM CsmMeibo WHERE RecNo = 4");
    const TRecvInfo again = call("0455556666", 1, 1, 8);
    ASSERT_TRUE(card->SetRecvInfo(&again));
    // Customer 4 was deleted between the calls, so the second registered call finds nobody and
    // turns into a new card that keeps the call's number and history record.
    EXPECT_EQ(card->MeiboRecNo(), -1);
    EXPECT_EQ(card->RecvHisRecNo(), 8);
    EXPECT_EQ(card->windowTitle(), NewCaption);
    EXPECT_EQ(control<QLineEdit>("edtTel1")->text(), "045-555-6666");
    EXPECT_EQ(control<QLineEdit>("edtRecvTel")->text(), "045-555-6666");
}

TEST_F(MeiboVwTest, AMissingCustomerIsReportedAndLeavesANewCard)
{
    addSharedNumberCustomers();
    newCard();
    ASSERT_TRUE(card->InquiryMeibo(4));
    card->show();
    // Record 99 does not exist: InquiryMeibo returns false, shows one error box and clears the
    // card back to a new one.
    EXPECT_FALSE(card->InquiryMeibo(99));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "該当するデータが見つかりませんでした  ");
    EXPECT_EQ(boxes.last().icon, MB_ICONERROR);
    EXPECT_EQ(card->windowTitle(), NewCaption);
    EXPECT_EQ(card->MeiboRecNo(), -1);
    EXPECT_FALSE(control<QPushButton>("btnUpdate")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("btnDelete")->isEnabled());

    // The emptied card never writes back over the customer shown before.
    closeCard();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(MeiboView, nullptr);
    EXPECT_EQ(column(4, "NameKanji"), "田中");
}

TEST_F(MeiboVwTest, WithoutACallTheHeaderIsEmptyAndDisabled)
{
    addSharedNumberCustomers();
    newCard();
    ASSERT_TRUE(takeCall(call("0311112222", 1)));
    // A null call clears the call the card held, so the following inquiry shows no number, no
    // history record (-1) and a disabled header.
    ASSERT_TRUE(card->SetRecvInfo(nullptr));
    ASSERT_TRUE(card->InquiryMeibo(4));
    EXPECT_EQ(card->RecvHisRecNo(), -1);
    EXPECT_EQ(control<QLineEdit>("edtRecvTel")->text(), "");
    EXPECT_FALSE(control<QLineEdit>("edtRecvDateTime")->isEnabled());
    EXPECT_TRUE(disabledLooksLikeAButtonFace(control<QComboBox>("cbxRecvTel")));
}

TEST_F(MeiboVwTest, StoredColumnsShowAsTheCardDisplaysThem)
{
    // One row covering most column kinds: the note joins two lines with CR LF, the five-digit
    // postal code is split 3 and 2, the family birth date is set without its check box, and
    // JointOwner 2 points at family member 2.
    exec("INSERT INTO CsmMeibo (RecNo, Tel1, Fax, Pos, NameKanji, NameKana, Birth, Family2_Kanji, Family2_Birth, "
         "Customer, UseCount, Note, JointOwner, JointPrint, JointPrint2, AddDate) VALUES (5, '0312345678', "
         "'0398765432', '12345', '@D842@DFB7@91CE@5BB6', 'ﾖｼﾉﾔ', '1975-04-03', '@82B1@5B50', '1872-08-14', '1', "
         "42, 'line 1' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'line 2', 2, '0', '1', '2020-01-02')");
    newCard();
    ASSERT_TRUE(card->InquiryMeibo(5));
    EXPECT_EQ(control<QLineEdit>("edtTel1")->text(), "03-1234-5678");
    EXPECT_EQ(control<QLineEdit>("edtFax")->text(), "03-9876-5432");
    // 12345 becomes 123-45: three digits, a hyphen, then the rest.
    EXPECT_EQ(control<QLineEdit>("edtPos")->text(), "123-45");
    EXPECT_EQ(control<QLineEdit>("nmedtNameKanji")->text(), QString::fromUtf8("𠮷野家"));
    EXPECT_EQ(control<QLineEdit>("nmedtNameKana")->text(), "ﾖｼﾉﾔ");
    EXPECT_TRUE(control<QCheckBox>("chkBirth")->isChecked());
    EXPECT_TRUE(control<QDateEdit>("dtpBirth")->isEnabled());
    EXPECT_EQ(control<QDateEdit>("dtpBirth")->date(), QDate(1975, 4, 3));
    EXPECT_FALSE(control<QCheckBox>("chkFamilyBirth2")->isChecked());
    EXPECT_FALSE(control<QDateEdit>("dtpFamilyBirth2")->isEnabled());
    EXPECT_EQ(control<QComboBox>("cbxCustomer")->currentIndex(), 1);
    EXPECT_EQ(control<QSpinBox>("udUseCount")->value(), 42);
    // The stored CR LF becomes one line break in the editor.
    EXPECT_EQ(control<QPlainTextEdit>("mmoCsmNote")->toPlainText(), "line 1\nline 2");
    EXPECT_EQ(control<QLineEdit>("edtAddDate")->text(), "2020年01月02日");
    auto *owner = control<QComboBox>("cbxJointOwner");
    // The joint owner list holds the customer entry plus family member 2, the only named member,
    // and the current entry carries code 2.
    ASSERT_EQ(owner->count(), 2);
    EXPECT_EQ(owner->itemText(1), "花子");
    EXPECT_EQ(owner->currentData().toInt(), 2);
    EXPECT_FALSE(control<QToolButton>("sbtnJointPrintM")->isChecked());
    EXPECT_TRUE(control<QToolButton>("sbtnJointPrint2")->isChecked());

    // Showing a customer and closing at once writes nothing and asks nothing.
    card->show();
    closeCard();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(MeiboView, nullptr);
}

TEST_F(MeiboVwTest, APlainStoredNameShowsAsStored)
{
    exec("INSERT INTO CsmMeibo (RecNo, NameKanji) VALUES (1, '@山田')");
    newCard();
    ASSERT_TRUE(card->InquiryMeibo(1));
    // A name that starts with @ but is not in the stored @ form is shown exactly as stored.
    EXPECT_EQ(control<QLineEdit>("nmedtNameKanji")->text(), "@山田");
}

TEST_F(MeiboVwTest, ShowNewCallsStartsFromTheRunningSettingAndIsWrittenOnClose)
{
    newCard();
    card->show();
    auto *box = control<QCheckBox>("chkViewNewData");
    EXPECT_TRUE(box->isChecked());
    closeCard();
    IniFile ini(SettingsFileName());
    // Closing writes the box's state to the settings file as "1" or "0" under OPERATION, along
    // with the window's left position under MEIBO VIEW.
    EXPECT_EQ(ini.ReadString("OPERATION", "ViewNewData", "missing"), "1");
    EXPECT_TRUE(ini.ValueExists("MEIBO VIEW", "Left"));

    newCard();
    card->show();
    control<QCheckBox>("chkViewNewData")->click();
    // A click changes the running ViewNewData setting at once, before the card closes.
    EXPECT_FALSE(ViewNewData);
    closeCard();
    EXPECT_EQ(IniFile(SettingsFileName()).ReadString("OPERATION", "ViewNewData", "missing"), "0");
}

TEST_F(MeiboVwTest, PositionIsKeptBetweenCards)
{
    newCard();
    card->show();
    card->move(123, 45);
    const QPoint where = card->pos();
    closeCard();
    newCard();
    // A new card opens at the position where the previous one was closed.
    EXPECT_EQ(card->pos(), where);
}

TEST_F(MeiboVwTest, TheLockMakesTheCardBusyAndShowsDialAndMap)
{
    newCard();
    card->show();
    EXPECT_FALSE(card->IsBusy());
    auto *lock = control<QPushButton>("bbtnLock");
    EXPECT_EQ(lock->text(), "ロック");
    EXPECT_FALSE(control<QPushButton>("bbtnDial")->isVisible());
    lock->click();
    EXPECT_TRUE(card->IsBusy());
    EXPECT_EQ(lock->text(), "ロック解除");
    EXPECT_TRUE(control<QPushButton>("bbtnDial")->isVisible());
    EXPECT_TRUE(control<QPushButton>("bbtnMap")->isVisible());
}

TEST_F(MeiboVwTest, NameEditsCarryTheirTags)
{
    newCard();
    const struct
    {
        const char *name;
        int tag;
    } cases[] = {
        {"nmedtNameKanji", 1},   {"nmedtNameKana", 2},     {"nmedtFamilyKanji1", 3},
        {"nmedtFamilyKana1", 4}, {"nmedtFamilyKanji3", 7}, {"nmedtFamilyKana5", 12},
    };
    // The tag numbers follow a pattern: the customer's kanji and kana names are 1 and 2, and
    // family member n has kanji 2n+1 and kana 2n+2, so Kanji3 is 7 and Kana5 is 12.
    for (const auto &c : cases)
        EXPECT_EQ(control<QLineEdit>(c.name)->property("tag").toInt(), c.tag) << c.name;
    auto *pages = control<QTabWidget>("pgctlMeibo");
    EXPECT_FALSE(pages->isTabVisible(2));
    EXPECT_EQ(pages->tabText(0), "メイン (F5)");
}

TEST_F(MeiboVwTest, InputListsFillTheirCombosKeepingTheTypedText)
{
    dm->HisDptmnt->Insert(0, "営業部", 0);
    dm->HisDptmnt->Insert(1, "総務部", 0);
    newCard();
    auto *department = control<QComboBox>("cbxDptmnt");
    ASSERT_EQ(department->count(), 2);
    EXPECT_EQ(department->currentText(), "");
    // Typed with spaces around it; FillInputList(1) still selects the matching entry at index 1,
    // so the match ignores the surrounding spaces.
    department->setEditText(" 総務部 ");
    card->FillInputList(1);
    EXPECT_EQ(department->currentIndex(), 1);
    department->setEditText("経理部");
    // Bit 1 of the mask selects list 1, the department list filled above; refilling keeps the text
    // typed into the combo and does not add it as an entry.
    card->RefillInputLists(1u << 1);
    EXPECT_EQ(department->currentText(), "経理部");
    EXPECT_EQ(department->count(), 2);
}

TEST_F(MeiboVwTest, MemoNamesLabelTheMemoFields)
{
    newCard();
    CsmMemoName[1] = "好み";
    // The label takes the memo name as it is, and the button's tooltip is that name followed by
    // の編集.
    card->UpdateCsmMemoNames();
    EXPECT_EQ(control<QLabel>("lblCsmMemo1")->text(), "好み");
    EXPECT_EQ(control<QPushButton>("bbtnCsmMemo1")->toolTip(), "好みの編集");
}

} // namespace

namespace {

class CardRoadTest : public CardFixture
{};

TEST_F(CardRoadTest, TheOpenCardIsTheCustomerCardPeer)
{
    // No peer is registered before a card exists; constructing the card registers it, before it is
    // ever shown.
    EXPECT_EQ(Peers::CustomerCard(), nullptr);
    card = new TMeiboView;
    ICustomerCard *peer = Peers::CustomerCard();
    ASSERT_EQ(peer, static_cast<ICustomerCard *>(card));
    EXPECT_FALSE(peer->IsBusy());
    const TRecvInfo first = call("P", 0, 1, 11);
    // The call is given through the interface while the card is still hidden.
    ASSERT_TRUE(peer->SetRecvInfo(&first));
    EXPECT_EQ(peer->RecvHisRecNo(), 11);
    card->show();
    const TRecvInfo second = call("O", 0, 1, 12);
    ASSERT_TRUE(peer->SetRecvInfo(&second));
    // After the card is shown, a second call goes to the same card instead of opening a new one.
    EXPECT_EQ(MeiboView, card);
    EXPECT_EQ(peer->RecvHisRecNo(), 12);
    control<QPushButton>("bbtnLock")->click();
    EXPECT_TRUE(peer->IsBusy());
}

TEST_F(CardRoadTest, ClosingThroughThePeerCanBeRefusedByTheSavePrompt)
{
    card = new TMeiboView;
    const TRecvInfo info = call("0312345678", 0);
    ASSERT_TRUE(card->SetRecvInfo(&info));
    card->show();
    boxes.answer(IDCANCEL);
    // The card holds an unsaved new customer, so closing asks first; answering Cancel makes close
    // return false and leaves the card open and still the peer.
    EXPECT_FALSE(Peers::CustomerCard()->Window()->close());
    EXPECT_EQ(Peers::CustomerCard(), static_cast<ICustomerCard *>(card));
    boxes.answer(IDNO);
    // Answering No closes without saving: the peer and MeiboView are cleared and the customer
    // table stays empty.
    EXPECT_TRUE(Peers::CustomerCard()->Window()->close());
    EXPECT_EQ(MeiboView, nullptr);
    EXPECT_EQ(Peers::CustomerCard(), nullptr);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CsmMeibo"), 0);
}

} // namespace

namespace {

class CardKeysTest : public CardFixture
{};

TEST_F(CardKeysTest, ActivatedWhileADialogOfItIsOpenTheCardBringsTheDialogForward)
{
    newCard();
    card->show();
    QDialog dialog(card);
    // The helper opens the card's child dialog and checks that it comes forward; activating the
    // card afterwards must still leave the card itself as the active window.
    ExpectModalComesForward(*card, dialog);
    ActivateLikeTheDesktop(*card);
    EXPECT_EQ(QApplication::activeWindow(), card);
}

TEST_F(CardKeysTest, EscapeClosesTheCardThroughTheSavePrompt)
{
    newCard();
    card->show();
    card->activateWindow();
    auto *tel = control<QLineEdit>("edtTel1");
    tel->setFocus();
    // Typing into the first telephone gives the card unsaved input, so Escape asks before closing.
    QTest::keyClicks(tel, "0312");
    boxes.answer(IDCANCEL);
    QTest::keyClick(tel, Qt::Key_Escape);
    ASSERT_EQ(boxes.count(), 1);
    // The first 17 characters are the 15-character question plus its two trailing spaces.
    EXPECT_EQ(boxes.last().text.left(17), "入力途中のお客様名簿があります  ");
    EXPECT_EQ(MeiboView, card);
    boxes.answer(IDNO);
    QTest::keyClick(tel, Qt::Key_Escape);
    // The card is deleted through a posted event, so pending deferred deletes are run before
    // MeiboView is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(MeiboView, nullptr);
}

} // namespace
