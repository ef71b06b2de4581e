// The card's input handling: byte limits, Enter routes, page keys, the wheel over the tabs, the
// use-count edit and the blue captions.
#include "CardFixture.h"

#include "common/app/Settings.h"
#include "support/Waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

namespace {

// Every test starts with a new card already shown.
class CardInput : public CardFixture
{
protected:
    void SetUp() override
    {
        CardFixture::SetUp();
        showNewCard();
    }

    QWidget *widget(const char *name) const { return control<QWidget>(name); }
    QLineEdit *edit(const char *name) const { return control<QLineEdit>(name); }
    QTabWidget *pages() const { return control<QTabWidget>("pgctlMeibo"); }
    // Sends Return to whichever widget holds the application focus, which is where a real key
    // press would go.
    void enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
};

TEST_F(CardInput, TextPastAFieldsByteLimitIsCutWithoutSplittingACharacter)
{
    // Bytes count a double-byte character as two: edtTdfkn takes 8, so 神奈川県東 (10) loses 東, and
    // a神奈川県 (9) keeps a神奈川 (7); a reading takes 25, so 15 hiragana (30) keep 12 (24) because a
    // 13th would make 26.
    const struct
    {
        const char *field;
        QString typed;
        QString kept;
    } cases[] = {
        {"edtTdfkn", "神奈川県東", "神奈川県"}, // 8 bytes
        {"edtTdfkn", "a神奈川県", "a神奈川"},   // the 8th byte would split 県
        {"edtAdrsMemo", QString(49, 'x') + "東", QString(49, 'x')},
        {"nmedtNameKana", "やまだたろうやまだたろうやまだ", "やまだたろうやまだたろう"}, // a reading: 25 bytes
        {"nmedtNameKanji", QString(15, u'山'), QString(15, u'山')},                      // a name: 15 characters
        {"edtEMail1", QString(70, 'm'), QString(64, 'm')},
    };
    for (const auto &c : cases) {
        QLineEdit *field = edit(c.field);
        field->clear();
        field->setFocus();
        // insert types at the cursor as a user would, so the limit is applied to typed input.
        field->insert(c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.field << " " << c.typed.toStdString();
        // After a cut the cursor stays at the end of the text that was kept.
        EXPECT_EQ(field->cursorPosition(), field->text().size()) << c.field;
    }
    // Combos cut by bytes in the same way: ランクＡＢＣ is 12 bytes and keeps 10, and 99 letters plus 部
    // would be 101, so 部 is dropped whole.
    const struct
    {
        const char *combo;
        QString typed;
        QString kept;
    } combos[] = {
        {"cbxRank", "ランクＡＢＣ", "ランクＡＢ"},
        {"cbxDptmnt", QString(99, 'a') + "部", QString(99, 'a')},
    };
    for (const auto &c : combos) {
        auto *combo = control<QComboBox>(c.combo);
        combo->lineEdit()->clear();
        combo->lineEdit()->insert(c.typed);
        EXPECT_EQ(combo->currentText(), c.kept) << c.combo;
    }
}

TEST_F(CardInput, AMemoCountsItsLineBreaksAsStoredSoItAlwaysFitsItsColumn)
{
    auto *memo = control<QPlainTextEdit>("mmoCsmNote");
    // Each line break counts as the two characters it is stored as: 999 letters plus one break
    // come to 1001 of the 1000 allowed, so the break and the b are both dropped.
    memo->setPlainText(QString(999, 'a') + "\nb");
    EXPECT_EQ(memo->toPlainText(), QString(999, 'a')) << "no half line break is left";
    // 990 letters plus ten breaks would store 1010 characters; five breaks bring it to exactly
    // 1000, and the cursor ends after them at 990 + 5 = 995.
    memo->setPlainText(QString(990, 'a') + QString(10, '\n'));
    EXPECT_EQ(memo->toPlainText(), QString(990, 'a') + QString(5, '\n'));
    EXPECT_EQ(memo->textCursor().position(), 995);

    control<QPushButton>("btnAdd")->click();
    EXPECT_EQ(boxes.count(), 0);
    // Stored with CR LF breaks: 990 + 5 × 2 = 1000 characters, which fits the column.
    EXPECT_EQ(column(1, "Note"), QString(990, 'a') + QString(5, '\n').replace("\n", "\r\n"));
}

TEST_F(CardInput, EnterFollowsTheCardsRoutes)
{
    // The prefecture decides the route from the telephone and postal edits: with none typed, Enter
    // goes to the field's search button, and with one it goes on to the next edit.
    const struct
    {
        const char *from;
        const char *prefecture;
        const char *to;
    } cases[] = {
        {"edtTel1", "", "bbtnTelSch1"},
        {"edtTel1", "東京都", "edtTel2"},
        {"edtTel2", "", "bbtnTelSch2"},
        {"edtTel2", "東京都", "edtTel3"},
        {"edtTel3", "", "bbtnTelSch3"},
        {"edtTel3", "東京都", "edtFax"},
        {"edtPos", "", "bbtnPosSch"},
        {"edtPos", "東京都", "edtTdfkn"},
        {"edtAdrs1", "", "edtAdrs2"},
        {"edtAdrs2", "", "edtAdrsMemo"},
        {"cbxRank", "", "edtCorpKanji"},
        {"cbxDptmnt", "", "cbxPost"},
        {"cbxPost", "", "nmedtNameKanji"},
        {"cbxCsmMemo1", "", "cbxCsmMemo2"},
        {"cbxCsmMemo2", "", "mmoCsmNote"},
        // The conventions' default: the next control in tab order.
        {"edtFax", "", "edtPos"},
        {"edtTdfkn", "", "bbtnAdrsSch"},
        {"nmedtNameKanji", "", "nmedtNameKana"},
    };
    for (const auto &c : cases) {
        // The prefecture is reset for each case, and Tel2 and Fax get text so that reaching them
        // shows where the cursor is put.
        edit("edtTdfkn")->setText(QString::fromUtf8(c.prefecture));
        edit("edtTel2")->setText("03-1");
        edit("edtFax")->setText("03-9");
        widget(c.from)->setFocus();
        enter();
        EXPECT_EQ(QApplication::focusWidget(), widget(c.to)) << c.from << " with " << c.prefecture;
        if (auto *reached = qobject_cast<QLineEdit *>(widget(c.to))) {
            EXPECT_EQ(reached->cursorPosition(), reached->text().size()) << c.to;
        }
    }

    pages()->setCurrentWidget(widget("tabstSub"));
    control<QCheckBox>("chkFamilyBirth5")->setChecked(true);
    const struct
    {
        const char *from;
        const char *to;
    } sub[] = {
        {"edtEMail1", "edtEMail2"},
        {"edtEMail2", "nmedtFamilyKanji1"},
        {"dtpFamilyBirth5", "btnAdd"},
    };
    for (const auto &c : sub) {
        widget(c.from)->setFocus();
        enter();
        EXPECT_EQ(QApplication::focusWidget(), widget(c.to)) << c.from;
    }
}

// With no prefecture, the first Enter only moves from edtTel1 to its search button; the second
// Enter presses it, and the company name is filled in from the telephone book.
TEST_F(CardInput, ASecondEnterOnTheSearchButtonLooksTheNumberUp)
{
    edit("edtTel1")->setText("03-1234-5678"); // in the telephone book
    edit("edtTel1")->setFocus();
    enter();
    EXPECT_EQ(edit("edtCorpKanji")->text(), "");
    enter();
    EXPECT_EQ(edit("edtCorpKanji")->text(), "（株）丸の内食堂");
}

TEST_F(CardInput, PageKeysAndTheWheelSwitchOnlyBetweenTheVisibleTabs)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(pages()->currentWidget(), widget("tabstSub"));
    EXPECT_EQ(QApplication::focusWidget(), widget("edtEMail1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7); // no reservation entry: stays
    EXPECT_EQ(pages()->currentWidget(), widget("tabstSub"));
    edit("edtTel1")->setText("03-1");
    // F5 returns to the main page with edtTel1 focused and the cursor after its four characters.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(pages()->currentWidget(), widget("tabstMain"));
    EXPECT_EQ(QApplication::focusWidget(), widget("edtTel1"));
    EXPECT_EQ(edit("edtTel1")->cursorPosition(), 4);

    auto *tabs = pages()->findChild<QTabBar *>();
    ASSERT_NE(tabs, nullptr);
    QStringList seen;
    // Each notch sends an angle delta of -120, one wheel step down; over three notches the two
    // visible tabs alternate, wrapping from the last back to the first.
    for (int notch = 0; notch < 3; ++notch) {
        const QPointF at = tabs->tabRect(0).center();
        QWheelEvent wheel(at, tabs->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(tabs, &wheel);
        seen << pages()->currentWidget()->objectName();
    }
    EXPECT_EQ(seen, (QStringList{"tabstSub", "tabstMain", "tabstSub"}));
}

TEST_F(CardInput, TheUseCountStepsByKeysAndRestoresAnInvalidEntry)
{
    auto *count = control<QSpinBox>("udUseCount");
    const struct
    {
        int from;
        Qt::Key key;
        int to;
    } steps[] = {
        {9995, Qt::Key_PageUp, 10000},
        {10000, Qt::Key_PageUp, 10000},
        {5, Qt::Key_PageDown, 0},
        {20, Qt::Key_PageDown, 10},
        {7, Qt::Key_Up, 8},
        {0, Qt::Key_Down, 0},
    };
    // PageUp and PageDown step by 10 and Up and Down by 1, clamped to 0..10000: 9995 stops at
    // 10000, and 5 stops at 0.
    for (const auto &s : steps) {
        count->setValue(s.from);
        count->setFocus();
        QTest::keyClick(count, s.key);
        EXPECT_EQ(count->value(), s.to) << s.from << " " << s.key;
    }

    count->setValue(3);
    count->setFocus();
    // Emptying the count's text and then leaving the control brings back the last valid value, 3,
    // in both the spin box and its edit.
    edit("edtUseCount")->clear();
    edit("edtTel1")->setFocus();
    EXPECT_EQ(count->value(), 3);
    EXPECT_EQ(edit("edtUseCount")->text(), "3");

    // Enter applies a typed number and stays; a second Enter moves on.
    count->setFocus();
    // selectAll makes the typed 12 replace the current text rather than add to it.
    edit("edtUseCount")->selectAll();
    QTest::keyClicks(count, "12");
    enter();
    EXPECT_EQ(count->value(), 12);
    EXPECT_EQ(QApplication::focusWidget(), count);
    enter();
    EXPECT_EQ(QApplication::focusWidget(), widget("mmoTrouble"));
}

TEST_F(CardInput, TheShowNewCallsBoxIsBlueWhileCheckedAndSetsTheOption)
{
    // ViewNewData is the setting the box writes, and the caption turns blue only while the box is
    // checked.
    auto *box = control<QCheckBox>("chkViewNewData");
    box->setChecked(false);
    EXPECT_FALSE(ViewNewData);
    EXPECT_NE(box->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::blue));
    box->click();
    EXPECT_TRUE(ViewNewData);
    EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::blue));
}

} // namespace
