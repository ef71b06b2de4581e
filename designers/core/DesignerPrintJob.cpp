/*
 * Drives a designer print or preview through the sheet job runner. The settings and hooks become a
 * TSheetJob, and TSheetSteps callbacks merge each record into the frames, draw the design's
 * objects back to front at each cell origin and, when printing, start new pages. PrintDesign
 * prepares the printer, sets print offsets on the objects, may turn the layout, and runs the job
 * once or once per copy. It relies on JobCleanup's destructor to free caches, turn the layout back
 * and restore records in that order, whether or not an error escapes. RenderPreviewPage records
 * one page at 96 dpi into a metafile and outlines each cell in grey.
 */
#include "designers/core/DesignerPrintJob.h"

#include "common/app/AppError.h"
#include "common/ui/Hourglass.h"
#include "common/ui/PrtInfo.h"
#include "common/units/Rounding.h"
#include "designers/model/DesignDocument.h"
#include "drawing/model/MetafileEx.h"
#include "listprint/PrinterOutput.h"
#include "listprint/TaskWindows.h"

#include <QPainter>
#include <QPrinter>

namespace {

// The data frames of the current set after a merge.
void UpdateFrames(TDesignDocument &document)
{
    // A document without frames merges without touching any frame.
    if (!document.hasFrames())
        return;
    for (const TFrame &frame : document.frames().Current())
        frame.Object->Update(false);
}

// Merges entry `record` of the settings' data list, then refreshes the frames. value() falls back
// to -1 for an index outside the list. Without a MergeRecord hook, nothing is merged or refreshed.
void MergeAt(TDesignDocument &document, const TDesignerPrintSettings &settings, const TDesignerPrintHooks &hooks,
             qint64 record)
{
    if (!hooks.MergeRecord)
        return;
    hooks.MergeRecord(settings.DataList.value(record, -1));
    UpdateFrames(document);
}

// Runs once per list entry when the layout takes records, else once for the design alone. A
// 12-entry list gives 12 runs and an empty list gives 0. A layout without records gives 1 whatever
// the list holds. Label count and start pass through unchanged.
TSheetJob JobOf(const TDesignerPrintSettings &settings, bool takesRecords)
{
    return {takesRecords ? qint64(settings.DataList.size()) : 1, settings.LabelCount, settings.LabelStart};
}

// The print offsets of every object for the current printer, and the illustrations' printer kind.
void SetPrintOffsets(TDesignDocument &document, QPoint offset, bool onSheet, bool limitedPrinter)
{
    if (document.hasFrames()) {
        for (const TFrame &frame : document.frames().Current())
            frame.Object->SetPrintOffset(offset, onSheet);
    }
    for (const auto &illust : document.Illusts) {
        illust->SetPrintOffset(offset, onSheet);
        // Only illustrations take the limited-printer flag; words, figures and QR codes get the
        // offset alone.
        illust->SetLimitedPrinter(limitedPrinter);
    }
    for (const auto &word : document.Words)
        word->SetPrintOffset(offset, onSheet);
    for (const auto &figure : document.Figures)
        figure->SetPrintOffset(offset, onSheet);
    for (const auto &code : document.QRCodes)
        code->SetPrintOffset(offset, onSheet);
}

// Undoes what printing built up: illustrations and figures drop their print caches, and QR codes
// go back to screen resolution. Called from JobCleanup, so it also runs after a failed job.
void FreePrintCaches(TDesignDocument &document)
{
    for (const auto &illust : document.Illusts)
        illust->FreePrintCache();
    for (const auto &figure : document.Figures)
        figure->FreePrintCache();
    for (const auto &code : document.QRCodes)
        code->RestoreScreenResolution();
}

// What runs after the job in any case, in this order, on the way out.
class JobCleanup
{
public:
    // Holds references only, so the document and hooks must outlive it, as PrintDesign's
    // parameters do.
    JobCleanup(TDesignDocument &document, const TDesignerPrintHooks &hooks) : document(document), hooks(hooks) {}
    // Destructors must not throw, because a throw during unwinding ends the program. That is why
    // an error from RestoreRecords is swallowed here rather than passed on.
    ~JobCleanup()
    {
        FreePrintCaches(document);
        if (turned && hooks.TurnLayout)
            hooks.TurnLayout();
        if (hooks.RestoreRecords) {
            try {
                hooks.RestoreRecords();
            } catch (...) {
                // The job's own error, if any, is the one to report; the frames keep the last record.
            }
        }
    }
    JobCleanup(const JobCleanup &) = delete;
    JobCleanup &operator=(const JobCleanup &) = delete;

    // PrintDesign sets this right after its own TurnLayout call, so the layout is turned back only
    // when this job turned it.
    bool turned = false;

private:
    TDesignDocument &document;
    const TDesignerPrintHooks &hooks;
};

} // namespace

