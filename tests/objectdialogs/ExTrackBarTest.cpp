// The size track bar: OnChanged once at the end of a drag or of a key move, a press off the thumb
// handed to OnMouseDown without paging, and the turned direction.
#include "objectdialogs/ExTrackBar.h"

#include "support/WindowTest.h"

#include <QTest>

namespace {

class ExTrackBar : public WindowTest
{
protected:
    // SetUp gives a range of 1 to 5 with page step 1 and lays the bar over its active 200 × 30
    // window. OnChanged records the value at each call and OnMouseDown records each press
    // position.
    ExTrackBar() { withDatabase = false; }

    void SetUp() override
    {
        WindowTest::SetUp();
        bar.setRange(1, 5);
        bar.setPageStep(1);
        bar.resize(200, 30);
        bar.OnChanged = [this](TExTrackBar *) { changes.append(bar.value()); };
        bar.OnMouseDown = [this](TExTrackBar *, Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) {
            presses.append(pos);
        };
        window.resize(200, 30);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    // window is declared before bar, so it already exists when the bar is created as its child.
    // The parent deletes the bar with itself.
    TExTrackBar &bar = *new TExTrackBar(&window);
    QList<int> changes;
    QList<QPoint> presses;
};

TEST_F(ExTrackBar, ADragRaisesOnChangedOnceAtTheRelease)
{
    const QPoint thumb = bar.ThumbRect().center();
    const QRect channel = bar.ChannelRect();
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, thumb);
    // The thumb moves in 10-pixel steps, then exactly to the channel's right end, so the last
    // position is the maximum whatever the step.
    for (int x = thumb.x(); x <= channel.right(); x += 10)
        QTest::mouseMove(&bar, QPoint(x, thumb.y()));
    QTest::mouseMove(&bar, QPoint(channel.right(), thumb.y()));
    // The value already reads 5 during the drag, but no OnChanged has fired before the release.
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(bar.value(), 5);
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(channel.right(), thumb.y()));
    EXPECT_EQ(changes, QList<int>{5});
    EXPECT_TRUE(presses.isEmpty()); // the thumb's press is the bar's own
}

TEST_F(ExTrackBar, AKeyMoveRaisesOnChangedAtTheKeysRelease)
{
    bar.setFocus();
    QTest::keyPress(&bar, Qt::Key_Right);
    QTest::keyPress(&bar, Qt::Key_Right);
    EXPECT_TRUE(changes.isEmpty());
    QTest::keyRelease(&bar, Qt::Key_Right);
    // Two presses move the value from 1 to 3, and the single release reports 3 once.
    EXPECT_EQ(changes, QList<int>{3});
    // A key that moves nothing (the thumb is at its minimum) raises nothing.
    bar.setValue(1);
    // At the minimum, Left changes nothing, so no second entry appears.
    QTest::keyClick(&bar, Qt::Key_Left);
    EXPECT_EQ(changes, QList<int>{3});
}

TEST_F(ExTrackBar, APressOffTheThumbGoesToOnMouseDownAndDoesNotPage)
{
    bar.clearFocus();
    // Two pixels inside the channel's right end, far from the thumb, which sits at value 1.
    const QPoint away(bar.ChannelRect().right() - 2, bar.ThumbRect().center().y());
    ASSERT_FALSE(bar.ThumbRect().contains(away));
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, away);
    EXPECT_EQ(presses, QList<QPoint>{away});
    // The value stays at 1, so there is no page step, yet the press still gives the bar focus.
    EXPECT_EQ(bar.value(), 1);
    EXPECT_TRUE(bar.hasFocus());
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(ExTrackBar, DownIsLeftTurnsTheBarAndItsKeys)
{
    bar.SetDownIsLeft(true);
    EXPECT_TRUE(bar.DownIsLeft());
    bar.setValue(1);
    const int minimumAt = bar.ThumbRect().center().x();
    bar.setValue(5);
    // With the turn, the thumb at the maximum sits left of the thumb at the minimum.
    EXPECT_LT(bar.ThumbRect().center().x(), minimumAt);
    bar.setFocus();
    QTest::keyClick(&bar, Qt::Key_Right);
    // Right now lowers the value, from 5 to 4.
    EXPECT_EQ(bar.value(), 4);
}

} // namespace
