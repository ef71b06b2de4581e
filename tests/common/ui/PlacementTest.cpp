// Dpi scaling and the placement of forms.
#include "common/ui/AppSub.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(Placement, ScaleDpiRoundsHalfUp)
{
    EXPECT_EQ(ScaleDpiAt(75, 120, true), 94);
    EXPECT_EQ(ScaleDpiAt(94, 120, false), 75);
    EXPECT_EQ(ScaleDpiAt(480, 96, true), 480);
    EXPECT_EQ(ScaleDpiAt(1, 144, true), 2);
    EXPECT_EQ(ScaleDpiAt(3, 144, false), 2);
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    EXPECT_EQ(ScaleDpi(480), ScaleDpiAt(480, dpi, true));
    EXPECT_EQ(ScaleDpi(480, false), ScaleDpiAt(480, dpi, false));
}

TEST(Placement, CenteredOverTheOwnerAndKeptInsideTheWorkArea)
{
    const QRect work(0, 0, 1920, 1040);
    struct Case
    {
        QRect owner;
        QSize form;
        QPoint expected;
    };
    const Case cases[] = {
        {QRect(500, 300, 400, 300), QSize(200, 100), QPoint(600, 400)},
        {QRect(0, 100, 200, 100), QSize(400, 200), QPoint(0, 50)},      // never left of the screen
        {QRect(1800, 0, 100, 100), QSize(300, 100), QPoint(1620, 0)},   // pulled back from the right
        {QRect(100, 1000, 100, 40), QSize(100, 300), QPoint(100, 740)}, // and from the bottom
        {QRect(0, 0, 100, 100), QSize(2000, 100), QPoint(0, 0)},        // wider than the screen: left wins
    };
    for (const Case &c : cases)
        EXPECT_EQ(CenteredPosition(c.form, c.owner, work), c.expected) << c.owner.x() << "," << c.owner.y();

    // A work area that does not start at 0 (a panel on the left) is respected.
    EXPECT_EQ(CenteredPosition(QSize(400, 200), QRect(0, 100, 200, 100), QRect(60, 0, 1860, 1040)), QPoint(60, 50));
    // Without an owner: the middle of the work area, not clamped.
    EXPECT_EQ(CenteredPosition(QSize(400, 200), std::nullopt, QRect(60, 0, 1860, 1040)), QPoint(790, 420));
}

TEST(Placement, AWindowBesideItsOwnerNeverCoversIt)
{
    const QRect work(0, 0, 1920, 1040);
    const QRect owner(400, 100, 600, 500);
    struct Case
    {
        const char *what;
        QRect window;
        QPoint expected;
    } cases[] = {
        {"clear of the owner: stays", QRect(1100, 700, 400, 300), QPoint(1100, 700)},
        {"under the owner: to its right", QRect(500, 200, 400, 300), QPoint(1000, 100)},
        {"room on neither side: the work area's right edge", QRect(500, 200, 950, 300), QPoint(970, 100)},
        {"taller than the room below: pulled up", QRect(500, 200, 400, 1000), QPoint(1000, 40)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BesidePosition(c.window, owner, work), c.expected) << c.what;
    // The left side when the right one is too narrow.
    EXPECT_EQ(BesidePosition(QRect(1000, 100, 400, 300), QRect(1200, 100, 500, 400), work), QPoint(800, 100));
}

TEST(Placement, CenterFormMovesTheFormOverItsOwner)
{
    QWidget owner;
    owner.setGeometry(200, 200, 600, 400);
    owner.show();
    QWidget form;
    form.resize(200, 100);
    CenterForm(&form, &owner);
    const QRect frame = owner.frameGeometry();
    EXPECT_EQ(form.pos(), QPoint(frame.left() + (frame.width() - form.frameGeometry().width()) / 2,
                                 frame.top() + (frame.height() - form.frameGeometry().height()) / 2));
}

// A dialog is often centred right after it is built, before it was shown or sized.
TEST(Placement, CenterFormCentresAFormOnTheSizeItsLayoutGives)
{
    QWidget owner;
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *content = new QWidget;
    content->setMinimumSize(420, 260);
    layout->addWidget(content);
    CenterForm(&form, &owner);
    form.show();
    const QSize size = form.frameGeometry().size();
    EXPECT_GE(size.width(), 420);
    const QRect frame = owner.frameGeometry();
    // Within rounding of the frame; measured on Qt's default size it lies a hundred pixels off.
    EXPECT_NEAR(form.frameGeometry().center().x(), frame.center().x(), 3);
    EXPECT_NEAR(form.frameGeometry().center().y(), frame.center().y(), 3);
}

} // namespace
