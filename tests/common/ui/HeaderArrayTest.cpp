// The column chooser's array: moves, both resets and the visibility check, without widgets.
#include "common/ui/HeaderArray.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The reservation table's items in table order, each with a width of its own and every third shown.
QList<THeaderItem> TableItems()
{
    // Type and Index both equal the table position, and the width is 100 + i, so after any move
    // each item can be checked against its own Index.
    QList<THeaderItem> items;
    for (int i = 0; i < static_cast<int>(RsvHisColumnDefs.size()); ++i)
        items.append({i, i, 100 + i, i % 3 == 0});
    return items;
}

QList<int> Order(const THeaderArray &array)
{
    QList<int> order;
    for (const THeaderItem &item : array.items())
        order << item.Index;
    return order;
}

TEST(HeaderArrayTest, MovesTakeTheWholeItemAndStopAtTheEnds)
{
    using Move = int (THeaderArray::*)(int);
    // Each case calls a move through a member pointer on a fresh 21-item array and checks both the
    // returned row and where the items ended up.
    const struct
    {
        const char *name;
        Move move;
        int row;
        int to;
        QList<int> firstFour; // the order of the first four items afterwards
        int last;             // the last item afterwards
    } cases[] = {
        {"top of row 2", &THeaderArray::moveTop, 2, 0, {2, 0, 1, 3}, 20},
        {"up of row 2", &THeaderArray::moveUp, 2, 1, {0, 2, 1, 3}, 20},
        {"down of row 2", &THeaderArray::moveDown, 2, 3, {0, 1, 3, 2}, 20},
        {"bottom of row 2", &THeaderArray::moveBottom, 2, 20, {0, 1, 3, 4}, 2},
        {"top of the first row", &THeaderArray::moveTop, 0, 0, {0, 1, 2, 3}, 20},
        {"up of the first row", &THeaderArray::moveUp, 0, 0, {0, 1, 2, 3}, 20},
        {"down of the last row", &THeaderArray::moveDown, 20, 20, {0, 1, 2, 3}, 20},
        {"bottom of the last row", &THeaderArray::moveBottom, 20, 20, {0, 1, 2, 3}, 20},
        {"no row", &THeaderArray::moveUp, -1, -1, {0, 1, 2, 3}, 20},
        {"a row beyond the array", &THeaderArray::moveDown, 21, 21, {0, 1, 2, 3}, 20},
    };
    for (const auto &c : cases) {
        THeaderArray array(RsvHisColumnDefs);
        array.setItems(TableItems());
        // The return value is the row the item ends on, or the given row when the move is
        // impossible or the row is out of range (-1 and 21 come back unchanged).
        EXPECT_EQ((array.*c.move)(c.row), c.to) << c.name;
        EXPECT_EQ(Order(array).mid(0, 4), c.firstFour) << c.name;
        EXPECT_EQ(array.items().last().Index, c.last) << c.name;
        EXPECT_EQ(array.count(), 21) << c.name;
        // Every item keeps its own type, width and visibility wherever it went.
        for (const THeaderItem &item : array.items()) {
            EXPECT_EQ(item.Type, item.Index) << c.name;
            EXPECT_EQ(item.Width, 100 + item.Index) << c.name;
            EXPECT_EQ(item.Visible, item.Index % 3 == 0) << c.name;
        }
    }
}

TEST(HeaderArrayTest, ResetOrderRestoresTheTableOrderKeepingChecksAndWidths)
{
    THeaderArray array(RsvHisColumnDefs);
    array.setItems(TableItems());
    array.moveBottom(0);
    array.moveTop(10);
    array.moveUp(5);
    array.setVisible(0, false); // item 10
    array.setVisible(20, true); // item 0... which was shown already
    array.setVisible(1, true);  // item 1
    ASSERT_NE(Order(array).mid(0, 3), (QList<int>{0, 1, 2}));
    // resetOrder sorts rows by Index and carries each item's width and check along: item 1 was
    // turned on at row 1, items 0 and 3 were shown from the start, and item 2 stays hidden.
    array.resetOrder();
    for (int i = 0; i < array.count(); ++i) {
        EXPECT_EQ(array.at(i).Index, i);
        EXPECT_EQ(array.at(i).Width, 100 + i);
    }
    EXPECT_FALSE(array.at(10).Visible);
    EXPECT_TRUE(array.at(1).Visible);
    EXPECT_TRUE(array.at(0).Visible);
    EXPECT_TRUE(array.at(3).Visible);
    EXPECT_FALSE(array.at(2).Visible);
}

TEST(HeaderArrayTest, ResetVisibilityKeepsTheOrder)
{
    // For both tables, items are built in reverse and all shown. resetVisibility must then set
    // each one from field 5 of its definition, where "1" means shown, without moving any row.
    for (const bool reservation : {true, false}) {
        const std::span<const ColumnDef> defs =
            reservation ? std::span<const ColumnDef>(RsvHisColumnDefs) : std::span<const ColumnDef>(MeiboColumnDefs);
        QList<THeaderItem> items;
        for (int i = static_cast<int>(defs.size()) - 1; i >= 0; --i)
            items.append({i, i, 50, true});
        THeaderArray array(defs);
        array.setItems(items);
        array.resetVisibility();
        for (int row = 0; row < array.count(); ++row) {
            const THeaderItem &item = array.at(row);
            EXPECT_EQ(item.Index, array.count() - 1 - row);
            EXPECT_EQ(item.Visible, std::strcmp(defs[static_cast<size_t>(item.Index)][5], "1") == 0)
                << reservation << " " << item.Index;
        }
        // Both tables have at least one column shown by default, so the reset never leaves the
        // array with nothing visible.
        EXPECT_TRUE(array.anyVisible());
    }
}

TEST(HeaderArrayTest, ShowAllAndAnyVisible)
{
    THeaderArray array(MeiboColumnDefs);
    QList<THeaderItem> items;
    // All 42 items start hidden; a single shown item, even the last, is enough for anyVisible.
    for (int i = 0; i < 42; ++i)
        items.append({i, i, 10, false});
    array.setItems(items);
    EXPECT_FALSE(array.anyVisible());
    array.setVisible(41, true);
    EXPECT_TRUE(array.anyVisible());
    array.showAll();
    for (const THeaderItem &item : array.items())
        EXPECT_TRUE(item.Visible);
}

} // namespace
