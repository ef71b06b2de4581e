// The sheet arithmetic of printing and preview: the eight values at the screen's and a printer's
// resolution, the first cell, the order of records, copies and pages of a job, the preview's pages,
// and the bounding rectangle widened to the sheet.
#include "designers/model/SheetPrint.h"

#include "designers/model/DesignDocument.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Builds an A4 sheet, 2100 × 2970 tenths of a millimetre, with the given grid; margins and gaps
// are also in tenths of a millimetre and default to 0.
TSheetLayout PrintSheet(int columns, int rows, int left = 0, int top = 0, int hGap = 0, int vGap = 0)
{
    TSheetLayout s;
    s.SheetWidth = TenthMm(2100);
    s.SheetHeight = TenthMm(2970);
    s.Columns = columns;
    s.Rows = rows;
    s.LeftMargin = TenthMm(left);
    s.TopMargin = TenthMm(top);
    s.HorizontalGap = TenthMm(hGap);
    s.VerticalGap = TenthMm(vGap);
    return s;
}

// Builds a paper of the given kind and direction, sized in tenths of a millimetre. Sheet index 0
// leaves it without a sheet, as the postcard case below shows.
TPaperFormat PrintPaper(uint8_t kind, int32_t direction, int width, int height, int32_t sheetIndex)
{
    TPaperFormat p;
    p.SetKind(kind);
    p.SetDirection(direction);
    p.SetWidth(TenthMm(width));
    p.SetHeight(TenthMm(height));
    p.SetSheetIndex(sheetIndex);
    return p;
}

// Only the columns and rows are set, because the walks below are checked only through cell
// numbers, record numbers and page breaks.
TSheetGeometry Grid(int columns, int rows)
{
    TSheetGeometry g;
    g.Columns = columns;
    g.Rows = rows;
    return g;
}

// The steps as text: "r2" a record merged, a cell number (1-based) a label, "e3" an empty cell, "/"
// a new page.
struct StepTrace
{
    QStringList steps;
    // The four callbacks come in the order the comment above lists them: record, label, empty
    // cell, new page. Each lambda captures this, so the trace must outlive every call of the
    // returned steps, as it does within each loop body.
    TSheetSteps sink(const TSheetGeometry &sheet)
    {
        // Cells count row by row from 1, so in 2 columns the cell at column 1, row 1 is 1 × 2 + 1
        // + 1 = 4. The column count is copied into the lambda, so the geometry need not outlive
        // the call.
        auto number = [columns = sheet.Columns](TSheetCell c) { return c.Row * columns + c.Column + 1; };
        return {[this](qint64 r) { steps << QStringLiteral("r%1").arg(r); },
                [this, number](TSheetCell c) { steps << QString::number(number(c)); },
                [this, number](TSheetCell c) { steps << QStringLiteral("e%1").arg(number(c)); },
                [this] { steps << QStringLiteral("/"); }};
    }
    // Steps are joined by single spaces, and a job with no steps gives the empty string.
    std::string text() const { return steps.join(' ').toStdString(); }
};

TEST(SheetPrint, GeometryAtTheScreensAndAPrintersResolution)
{
    // 2 × 5 labels of 90 × 50 mm, margins 13 and 18.5 mm, gaps 4 and 5 mm.
    const TSheetLayout sheet = PrintSheet(2, 5, 130, 185, 40, 50);
    const TPaperFormat upright = PrintPaper(PaperLabelSheet, 0, 900, 500, 1);
    // Sideways: shown 50 wide and 90 high; the turned sheet has 5 columns and 2 rows, its left edge
    // the stored top margin and its top edge the far margin 2100 - 2 × 900 - 40 - 130 = 130.
    const TPaperFormat sideways = PrintPaper(PaperLabelSheet, 1, 500, 900, 1);
    // At 96 dpi each length becomes millimetres / 25.4 × 96, rounded: 90 mm gives 340, 50 mm gives
    // 189, the margins 13 and 18.5 mm give 49 and 70, and the gaps 4 and 5 mm give 15 and 19. At
    // 600 dpi 90 mm gives 2126 and 13 mm gives 307.
    struct Case
    {
        const char *name;
        TPaperFormat paper;
        int dpi;
        // These are the printer's physical offsets in device pixels. They come off the left and
        // top margins only, and the gaps keep 94 and 118.
        QPoint physical;
        TSheetGeometry expected;
    } cases[] = {
        {"96 dpi", upright, 96, {}, {340, 189, 2, 5, 49, 70, 15, 19}},
        {"600 dpi less the physical offsets", upright, 600, {25, 30}, {2126, 1181, 2, 5, 307 - 25, 437 - 30, 94, 118}},
        {"sideways at 96 dpi", sideways, 96, {}, {189, 340, 5, 2, 70, 49, 19, 15}},
        {"sideways at 600 dpi", sideways, 600, {25, 30}, {1181, 2126, 5, 2, 437 - 25, 307 - 30, 118, 94}},
        {"a postcard without sheet is one cell at the origin",
         PrintPaper(PaperPostcard, 0, 1000, 1480, 0),
         600,
         {25, 30},
         {2362, 3496, 1, 1, 0, 0, 0, 0}},
    };
    // With sheet index 0 the sheet is ignored, leaving one cell the size of the 100 × 148 mm
    // postcard (2362 × 3496 at 600 dpi) at the origin, with nothing subtracted. The same
    // resolution is passed across and down.
    for (const Case &c : cases)
        EXPECT_EQ(SheetGeometry(c.paper, sheet, c.dpi, c.dpi, c.physical), c.expected) << c.name;
}

