// The owner-data list: rows fetched only when drawn, the selection mirror, drag selection, the
// view row's colours, fit widths and the top row kept.
#include "common/controls/OwnerDataList.h"
#include "support/ImagePixels.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

// 5000 rows with a 6 px cell margin, so a fit width adds 12 for both sides. Every row asked of
// OnFetchRow is recorded in fetched, and a row listed in vanished is answered with nullopt.
// processEvents after show lets the first layout run.
class OwnerDataListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.setCellMargin(6);
        view.setColumns({{"No.", 60, Qt::AlignRight}, {"名前", 160, Qt::AlignLeft}});
        // Row 0 is {"1", "お客様0"}; the number column counts from 1.
        view.rowModel()->OnFetchRow = [this](int row) -> std::optional<QStringList> {
            fetched.insert(row);
            if (vanished.count(row))
                return std::nullopt;
            return QStringList{QString::number(row + 1), QStringLiteral("お客様%1").arg(row)};
        };
        view.OnSelectionNotify = [this] { ++notifications; };
        view.resetRows(rows);
        view.resize(300, 240);
        view.show();
        QApplication::processEvents();
    }

    // Draws the list as the screen would.
    QImage draw()
    {
        // Rendering the viewport paints it now, so the rows drawn are fetched before draw returns.
        QImage image(view.viewport()->size(), QImage::Format_ARGB32);
        view.viewport()->render(&image);
        return image;
    }

    // Centre of the row's name cell, the point used for clicks and drags.
    QPoint rowPoint(int row) const { return view.visualRect(view.rowModel()->index(row, 1)).center(); }

    // The widest of the name column's caption and the names of the rows fetched so far.
    int widestName() const
    {
        const QFontMetrics metrics(view.font());
        int widest = metrics.horizontalAdvance(QStringLiteral("名前"));
        for (const int row : fetched)
            widest = std::max(widest, metrics.horizontalAdvance(QStringLiteral("お客様%1").arg(row)));
        return widest;
    }

    int rows = 5000;
    OwnerDataListView view;
    std::set<int> fetched;
    std::set<int> vanished;
    int notifications = 0;
};

TEST_F(OwnerDataListTest, OnlyDrawnRowsAreFetched)
{
    draw();
    // One more than the visible count, for a row only partly shown; the bound below adds one more
    // again.
    const int visible = view.visibleRowCount() + 1;
    EXPECT_GT(fetched.size(), 0u);
    EXPECT_LE(fetched.size(), static_cast<size_t>(visible) + 1);

    fetched.clear();
    view.scrollToBottom();
    draw();
    EXPECT_LE(fetched.size(), static_cast<size_t>(visible) + 1);
    EXPECT_TRUE(fetched.count(rows - 1));
    // fetchCount covers both screens drawn so far, so at most twice the rows of one screen.
    EXPECT_LE(view.rowModel()->fetchCount(), 2 * (visible + 1));
}

TEST_F(OwnerDataListTest, CachedRowsAreNotFetchedAgainUntilTheTextsAreDropped)
{
    // The second draw must be served from the cache. dropTexts forces the same rows to be fetched
    // again, so the count doubles exactly.
    draw();
    const qint64 first = view.rowModel()->fetchCount();
    draw();
    EXPECT_EQ(view.rowModel()->fetchCount(), first);
    view.rowModel()->dropTexts();
    draw();
    EXPECT_EQ(view.rowModel()->fetchCount(), 2 * first);
}

TEST_F(OwnerDataListTest, VanishedRowIsDrawnEmptyAndAskedAgain)
{
    // A vanished row is not cached, so it reads empty and is asked for again on the next draw. Its
    // neighbours stay cached.
    vanished.insert(1);
    view.rowModel()->dropTexts();
    draw();
    EXPECT_FALSE(view.rowModel()->isCached(1));
    EXPECT_TRUE(view.rowModel()->rowTexts(1).isEmpty());
    EXPECT_TRUE(view.rowModel()->isCached(0));
    vanished.clear();
    draw();
    EXPECT_TRUE(view.rowModel()->isCached(1));
}

// A row fetched for the layout's row height would come alone, in a statement of its own.
TEST_F(OwnerDataListTest, LayingOutTheRowsFetchesNothingAndTheFirstScreenComesInOneCall)
{
    std::vector<std::vector<int>> calls;
    // With only the batch callback set, laying out and scrolling must ask for nothing. The first
    // draw must ask once, for at least a screen of rows.
    view.rowModel()->OnFetchRow = nullptr;
    view.rowModel()->OnFetchRows = [&](const std::vector<int> &asked) {
        calls.push_back(asked);
        return std::vector<std::optional<QStringList>>(asked.size(), QStringList{"1", "お客様"});
    };
    view.resetRows(rows);
    view.doItemsLayout();
    view.scrollRowToTop(0);
    EXPECT_TRUE(calls.empty());
    EXPECT_GT(view.visibleRowCount(), 1);
    draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_GE(static_cast<int>(calls[0].size()), view.visibleRowCount());
}

