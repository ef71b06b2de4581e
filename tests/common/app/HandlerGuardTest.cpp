// The handler guard: whatever a handler throws ends in the application's error box and never
// leaves the handler.
#include "common/app/HandlerGuard.h"

#include "common/app/AppError.h"
#include "common/app/ProductInfo.h"
#include "common/database/FbError.h"
#include "common/records/HisInfo.h"
#include "support/MessageBoxRecorder.h"
#include "support/QtPrinters.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {

TEST(HandlerGuard, ShowsWhatAHandlerThrowsInTheApplicationsErrorBox)
{
    struct Case
    {
        const char *name;
        std::function<void()> handler;
        QString shown;
    };
    // The shown text is the exception's own, kept exactly: trailing spaces, CRLF and non-ASCII
    // characters included. The database error's number does not appear in it. std::bad_alloc and a
    // thrown int, which carry no text of their own, each get a fixed message instead.
    const Case cases[] = {
        {"own error", [] { throw EAppError(QStringLiteral("保存できません  ")); }, QStringLiteral("保存できません  ")},
        {"database error", [] { throw FbError("lock conflict on no wait transaction", 335544345); },
         QStringLiteral("lock conflict on no wait transaction")},
        {"list error", [] { throw EHistoryDataError(QStringLiteral("/d/Rank.mtd\r\nIndexが範囲外です")); },
         QStringLiteral("/d/Rank.mtd\r\nIndexが範囲外です")},
        {"standard error", [] { throw std::runtime_error("Zugriff verweigert: ü"); },
         QStringLiteral("Zugriff verweigert: ü")},
        {"memory", [] { throw std::bad_alloc(); }, QStringLiteral("メモリが不足しています")},
        {"anything", [] { throw 42; }, QStringLiteral("不明なエラーが発生しました")},
    };
    for (const Case &c : cases) {
        // A new recorder for each case, so the count starts at zero every time.
        MessageBoxRecorder boxes;
        // RunGuarded returns false whenever the handler throws, after showing exactly one box.
        EXPECT_FALSE(RunGuarded(c.handler)) << c.name;
        ASSERT_EQ(boxes.count(), 1) << c.name;
        EXPECT_EQ(boxes.last().caption, QStringLiteral("飲食店向けテブロ")) << c.name;
        EXPECT_EQ(boxes.last().text, c.shown) << c.name;
        EXPECT_EQ(boxes.last().icon, unsigned(MB_ICONERROR)) << c.name;
        EXPECT_EQ(boxes.last().buttons, unsigned(MB_OK)) << c.name;
    }
}

TEST(HandlerGuard, TheBoxCarriesTheTitleOfTheRunningProgram)
{
    MessageBoxRecorder boxes;
    // SetRunningProductTitle chooses the caption for every box after it. Setting it back to
    // ProductTitle leaves later tests with the main title.
    SetRunningProductTitle(UtilProductTitle());
    RunGuarded([] { throw EAppError(QStringLiteral("x")); });
    SetRunningProductTitle(ProductTitle());
    RunGuarded([] { throw EAppError(QStringLiteral("y")); });
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("飲食店向けテブロ ユーティリティ"));
    EXPECT_EQ(boxes.shown()[1].caption, QStringLiteral("飲食店向けテブロ"));
}

TEST(HandlerGuard, AHandlerThatEndsNormallyShowsNothing)
{
    MessageBoxRecorder boxes;
    int runs = 0;
    // A handler that returns normally runs once and makes RunGuarded return true, with no box
    // shown.
    EXPECT_TRUE(RunGuarded([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(boxes.count(), 0);
}

// A test window whose slots record what they are given: seen holds the text followed by the index.
class Window : public QObject
{
    Q_OBJECT
public:
    void cbxKindChange(int index, const QString &text)
    {
        seen = text + QString::number(index);
        // The index is recorded before the throw, so the test can see the slot ran up to that
        // point.
        if (index < 0)
            throw EAppError(QStringLiteral("範囲外"));
    }
    void btnSaveClick() { ++clicks; }

    QString seen;
    int clicks = 0;

signals:
    void changed(int index, const QString &text);
    void clicked(bool checked);
};

TEST(HandlerGuard, GuardedSlotsGetTheSignalsArgumentsAndKeepExceptionsInside)
{
    MessageBoxRecorder boxes;
    Window window;
    // Guarded(object, member) passes the signal's arguments to the member and runs it under the
    // guard. Sender and receiver share a thread, so each emit below calls the slot directly and
    // its effects can be checked at once.
    QObject::connect(&window, &Window::changed, &window, Guarded(&window, &Window::cbxKindChange));
    QObject::connect(&window, &Window::clicked, &window, Guarded(&window, &Window::btnSaveClick));

    emit window.changed(2, QStringLiteral("光回線"));
    EXPECT_EQ(window.seen, QStringLiteral("光回線2"));
    EXPECT_EQ(boxes.count(), 0);

    emit window.changed(-1, QStringLiteral("x")); // the exception stays in the slot
    EXPECT_EQ(window.seen, QStringLiteral("x-1"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("範囲外"));

    // clicked carries a bool, but btnSaveClick takes nothing, so the extra argument is dropped.
    emit window.clicked(true); // a handler may take fewer arguments than the signal carries
    EXPECT_EQ(window.clicks, 1);
}

TEST(HandlerGuard, GuardedLambdasTakeTheArgumentsTheyAcceptAndKeepExceptionsInside)
{
    MessageBoxRecorder boxes;
    Window window;
    int bound = 7;
    // The lambda accepts only the int, so the signal's text is dropped. The captured 7 is added: 2
    // + 7 = 9 and -8 + 7 = -1, after which the negative index throws.
    QObject::connect(&window, &Window::changed, &window, Guarded([&window, bound](int index) {
        window.seen = QString::number(index + bound);
        if (index < 0)
            throw EAppError(QStringLiteral("範囲外"));
    }));
    QObject::connect(&window, &Window::clicked, &window, Guarded([&window] { ++window.clicks; }));

    emit window.changed(2, QStringLiteral("光回線"));
    EXPECT_EQ(window.seen, QStringLiteral("9"));
    EXPECT_EQ(boxes.count(), 0);

    emit window.changed(-8, QStringLiteral("x"));
    EXPECT_EQ(window.seen, QStringLiteral("-1"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("範囲外"));

    emit window.clicked(true);
    EXPECT_EQ(window.clicks, 1);
}

} // namespace

#include "HandlerGuardTest.moc"