TEST(SheetPrint, StartCellAndCellOrigins)
{
    // This is the 96 dpi geometry from the test above. One cell's pitch is 340 + 15 = 355 across
    // and 189 + 19 = 208 down.
    const TSheetGeometry sheet{340, 189, 2, 5, 49, 70, 15, 19};
    struct Case
    {
        int labelStart;
        TSheetCell cell;
        QPoint origin;
    } cases[] = {
        {1, {0, 0}, {49, 70}},           {4, {1, 1}, {49 + 355, 70 + 208}},
        {7, {0, 3}, {49, 70 + 3 * 208}}, {10, {1, 4}, {49 + 355, 70 + 4 * 208}},
        {0, {0, 0}, {49, 70}},    // no first cell chosen: the first
        {99, {1, 4}, {404, 902}}, // beyond the sheet: its last cell
    };
    // The label start counts from 1, row by row. Start 4 is (1, 1), whose origin is 49 + 355 =
    // 404, 70 + 208 = 278, and start 7 is (0, 3). Starts outside the sheet go to the first or the
    // last cell.
    for (const Case &c : cases) {
        const TSheetCell cell = StartCell(c.labelStart, sheet);
        EXPECT_EQ(cell, c.cell) << c.labelStart;
        EXPECT_EQ(CellOrigin(cell, sheet), c.origin) << c.labelStart;
    }
}

TEST(SheetPrint, PrintJobPlacesCopiesAndBeginsPagesOnlyWhenMoreFollow)
{
    struct Case
    {
        const char *name;
        TSheetJob job;
        TSheetGeometry sheet;
        const char *expected;
    } cases[] = {
        {"10 cells from 4, three records twice", {3, 2, 4}, Grid(2, 5), "r0 4 5 r1 6 7 r2 8 9"},
        {"a sheet filled exactly ends without an empty page", {3, 2, 1}, Grid(2, 3), "r0 1 2 r1 3 4 r2 5 6"},
        {"three copies overflow into a second page", {3, 3, 1}, Grid(2, 3), "r0 1 2 3 r1 4 5 6 / r2 1 2 3"},
        {"a page fills in the middle of a record's copies", {2, 3, 3}, Grid(2, 2), "r0 3 4 / 1 r1 2 3 4"},
        {"single postcards: a page per copy", {2, 2, 1}, Grid(1, 1), "r0 1 / 1 / r1 1 / 1"},
        {"without records the design prints once", {1, 3, 2}, Grid(2, 1), "r0 2 / 1 2"},
        {"no copies asked: one", {2, 0, 1}, Grid(2, 2), "r0 1 r1 2"},
        {"an empty list prints nothing", {0, 2, 1}, Grid(2, 2), ""},
    };
    // A job is records, copies per record and the first cell, counted from 1. The print walk
    // reports no empty cells. A record step comes once before its copies, even when they run onto
    // a new page. A page break comes only before a label that needs one. A copy count of 0 prints
    // one copy.
    for (const Case &c : cases) {
        StepTrace trace;
        RunSheetJob(c.job, c.sheet, trace.sink(c.sheet));
        EXPECT_EQ(trace.text(), c.expected) << c.name;
    }
}

