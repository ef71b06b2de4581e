// Sort column and direction cycle, sort arrows, and the header's divider notifications.
#include "common/controls/TntSortListView.h"
#include "support/Waits.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One recorded notification; divider events carry no second value and record 0.
struct Call
{
    const char *event;
    int a;
    int b;
    bool operator==(const Call &) const = default;
};

// Used by gtest to print a Call in failure messages.
void PrintTo(const Call &call, std::ostream *os)
{
    *os << call.event << "(" << call.a << ", " << call.b << ")";
}

class SortListView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Five columns of 80 pixels each fit in the 500-pixel view, so each section can be
        // clicked.
        model.setColumnCount(5);
        model.setHorizontalHeaderLabels({"名前", "読み", "電話", "住所", "メモ"});
        view.setModel(&model);
        for (int column = 0; column < 5; ++column)
            view.setColumnWidth(column, 80);
        view.resize(500, 200);
        view.show();
        // Clicks and grabs need the header's real geometry, which exists only once the view is
        // exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, PatientWaitMs));
        // The handlers are installed after the widths are set, so the setup's setColumnWidth calls
        // are not recorded.
        view.OnSortChange = [this](TTntCustomSortListView *, int oldIndex, int newIndex) {
            calls.push_back({"SortChange", oldIndex, newIndex});
        };
        view.OnColumnWidthChange = [this](TTntCustomSortListView *, int column, int width) {
            calls.push_back({"WidthChange", column, width});
        };
        // The bool& is left as it was passed.
        view.OnColumnWidthChanging = [this](TTntCustomSortListView *, int column, int width, bool &) {
            calls.push_back({"WidthChanging", column, width});
        };
        view.OnDividerDblClick = [this](TTntCustomSortListView *, int column) {
            calls.push_back({"DividerDblClick", column, 0});
        };
        view.OnDividerMouseDown = [this](TTntCustomSortListView *, int column) {
            calls.push_back({"DividerMouseDown", column, 0});
        };
        view.OnDividerMouseUp = [this](TTntCustomSortListView *, int column) {
            calls.push_back({"DividerMouseUp", column, 0});
        };
    }

    QHeaderView *header() { return view.header(); }

    void clickColumn(int column)
    {
        // Clicks the middle of the section, away from both dividers.
        const int x = header()->sectionViewportPosition(column) + header()->sectionSize(column) / 2;
        QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, QPoint(x, header()->height() / 2));
    }

    // Right edge of a column, where the header starts a divider drag.
    QPoint divider(int column)
    {
        // The -1 keeps the point inside the section on its last pixel.
        return {header()->sectionViewportPosition(column) + header()->sectionSize(column) - 1, header()->height() / 2};
    }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QWidget *target = header()->viewport();
        // Press and move report the left button as held; the release passes NoButton as the held
        // state.
        QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(target, &event);
    }

    // Presses on the divider, moves through the given offsets and lets go.
    void dragDivider(int column, std::initializer_list<int> offsets)
    {
        const QPoint start = divider(column);
        mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
        for (int offset : offsets)
            mouse(QEvent::MouseMove, start + QPoint(offset, 0), Qt::LeftButton);
        // Lets go at the last offset, so offsets must not be empty.
        mouse(QEvent::MouseButtonRelease, start + QPoint(*std::rbegin(offsets), 0), Qt::NoButton);
    }

    // Pixels of the arrow artwork at the right end of one header section.
    int arrowPixels(int column)
    {
        const QImage image = header()->grab().toImage();
        const int right = header()->sectionViewportPosition(column) + header()->sectionSize(column);
        int count = 0;
        // Counts pixels of exactly 0x606060 in the last 20 pixels of the section, over its full
        // height.
        for (int x = right - 20; x < right; ++x)
            for (int y = 0; y < image.height(); ++y)
                count += image.pixel(x, y) == qRgb(0x60, 0x60, 0x60);
        return count;
    }

    QStandardItemModel model;
    TTntSortListView view;
    std::vector<Call> calls;
};

// The allowed directions, the SortDir after each click on column 0, and the expected number of
// SortChange reports.
struct CycleCase
{
    TSortDirs dirs;
    std::vector<TSortDir> afterClicks; // SortDir after each click on the sorted column
    int sortChanges;
};

TEST_F(SortListView, ClickOnSortedColumnCyclesThroughSortDirs)
{
    // Starting from sdAsc: with only sdAsc nothing changes and nothing is reported; with sdAsc and
    // sdDesc the direction alternates; adding sdNone cycles sdDesc, sdNone, sdAsc.
    const CycleCase cases[] = {
        {{sdAsc}, {sdAsc, sdAsc}, 0},
        {{sdAsc, sdDesc}, {sdDesc, sdAsc, sdDesc}, 3},
        {{sdAsc, sdDesc, sdNone}, {sdDesc, sdNone, sdAsc}, 3},
        {{sdAsc, sdNone}, {sdNone, sdAsc}, 2},
    };
    for (const CycleCase &test : cases) {
        SCOPED_TRACE(test.sortChanges);
        // The directions are set first, so sdAsc is allowed when it is chosen; the clear drops any
        // reports the setup raised.
        view.SetSortDirs(test.dirs);
        view.SetSortDir(sdAsc);
        calls.clear();
        for (TSortDir expected : test.afterClicks) {
            clickColumn(0);
            EXPECT_EQ(view.SortDir(), expected);
        }
        EXPECT_EQ(calls.size(), size_t(test.sortChanges));
        for (const Call &call : calls)
            EXPECT_EQ(call, (Call{"SortChange", 0, 0}));
    }
}

