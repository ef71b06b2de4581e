// The message-box service: Windows results from a real box, placement, and the test responder.
#include "platform/MessageBox.h"
#include "support/MessageBoxRecorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Presses a key in the box that is about to open, once it is shown.
void pressInNextBox(Qt::Key key, QPoint *seenAt = nullptr)
{
    // A zero-delay timer fires only once an event loop runs, which happens inside the modal box,
    // so by then the box is the active modal widget.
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
    // DEFBUTTON2 and DEFBUTTON3 move Return to No and Cancel; without a flag Return picks Yes.
    // Escape gives Cancel where the box has one and OK on a box with only OK.
    const Case cases[] = {
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, Qt::Key_Return, IDNO},
        {MB_YESNO | MB_ICONQUESTION, Qt::Key_Return, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, Qt::Key_Return, IDCANCEL},
        {MB_OKCANCEL, Qt::Key_Escape, IDCANCEL},
        {MB_OK | MB_ICONERROR, Qt::Key_Escape, IDOK},
    };
    for (const Case &c : cases) {
        pressInNextBox(c.key);
        // On failure the style is printed in hex so the flags can be read.
        EXPECT_EQ(ShowMessageBox({QStringLiteral("飲食店向けテブロ"), QStringLiteral("line  \r\nnext  "), c.style}),
                  c.expected)
            << std::hex << c.style;
    }
}

// A restaurant's PC may run with an English locale; the boxes still speak Japanese, and their
// buttons stand left to right in the order a message names them.
TEST(MessageBoxService, RealBoxButtonsReadInJapaneseInTheirOrder)
{
    struct Case
    {
        unsigned style;
        QStringList texts;
    };
    const Case cases[] = {
        {MB_YESNOCANCEL | MB_ICONQUESTION,
         {QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)"), QStringLiteral("キャンセル")}},
        {MB_YESNO, {QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)")}},
        {MB_OKCANCEL, {QStringLiteral("OK"), QStringLiteral("キャンセル")}},
        {MB_ABORTRETRYIGNORE, {QStringLiteral("中止(&A)"), QStringLiteral("再試行(&R)"), QStringLiteral("無視(&I)")}},
        {MB_RETRYCANCEL, {QStringLiteral("再試行(&R)"), QStringLiteral("キャンセル")}},
        {MB_OK, {QStringLiteral("OK")}},
    };
    // The current default locale is kept so it can be restored after the loop; the English locale
    // shows that button texts do not follow it.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Case &c : cases) {
        QStringList texts;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QList<QAbstractButton *> buttons = box->buttons();
            // Sorting by x compares the buttons' on-screen order, not the order of the list.
            std::sort(buttons.begin(), buttons.end(),
                      [](const QAbstractButton *a, const QAbstractButton *b) { return a->x() < b->x(); });
            for (const QAbstractButton *button : buttons)
                texts.append(button->text());
            // Clicking a button closes the box, so ShowMessageBox returns and the loop can go on.
            buttons.first()->click();
        });
        ShowMessageBox({QStringLiteral("t"), QStringLiteral("保存しますか？  "), c.style});
        EXPECT_EQ(texts, c.texts) << std::hex << c.style;
    }
    QLocale::setDefault(before);
}

TEST(MessageBoxService, PlacementCallbackGetsTheBoxSizeAndMovesIt)
{
    QSize seenSize;
    QPoint seenAt;
    MessageBoxRequest request{QStringLiteral("t"), QStringLiteral("placed"), MB_OK};
    // The callback receives the box's size before placement and returns the position to move the
    // box to.
    request.place = [&](QSize size) {
        seenSize = size;
        return QPoint(40, 30);
    };
    pressInNextBox(Qt::Key_Return, &seenAt);
    EXPECT_EQ(ShowMessageBox(request), IDOK);
    // A valid size shows the box was laid out before the callback ran.
    EXPECT_TRUE(seenSize.isValid());
    EXPECT_EQ(seenAt, QPoint(40, 30));
}

// Texts carry names and memos as typed; something that looks like markup is shown as it stands.
TEST(MessageBoxService, TextIsShownAsPlainText)
{
    const QString text = QStringLiteral("<b>山田</b> 様を削除しますか？  ");
    // AutoText is the starting value, so the test fails if no label with the exact text is found.
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        // Only a label whose text equals the message exactly counts; under rich text the tags
        // would be rendered rather than shown.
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
    // The recorder answers in place of real boxes: IDYES is queued for the first box, and later
    // boxes get their defaults, No under DEFBUTTON2 and OK for a box with only OK.
    MessageBoxRecorder boxes;
    boxes.answer(IDYES);
    EXPECT_EQ(ShowMessageBox({QStringLiteral("c"), QStringLiteral("first"), MB_YESNO | MB_ICONQUESTION}), IDYES);
    EXPECT_EQ(ShowMessageBox({QStringLiteral("c"), QStringLiteral("second"), MB_YESNO | MB_DEFBUTTON2}), IDNO);
    EXPECT_EQ(ShowMessageBox({QStringLiteral("c"), QStringLiteral("third"), MB_OK | MB_ICONERROR}), IDOK);
    ASSERT_EQ(boxes.count(), 3);
    // The recorded request splits the style into icon, button set and default button, so MB_OK
    // shows up without the icon bits.
    EXPECT_EQ(boxes.shown()[0].icon, unsigned(MB_ICONQUESTION));
    EXPECT_EQ(boxes.shown()[1].defaultButton, 2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("third"));
    EXPECT_EQ(boxes.last().buttons, unsigned(MB_OK));
}

} // namespace
