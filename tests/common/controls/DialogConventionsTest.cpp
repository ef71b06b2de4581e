// A small dialog built from the program's controls shows the dialog conventions working together.
#include "common/controls/DialogConventions.h"
#include "common/controls/NumEdit.h"
#include "common/controls/TntNMDEdit.h"
#include "support/Waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A customer entry in miniature: name and reading, a number, a kind, two options and pages.
class ExampleDialog : public QDialog
{
public:
    ExampleDialog()
    {
        // A button face that differs from every other colour of the style.
        QPalette classic = palette();
        classic.setColor(QPalette::Button, QColor(0xD4, 0xD0, 0xC8));
        setPalette(classic);
        auto *layout = new QVBoxLayout(this);
        // Each control is constructed with the dialog as its parent, so the dialog deletes them.
        // Qt's default tab order follows construction order, and the Enter test expects focus to
        // walk through the controls in exactly this order.
        edtName = add<TTntNMDEdit>(layout);
        edtKana = add<QLineEdit>(layout);
        edtNumber = add<TNumEdit>(layout);
        cmbKind = add<QComboBox>(layout);
        chkVisit = add<QCheckBox>(layout);
        rbHome = add<QRadioButton>(layout);
        edtMemo = add<QLineEdit>(layout);
        pages = add<QTabWidget>(layout);
        btnOK = add<QPushButton>(layout);

        // edtKana is made the associate of edtName. The composition test checks edtKana's text and
        // cursor once Enter leaves edtName.
        edtName->SetAssociate(edtKana);
        // The four characters here are why the composition test expects the cursor at position 4.
        edtKana->setText("ﾔﾏﾀﾞ");
        // NumOnly filters only what is typed, so the "12" set next stays. The Enter test checks it
        // is still "12" after Enter has passed through.
        edtNumber->SetNumOnly(true);
        edtNumber->setText("12");
        cmbKind->addItems({"個人", "法人"});
        chkVisit->setText("来店");
        rbHome->setText("自宅");
        edtMemo->setText("memo");
        for (const char *title : {"基本", "予約", "履歴", "メモ"})
            pages->addTab(new QWidget, title);
        // Tab 2 is disabled so the wheel test can show it being passed over in both directions.
        pages->setTabEnabled(2, false);
        btnOK->setText("OK");
        // OK is the default button and its click accepts the dialog. The Enter tests can therefore
        // tell a default-button press from mere focus movement by the clicked spy, result() and
        // isVisible().
        btnOK->setDefault(true);
        connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
        // Installed after every control and connection is in place. Later tests still add controls
        // afterwards and expect them to follow the conventions too.
        DialogConventions::install(this);
    }

    template <class T>
    T *add(QVBoxLayout *layout)
    {
        auto *widget = new T(this);
        layout->addWidget(widget);
        return widget;
    }

    TTntNMDEdit *edtName;
    QLineEdit *edtKana;
    TNumEdit *edtNumber;
    QComboBox *cmbKind;
    QCheckBox *chkVisit;
    QRadioButton *rbHome;
    QLineEdit *edtMemo;
    QTabWidget *pages;
    QPushButton *btnOK;
};

class DialogConventionsTest : public ::testing::Test
{
protected:
    // The dialog must be shown and active before any key reaches QApplication::focusWidget(). The
    // ASSERT ends the test if the window is not active within PatientWaitMs.
    void SetUp() override
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, PatientWaitMs));
    }

    // Sends a vertical wheel event at (5, 5) in the tab bar's own coordinates. One wheel notch is
    // 120 units, and a negative delta is the wheel turned towards the user.
    void wheel(int delta)
    {
        QTabBar *bar = dialog.pages->tabBar();
        const QPointF at(5, 5);
        QWheelEvent event(at, bar->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &event);
    }

    ExampleDialog dialog;
};

// Starting from edtName, each Return must move focus to the next control in the list. A line edit
// reached this way must have no selection and the cursor after its last character. At the end, OK
// has not been clicked, result() is still 0 and the dialog is still shown.
TEST_F(DialogConventionsTest, EnterMovesThroughTheControlsWithoutPressingTheDefaultButton)
{
    QSignalSpy clicked(dialog.btnOK, &QPushButton::clicked);
    dialog.edtName->setFocus();
    const QWidget *expected[] = {dialog.edtKana,  dialog.edtNumber, dialog.cmbKind,
                                 dialog.chkVisit, dialog.rbHome,    dialog.edtMemo};
    for (const QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
        if (auto *edit = qobject_cast<const QLineEdit *>(next)) {
            EXPECT_FALSE(edit->hasSelectedText());
            EXPECT_EQ(edit->cursorPosition(), edit->text().size());
        }
    }
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.edtNumber->text(), "12");
}

