// MessageBoxPos: what reaches the message-box service, where the box goes, and what is restored.
#include "common/ui/MsgBoxPos.h"
#include "support/MessageBoxRecorder.h"
#include "support/Waits.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Caption passed on every call; the tests compare it back unchanged.
const QString Title = QStringLiteral("飲食店向けテブロ");

// MessageBoxPlacement yields a callable from box size to top-left corner, or an empty callable
// when the system should choose.
TEST(MsgBoxPos, PlacementArithmetic)
{
    const QRect owner(100, 50, 400, 300);
    // (400-200)/2 = 100 gives x = 100+100 = 200; (300-100)/2 = 100 gives y = 50+100 = 150.
    EXPECT_EQ(MessageBoxPlacement(MBP_CENTER_OWNER, owner, {})(QSize(200, 100)), QPoint(200, 150));
    // Odd sizes truncate: (400-201)/2 = 99 gives 199, and (300-101)/2 = 99 gives 149.
    EXPECT_EQ(MessageBoxPlacement(MBP_CENTER_OWNER, owner, {})(QSize(201, 101)), QPoint(199, 149));
    // Larger than the owner, and not clamped to the screen.
    EXPECT_EQ(MessageBoxPlacement(MBP_CENTER_OWNER, QRect(0, 0, 100, 100), {})(QSize(300, 200)), QPoint(-100, -50));
    EXPECT_EQ(MessageBoxPlacement(MBP_AT_POINT, owner, QPoint(-20, 30))(QSize(200, 100)), QPoint(-20, 30));
    // MBP_SYSTEM ignores the point it is given and yields no callable.
    EXPECT_FALSE(MessageBoxPlacement(MBP_SYSTEM, owner, QPoint(1, 2)));
    EXPECT_FALSE(MessageBoxPlacement(MBP_CENTER_OWNER, QRect(), {})); // no owner: the system places it
}

TEST(MsgBoxPos, HandsCaptionTextAndFlagsToTheServiceAndReturnsItsAnswer)
{
    MessageBoxRecorder boxes;
    boxes.answer(IDNO);
    const QString text = QStringLiteral("削除してもよろしいですか？  \r\n元に戻せません  ");
    // Buttons, icon and default-button bits go in as one flag word, and the recorder sees them
    // split apart. The answer set above comes back as the return value.
    EXPECT_EQ(MessageBoxPos(nullptr, text, Title, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, MBP_SYSTEM), IDNO);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, Title);
    EXPECT_EQ(boxes.last().text, text);
    EXPECT_EQ(boxes.last().buttons, unsigned(MB_YESNO));
    EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONQUESTION));
    EXPECT_EQ(boxes.last().defaultButton, 2);
}

TEST(MsgBoxPos, ModesDecideThePlacementOverTheOwnersFrame)
{
    QWidget owner;
    owner.setGeometry(300, 200, 500, 400);
    owner.show();
    std::function<QPoint(QSize)> place;
    QWidget *seenOwner = nullptr;
    // The responder replaces the real box and keeps the placement callable and the owner, so both
    // can be checked after each call.
    SetMessageBoxResponder([&](const MessageBoxRequest &request) {
        place = request.place;
        seenOwner = request.owner;
        return int(IDOK);
    });
    MessageBoxPos(&owner, QStringLiteral("t"), Title, MB_OK, MBP_CENTER_OWNER);
    ASSERT_TRUE(place);
    EXPECT_EQ(seenOwner, &owner);
    const QRect frame = owner.frameGeometry();
    // Centring uses the owner's frame geometry, decorations included, not its client area.
    EXPECT_EQ(place(QSize(100, 50)),
              QPoint(frame.left() + (frame.width() - 100) / 2, frame.top() + (frame.height() - 50) / 2));

    MessageBoxPos(&owner, QStringLiteral("t"), Title, MB_OK, MBP_AT_POINT, 10, 20);
    ASSERT_TRUE(place);
    EXPECT_EQ(place(QSize(100, 50)), QPoint(10, 20));

    MessageBoxPos(&owner, QStringLiteral("t"), Title, MB_OK, MBP_SYSTEM, 10, 20);
    // MBP_SYSTEM leaves place empty even though a point was passed.
    EXPECT_FALSE(place);
    // Clears the responder so later tests get real boxes again.
    SetMessageBoxResponder({});
}

TEST(MsgBoxPos, RealBoxLandsWhereTheModeSays)
{
    QPoint seenAt;
    // The zero-delay timer fires once the box's own event loop runs. It records where the box
    // landed and closes it with Return, which must yield IDOK.
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        seenAt = box->frameGeometry().topLeft();
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(MessageBoxPos(nullptr, QStringLiteral("placed"), Title, MB_OK, MBP_AT_POINT, 40, 30), IDOK);
    EXPECT_EQ(seenAt, QPoint(40, 30));
}

TEST(MsgBoxPos, FocusReturnsToTheControlThatHadIt)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new QLineEdit(&window);
    auto *second = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, PatientWaitMs));
    second->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->hasFocus(); }, PatientWaitMs));

    // The responder moves the focus away during the call; MessageBoxPos has to give it back to
    // second afterwards.
    SetMessageBoxResponder([&](const MessageBoxRequest &) {
        first->setFocus(); // as a box taking the focus would
        return int(IDOK);
    });
    MessageBoxPos(&window, QStringLiteral("t"), Title, MB_OK, MBP_CENTER_OWNER);
    SetMessageBoxResponder({});
    EXPECT_TRUE(second->hasFocus());
}

TEST(MsgBoxPos, TheProgramComesToTheFrontEvenWhenNoWindowWasActive)
{
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner, PatientWaitMs));
    // A bare QWindow is no widget, so while it is active QApplication::activeWindow() reports
    // null, as it would with another program in front.
    QWindow elsewhere; // stands for another program's window, which has the foreground
    elsewhere.show();
    elsewhere.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere, PatientWaitMs));
    ASSERT_EQ(QApplication::activeWindow(), nullptr);

    MessageBoxRecorder boxes;
    MessageBoxPos(&owner, QStringLiteral("t"), Title, MB_OK, MBP_CENTER_OWNER);
    // After the box, the owner must become active even though no widget of the program was active
    // before the call.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner; }, PatientWaitMs));
}

} // namespace
