// The customer card saves, checks and deletes its customer.
#include "CardFixture.h"

#include "common/app/Settings.h"
#include "registry/MeiboVw.h"
#include "support/FakeRecordList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

namespace {

const QString PromptBody = "\r\n\r\n保存する場合は「はい」  \r\n破棄する場合は「いいえ」  \r\n"
                           "中止する場合は「キャンセル」  \r\n\r\nを押してください  ";
const QString NewCustomerLine = "入力途中のお客様名簿があります  ";

// Fixture for the save tests; its helper gives each case a card that already carries a pending
// call, so a close or ConfirmSave has an unsaved new customer to ask about.
class MeiboVwSaveTest : public CardFixture
{
protected:
    // A shown new card holding the number of an unregistered call.
    void cardFromUnregisteredCall()
    {
        newCard();
        // The call's number matches no stored customer, so the card stays a new, unsaved customer
        // holding that number; SetRecvInfo must accept it for the later save paths to make sense.
        const TRecvInfo info = call("0312345678", 0);
        ASSERT_TRUE(card->SetRecvInfo(&info));
        card->show();
    }
};

TEST_F(MeiboVwSaveTest, BadNumbersAreRefusedOnTheMainPageWithTheFieldSelected)
{
    // Each row pairs a field with one bad input: full-width digits break the half-width-only rule,
    // and "---" has hyphens but no digit, which is checked separately.
    const struct
    {
        const char *field;
        QString text;
        QString message;
    } cases[] = {
        {"edtTel1", "０３１２", "電話番号は半角の数字とハイフンで入力してください  "},
        {"edtTel2", "---", "電話番号には半角の数字を含めてください  "},
        {"edtFax", "０３１２", "FAX番号は半角の数字とハイフンで入力してください  "},
        {"edtFax", "---", "FAX番号には半角の数字を含めてください  "},
    };
    // Each case builds and deletes its own card, so focus, tab and box state never carry over
    // between rows.
    for (const auto &c : cases) {
        newCard();
        card->show();
        auto *pages = control<QTabWidget>("pgctlMeibo");
        // The card starts on the sub tab, so the later check proves a failed check switches back
        // to the main tab, where the bad field lives.
        pages->setCurrentWidget(control<QWidget>("tabstSub"));
        auto *edit = control<QLineEdit>(c.field);
        edit->setText(c.text);
        control<QPushButton>("btnAdd")->click();
        ASSERT_FALSE(boxes.shown().isEmpty()) << c.field;
        EXPECT_EQ(boxes.last().text, c.message) << c.field;
        EXPECT_EQ(boxes.last().icon, MB_ICONINFORMATION);
        EXPECT_EQ(pages->currentWidget(), control<QWidget>("tabstMain")) << c.field;
        EXPECT_EQ(card->focusWidget(), edit) << c.field;
        // The whole bad text must be selected, so typing replaces it at once.
        EXPECT_EQ(edit->selectedText(), c.text) << c.field;
        EXPECT_TRUE(cardIsOpen()) << c.field;
        delete card;
    }
    // No case may have written a row.
    EXPECT_EQ(customers(), 0);
}

TEST_F(MeiboVwSaveTest, DuplicateNumbersFocusTheFirstOfThePair)
{
    newCard();
    card->show();
    // "045-1" and "0451" differ only by a hyphen, so they count as one number; the check compares
    // numbers with hyphens ignored.
    control<QLineEdit>("edtTel2")->setText("045-1");
    control<QLineEdit>("edtTel3")->setText("0451");
    control<QPushButton>("btnAdd")->click();
    EXPECT_EQ(boxes.last().text, "電話番号１～３にはそれぞれ違う番号を入力してください  ");
    // Focus lands on the earlier field of the clashing pair, Tel2 rather than Tel3.
    EXPECT_EQ(card->focusWidget(), control<QLineEdit>("edtTel2"));
    EXPECT_EQ(customers(), 0);
}

TEST_F(MeiboVwSaveTest, SaveOrDiscardFollowsTheSettingsAndTheAnswer)
{
    const struct
    {
        const char *what;
        bool autoSave;
        bool saveConfirm;
        quint8 kind;
        // A non-empty tel1 overwrites the number the call put into Tel1, so the row can test a bad
        // number on an otherwise valid card.
        QString tel1; // empty: as the call filled it in
        int answer;   // 0: no box expected
        int result;
        QString box;    // the last box's text, empty: none
        qint64 written; // customers afterwards
    } cases[] = {
        {"AutoSave off", false, true, 0, "", 0, csNothing, "", 0},
        {"SaveConfirm off", true, false, 0, "", 0, csSaved, "", 1},
        {"live call never asks", true, true, 1, "", 0, csSaved, "", 1},
        {"Yes saves", true, true, 0, "", IDYES, csSaved, NewCustomerLine + PromptBody, 1},
        {"No discards", true, true, 0, "", IDNO, csNothing, NewCustomerLine + PromptBody, 0},
        {"Cancel keeps", true, true, 0, "", IDCANCEL, csCancelled, NewCustomerLine + PromptBody, 0},
        {"a bad number", true, false, 0, "0312ab", 0, csCancelled, "電話番号は半角の数字とハイフンで入力してください  ",
         0},
    };
    for (const auto &c : cases) {
        // The table is emptied per case so "written" counts only what this case saved.
        exec("DELETE FROM CsmMeibo");
        AutoSave = c.autoSave;
        SaveConfirm = c.saveConfirm;
        cardFromUnregisteredCall();
        if (!c.tel1.isEmpty())
            control<QLineEdit>("edtTel1")->setText(c.tel1);
        // Boxes are counted from here, so only a box raised by ConfirmSave is checked.
        const int before = boxes.count();
        // The queued answer is used by the next box; the rows with answer 0 expect no box at all.
        if (c.answer)
            boxes.answer(c.answer);
        EXPECT_EQ(card->ConfirmSave(c.kind, true), c.result) << c.what;
        if (c.box.isEmpty()) {
            EXPECT_EQ(boxes.count(), before) << c.what;
        } else {
            ASSERT_EQ(boxes.count(), before + 1) << c.what;
            EXPECT_EQ(boxes.last().text, c.box) << c.what;
        }
        EXPECT_EQ(customers(), c.written) << c.what;
        delete card;
    }
}

TEST_F(MeiboVwSaveTest, ThePromptIsAYesNoCancelQuestionWithYesFirst)
{
    cardFromUnregisteredCall();
    boxes.answer(IDCANCEL);
    closeCard();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, "飲食店向けテブロ");
    EXPECT_EQ(boxes.last().buttons, MB_YESNOCANCEL);
    EXPECT_EQ(boxes.last().icon, MB_ICONQUESTION);
    // Button 1 is the first of Yes, No and Cancel, so pressing Enter saves.
    EXPECT_EQ(boxes.last().defaultButton, 1);
    // Cancel refuses the close.
    EXPECT_TRUE(cardIsOpen());
}

