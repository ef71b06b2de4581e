// The number edit with up-down buttons on its own: every change is checked against the range before
// it is applied, keys step through the same check, and leaving with a bad text restores the value
// held at focus-in.
#include "common/controls/UpDownEdit.h"

#include "common/controls/NumEdit.h"
#include "support/Waits.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class UpDownEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&host);
        layout->addWidget(updown);
        layout->addWidget(next);
        updown->OnChange = [this](TUpDownEdit *sender) {
            EXPECT_EQ(sender, updown);
            changes << sender->value();
        };
        host.show();
        ActivateLikeTheDesktop(host);
    }

    // Puts the focus in the edit, as a click or Tab does.
    void enter()
    {
        updown->edit()->setFocus();
        ASSERT_TRUE(WaitUntil([this] { return updown->edit()->hasFocus(); }));
    }
    void leave()
    {
        next->setFocus();
        ASSERT_TRUE(WaitUntil([this] { return next->hasFocus(); }));
    }
    QString text() const { return updown->edit()->text(); }

    QWidget host;
    TUpDownEdit *updown = new TUpDownEdit(&host);
    QLineEdit *next = new QLineEdit(&host);
    QList<int> changes;
};

TEST_F(UpDownEdit, KeysStepThroughTheRangeCheck)
{
    struct Case
    {
        TUpDownEdit::StepMode mode;
        int low, high, start;
        Qt::Key key;
        int value; // afterwards
    } cases[] = {
        {TUpDownEdit::StepMode::Refuse, 1, 10000, 9995, Qt::Key_PageUp, 10000}, // Page keys stop at the end
        {TUpDownEdit::StepMode::Refuse, 1, 10000, 10000, Qt::Key_PageUp, 10000},
        {TUpDownEdit::StepMode::Refuse, 1, 10000, 50, Qt::Key_PageDown, 40},
        {TUpDownEdit::StepMode::Refuse, 1, 10000, 5, Qt::Key_PageDown, 1},
        {TUpDownEdit::StepMode::Refuse, 1, 10000, 5, Qt::Key_Up, 6},
        {TUpDownEdit::StepMode::Refuse, 1, 10000, 10000, Qt::Key_Up, 10000}, // refused
        {TUpDownEdit::StepMode::Refuse, 1, 10000, 1, Qt::Key_Down, 1},
        {TUpDownEdit::StepMode::Clamp, 0, 999999, 999995, Qt::Key_PageUp, 999999},
        {TUpDownEdit::StepMode::Clamp, 0, 999999, 3, Qt::Key_PageDown, 0},
        {TUpDownEdit::StepMode::Clamp, 0, 999999, 0, Qt::Key_Down, 0},
    };
    enter();
    for (const auto &c : cases) {
        updown->setStepMode(c.mode);
        updown->setRange(c.low, c.high);
        ASSERT_TRUE(updown->setValue(c.start));
        changes.clear();
        QTest::keyClick(updown->edit(), c.key);
        const std::string label = std::to_string(c.start) + " key " + std::to_string(c.key);
        EXPECT_EQ(updown->value(), c.value) << label;
        EXPECT_EQ(text(), QString::number(c.value)) << label;
        EXPECT_EQ(changes, c.value == c.start ? QList<int>() : QList<int>{c.value}) << label;
        EXPECT_TRUE(updown->edit()->hasFocus()) << label; // the key never moves on
    }
}

TEST_F(UpDownEdit, ButtonsAreRefusedAtTheEnds)
{
    updown->setRange(1, 3);
    updown->setValue(2);
    updown->upButton()->click();
    updown->upButton()->click(); // at 3: refused
    EXPECT_EQ(updown->value(), 3);
    updown->downButton()->click();
    updown->downButton()->click();
    updown->downButton()->click(); // at 1: refused
    EXPECT_EQ(updown->value(), 1);
    EXPECT_EQ(changes, (QList<int>{3, 2, 1}));
    EXPECT_FALSE(updown->setValue(4)); // the program is held to the range too
    EXPECT_EQ(updown->value(), 1);
}

TEST_F(UpDownEdit, LeavingWithABadTextRestoresTheValueHeldAtFocusIn)
{
    updown->setRange(1, 10000);
    for (const char *typed : {"", "0", "10001", "12a", " 5", "99999999999999999999"}) {
        updown->setValue(7);
        enter();
        updown->edit()->setText(QString::fromLatin1(typed));
        leave();
        EXPECT_EQ(text(), QStringLiteral("7")) << typed;
        EXPECT_EQ(updown->value(), 7) << typed;
    }
    EXPECT_TRUE(changes.isEmpty());

    enter();
    updown->edit()->setText(QStringLiteral("0042"));
    leave();
    EXPECT_EQ(updown->value(), 42);
    EXPECT_EQ(text(), QStringLiteral("42"));
    EXPECT_EQ(changes, QList<int>{42});
}

TEST_F(UpDownEdit, TypedClampTakesTheNearestEndOfANumberButRestoresABadText)
{
    updown->setRange(1, 50);
    updown->setTypedClamp(true);
    struct Case
    {
        const char *typed;
        int value;
    };
    for (const Case &c : {Case{"75", 50}, Case{"0", 1}, Case{"-3", 7}, Case{"", 7}, Case{"4x", 7}, Case{"12", 12}}) {
        updown->setValue(7);
        enter();
        updown->edit()->setText(QString::fromLatin1(c.typed));
        leave();
        EXPECT_EQ(updown->value(), c.value) << c.typed;
        EXPECT_EQ(text(), QString::number(c.value)) << c.typed;
    }
    EXPECT_EQ(changes, (QList<int>{50, 1, 12}));
}

TEST_F(UpDownEdit, EnterIsSwallowedOnlyWhenTheValueChanged)
{
    // A key the up-down lets through reaches the edit, which reports Enter and hands it on to the
    // dialog (that moves to the next control).
    int passedOn = 0;
    QObject::connect(updown->edit(), &QLineEdit::returnPressed, [&passedOn] { ++passedOn; });
    updown->setRange(1, 10000);
    updown->setValue(7);
    enter();
    updown->edit()->setText(QStringLiteral("8"));
    QTest::keyClick(updown->edit(), Qt::Key_Return);
    EXPECT_EQ(passedOn, 0);
    EXPECT_EQ(updown->value(), 8);
    EXPECT_EQ(changes, QList<int>{8});
    EXPECT_TRUE(updown->edit()->hasFocus());

    QTest::keyClick(updown->edit(), Qt::Key_Return);
    EXPECT_EQ(passedOn, 1);
    EXPECT_EQ(changes, QList<int>{8});

    updown->edit()->setText(QStringLiteral("0")); // refused: restored, and the key goes on
    QTest::keyClick(updown->edit(), Qt::Key_Enter);
    EXPECT_EQ(passedOn, 2);
    EXPECT_EQ(text(), QStringLiteral("8"));
}

} // namespace