TEST(SheetPrint, PreviewPagesAndWhereEachBegins)
{
    struct Case
    {
        const char *name;
        TSheetJob job;
        TSheetGeometry sheet;
        qint64 pages;
        qint64 page;
        TPreviewStart start;
    } cases[] = {
        {"page 0 begins with the first record", {8, 3, 3}, Grid(2, 5), 3, 0, {0, 0}},
        {"page 1: 8 labels shown, the third record's third copy", {8, 3, 3}, Grid(2, 5), 3, 1, {2, 2}},
        {"page 2: 18 labels shown", {8, 3, 3}, Grid(2, 5), 3, 2, {6, 0}},
        {"a full last sheet adds no page", {3, 2, 1}, Grid(2, 3), 1, 0, {0, 0}},
        {"without records the copies alone", {1, 3, 9}, Grid(2, 5), 2, 1, {0, 2}},
    };
    // Eight records of three copies from cell 3 on 10 cells: page 0 takes 8 labels, page 1 ten and
    // page 2 the last 6, so there are 3 pages. The start is the record and copy of the page's
    // first label, so 8 labels shown give 8 / 3 = 2 and 8 % 3 = 2. With one record of three copies
    // from cell 9, cells 9 and 10 take two copies and page 1 begins at copy 2.
    for (const Case &c : cases) {
        EXPECT_EQ(PreviewPageCount(c.job, c.sheet), c.pages) << c.name;
        EXPECT_EQ(PreviewPageStart(c.job, c.sheet, c.page), c.start) << c.name;
    }
}

TEST(SheetPrint, PreviewPageDrawsLabelsAndOutlinesTheRest)
{
    struct Case
    {
        const char *name;
        TSheetJob job;
        TSheetGeometry sheet;
        qint64 page;
        const char *expected;
    } cases[] = {
        {"page 0 leaves the cells before the first empty", {8, 3, 3}, Grid(2, 5), 0, "e1 e2 r0 3 4 5 r1 6 7 8 r2 9 10"},
        {"page 1 continues inside a record's copies", {8, 3, 3}, Grid(2, 5), 1, "r2 1 r3 2 3 4 r4 5 6 7 r5 8 9 10"},
        {"the last page outlines the cells no label reached",
         {8, 3, 3},
         Grid(2, 5),
         2,
         "r6 1 2 3 r7 4 5 6 e7 e8 e9 e10"},
        {"without records the design fills its copies", {1, 2, 2}, Grid(2, 2), 0, "e1 r0 2 3 e4"},
        {"no labels: every cell empty", {0, 1, 1}, Grid(2, 1), 0, "e1 e2"},
    };
    // Unlike the print walk, the preview reports the cells before the first label and after the
    // last as empty, and it repeats the record step at the top of a page that continues a record's
    // copies. With no records every cell of the page is empty.
    for (const Case &c : cases) {
        StepTrace trace;
        RunPreviewPage(c.job, c.sheet, c.page, trace.sink(c.sheet));
        EXPECT_EQ(trace.text(), c.expected) << c.name;
    }
}

TEST(SheetPrint, BoundingRectangleWidenedToTheSheet)
{
    const TSheetGeometry sheet{340, 189, 2, 5, 49, 70, 15, 19};
    // The rectangle moves by the sheet's left and top margins and stretches over the remaining
    // cells: right 300 + 355 + 49 = 704, bottom 150 + 4 × 208 + 70 = 1052.
    EXPECT_EQ(SheetBoundingRect({10, 20, 300, 150}, sheet),
              (DesignRectangle{59, 90, 300 + 355 + 49, 150 + 4 * 208 + 70}));
    // A one-cell grid leaves the rectangle as it is.
    EXPECT_EQ(SheetBoundingRect({10, 20, 300, 150}, Grid(1, 1)), (DesignRectangle{10, 20, 300, 150}));
}

TEST(SheetPrint, WhichLayoutsTakeCustomerRecords)
{
    struct Case
    {
        DesignerKind kind;
        quint8 printTarget;
        quint8 dataSource;
        int normalFrames;
        bool expected;
    } cases[] = {
        {DesignerKind::Address, 0, 1, 4, true},  {DesignerKind::Address, 1, 1, 5, true},
        {DesignerKind::Address, 1, 1, 4, false}, // the sender stands in the recipient's frames
        {DesignerKind::Address, 2, 1, 7, false}, {DesignerKind::Label, 0, 1, 0, true},
        {DesignerKind::Card, 0, 2, 0, false},
    };
    // Each case builds a fresh document of its kind and sets only the print target, data source
    // and normal frame count. In these cases target 2 and data source 2 take no records, while
    // target 1 takes them with five normal frames but not with four.
    for (const Case &c : cases) {
        TDesignDocument document(c.kind);
        document.PrintTarget = c.printTarget;
        document.DataSource = c.dataSource;
        document.Paper.SetNormalFrameCount(c.normalFrames);
        EXPECT_EQ(TakesCustomerRecords(document), c.expected)
            << int(c.kind) << " target " << int(c.printTarget) << " source " << int(c.dataSource);
    }
}

} // namespace
