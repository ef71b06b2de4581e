// What the user types reaches the database as typed: characters the database cannot hold are
// refused by name, numbers longer than their columns are refused while older long numbers stay
// whole, and text the input method is still composing is committed before the card reads it.
#include "CardFixture.h"

#include "common/app/Settings.h"
#include "common/text/StrFunc.h"
#include "support/Waits.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <functional>

namespace {

// Used with Yoshi as the two wide characters that every refusal case and the round-trip test are
// run with.
const QString Emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
const QString Yoshi = QString::fromUtf8("\xF0\xA0\xAE\xB7"); // 𠮷, outside the code page

// Adds to the card fixture one helper that leaves text in the state an input method holds it in
// before the user commits it.
class MeiboVwFidelityTest : public CardFixture
{
protected:
    // The input method composes `preedit` in the control, which has the focus.
    static void compose(QWidget *control, const QString &preedit)
    {
        control->setFocus();
        // The event carries only preedit text and no commit string, so a line edit holds it as
        // composition and leaves it out of text() until it is committed, which the last test
        // depends on.
        QInputMethodEvent event(preedit, {});
        QApplication::sendEvent(control, &event);
    }
};

TEST_F(MeiboVwFidelityTest, ACharacterTheDatabaseCannotHoldIsRefusedOnItsOwnPage)
{
    // Each case names a control, the page that holds it, and the item name the refusal message
    // quotes; the cases cover line edits, a memo and a combo on both pages.
    const struct
    {
        const char *control, *page;
        QString item;
    } cases[] = {
        {"edtAdrs1", "tabstMain", "住所１"},
        {"mmoTrouble", "tabstMain", "トラブル"},
        {"cbxCsmMemo1", "tabstMain", "名簿メモ1"},
        {"edtEMail1", "tabstSub", "E-Mail1"},
        {"nmedtFamilyKana2", "tabstSub", "家族2の名前カナ"},
    };
    // Each of the two characters is tried in each of the five controls, on a new card every time,
    // so ten cards are refused in all.
    for (const QString &character : {Emoji, Yoshi}) {
        for (const auto &c : cases) {
            showNewCard();
            QWidget *control = card->findChild<QWidget *>(QString::fromLatin1(c.control));
            ASSERT_NE(control, nullptr) << c.control;
            const QString text = QStringLiteral("東京") + character;
            // The text is set according to the control's kind: a line edit, the edit part of a
            // combo, and otherwise the static_cast treats the control as a plain-text memo.
            if (auto *edit = qobject_cast<QLineEdit *>(control))
                edit->setText(text);
            else if (auto *combo = qobject_cast<QComboBox *>(control))
                combo->setEditText(text);
            else
                static_cast<QPlainTextEdit *>(control)->setPlainText(text);
            // The other page is made current before saving, so the check after the click proves
            // the card turns back to the offending control's page; for edtEMail1, 登録 is pressed on
            // tabstMain and the card must end on tabstSub.
            auto *pages = this->control<QTabWidget>("pgctlMeibo");
            pages->setCurrentWidget(
                this->control<QWidget>(std::string(c.page) == "tabstMain" ? "tabstSub" : "tabstMain"));
            const int before = boxes.count();
            this->control<QPushButton>("btnAdd")->click();
            ASSERT_GT(boxes.count(), before) << c.control;
            // The message quotes the item name and then the refused character, for example 住所１ and
            // then the Yoshi character, inside corner brackets with the card's trailing spaces and
            // CR LF.
            EXPECT_EQ(boxes.last().text,
                      QStringLiteral("「%1」に使用できない文字が含まれています  \r\n（%2）  ").arg(c.item, character));
            EXPECT_EQ(boxes.last().icon, MB_ICONINFORMATION);
            EXPECT_EQ(pages->currentWidget()->objectName(), QString::fromLatin1(c.page)) << c.control;
            // A combo's focus can rest on its inner line edit, so a focused descendant of the
            // control also passes.
            EXPECT_TRUE(control == card->focusWidget() || control->isAncestorOf(card->focusWidget())) << c.control;
            // A refusal leaves the card open and unsaved; deleting it lets the next case start on
            // a new card.
            EXPECT_TRUE(cardIsOpen());
            delete card;
        }
    }
    EXPECT_EQ(customers(), 0);
}

TEST_F(MeiboVwFidelityTest, WideNamesKeepEveryCharacterThroughASaveAndAReopen)
{
    showNewCard();
    // The same name goes into two different name edits, so both columns must keep the wide
    // characters.
    const QString name = Yoshi + QStringLiteral("野") + Emoji;
    control<QLineEdit>("nmedtNameKanji")->setText(name);
    control<QLineEdit>("nmedtFamilyKanji3")->setText(name);
    control<QLineEdit>("edtAdrs1")->setText(QStringLiteral("府中市①～髙"));
    control<QPushButton>("btnAdd")->click();
    ASSERT_EQ(customers(), 1);
    // Reopening reads the row back from the database, so the checks below compare stored values,
    // not what was typed.
    showCustomer(1);
    EXPECT_EQ(control<QLineEdit>("nmedtNameKanji")->text(), name);
    EXPECT_EQ(control<QLineEdit>("nmedtFamilyKanji3")->text(), name);
    EXPECT_EQ(control<QLineEdit>("edtAdrs1")->text(), QStringLiteral("府中市①～髙"));
}

TEST_F(MeiboVwFidelityTest, AnOlderNumberLongerThanItsColumnIsShownWholeAndKept)
{
    // Stored by older data: the engine holds more than the column declares.
    exec("INSERT INTO CsmMeibo (RecNo, Tel1, Pos, Adrs1) VALUES (1, '0312345678901', '12345678', '中央区')");
    // The row was written straight to the table, past the card's checks: Tel1 holds 13 digits and
    // Pos holds 8.
    showCustomer(1);
    // FilterChars with FILTER_DIGITS drops any separators the edit displays, so only the digits
    // are compared.
    EXPECT_EQ(FilterChars(control<QLineEdit>("edtTel1")->text(), FILTER_DIGITS), "0312345678901");
    EXPECT_EQ(FilterChars(control<QLineEdit>("edtPos")->text(), FILTER_DIGITS), "12345678");
    control<QLineEdit>("edtAdrs1")->setText("港区");
    // Only Adrs1 changes, and the update must neither refuse nor shorten the long numbers it left
    // alone.
    control<QPushButton>("btnUpdate")->click();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(column(1, "Adrs1"), "港区");
    EXPECT_EQ(column(1, "Tel1"), "0312345678901");
    EXPECT_EQ(column(1, "Pos"), "12345678");

    // A number the user types is held to the column.
    showCustomer(1);
    // Twelve digits get through the edit but not through the check on update; the message names an
    // 11-digit limit for 電話番号２.
    control<QLineEdit>("edtTel2")->setText("090123456789"); // 12 digits fit the edit
    control<QPushButton>("btnUpdate")->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "「電話番号２」は数字11桁以内で入力してください  ");
    // After the refusal the focus goes back to the offending edit and nothing is written, so Tel2
    // stays empty.
    EXPECT_EQ(card->focusWidget(), control<QLineEdit>("edtTel2"));
    EXPECT_EQ(column(1, "Tel2"), "");
}

