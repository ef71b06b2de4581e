// Where the designers print and preview on a multi-up sheet: the sheet's eight values at a
// resolution, the first cell, the cell-by-cell advance, the pages of a print job and of the preview,
// and the design's bounding rectangle widened to the sheet. A single paper is a sheet of one cell at
// the paper's origin.
#pragma once

#include "common/units/Lengths.h"
#include "designers/model/PaperFormat.h"

#include <QPoint>

#include <functional>

class TDesignDocument;

// Whether printing merges customer records: the address designer for print target 0, or 1 on a
// paper of more than four normal frames; the label designer for data source 1 (customers).
bool TakesCustomerRecords(const TDesignDocument &document);

// The sheet in pixels of one resolution: cells, their count, the first cell's edges and the gaps.
struct TSheetGeometry
{
    qint32 CellWidth = 0;
    qint32 CellHeight = 0;
    qint32 Columns = 1;
    qint32 Rows = 1;
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 GapX = 0;
    qint32 GapY = 0;

    qint32 Cells() const { return Columns * Rows; }
    bool operator==(const TSheetGeometry &) const = default;
};

// The sheet of the paper at dpiX × dpiY, the cells the paper's size. A sideways label or card sheet
// is taken as shown (turned a quarter); the first cell's edges are reduced by the printer's physical
// offsets. A paper without sheet is one cell at (0, 0).
TSheetGeometry SheetGeometry(const TPaperFormat &paper, const TSheetLayout &storedSheet, int dpiX, int dpiY,
                             QPoint physicalOffset = {});

struct TSheetCell
{
    qint32 Column = 0;
    qint32 Row = 0;

    bool operator==(const TSheetCell &) const = default;
};

// Cell labelStart (1-based, kept within the sheet) in rows of the given columns.
TSheetCell StartCell(int labelStart, const TSheetGeometry &sheet);
// The cell's top-left corner.
QPoint CellOrigin(const TSheetCell &cell, const TSheetGeometry &sheet);
// The next cell: the column advances, after the last column the row; after the last row the cell
// returns to the first one and the result is true (the sheet is full).
bool AdvanceCell(TSheetCell &cell, const TSheetGeometry &sheet);

// A job: Records records (a layout without customer records prints once: 1), LabelCount copies of
// each from cell LabelStart on. Counts below 1 are taken as 1.
struct TSheetJob
{
    qint64 Records = 1;
    int LabelCount = 1;
    int LabelStart = 1;
};

// What a print or preview page does, in order.
struct TSheetSteps
{
    std::function<void(qint64 record)> Record;  // merge the record
    std::function<void(TSheetCell cell)> Label; // one copy in the cell
    std::function<void(TSheetCell cell)> Empty; // a cell without label (preview only)
    std::function<void()> NewPage;              // the page is full and more labels follow
};

// The print loop's order: each record, its copies cell by cell, a new page when the page is full and
// more copies or records follow (never after the last label).
void RunSheetJob(const TSheetJob &job, const TSheetGeometry &sheet, const TSheetSteps &steps);

// The preview's pages for the job.
qint64 PreviewPageCount(const TSheetJob &job, const TSheetGeometry &sheet);
// Where preview page `page` (0-based) begins: its first record and the copies of it already shown.
struct TPreviewStart
{
    qint64 Record = 0;
    int SkippedCopies = 0;

    bool operator==(const TPreviewStart &) const = default;
};
TPreviewStart PreviewPageStart(const TSheetJob &job, const TSheetGeometry &sheet, qint64 page);
// One preview page: on page 0 the cells before the first one empty, then the labels from the page's
// start until the sheet is full or the labels end, then the rest of the sheet's cells empty.
void RunPreviewPage(const TSheetJob &job, const TSheetGeometry &sheet, qint64 page, const TSheetSteps &steps);

// The union of the design's objects widened to the whole sheet: the first cell's edges added to
// left and top, the further columns and rows to right and bottom (96-dpi pixels).
DesignRectangle SheetBoundingRect(const DesignRectangle &united, const TSheetGeometry &sheet96);
