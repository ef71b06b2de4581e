// Tabbing through the controls of a scroll box: the plain scroll area follows the focus, the limited
// one keeps the view where it was.
#include "common/controls/LimitedScrollBox.h"
#include "support/Waits.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A 100 × 100 view on a 300 × 600 page with an edit at the top and one near the bottom.
struct ScrollPage
{
    explicit ScrollPage(std::unique_ptr<QScrollArea> area) : box(std::move(area))
    {
        auto *page = new QWidget;
        page->resize(300, 600);
        top = new QLineEdit(page);
        top->setGeometry(10, 10, 80, 20);
        bottom = new QLineEdit(page);
        bottom->setGeometry(10, 550, 80, 20);
        box->setWidget(page);
        box->resize(100, 100);
        box->show();
        box->activateWindow();
    }

    bool focusOn(QWidget *edit)
    {
        edit->setFocus();
        return WaitUntil([edit] { return edit->hasFocus(); });
    }

    int position() const { return box->verticalScrollBar()->value(); }

    std::unique_ptr<QScrollArea> box;
    QLineEdit *top;
    QLineEdit *bottom;
};

TEST(LimitedScrollBox, TabbingToAChildOutsideTheViewKeepsTheScrollPosition)
{
    for (const bool limited : {false, true}) {
        SCOPED_TRACE(limited ? "limited" : "plain");
        ScrollPage view(limited ? std::make_unique<TLimitedScrollBox>() : std::make_unique<QScrollArea>());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.box.get(), PatientWaitMs));
        ASSERT_TRUE(view.focusOn(view.top));
        ASSERT_EQ(view.position(), 0);

        QTest::keyClick(view.top, Qt::Key_Tab);
        ASSERT_TRUE(WaitUntil([&] { return view.bottom->hasFocus(); }));
        if (limited)
            EXPECT_EQ(view.position(), 0);
        else
            EXPECT_GT(view.position(), 0) << "the plain area scrolls, so the check above means something";

        // Backwards from the bottom with the view scrolled down to it.
        view.box->verticalScrollBar()->setValue(view.box->verticalScrollBar()->maximum());
        const int scrolled = view.position();
        QTest::keyClick(view.bottom, Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_TRUE(WaitUntil([&] { return view.top->hasFocus(); }));
        if (limited)
            EXPECT_EQ(view.position(), scrolled);
        else
            EXPECT_LT(view.position(), scrolled);
    }
}

} // namespace
