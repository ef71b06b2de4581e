// The message-box service: Windows results from a real box, placement, and the test responder.
#include "MessageBox.h"
#include "MessageBoxRecorder.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Presses a key in the box that is about to open, once it is shown.
void pressInNextBox(Qt::Key key, QPoint *seenAt = nullptr)
{
    QTimer::singleShot(0, [=] {
        QWidget *box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        if (seenAt)
            *seenAt = box->pos();
        QTest::keyClick(box, key);
    });
}

TEST(MessageBoxService, RealBoxReturnsWindowsIdsAndHonoursTheDefaultButton)
{
    struct Case
    {
        unsigned style;
        Qt::Key key;
        int expected;
    };
    const Case cases[] = {
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, Qt::Key_Return, IDNO},
        {MB_YESNO | MB_ICONQUESTION, Qt::Key_Return, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, Qt::Key_Return, IDCANCEL},
        {MB_OKCANCEL, Qt::Key_Escape, IDCANCEL},
        {MB_OK | MB_ICONERROR, Qt::Key_Escape, IDOK},
    };
    for (const Case &c : cases) {
        pressInNextBox(c.key);
        EXPECT_EQ(ShowMessageBox({QStringLiteral("飲食店向けテブロ"), QStringLiteral("line  \r\nnext  "), c.style}),
                  c.expected)
            << std::hex << c.style;
    }
}

TEST(MessageBoxService, PlacementCallbackGetsTheBoxSizeAndMovesIt)
{
    QSize seenSize;
    QPoint seenAt;
    MessageBoxRequest request{QStringLiteral("t"), QStringLiteral("placed"), MB_OK};
    request.place = [&](QSize size) {
        seenSize = size;
        return QPoint(40, 30);
    };
    pressInNextBox(Qt::Key_Return, &seenAt);
    EXPECT_EQ(ShowMessageBox(request), IDOK);
    EXPECT_TRUE(seenSize.isValid());
    EXPECT_EQ(seenAt, QPoint(40, 30));
}

TEST(MessageBoxService, RecorderSeesEveryBoxAndAnswersInOrderThenByDefault)
{
    MessageBoxRecorder boxes;
    boxes.answer(IDYES);
    EXPECT_EQ(ShowMessageBox({QStringLiteral("c"), QStringLiteral("first"), MB_YESNO | MB_ICONQUESTION}), IDYES);
    EXPECT_EQ(ShowMessageBox({QStringLiteral("c"), QStringLiteral("second"), MB_YESNO | MB_DEFBUTTON2}), IDNO);
    EXPECT_EQ(ShowMessageBox({QStringLiteral("c"), QStringLiteral("third"), MB_OK | MB_ICONERROR}), IDOK);
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.shown()[0].icon, unsigned(MB_ICONQUESTION));
    EXPECT_EQ(boxes.shown()[1].defaultButton, 2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("third"));
    EXPECT_EQ(boxes.last().buttons, unsigned(MB_OK));
}

} // namespace
