/*
 * Takes from the page height each band drawn above and below the records, then divides what
 * remains by one record's height plus its gap. PageCountOf and RuleThickness are the small
 * arithmetic helpers that go with it.
 */
#include "listprint/model/RecordsPerPage.h"

#include "common/units/Rounding.h"
#include "listprint/model/RuleStyle.h"

#include <algorithm>

int RecordsPerPage(const TPageSpace &space)
{
    const qint64 line = space.Line;
    // The gap between records is half a line, rounded: a 40-pixel line gives 20.
    const qint64 gap = RoundOff(line / 2.0);
    qint64 height = space.Height;
    bool nothingAbove = true;
    if (space.Title) {
        height -= 2 * static_cast<qint64>(space.TitleLine);
        nothingAbove = false;
    }
    const bool dateAtTop = space.DatePosY == 0;
    const bool pageAtTop = space.PagePosY == 0;
    if (space.ViewDate) {
        height -= dateAtTop ? line + gap : line;
        if (dateAtTop)
            nothingAbove = false;
    }
    if (space.ViewPage) {
        if (pageAtTop)
            nothingAbove = false;
        // The page number takes a line of its own unless it shares the date's row; at the same
        // place on that row it still takes a line, but with no extra gap.
        if (!space.ViewDate || dateAtTop != pageAtTop)
            height -= pageAtTop ? line + gap : line;
        else if (space.DatePosX == space.PagePosX)
            height -= line; // on the date's row, at the same place: a line of its own
    }
    if (nothingAbove) {
        height -= Div(gap, 2);
        if (space.TopRule > 0)
            height -= Div(space.TopRule - 1, 2);
    }
    height -= line + gap; // the header row
    height += Div(gap, 2);
    if (space.BottomRule > 0)
        height -= Div(space.BottomRule, 2);
    // For example, with 1000 pixels left, a 40-pixel line, a 20-pixel gap and two rows per record,
    // 1000 over 100 gives 10 records.
    const qint64 fits = Div(height, line * std::max(space.RowCount, 1) + gap);
    // A zero or negative result still gives 1, and very large ones are capped so the cast to int
    // cannot overflow.
    return static_cast<int>(std::clamp<qint64>(fits, 1, 1 << 30));
}

int PageCountOf(int records, int recordsPerPage)
{
    if (records <= 0 || recordsPerPage <= 0)
        return 0;
    // This rounds up: 25 records at 10 per page give 3 pages.
    return (records + recordsPerPage - 1) / recordsPerPage;
}

int RuleThickness(int lineType, double scale)
{
    return static_cast<int>(RoundOff(scale * RuleStrokes(lineType)));
}
