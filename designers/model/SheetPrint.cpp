/*
 * Turns a paper format and its stored sheet layout into pixel geometry at one resolution, then
 * drives the print and preview loops over that geometry through the caller's callbacks.
 * RunSheetJob walks every record and copy cell by cell and calls NewPage when AdvanceCell reports
 * a full sheet. The preview functions instead work out which record and copy each page begins
 * with, so one page can be drawn without running the pages before it. Every entry point passes the
 * job through Counts first, so page count, page start and page drawing agree on the same clamped
 * numbers.
 */
#include "designers/model/SheetPrint.h"

#include "common/units/Rounding.h"
#include "designers/model/DesignDocument.h"
#include "designers/model/LabelPaper.h"

#include <algorithm>

namespace {

qint32 Pixels(TenthMm length, int dpi)
{
    return qint32(RoundOff(double(length.value()) / 254.0 * dpi));
}

// A zero or negative copy count still prints one copy, and a count too large for an int is kept at
// INT32_MAX.
int AtLeastOne(qint64 value)
{
    return int(std::clamp<qint64>(value, 1, INT32_MAX));
}

// The job's counts kept to what the loops can run: at least one copy, the first cell on the sheet.
struct TJobCounts
{
    qint64 Records;
    int LabelCount;
    int LabelStart;
};

// Negative records become 0, so the loops run no record. LabelStart is kept within 1..Cells(),
// with Cells() taken as at least 1.
TJobCounts Counts(const TSheetJob &job, const TSheetGeometry &sheet)
{
    return {std::max<qint64>(job.Records, 0), AtLeastOne(job.LabelCount),
            std::clamp(job.LabelStart, 1, std::max(sheet.Cells(), 1))};
}

// An unset callback is skipped, so a caller may leave Label or Empty unset.
void Call(const std::function<void(TSheetCell)> &step, TSheetCell cell)
{
    if (step)
        step(cell);
}

} // namespace

bool TakesCustomerRecords(const TDesignDocument &document)
{
    if (!document.isAddress())
        return document.DataSource == 1;
    return document.PrintTarget == 0 || (document.PrintTarget == 1 && document.Paper.NormalFrameCount() > 4);
}

TSheetGeometry SheetGeometry(const TPaperFormat &paper, const TSheetLayout &storedSheet, int dpiX, int dpiY,
                             QPoint physicalOffset)
{
    TSheetGeometry geometry;
    geometry.CellWidth = Pixels(paper.Width(), dpiX);
    geometry.CellHeight = Pixels(paper.Height(), dpiY);
    // Without a sheet index, or with a stored layout lacking a column or a row, the result is a
    // single cell at (0, 0) without gaps, sized only.
    if (paper.SheetIndex() == 0 || storedSheet.Columns < 1 || storedSheet.Rows < 1)
        return geometry;
    // The values come from the layout as displayed, which can differ from the stored one for a
    // sideways sheet. Subtracting the physical offset moves the first cell by the printer's
    // unprintable margin.
    const TSheetLayout shown = DisplayedSheet(storedSheet, IsSidewaysSheet(paper), paper.Height());
    geometry.Columns = shown.Columns;
    geometry.Rows = shown.Rows;
    geometry.Left = Pixels(shown.LeftMargin, dpiX) - physicalOffset.x();
    geometry.Top = Pixels(shown.TopMargin, dpiY) - physicalOffset.y();
    geometry.GapX = Pixels(shown.HorizontalGap, dpiX);
    geometry.GapY = Pixels(shown.VerticalGap, dpiY);
    return geometry;
}

TSheetCell StartCell(int labelStart, const TSheetGeometry &sheet)
{
    const int columns = std::max(sheet.Columns, 1);
    // labelStart 5 on a 3-column sheet: index 4, column 1, row 1.
    const int index = std::clamp(labelStart, 1, std::max(sheet.Cells(), 1)) - 1;
    return {index % columns, index / columns};
}

QPoint CellOrigin(const TSheetCell &cell, const TSheetGeometry &sheet)
{
    // Each step is a cell plus its gap: column 2 with CellWidth 300, GapX 20 and Left 50 gives x =
    // 690.
    return {(sheet.CellWidth + sheet.GapX) * cell.Column + sheet.Left,
            (sheet.CellHeight + sheet.GapY) * cell.Row + sheet.Top};
}