// Enter on a focused button presses that button, not the dialog's default one.
TEST_F(DialogConventionsTest, EnterOnAFocusedButtonPressesItInsteadOfTheDefault)
{
    // This button is added after install, and autoDefault is off.
    auto *btnClear = new QPushButton(QStringLiteral("クリア"), &dialog);
    btnClear->setAutoDefault(false); // as the program's buttons are made
    btnClear->show();
    QSignalSpy cleared(btnClear, &QPushButton::clicked);
    QSignalSpy confirmed(dialog.btnOK, &QPushButton::clicked);
    btnClear->setFocus();
    QTest::keyClick(btnClear, Qt::Key_Return);
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(confirmed.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
    dialog.btnOK->setFocus();
    // Key_Enter with KeypadModifier is how the numeric keypad's Enter arrives; IsEnterKey accepts
    // both this and Return.
    QTest::keyClick(dialog.btnOK, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(confirmed.count(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// While the input method is still composing "やまだ", Return goes to OnConvertKeyDown and focus stays
// in edtName. After "山田" is committed, Return moves on to edtKana as usual.
TEST_F(DialogConventionsTest, EnterDuringACompositionGoesToTheNameEdit)
{
    std::vector<quint32> keys;
    // Records every key handed over and marks it taken, so exactly one Return is expected in the
    // list.
    dialog.edtName->OnConvertKeyDown = [&](TTntNMDEdit *, quint32 key, bool &result) {
        keys.push_back(key);
        result = true; // as the name candidates take it
    };
    // Emptied here, yet the checks at the end expect it to read ﾔﾏﾀﾞ again with the cursor after
    // its four characters.
    dialog.edtKana->clear();
    dialog.edtName->setFocus();
    QInputMethodEvent typing("やまだ", {});
    QApplication::sendEvent(dialog.edtName, &typing);
    QTest::keyClick(dialog.edtName, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog.edtName);
    EXPECT_EQ(keys, std::vector<quint32>{Qt::Key_Return});

    // An event carrying only a commit string has an empty preedit, so it ends the composition.
    QInputMethodEvent done;
    done.setCommitString("山田");
    QApplication::sendEvent(dialog.edtName, &done);
    QTest::keyClick(dialog.edtName, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog.edtKana);
    EXPECT_EQ(dialog.edtKana->text(), "ﾔﾏﾀﾞ");
    EXPECT_EQ(dialog.edtKana->cursorPosition(), 4);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DialogConventionsTest, CheckedCaptionsAreBlue)
{
    // Compared through the WindowText role of each widget's own palette, against the dialog's
    // colour for that role.
    const QColor text = dialog.palette().color(QPalette::Active, QPalette::WindowText);
    const auto caption = [](const QWidget *w) { return w->palette().color(QPalette::Active, QPalette::WindowText); };
    EXPECT_EQ(caption(dialog.chkVisit), text);
    dialog.chkVisit->setChecked(true);
    EXPECT_EQ(caption(dialog.chkVisit), QColor(Qt::blue));
    dialog.chkVisit->setChecked(false);
    EXPECT_EQ(caption(dialog.chkVisit), text);

    // Radio buttons added later follow too, and the one switched off goes back.
    auto *rbShop = new QRadioButton("店舗", &dialog);
    dialog.layout()->addWidget(rbShop);
    rbShop->show();
    dialog.rbHome->setChecked(true);
    EXPECT_EQ(caption(dialog.rbHome), QColor(Qt::blue));
    // Radio buttons sharing a parent are auto-exclusive, so checking rbShop unchecks rbHome;
    // rbHome's caption must then return to the normal colour.
    rbShop->setChecked(true);
    EXPECT_EQ(caption(rbShop), QColor(Qt::blue));
    EXPECT_EQ(caption(dialog.rbHome), text);
}

TEST_F(DialogConventionsTest, DisabledEditsAndComboBoxesTakeTheButtonFace)
{
    // This is the Button colour set in the ExampleDialog constructor.
    const QColor face = dialog.palette().color(QPalette::Active, QPalette::Button);
    dialog.edtMemo->setEnabled(false);
    // Made editable so the combo box has an edit field whose disabled Base colour is checked
    // below.
    dialog.cmbKind->setEditable(true);
    dialog.cmbKind->setEnabled(false);
    const QImage memo = dialog.edtMemo->grab().toImage();
    // The pixel is taken 6 px in from the right edge at mid height, away from the left-aligned
    // "memo" text and the frame.
    EXPECT_EQ(QColor(memo.pixel(memo.width() - 6, memo.height() / 2)), face);
    EXPECT_EQ(dialog.cmbKind->palette().color(QPalette::Disabled, QPalette::Base), face);
    dialog.edtMemo->setEnabled(true);
    const QImage enabled = dialog.edtMemo->grab().toImage();
    EXPECT_EQ(QColor(enabled.pixel(enabled.width() - 6, enabled.height() / 2)),
              dialog.palette().color(QPalette::Active, QPalette::Base));
}

TEST_F(DialogConventionsTest, WheelOverTheTabRowSwitchesPagesAndWrapsRound)
{
    // Worked trace from page 0: down goes to 1; down again skips disabled page 2 and lands on 3;
    // down once more wraps to 0. Up from 0 wraps to 3. Then 60 does nothing until a second 60
    // completes a notch, and up from 3 skips page 2 and lands on 1.
    wheel(-120);
    EXPECT_EQ(dialog.pages->currentIndex(), 1);
    wheel(-120); // the disabled page is passed over
    EXPECT_EQ(dialog.pages->currentIndex(), 3);
    wheel(-120);
    EXPECT_EQ(dialog.pages->currentIndex(), 0);
    wheel(120);
    EXPECT_EQ(dialog.pages->currentIndex(), 3);
    wheel(60); // half a notch waits for the other half
    EXPECT_EQ(dialog.pages->currentIndex(), 3);
    wheel(60);
    EXPECT_EQ(dialog.pages->currentIndex(), 1);
}

} // namespace

// A route that returns true has handled Enter itself: cmbKind sends focus straight to edtMemo,
// past chkVisit and rbHome. A route that returns false is asked once, and focus then goes on to
// the next control, edtKana to edtNumber.
TEST_F(DialogConventionsTest, AWindowsOwnEnterRouteComesFirstAndCanFallBackToTheNextControl)
{
    dialog.cmbKind->setEditable(true);
    DialogConventions::setEnterRoute(dialog.cmbKind, [this] {
        dialog.edtMemo->setFocus();
        return true;
    });
    int asked = 0;
    // The comma expression counts the call and then returns false.
    DialogConventions::setEnterRoute(dialog.edtKana, [&] { return ++asked, false; });

    dialog.cmbKind->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog.edtMemo);

    dialog.edtKana->setFocus();
    QTest::keyClick(dialog.edtKana, Qt::Key_Return);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(QApplication::focusWidget(), dialog.edtNumber);
}

TEST(IsEnterKeyTest, ReturnOrKeypadEnterWithShiftAtMostIsEnter)
{
    // Return or keypad Enter, alone or with Shift, is Enter. With Control, Alt or Meta it is not,
    // and Tab and Space are not.
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool enter;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, true},    {Qt::Key_Enter, Qt::KeypadModifier, true},
        {Qt::Key_Return, Qt::ShiftModifier, true}, {Qt::Key_Return, Qt::ControlModifier, false},
        {Qt::Key_Enter, Qt::AltModifier, false},   {Qt::Key_Return, Qt::MetaModifier, false},
        {Qt::Key_Tab, Qt::NoModifier, false},      {Qt::Key_Space, Qt::NoModifier, false},
    };
    for (const auto &c : cases) {
        const QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(IsEnterKey(&key), c.enter) << c.key << " " << c.modifiers.toInt();
    }
}

// A click into a date or time field and digits typed after it fill that field and the ones after it.
TEST(SectionTypingTest, DigitsTypedAfterAClickFillTheFieldsFromThePointer)
{
    // Installed before any picker of this test is made.
    DialogConventions::installSectionTyping();
    const struct
    {
        const char *format;
        QDateTime start;
        int clickAt; // the character the click lands on
        const char *typed;
        QDateTime expected;
    } cases[] = {
        {"HH:mm", QDateTime(QDate(2000, 1, 1), QTime(12, 0)), 1, "1830", QDateTime(QDate(2000, 1, 1), QTime(18, 30))},
        {"HH:mm", QDateTime(QDate(2000, 1, 1), QTime(12, 0)), 4, "45", QDateTime(QDate(2000, 1, 1), QTime(12, 45))},
        {"yyyy/MM/dd", QDateTime(QDate(2024, 1, 1), QTime()), 6, "0520", QDateTime(QDate(2024, 5, 20), QTime())},
    };
    for (const auto &c : cases) {
        QDateTimeEdit picker;
        picker.setDisplayFormat(QString::fromLatin1(c.format));
        picker.setDateTime(c.start);
        picker.resize(110, 21);
        picker.show();
        // QDateTimeEdit draws its text through an internal QLineEdit, which is where clicks and
        // cursor positions are measured.
        auto *edit = picker.findChild<QLineEdit *>();
        // The first point whose nearest cursor position lies just after that character.
        QPoint at(0, edit->height() / 2);
        // Moves right one pixel at a time until the nearest cursor position passes clickAt, that
        // is, just past that character's middle. It stops at the right edge if that never happens.
        while (at.x() < edit->width() && edit->cursorPositionAt(at) <= c.clickAt)
            at.rx()++;
        QTest::mouseClick(edit, Qt::LeftButton, {}, at);
        // The digits go to the picker itself, not to its inner edit.
        QTest::keyClicks(&picker, QString::fromLatin1(c.typed));
        EXPECT_EQ(picker.dateTime(), c.expected) << c.format << " " << c.typed;
    }
}

// A selection the user drags stays as it is.
TEST(SectionTypingTest, ADraggedSelectionIsKept)
{
    DialogConventions::installSectionTyping();
    QDateTimeEdit picker;
    picker.setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    picker.setDate(QDate(2024, 1, 1));
    picker.resize(110, 21);
    picker.show();
    auto *edit = picker.findChild<QLineEdit *>();
    // Positions 0 to 7 cover "2024/01". The release that follows must not narrow the selection to
    // one field.
    edit->setSelection(0, 7);
    QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(40, edit->height() / 2));
    EXPECT_EQ(edit->selectedText(), "2024/01");
}