TEST_F(SortListView, ClickOnAnotherColumnSortsItWithTheFirstAllowedDirection)
{
    // A new column starts at the first allowed direction, sdAsc here, even though the current one
    // is sdDesc.
    view.SetSortDir(sdDesc);
    clickColumn(3);
    EXPECT_EQ(view.SortIndex(), 3);
    EXPECT_EQ(view.SortDir(), sdAsc);
    EXPECT_EQ(calls.back(), (Call{"SortChange", 0, 3}));

    // With sdDesc first in the set, a newly sorted column starts descending; a set of only sdNone
    // leaves it unsorted.
    view.SetSortDirs({sdDesc, sdNone});
    clickColumn(1);
    EXPECT_EQ(view.SortDir(), sdDesc);
    view.SetSortDirs({sdNone});
    clickColumn(2);
    EXPECT_EQ(view.SortDir(), sdNone);
}

TEST_F(SortListView, SortIndexBeyondTheColumnsSelectsTheFirst)
{
    view.SetSortIndex(2);
    calls.clear();
    // With five columns, 99 falls back to 0, reported as a move from 2 to 0.
    view.SetSortIndex(99);
    EXPECT_EQ(view.SortIndex(), 0);
    EXPECT_EQ(calls, (std::vector<Call>{{"SortChange", 2, 0}}));
    view.SetSortIndex(5);
    EXPECT_EQ(calls.size(), 1u); // already 0: nothing happens
}

// sdNone is not in the default set, so it is ignored and nothing is reported.
TEST_F(SortListView, SortDirOutsideSortDirsIsIgnored)
{
    view.SetSortDir(sdNone);
    EXPECT_EQ(view.SortDir(), sdAsc);
    EXPECT_TRUE(calls.empty());
    // An empty set falls back to sdAsc and sdDesc.
    view.SetSortDirs({});
    EXPECT_EQ(view.SortDirs(), (TSortDirs{sdAsc, sdDesc}));
    // A set without the current direction moves to its first allowed one.
    view.SetSortDirs({sdDesc, sdNone});
    EXPECT_EQ(view.SortDir(), sdDesc);
    EXPECT_EQ(calls, (std::vector<Call>{{"SortChange", 0, 0}}));
}

TEST_F(SortListView, ArrowShowsOnlyInTheSortedColumnWithADirection)
{
    view.SetSortDirs({sdAsc, sdDesc, sdNone});
    // Over 10 arrow-grey pixels in the sorted column, and none in another.
    EXPECT_GT(arrowPixels(0), 10);
    EXPECT_EQ(arrowPixels(1), 0);
    const QImage ascending = header()->grab().toImage();
    view.SetSortDir(sdDesc);
    EXPECT_GT(arrowPixels(0), 10);
    // Descending draws a different arrow from ascending.
    EXPECT_NE(header()->grab().toImage(), ascending);
    view.SetSortDir(sdNone);
    EXPECT_EQ(arrowPixels(0), 0);
}

TEST_F(SortListView, DividerDragReportsStepsAndTheFinalWidth)
{
    // 80 plus the final offset of 20 gives 100; the WidthChange is reported once, at the release,
    // with no WidthChanging during the drag.
    dragDivider(1, {10, 20});
    EXPECT_EQ(view.columnWidth(1), 100);
    EXPECT_EQ(calls, (std::vector<Call>{{"DividerMouseDown", 1, 0},
                                        {"DividerMouseDown", 1, 0},
                                        {"WidthChange", 1, 100},
                                        {"DividerMouseUp", 1, 0}}));
}

TEST_F(SortListView, DividerDragBackToTheStartWidthReportsNoWidthChange)
{
    // Ending at offset 0 restores 80, so no WidthChange is reported.
    dragDivider(2, {15, 0});
    EXPECT_EQ(view.columnWidth(2), 80);
    EXPECT_EQ(calls,
              (std::vector<Call>{{"DividerMouseDown", 2, 0}, {"DividerMouseDown", 2, 0}, {"DividerMouseUp", 2, 0}}));
    // The drag is over: a later width change by the program is reported again.
    calls.clear();
    // Outside a drag, a program change reports WidthChanging and then WidthChange.
    view.setColumnWidth(2, 50);
    EXPECT_EQ(calls, (std::vector<Call>{{"WidthChanging", 2, 50}, {"WidthChange", 2, 50}}));
}

TEST_F(SortListView, DividerDoubleClickIsReportedInsteadOfFittingTheColumn)
{
    // A text of 60 wide characters would widen the column if the double-click fitted it.
    model.setItem(0, 0, new QStandardItem(QString(60, u'長')));
    const QPoint at = divider(0);
    QTest::mouseDClick(header()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(view.columnWidth(0), 80);
    // Other notifications may come with the double-click, so only the presence of the
    // DividerDblClick is checked.
    EXPECT_NE(std::find(calls.begin(), calls.end(), Call{"DividerDblClick", 0, 0}), calls.end());
}

} // namespace