TEST_F(OwnerDataListTest, ScreensAreFetchedTogetherAndTheCacheStaysNearThem)
{
    std::vector<std::vector<int>> calls;
    view.rowModel()->OnFetchRow = nullptr;
    view.rowModel()->OnFetchRows = [&](const std::vector<int> &asked) {
        calls.push_back(asked);
        std::vector<std::optional<QStringList>> texts;
        for (const int row : asked)
            texts.push_back(vanished.count(row) ? std::nullopt
                                                : std::optional(QStringList{QString::number(row + 1), "x"}));
        return texts;
    };
    // Row 3 vanishes and the cache is capped at 200. The first draw may make up to three calls:
    // the screen, a row asked for before painting, and row 3 again as it is drawn.
    view.rowModel()->setCacheLimit(200);
    vanished.insert(3);
    view.rowModel()->dropTexts();
    draw();
    const int screen = view.visibleRowCount();
    // The screen in one call; a row asked for before the painting and the vanished row asked for
    // again as it is drawn come alone.
    ASSERT_GE(calls.size(), 1u);
    EXPECT_LE(calls.size(), 3u);
    size_t longest = 0;
    for (const std::vector<int> &call : calls)
        longest = std::max(longest, call.size());
    EXPECT_GE(static_cast<int>(longest), screen - 1);
    EXPECT_FALSE(view.rowModel()->isCached(3));
    EXPECT_EQ(view.rowModel()->rowTexts(4), (QStringList{"5", "x"}));

    // Pages down one screen at a time to the end. Each page costs at most one call and leaves its
    // bottom row cached.
    for (int top = screen; top < rows; top += screen) {
        const size_t before = calls.size();
        view.scrollRowToTop(top);
        draw();
        ASSERT_LE(calls.size(), before + 1) << "page at row " << top;
        EXPECT_TRUE(view.rowModel()->isCached(view.topRow() + screen - 1));
    }
    // At the end, the cache holds at most the limit plus one screen and a partial row. Row 0 has
    // been dropped, so going back to the top fetches it again.
    EXPECT_LE(view.rowModel()->cachedCount(), 200 + screen + 1);
    EXPECT_FALSE(view.rowModel()->isCached(0));
    EXPECT_TRUE(view.rowModel()->isCached(rows - 1));
    view.scrollRowToTop(0);
    draw();
    EXPECT_EQ(view.rowModel()->rowTexts(0), (QStringList{"1", "x"}));
}

TEST_F(OwnerDataListTest, MirrorFollowsClicksRangesAndSelectAll)
{
    // A click on row 2 selects it. Shift-click on 6 selects rows 2 to 6, five rows, first 2 and
    // last 6. Control-click on 4 toggles it off, leaving four. selectAll gives 5000 rows with last
    // 4999, and clearing reports -1 for both ends.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rowPoint(2));
    EXPECT_EQ(view.selCount(), 1);
    EXPECT_TRUE(view.isSelected(2));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, rowPoint(6));
    EXPECT_EQ(view.selCount(), 5);
    EXPECT_EQ(view.selectedIndex(), 2);
    EXPECT_EQ(view.lastSelectedIndex(), 6);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(4));
    EXPECT_EQ(view.selCount(), 4);
    EXPECT_FALSE(view.isSelected(4));
    view.selectAll();
    EXPECT_EQ(view.selCount(), rows);
    EXPECT_EQ(view.lastSelectedIndex(), rows - 1);
    view.clearSelection();
    EXPECT_EQ(view.selCount(), 0);
    EXPECT_EQ(view.selectedIndex(), -1);
    EXPECT_EQ(view.lastSelectedIndex(), -1);
}

TEST_F(OwnerDataListTest, ProgramSelectionAndRowsOutside)
{
    const struct
    {
        int row;
        bool select;
        int count;
    } cases[] = {{3, true, 1}, {-1, true, 1}, {rows, true, 1}, {7, true, 2}, {3, false, 1}, {rows, false, 1}};
    for (const auto &c : cases) {
        view.setSelected(c.row, c.select);
        EXPECT_EQ(view.selCount(), c.count) << c.row;
    }
    EXPECT_EQ(view.currentIndex().row(), 7);
    EXPECT_FALSE(view.isSelected(-1));
    EXPECT_FALSE(view.isSelected(rows));
}

TEST_F(OwnerDataListTest, NewRowsClearTheMirrorSilently)
{
    view.setSelected(3, true);
    notifications = 0;
    // Resetting the rows empties the selection mirror without calling OnSelectionNotify.
    view.resetRows(10);
    EXPECT_EQ(view.selCount(), 0);
    EXPECT_EQ(view.count(), 10);
    EXPECT_EQ(notifications, 0);
}