TEST_F(MeiboVwSaveTest, AChangedLoadedCustomerAsksWithItsOwnLine)
{
    exec("INSERT INTO CsmMeibo (RecNo, Tel1, Adrs1) VALUES (1, '0311112222', '中央区')");
    showCustomer(1);
    // An untouched loaded customer gives csNothing, so the prompt below is caused only by the
    // address edit.
    EXPECT_EQ(card->ConfirmSave(0, true), csNothing);
    control<QLineEdit>("edtAdrs1")->setText("港区");
    boxes.answer(IDYES);
    closeCard();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "照会中のお客様名簿があります  " + PromptBody);
    // Answering Yes saves and lets the close go through, so the view pointer is cleared.
    EXPECT_EQ(MeiboView, nullptr);
    EXPECT_EQ(column(1, "Adrs1"), "港区");
}

TEST_F(MeiboVwSaveTest, ALiveCallSavesAChangedCustomerOnlyWithAutoSave)
{
    for (const bool autoSave : {true, false}) {
        exec("DELETE FROM CsmMeibo");
        exec("INSERT INTO CsmMeibo (RecNo, Tel1, Adrs1) VALUES (1, '0311112222', '中央区')");
        AutoSave = autoSave;
        showCustomer(1);
        control<QLineEdit>("edtAdrs1")->setText("港区");
        // The call arrives while a loaded customer has an unsaved change; the card must deal with
        // that change without a box, then take the new number.
        const TRecvInfo info = call("0399999999", 0);
        ASSERT_TRUE(card->SetRecvInfo(&info));
        EXPECT_EQ(boxes.count(), 0);
        // With AutoSave off the edit is dropped silently, not asked about, so the stored address
        // stays the old one.
        EXPECT_EQ(column(1, "Adrs1"), autoSave ? "港区" : "中央区") << autoSave;
        // The ten-digit call number "0399999999" is shown with hyphens as "03-9999-9999".
        EXPECT_EQ(control<QLineEdit>("edtTel1")->text(), "03-9999-9999");
        delete card;
    }
}

