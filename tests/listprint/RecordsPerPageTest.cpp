// Records per list page: what the title, the date, the page number, the header row and the rules
// take from the page, and the page count.
#include "listprint/model/RecordsPerPage.h"

#include <gtest/gtest.h>

namespace {

constexpr int Left = 0, Centre = 1, Right = 2, Top = 0, Bottom = 1;

// A 12-point body at 300 dpi: a line of 50 pixels, a gap of 25, a title line of 75.
TPageSpace Space(int height)
{
    TPageSpace space;
    space.Height = height;
    space.Line = 50;
    space.TitleLine = 75;
    return space;
}

TEST(RecordsPerPage, EachPieceTakesItsShareOfThePage)
{
    struct Case
    {
        const char *what;
        bool title, date;
        int dateX, dateY;
        bool page;
        int pageX, pageY, topRule, bottomRule;
        int taken; // pixels the page loses besides the records
    } cases[] = {
        {"nothing above: half a gap, and the header row", false, false, 0, 0, false, 0, 0, 0, 0, 75},
        {"top rule with nothing above", false, false, 0, 0, false, 0, 0, 5, 0, 77},
        {"top rule under a title", true, false, 0, 0, false, 0, 0, 5, 0, 213},
        {"bottom rule", false, false, 0, 0, false, 0, 0, 0, 3, 76},
        {"date at the top", false, true, Right, Top, false, 0, 0, 0, 0, 138},
        {"date at the bottom", false, true, Right, Bottom, false, 0, 0, 0, 0, 125},
        {"page number at the top", false, false, 0, 0, true, Centre, Top, 0, 0, 138},
        {"page number at the bottom", false, false, 0, 0, true, Centre, Bottom, 0, 0, 125},
        {"both at the top, same place", false, true, Centre, Top, true, Centre, Top, 0, 0, 188},
        {"both at the top, sharing the line", false, true, Right, Top, true, Left, Top, 0, 0, 138},
        {"both at the bottom, same place", false, true, Centre, Bottom, true, Centre, Bottom, 0, 0, 175},
        {"both at the bottom, sharing the line", false, true, Right, Bottom, true, Left, Bottom, 0, 0, 125},
        {"date at the top, page number at the bottom", false, true, Centre, Top, true, Centre, Bottom, 0, 0, 188},
        {"date at the bottom, page number at the top", false, true, Centre, Bottom, true, Centre, Top, 5, 0, 188},
    };
    for (const Case &c : cases) {
        // One line and a gap per record: exactly 38 fit when the page has `taken` pixels more, one
        // pixel less leaves 37.
        for (const auto &[extra, fits] : {std::pair{0, 38}, {-1, 37}}) {
            TPageSpace space = Space(c.taken + 38 * 75 + extra);
            space.Title = c.title;
            space.ViewDate = c.date;
            space.DatePosX = c.dateX;
            space.DatePosY = c.dateY;
            space.ViewPage = c.page;
            space.PagePosX = c.pageX;
            space.PagePosY = c.pageY;
            space.TopRule = c.topRule;
            space.BottomRule = c.bottomRule;
            EXPECT_EQ(RecordsPerPage(space), fits) << c.what << " " << extra;
        }
    }
}

TEST(RecordsPerPage, RowsPerRecordShareOneGap)
{
    TPageSpace space = Space(75 + 10 * 175);
    space.RowCount = 3;
    EXPECT_EQ(RecordsPerPage(space), 10);
    space.RowCount = 2;
    EXPECT_EQ(RecordsPerPage(space), 14); // 1750 / 125
}

TEST(RecordsPerPage, APageTooSmallForOneRecordStillHoldsOne)
{
    // 30 points at 300 dpi, three rows, a title, the date at the top, the page number at the bottom
    // and a 50 mm top margin on A6: 311 pixels left for records of 438.
    TPageSpace space;
    space.Height = 1748 - 591;
    space.Line = 125;
    space.TitleLine = 188;
    space.Title = space.ViewDate = space.ViewPage = true;
    space.DatePosX = Right;
    space.PagePosY = Bottom;
    space.RowCount = 3;
    EXPECT_EQ(RecordsPerPage(space), 1);
    space.Height = -5000; // a margin below the printable area
    EXPECT_EQ(RecordsPerPage(space), 1);
    EXPECT_EQ(PageCountOf(7, RecordsPerPage(space)), 7);
}

TEST(RecordsPerPage, PagesAreRoundedUp)
{
    for (const auto &[records, perPage, pages] :
         {std::tuple{50, 23, 3}, {46, 23, 2}, {47, 23, 3}, {0, 23, 0}, {1, 1, 1}, {5, 0, 0}})
        EXPECT_EQ(PageCountOf(records, perPage), pages) << records << "/" << perPage;
}

TEST(RecordsPerPage, RuleThicknessFollowsTheResolution)
{
    // Types 0 to 5 are 1, 2, 3, 1, 2 and 1 strokes of a 96-dpi pixel; an unknown type is a thin one.
    const double scale300 = 300 / 96.0, scale600 = 600 / 96.0;
    const int types[] = {0, 1, 2, 3, 4, 5, 9, -1};
    const int at300[] = {3, 6, 9, 3, 6, 3, 3, 3};
    const int at600[] = {6, 13, 19, 6, 13, 6, 6, 6};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(RuleThickness(types[i], scale300), at300[i]) << types[i];
        EXPECT_EQ(RuleThickness(types[i], scale600), at600[i]) << types[i];
    }
}

} // namespace
