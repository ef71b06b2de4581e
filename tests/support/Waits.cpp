#include "support/Waits.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

bool WaitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

void WhenModalShows(std::function<void(QWidget *)> act, int timeoutMs)
{
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    auto *timer = new QTimer(qApp);
    const QDeadlineTimer deadline(timeoutMs);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, before, deadline, act = std::move(act)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != before) {
            timer->deleteLater();
            timer->stop();
            act(modal);
        } else if (deadline.hasExpired()) {
            timer->deleteLater();
            timer->stop();
            ADD_FAILURE() << "no modal window opened";
        }
    });
    timer->start(5);
}

void ActivateLikeTheDesktop(QWidget &window)
{
    struct Counter : QObject
    {
        int activations = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            activations += event->type() == QEvent::WindowActivate;
            return false;
        }
    } counter;
    window.installEventFilter(&counter);
    window.activateWindow();
    EXPECT_TRUE(WaitUntil([&] { return counter.activations > 0; })) << "the window was not activated";
    window.removeEventFilter(&counter);
    QCoreApplication::processEvents();
}

int ExpectModalComesForward(QWidget &window, QDialog &dialog)
{
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &dialog; }));
        ActivateLikeTheDesktop(window);
        EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &dialog; }))
            << "the activated window stayed in front of the modal dialog";
        dialog.reject();
    });
    return dialog.exec();
}