TEST_F(MeiboVwSaveTest, ANewCustomerIsStoredByTheStorageRules)
{
    newCard();
    card->show();
    const auto text = [this](const char *name, const QString &value) { control<QLineEdit>(name)->setText(value); };
    text("edtTel1", "03-1234-5678");
    text("edtFax", " 03-9999-8888 ");
    text("edtPos", "123-4567");
    text("edtTdfkn", " 東京都 ");
    text("edtAdrs1", "中央区");
    text("edtAdrsMemo", "裏口");
    // Only spaces, so it is stored as the empty string.
    text("edtCorpKanji", "  ");
    // The family name starts with a character outside the basic plane; the table expects each
    // UTF-16 unit as "@" plus four hex digits, so its surrogate pair becomes "@D842@DFB7" and the
    // full-width space becomes "@3000".
    text("nmedtNameKanji", QString::fromUtf8("𠮷田　太郎"));
    text("nmedtNameKana", " ﾖｼﾀﾞ ﾀﾛｳ ");
    text("nmedtFamilyKanji1", "花子");
    text("edtEMail1", " a@example.jp ");
    control<QLabel>("lblJisCode")->setText("13102");
    // The plain text edit uses bare newlines; the stored text has CRLF, with surrounding spaces
    // kept, unlike the single-line fields, which are trimmed.
    control<QPlainTextEdit>("mmoFreeAdrs1")->setPlainText(" a\nb ");
    control<QComboBox>("cbxCustomer")->setCurrentIndex(1);
    control<QComboBox>("cbxRank")->setEditText(" A ");
    control<QComboBox>("cbxDptmnt")->setEditText("営業部");
    control<QSpinBox>("udUseCount")->setValue(12);
    control<QCheckBox>("chkFamilyBirth1")->setChecked(true);
    control<QDateEdit>("dtpFamilyBirth1")->setDate(QDate(2001, 2, 3));
    // Only the third joint print button is set; the stored JointPrint flag is "1" while
    // JointPrint1 stays "0".
    control<QToolButton>("sbtnJointPrint3")->setChecked(true);
    control<QPushButton>("btnAdd")->click();
    // The card removes itself with a deferred delete, so posted deletions must run before
    // MeiboView can be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A successful register shows no box; any box text is reported as a failure.
    for (const auto &box : boxes.shown())
        ADD_FAILURE() << box.text.toStdString();
    EXPECT_EQ(MeiboView, nullptr);

    const struct
    {
        QString column;
        QString stored;
    } cases[] = {
        {"RecNo", "1"},
        {"Tel1", "0312345678"},
        {"Tel2", ""},
        {"Fax", "0399998888"},
        {"Pos", "1234567"},
        {"Tdfkn", "東京都"},
        {"Adrs1", "中央区"},
        {"AdrsMemo", "裏口"},
        {"CorpKanji", ""},
        {"JisCode", "13102"},
        {"FreeAdrs1", " a\r\nb "},
        {"Customer", "1"},
        {"Rank", "A"},
        {"Dptmnt", "営業部"},
        {"NameKanji", "@D842@DFB7@7530@3000@592A@90CE"},
        {"NameKana", "ﾖｼﾀﾞ ﾀﾛｳ"},
        {"Family1_Kanji", "@82B1@5B50"},
        {"EMail1", "a@example.jp"},
        {"UseCount", "12"},
        {"JointOwner", "0"},
        {"JointPrint", "1"},
        {"JointPrint1", "0"},
        {"JointPrint3", "1"},
        {"CAST(Birth AS VARCHAR(10))", "1872-08-14"},
        {"CAST(Family1_Birth AS VARCHAR(10))", "2001-02-03"},
        {"CAST(Family2_Birth AS VARCHAR(10))", "1872-08-14"},
        {"CAST(AddDate AS VARCHAR(10))", QDate::currentDate().toString(Qt::ISODate)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(column(1, c.column), c.stored) << c.column.toStdString();
    // Empty texts are stored empty, never NULL, so joined address texts still match.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CsmMeibo WHERE Tel2 IS NULL OR Adrs2 IS NULL OR Note IS NULL "
                     "OR Family5_Kanji IS NULL OR Memo2 IS NULL"),
              0);
    // The saved department is placed at the front of the department history.
    EXPECT_EQ(dm->HisDptmnt->GetItem(0), "営業部");
}