bool AdvanceCell(TSheetCell &cell, const TSheetGeometry &sheet)
{
    if (++cell.Column < sheet.Columns)
        return false;
    cell.Column = 0;
    if (++cell.Row < sheet.Rows)
        return false;
    cell.Row = 0;
    return true;
}

void RunSheetJob(const TSheetJob &job, const TSheetGeometry &sheet, const TSheetSteps &steps)
{
    const TJobCounts counts = Counts(job, sheet);
    TSheetCell cell = StartCell(counts.LabelStart, sheet);
    for (qint64 record = 0; record < counts.Records; ++record) {
        if (steps.Record)
            steps.Record(record);
        for (int copy = 0; copy < counts.LabelCount; ++copy) {
            Call(steps.Label, cell);
            const bool full = AdvanceCell(cell, sheet);
            // NewPage is called only when a label still follows, so the last label never leaves a
            // blank page behind it.
            const bool more = copy + 1 < counts.LabelCount || record + 1 < counts.Records;
            if (full && more && steps.NewPage)
                steps.NewPage();
        }
    }
}

qint64 PreviewPageCount(const TSheetJob &job, const TSheetGeometry &sheet)
{
    const TJobCounts counts = Counts(job, sheet);
    const qint64 cells = std::max(sheet.Cells(), 1);
    // Cells used, counting the ones skipped before the start: 10 records × 2 copies from cell 5 on
    // a 12-cell sheet use 24 cells, so 2 pages. With no records and start 1 the count is 0.
    const qint64 used = counts.Records * counts.LabelCount + counts.LabelStart - 1;
    return (used + cells - 1) / cells;
}

TPreviewStart PreviewPageStart(const TSheetJob &job, const TSheetGeometry &sheet, qint64 page)
{
    if (page <= 0)
        return {};
    const TJobCounts counts = Counts(job, sheet);
    // Labels placed before page `page`: the cells of the earlier pages minus the skipped start
    // cells. With 12 cells, start 5 and page 1 that is 8, so with 3 copies the page starts at
    // record 2 with 2 copies already shown.
    const qint64 shown = qint64(std::max(sheet.Cells(), 1)) * page - counts.LabelStart + 1;
    return {shown / counts.LabelCount, int(shown % counts.LabelCount)};
}

void RunPreviewPage(const TSheetJob &job, const TSheetGeometry &sheet, qint64 page, const TSheetSteps &steps)
{
    const TJobCounts counts = Counts(job, sheet);
    const TPreviewStart start = PreviewPageStart(job, sheet, page);
    TSheetCell cell;
    // Only page 0 shows the cells before LabelStart; every later page begins at cell (0, 0).
    if (page <= 0) {
        for (int i = 1; i < counts.LabelStart; ++i) {
            Call(steps.Empty, cell);
            AdvanceCell(cell, sheet);
        }
    }
    for (qint64 record = start.Record; record < counts.Records; ++record) {
        if (steps.Record)
            steps.Record(record);
        // Only the page's first record skips the copies shown on the previous page.
        for (int copy = record == start.Record ? start.SkippedCopies : 0; copy < counts.LabelCount; ++copy) {
            Call(steps.Label, cell);
            // A full sheet ends the page here, so no Empty call follows.
            if (AdvanceCell(cell, sheet))
                return;
        }
    }
    // The cells no label reached (a sheet the labels filled returned above).
    do
        Call(steps.Empty, cell);
    while (!AdvanceCell(cell, sheet));
}

DesignRectangle SheetBoundingRect(const DesignRectangle &united, const TSheetGeometry &sheet96)
{
    // A single column or row adds nothing; with 3 columns the right edge moves by 2 × (CellWidth +
    // GapX).
    return {united.Left + sheet96.Left, united.Top + sheet96.Top,
            united.Right + (sheet96.CellWidth + sheet96.GapX) * (sheet96.Columns - 1) + sheet96.Left,
            united.Bottom + (sheet96.CellHeight + sheet96.GapY) * (sheet96.Rows - 1) + sheet96.Top};
}