void PrintDesign(TDesignDocument &document, const TDesignerPrintSettings &settings, const QString &title,
                 const TDesignerPrintHooks &hooks)
{
    PrinterOutput output;
    QPrinter &printer = output.printer();
    // A copy count below 1 is treated as one copy.
    const int copies = std::max(printer.copyCount(), 1);
    // A printer that makes copies itself gets them as a count, any other the set again.
    const bool printerCopies = !output.toFile() && printer.supportsMultipleCopies();
    // Example: 3 copies on a printer that supports copies gives a count of 3 and one run of the
    // set. Printing to a file or to a printer without that support gives a count of 1, and the
    // loop below runs the set three times.
    printer.setCopyCount(printerCopies ? copies : 1);
    printer.setDocName(title);

    const TaskWindowsDisabled disabled;
    QPainter painter;
    {
        // Made before anything can throw. On an error the catch handler aborts and rethrows first,
        // and this destructor runs as the exception leaves the block. On success it runs before
        // output.finish().
        JobCleanup cleanup(document, hooks);
        try {
            // When begin() fails the painter is not active, so the catch handler only rethrows.
            if (!painter.begin(&printer))
                throw EAppError(QStringLiteral("印刷を開始できません。"));
            const HourglassCursor hourglass;
            const TPrinterInfo info = TPrinterInfo::Current();
            const bool onSheet = document.Paper.SheetIndex() != 0;
            // The geometry uses the printer's own resolution and physical offset, so cell origins
            // come out in printer pixels.
            const TSheetGeometry sheet =
                SheetGeometry(document.Paper, document.Sheet, info.DpiX, info.DpiY, QPoint(info.OffsetX, info.OffsetY));
            // Needs both a reverse request and a turn hook. The flag is set right after the turn,
            // so a later failure still turns the layout back.
            if (settings.Reverse && hooks.TurnLayout) {
                hooks.TurnLayout();
                cleanup.turned = true;
            }
            // The flap adds to the vertical offset only, in the settings' 0.1 mm units. For
            // example, Offset (20, 30) with Flap 50 gives (20, 80).
            SetPrintOffsets(document, settings.Offset + QPoint(0, settings.Flap), onSheet, settings.LimitedPrinter);

            // The job takes records exactly when a MergeRecord hook exists.
            const TSheetJob job = JobOf(settings, bool(hooks.MergeRecord));
            // ZOrder is walked from its end to its start, so the first entry is printed last and
            // ends up on top. The third step is left empty, and the fourth starts a new page.
            const TSheetSteps steps{[&](qint64 record) { MergeAt(document, settings, hooks, record); },
                                    [&](TSheetCell cell) {
                                        const QPoint origin = CellOrigin(cell, sheet);
                                        for (auto object = document.ZOrder.crbegin(); object != document.ZOrder.crend();
                                             ++object)
                                            (*object)->Print(painter, origin.x(), origin.y());
                                    },
                                    {},
                                    [&] { printer.newPage(); }};
            // Each repeated run of the set begins on a new page, so two copies never share a page.
            for (int set = 0; set < (printerCopies ? 1 : copies); ++set) {
                if (set > 0)
                    printer.newPage();
                RunSheetJob(job, sheet, steps);
            }
            // Ends the document; an error of the job leaves it unfinished and aborted.
            if (!painter.end())
                throw EAppError(QStringLiteral("印刷を完了できません。"));
        } catch (...) {
            // Only an active painter is aborted and ended.
            if (painter.isActive()) {
                printer.abort();
                painter.end();
            }
            // Rethrown so the caller reports the error; output.finish() is then never reached.
            throw;
        }
    }
    output.finish();
}

// Built by the same JobOf as the printed job.
TSheetJob PreviewJob(const TDesignerPrintSettings &settings, bool takesRecords)
{
    return JobOf(settings, takesRecords);
}

void RenderPreviewPage(TMetafileEx &metafile, QSize size, TDesignDocument &document,
                       const TDesignerPrintSettings &settings, const TSheetGeometry &sheet96, qint64 page,
                       const TDesignerPrintHooks &hooks)
{
    // Converts 0.1 mm to 96 dpi pixels (254 tenths make an inch), rounding half to even. For
    // example, 127 gives 48 px and 10 gives 3.78, which rounds to 4.
    const QPoint offset(int(RoundHalfEven(settings.Offset.x() / 254.0 * 96)),
                        int(RoundHalfEven(settings.Offset.y() / 254.0 * 96)));
    metafile.Record(size.width(), size.height(), [&](QPainter &canvas) {
        // A cell's one-pixel grey outline, its right and bottom edges inside the cell.
        auto outline = [&](TSheetCell cell) {
            const QPoint origin = CellOrigin(cell, sheet96);
            // save/restore keeps the grey pen and empty brush from reaching the objects drawn
            // afterwards.
            canvas.save();
            canvas.setPen(QPen(QColor(128, 128, 128), 0));
            canvas.setBrush(Qt::NoBrush);
            // The size is one pixel smaller because a stroked rectangle grows by the pen width. A
            // 200 × 100 cell is outlined from its column 0 to 199 and row 0 to 99.
            canvas.drawRect(QRect(origin, QSize(sheet96.CellWidth - 1, sheet96.CellHeight - 1)));
            canvas.restore();
        };
        const TSheetSteps steps{[&](qint64 record) { MergeAt(document, settings, hooks, record); },
                                [&](TSheetCell cell) {
                                    // Unlike the print, the preview adds the settings' offset to
                                    // the origin here instead of handing it to the objects.
                                    const QPoint at = CellOrigin(cell, sheet96) + offset;
                                    for (auto object = document.ZOrder.crbegin(); object != document.ZOrder.crend();
                                         ++object)
                                        (*object)->Draw(canvas, at.x(), at.y());
                                    // Drawn after the objects so the outline stays visible over
                                    // them.
                                    outline(cell);
                                },
                                outline,
                                {}};
        RunPreviewPage(JobOf(settings, bool(hooks.MergeRecord)), sheet96, page, steps);
    });
}