TEST_F(MeiboVwSaveTest, AFullLengthKanjiNameTakesTheWholeColumn)
{
    newCard();
    card->show();
    control<QLineEdit>("nmedtNameKanji")->setText(QString(15, QChar(u'森')));
    control<QPushButton>("btnAdd")->click();
    // Fifteen characters at five bytes each ("@" plus four hex digits) make 15 × 5 = 75 octets,
    // with nothing cut off.
    EXPECT_EQ(scalar("SELECT OCTET_LENGTH(NameKanji) FROM CsmMeibo WHERE RecNo = 1"), 75);
}

TEST_F(MeiboVwSaveTest, AChangeKeepsTheRegistrationDateAndTheRestOfTheRow)
{
    // NameKanji, Birth and AddDate are not edited on the card, so they must survive the update
    // unchanged.
    exec("INSERT INTO CsmMeibo (RecNo, Tel1, Adrs1, NameKanji, Birth, AddDate) "
         "VALUES (3, '0311112222', '中央区', '@5C71@7530', '1980-05-06', '2020-01-02')");
    showCustomer(3);
    control<QLineEdit>("edtAdrs1")->setText("港区");
    control<QPushButton>("btnUpdate")->click();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(column(3, "Adrs1"), "港区");
    EXPECT_EQ(column(3, "NameKanji"), "@5C71@7530");
    EXPECT_EQ(column(3, "CAST(Birth AS VARCHAR(10))"), "1980-05-06");
    EXPECT_EQ(column(3, "CAST(AddDate AS VARCHAR(10))"), "2020-01-02");
    EXPECT_EQ(customers(), 1);
}

TEST_F(MeiboVwSaveTest, ChangeOnAnUnchangedCustomerWritesNothing)
{
    // The row already carries the FAIL mark that refuseMarkedWrites refuses, so any write of it
    // would fail with a box.
    exec("INSERT INTO CsmMeibo (RecNo, Tel1, AdrsMemo) VALUES (1, '0311112222', 'FAIL')");
    refuseMarkedWrites();
    showCustomer(1);
    control<QPushButton>("btnUpdate")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A write would have been refused and reported.
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(MeiboView, nullptr);
}