TEST_F(OwnerDataListTest, DragUpwardsAddsTheRangeAndNotifiesOnce)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rowPoint(1));
    ASSERT_TRUE(view.isSelected(1));
    notifications = 0;
    // A Control-press on row 10 with row 1 already selected. The moves up to row 4 only move
    // dragCurrent, and the release adds rows 4 to 10 (seven rows) to row 1, giving eight. Only one
    // notification follows the press, the current row is 4 and dragAnchor returns to -1.
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(10));
    const int afterPress = notifications;
    for (int row = 9; row >= 4; --row) {
        // Button NoButton with buttons LeftButton describes a move with the left button held down.
        QMouseEvent move(QEvent::MouseMove, rowPoint(row), view.viewport()->mapToGlobal(rowPoint(row)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        EXPECT_EQ(view.dragCurrent(), row);
    }
    // While the drag runs the rows are highlighted but not selected.
    EXPECT_FALSE(view.isSelected(5));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(4));
    for (int row = 4; row <= 10; ++row)
        EXPECT_TRUE(view.isSelected(row)) << row;
    EXPECT_TRUE(view.isSelected(1));
    EXPECT_EQ(view.selCount(), 8);
    EXPECT_EQ(notifications - afterPress, 1);
    EXPECT_EQ(view.currentIndex().row(), 4);
    EXPECT_EQ(view.dragAnchor(), -1);
}

TEST_F(OwnerDataListTest, DragBelowTheRowsScrollsAndTakesTheLastVisibleRow)
{
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, rowPoint(0));
    // 30 px below the viewport, which makes the list scroll. The release then selects rows 0 to
    // dragCurrent, current + 1 rows.
    const QPoint below(10, view.viewport()->height() + 30);
    QMouseEvent move(QEvent::MouseMove, below, view.viewport()->mapToGlobal(below), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    EXPECT_GT(view.topRow(), 0);
    const int current = view.dragCurrent();
    EXPECT_GT(current, 0);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(view.selCount(), current + 1);
}

TEST_F(OwnerDataListTest, ViewRowIsBlueAndYellowWhenSelected)
{
    const auto rowHas = [this](const QImage &image, int row, QRgb colour) {
        return RectHasColour(image, view.visualRect(view.rowModel()->index(row, 1)), colour);
    };
    // The view row is drawn blue, or yellow when it is also selected. An out-of-range value keeps
    // row 2, and -1 removes the mark.
    view.setViewRow(2);
    QImage image = draw();
    EXPECT_TRUE(rowHas(image, 2, qRgb(0, 0, 255)));
    EXPECT_FALSE(rowHas(image, 3, qRgb(0, 0, 255)));
    view.setSelected(2, true);
    image = draw();
    EXPECT_TRUE(rowHas(image, 2, qRgb(255, 255, 0)));
    // Values outside the rows are ignored; -1 removes the mark.
    view.setViewRow(rows);
    EXPECT_EQ(view.viewRow(), 2);
    view.setViewRow(-1);
    EXPECT_FALSE(rowHas(draw(), 2, qRgb(255, 255, 0)));
}

TEST_F(OwnerDataListTest, FitWidthIsTheWidestDrawnTextPlusMargins)
{
    const QFontMetrics metrics(view.font());
    view.setColumns({{"No.", 60, Qt::AlignRight}, {"名前", 160, Qt::AlignLeft}});
    // Before any row is drawn, only the caption counts: its width plus 2 × 6 margin.
    EXPECT_EQ(view.fitWidth(1), metrics.horizontalAdvance(QStringLiteral("名前")) + 12);
    // fetched is cleared so widestName sees only the rows of the draw that follows.
    fetched.clear();
    draw();
    ASSERT_FALSE(fetched.empty());
    EXPECT_EQ(view.fitWidth(1), widestName() + 12);
}

// A divider double click must be able to widen a column the user has squeezed to nothing.
TEST_F(OwnerDataListTest, FitWidthCountsTheTextsOfASqueezedColumn)
{
    // A zero-width column: its rows' texts must still count towards the fit width.
    view.setColumns({{"No.", 60, Qt::AlignRight}, {"名前", 0, Qt::AlignLeft}});
    fetched.clear();
    draw();
    ASSERT_FALSE(fetched.empty());
    EXPECT_EQ(view.fitWidth(1), widestName() + 12);
}

TEST_F(OwnerDataListTest, TopRowComesBack)
{
    // After resetRows with the same count, scrolling to row 120 must land there again.
    view.scrollRowToTop(120);
    EXPECT_EQ(view.topRow(), 120);
    view.resetRows(rows);
    view.scrollRowToTop(120);
    EXPECT_EQ(view.topRow(), 120);
}

TEST(OwnerDataCountTexts, StatusTexts)
{
    EXPECT_EQ(ShownCountText(0), QStringLiteral("表示件数： 0"));
    EXPECT_EQ(SelectedCountText(12), QStringLiteral("選択件数： 12"));
}

} // namespace