TEST_F(MeiboVwFidelityTest, AnOlderTextLongerThanItsEditTakesIsShownWholeAndKept)
{
    // The engine holds as many double-byte characters as the column declares bytes.
    const QString address = QString(32, u'東');
    const QString note = QString(1000, u'備');
    exec(QStringLiteral("INSERT INTO CsmMeibo (RecNo, Adrs1, Note, Memo1) VALUES (1, '%1', '%2', '%3')")
             .arg(address, note, QString(100, u'窓')));
    showCustomer(1);
    EXPECT_EQ(control<QLineEdit>("edtAdrs1")->text(), address);
    EXPECT_EQ(control<QPlainTextEdit>("mmoCsmNote")->toPlainText(), note);
    EXPECT_EQ(control<QComboBox>("cbxCsmMemo1")->currentText(), QString(100, u'窓'));
    control<QLineEdit>("edtAdrs2")->setText("一丁目");
    control<QPushButton>("btnUpdate")->click();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(column(1, "Adrs2"), "一丁目");
    EXPECT_EQ(column(1, "Adrs1"), address);
    EXPECT_EQ(column(1, "Note"), note);
    EXPECT_EQ(column(1, "Memo1"), QString(100, u'窓'));
}

TEST_F(MeiboVwFidelityTest, TextStillBeingComposedIsCommittedBeforeTheCardReadsIt)
{
    exec("INSERT INTO CsmMeibo (RecNo, Tel1, Adrs1) VALUES (1, '0311112222', '中央区')");
    // With this setting off, closing a changed card saves it without asking, and the closing case
    // relies on that.
    SaveConfirm = false;
    // Each case composes text in one control and then runs an action that reads the card; column
    // is a database column for the saving actions and an edit name for the two dictionary lookups.
    const struct
    {
        const char *what;
        bool stored; // a stored customer, else a new card
        const char *control;
        QString composed;
        std::function<void()> act;
        const char *column; // a column of the customer, or (lookups) an edit of the card
        QString expected;
    } cases[] = {
        {"a new call", false, "edtTel1", "0399990000",
         [this] {
             // The call arrives while the new card holds changes, and the composed Tel1 must be
             // saved in a new row.
             const TRecvInfo info = call("0355556666", 0);
             ASSERT_TRUE(card->SetRecvInfo(&info));
         },
         "Tel1", "0399990000"},
        {"名簿登録", false, "edtAdrs1", "丸の内", [this] { control<QPushButton>("btnAdd")->click(); }, "Adrs1",
         "丸の内"},
        {"名簿変更", true, "cbxCsmMemo1", "窓際の席", [this] { control<QPushButton>("btnUpdate")->click(); }, "Memo1",
         "窓際の席"},
        {"closing", true, "edtAdrs1", "港区", [this] { closeCard(); }, "Adrs1", "港区"},
        // The telephone book knows the number; the postal code lists its one town, which is taken.
        {"the number's dictionary button", false, "edtTel2", "0312345678",
         [this] { control<QPushButton>("bbtnTelSch2")->click(); }, "edtCorpKanji", "（株）丸の内食堂"},
        {"the postal code's dictionary button", false, "edtPos", "1000005",
         [this] {
             // The handler is registered before the click because the click does not return while
             // the postal dialog is open as a modal.
             WhenModalShows([](QWidget *dialog) {
                 auto *towns = dialog->findChild<QTreeWidget *>(QStringLiteral("lvPosTown"));
                 ASSERT_EQ(towns->topLevelItemCount(), 1);
                 towns->setCurrentItem(towns->topLevelItem(0));
                 dialog->findChild<QPushButton *>(QStringLiteral("btnDecision"))->click();
             });
             control<QPushButton>("bbtnPosSch")->click();
         },
         "edtAdrs2", "丸の内"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.stored) {
            showCustomer(1);
        } else {
            showNewCard();
            // When the case composes into Adrs1 itself, the prefill is skipped so the composition
            // stays the field's only text.
            if (std::string(c.control) != "edtAdrs1")
                control<QLineEdit>("edtAdrs1")->setText("新宿区"); // something typed, so the card is changed
        }
        QWidget *control = card->findChild<QWidget *>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        // A line edit is emptied so that the composition is its only text; combos are left as the
        // card opened them.
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->clear();
        compose(control, c.composed);
        // The count is taken before the action so the two kinds of save can be told apart: a new
        // card must add one row and a stored customer none.
        const qint64 before = customers();
        c.act();
        // The closing case leaves no card to read.
        if (auto *shown = cardIsOpen() ? card->findChild<QLineEdit *>(QString::fromLatin1(c.column)) : nullptr) {
            EXPECT_EQ(shown->text(), c.expected);
        } else {
            // Names such as Tel1 match no edit, so those cases end up here and read the database;
            // a new card's row is the highest RecNo because each case ends by deleting every row
            // above 1.
            const int recNo = c.stored ? 1 : static_cast<int>(scalar("SELECT MAX(RecNo) FROM CsmMeibo"));
            ASSERT_EQ(customers(), c.stored ? before : before + 1);
            EXPECT_EQ(column(recNo, c.column), c.expected);
        }
        if (cardIsOpen())
            delete card;
        exec("DELETE FROM CsmMeibo WHERE RecNo > 1");
    }
}

} // namespace