TEST_F(MeiboVwSaveTest, RefusedWritesAreReportedAndKeepTheCardWithItsInput)
{
    // Writes whose AdrsMemo is FAIL are refused, so typing FAIL below makes every save in this
    // test fail.
    refuseMarkedWrites();
    exec("INSERT INTO CsmMeibo (RecNo, Tel1, Adrs1) VALUES (1, '0311112222', '中央区')");
    const struct
    {
        const char *what;
        int loaded; // 0: a new card
        // The action gets the card; the close case ignores it and goes through the fixture's
        // closeCard after queuing Yes.
        std::function<void(TMeiboView *)> act;
        QString message;
    } cases[] = {
        {"register", 0, [](TMeiboView *c) { c->btnAddUpdClick(0); }, "お客様名簿の登録に失敗しました  "},
        {"change", 1, [](TMeiboView *c) { c->btnAddUpdClick(1); }, "お客様名簿の変更に失敗しました  "},
        {"save on close", 1,
         [this](TMeiboView *) {
             boxes.answer(IDYES);
             closeCard();
         },
         "お客様名簿の変更に失敗しました  "},
    };
    for (const auto &c : cases) {
        if (c.loaded)
            showCustomer(c.loaded);
        else {
            newCard();
            card->show();
        }
        // The refused text must still be in the field after the failure, so the user's input is
        // not lost.
        control<QLineEdit>("edtAdrsMemo")->setText("FAIL");
        c.act(card);
        ASSERT_FALSE(boxes.shown().isEmpty()) << c.what;
        EXPECT_EQ(boxes.last().text, c.message) << c.what;
        EXPECT_EQ(boxes.last().icon, MB_ICONERROR) << c.what;
        EXPECT_TRUE(cardIsOpen()) << c.what;
        EXPECT_EQ(control<QLineEdit>("edtAdrsMemo")->text(), "FAIL") << c.what;
        delete card;
    }
    // Neither the new card nor the changes reached the table: one customer remains, with its
    // address memo unchanged.
    EXPECT_EQ(customers(), 1);
    EXPECT_EQ(column(1, "AdrsMemo"), "");
}

TEST_F(MeiboVwSaveTest, ARefusedSaveBeforeACallKeepsTheCardAndRefusesTheCall)
{
    refuseMarkedWrites();
    exec("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (1, '0311112222')");
    showCustomer(1);
    control<QLineEdit>("edtAdrsMemo")->setText("FAIL");
    const TRecvInfo info = call("0399999999", 0);
    // The pending change cannot be saved, so the call is refused rather than overwriting the card.
    EXPECT_FALSE(card->SetRecvInfo(&info));
    EXPECT_EQ(boxes.last().text, "お客様名簿の変更に失敗しました  ");
    // The card keeps customer 1 and takes no call record; -1 means none.
    EXPECT_EQ(card->MeiboRecNo(), 1);
    EXPECT_EQ(card->RecvHisRecNo(), -1);
}

TEST_F(MeiboVwSaveTest, DeletionAsksWithNoAsDefaultAndTakesTheReservations)
{
    exec("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (1, '0311112222')");
    exec("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (2, '0322223333')");
    // Reservations 1 and 2 belong to customer 1, and reservation 3 to customer 2, so deletion must
    // remove exactly two of the three.
    for (int r = 1; r <= 3; ++r)
        exec(QStringLiteral("INSERT INTO RsvHis (RecNo, MeiboRecNo, Tel, AcptDateTime, RsvDateTime) "
                            "VALUES (%1, %2, '@', '2024-01-01 10:00', '2024-01-02 19:00')")
                 .arg(r)
                 .arg(r == 3 ? 2 : 1));
    showCustomer(1);
    boxes.answer(IDNO);
    control<QPushButton>("btnDelete")->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              "このデータを削除します  \r\nこのお客様の予約履歴もすべて削除されます  \r\nよろしいですか？  ");
    EXPECT_EQ(boxes.last().buttons, MB_YESNO);
    EXPECT_EQ(boxes.last().icon, MB_ICONQUESTION);
    // Button 2 is No, so pressing Enter does not delete.
    EXPECT_EQ(boxes.last().defaultButton, 2);
    // Answering No leaves both customers and every reservation.
    EXPECT_EQ(customers(), 2);

    boxes.answer(IDYES);
    control<QPushButton>("btnDelete")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(MeiboView, nullptr);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CsmMeibo WHERE RecNo = 1"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RsvHis WHERE MeiboRecNo = 1"), 0);
    // Only customer 2's reservation is left.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RsvHis"), 1);
}

