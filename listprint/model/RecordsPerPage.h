// How many records fit on a printed list page, and the page count that follows. All lengths are
// printer pixels, measured as the print engine measures them.
#pragma once

struct TPageSpace
{
    int Height = 0;    // the printable page height less the top margin
    int Line = 0;      // one text line of the body font
    int TitleLine = 0; // one line of the title font (one and a half times the body size)
    bool Title = false;
    bool ViewDate = false;
    int DatePosX = 0; // 0 left, 1 centre, 2 right
    int DatePosY = 0; // 0 top, 1 bottom
    bool ViewPage = false;
    int PagePosX = 0;
    int PagePosY = 0;
    int TopRule = 0;    // thickness of the top rule, 0 when it is off
    int BottomRule = 0; // thickness of the bottom rule, 0 when it is off
    int RowCount = 1;   // text lines per record
};

// Records per page, at least 1: a page always holds a record, even one that does not fit, so
// that the page count stays defined.
int RecordsPerPage(const TPageSpace &space);

// Pages for the records, rounded up; 0 without records.
int PageCountOf(int records, int recordsPerPage);

// Strokes of one printer pixel that make a rule of that type (0 to 5; another type as 0), with
// `scale` printer pixels to one 96-dpi pixel.
int RuleThickness(int lineType, double scale);
