// Moving the selected rows of an editor's list as a block.
#include "registry/RowMoves.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Move = std::function<bool(QList<QChar> &, QList<int> &)>;

// Builds one row per character of the text, so "abcde" gives the five rows a to e and every
// expected order below can be written as a short string.
QList<QChar> rowsOf(const char *text)
{
    QList<QChar> rows;
    for (const char *c = text; *c; ++c)
        rows.append(QChar::fromLatin1(*c));
    return rows;
}

TEST(RowMoves, SelectedRowsMoveAsABlockAndStaySelected)
{
    struct Case
    {
        const char *name;
        // Each move takes the rows and the selected indices by reference, rearranges both in place
        // and returns whether anything moved.
        Move move;
        // Selected row indices in ascending order; every case starts from the rows "abcde".
        QList<int> selected;
        const char *expectedRows;
        QList<int> expectedSelected;
        bool moved;
    };
    // Trace of "up two apart": rows 1 and 3 (b and d) each change places with the row above,
    // giving "badce" with {0, 2} selected. A selection that already touches the edge it moves
    // towards, as {0, 3} going up, moves no row at all and returns false.
    const Case cases[] = {
        {"up one", MoveSelectedRowsUp<QChar>, {2}, "acbde", {1}, true},
        {"up two apart", MoveSelectedRowsUp<QChar>, {1, 3}, "badce", {0, 2}, true},
        {"up adjacent", MoveSelectedRowsUp<QChar>, {2, 3}, "acdbe", {1, 2}, true},
        {"up refused at the top", MoveSelectedRowsUp<QChar>, {0, 3}, "abcde", {0, 3}, false},
        {"up without selection", MoveSelectedRowsUp<QChar>, {}, "abcde", {}, false},
        {"down one", MoveSelectedRowsDown<QChar>, {2}, "abdce", {3}, true},
        {"down adjacent", MoveSelectedRowsDown<QChar>, {1, 2}, "adbce", {2, 3}, true},
        {"down refused at the bottom", MoveSelectedRowsDown<QChar>, {1, 4}, "abcde", {1, 4}, false},
        // Rows 2 and 4 of 5 go to rows 1 and 3: the distance between them is kept.
        {"to top keeps distances", MoveSelectedRowsToTop<QChar>, {1, 3}, "badce", {0, 2}, true},
        {"to top from the bottom", MoveSelectedRowsToTop<QChar>, {4}, "eabcd", {0}, true},
        {"to top when already there", MoveSelectedRowsToTop<QChar>, {0, 1}, "abcde", {0, 1}, false},
        {"to bottom keeps distances", MoveSelectedRowsToBottom<QChar>, {0, 2}, "bdaec", {2, 4}, true},
        {"to bottom when already there", MoveSelectedRowsToBottom<QChar>, {4}, "abcde", {4}, false},
    };
    for (const Case &c : cases) {
        // Fresh rows and a copy of the selection for each case, because the move changes both in
        // place.
        QList<QChar> rows = rowsOf("abcde");
        QList<int> selected = c.selected;
        // The case name is streamed so that a failing expectation says which case it was.
        EXPECT_EQ(c.move(rows, selected), c.moved) << c.name;
        EXPECT_EQ(rows, rowsOf(c.expectedRows)) << c.name;
        EXPECT_EQ(selected, c.expectedSelected) << c.name;
    }
}

} // namespace