TEST_F(MeiboVwSaveTest, ARefusedDeletionIsReportedAndKeepsTheCard)
{
    exec("INSERT INTO CsmMeibo (RecNo, Tel1, AdrsMemo) VALUES (1, '0311112222', 'FAIL')");
    refuseMarkedWrites();
    // The fake records the calls the card makes on an open call history list.
    FakeRecordList calls(RecordListKind::CallHistory);
    showCustomer(1);
    // Calls made while showing the customer are cleared, so only the delete's calls are checked.
    calls.calls.clear();
    boxes.answer(IDYES);
    control<QPushButton>("btnDelete")->click();
    EXPECT_EQ(boxes.last().text, "このデータを削除できませんでした  ");
    EXPECT_EQ(boxes.last().icon, MB_ICONERROR);
    EXPECT_TRUE(cardIsOpen());
    // A failed delete must not refresh the call history.
    EXPECT_FALSE(calls.calls.contains("RefreshList(0,1,1,0)"));
    EXPECT_EQ(customers(), 1);
}

TEST_F(MeiboVwSaveTest, ADepartmentAlreadyFirstLeavesItsListFileAlone)
{
    dm->HisDptmnt->Insert(0, "営業部", 1000);
    dm->HisDptmnt->Insert(1, "総務部", 1000);
    // The department list is written to its file first, so the file's bytes can be compared after
    // a save.
    ASSERT_TRUE(dm->HisDptmnt->Save());
    QFile file(dm->HisDptmnt->FileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    newCard();
    card->show();
    control<QComboBox>("cbxDptmnt")->setEditText("営業部");
    control<QPushButton>("btnAdd")->click();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The department was already first, so the file is not rewritten and its bytes stay the same.
    EXPECT_EQ(file.readAll(), before);
    file.close();

    newCard();
    card->show();
    control<QComboBox>("cbxDptmnt")->setEditText("総務部");
    control<QPushButton>("btnAdd")->click();
    // A fresh THistoryData read from the file proves the new order reached the disk, not only
    // memory.
    THistoryData reread(dm->HisDptmnt->FileName(), dm->HisDptmnt->ItemSize(), false);
    ASSERT_TRUE(reread.Load());
    ASSERT_EQ(reread.Count(), 2);
    EXPECT_EQ(reread.GetItem(0), "総務部");
    EXPECT_EQ(reread.GetItem(1), "営業部");
}

TEST_F(MeiboVwSaveTest, AnOpenCustomerListShowsTheNewCustomer)
{
    exec("INSERT INTO CsmMeibo (RecNo, Tel1) VALUES (1, '0311112222')");
    FakeRecordList customers(RecordListKind::Customers);
    // Customer 1 exists, so the new customer gets RecNo 2, which is at index 5 of this list; that
    // gives "SelectItem(5,...)".
    customers.recNos = {7, 8, 9, 10, 11, 2};
    FakeRecordList calls(RecordListKind::CallHistory);
    newCard();
    card->show();
    // Only calls caused by the register are checked.
    customers.calls.clear();
    control<QLineEdit>("edtTel1")->setText("0322223333");
    control<QPushButton>("btnAdd")->click();
    // Afterwards the card points at no row of either list.
    EXPECT_EQ(customers.calls, QStringList({"RefreshList(0,1,0,0)", "SelectItem(5,1,0,1)", "SetViewIndex(-1)"}));
    EXPECT_EQ(calls.calls, QStringList({"RefreshList(0,1,1,0)", "SetViewIndex(-1)"}));
}

} // namespace
