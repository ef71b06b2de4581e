// The message-box service: Windows results from a real box, placement, and the test responder.
#include "platform/MessageBox.h"
#include "support/MessageBoxRecorder.h"

#include <QApplication>
#include <QLabel>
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

// Texts carry names and memos as typed; something that looks like markup is shown as it stands.
TEST(MessageBoxService, TextIsShownAsPlainText)
{
    const QString text = QStringLiteral("<b>山田</b> 様を削除しますか？  ");
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        for (const QLabel *label : box->findChildren<QLabel *>())
            if (label->text() == text) {
                format = label->textFormat();
                shown = label->text();
            }
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(ShowMessageBox({QStringLiteral("t"), text, MB_OK}), IDOK);
    EXPECT_EQ(shown, text);
    EXPECT_EQ(format, Qt::PlainText);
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
