/*
 * Binds a document to a standard or custom paper by index and derives from that paper its pixel
 * size, printable area and the global FontScaleLength. The other functions compute the barcode
 * size that fits, the size the printer is asked for and the printable area in design units.
 */
#include "designers/model/PaperBinding.h"

#include "common/app/AppError.h"
#include "common/units/Rounding.h"
#include "designers/model/DesignDocument.h"
#include "designers/model/LabelPaper.h"
#include "designers/model/PaperFiles.h"
#include "designers/model/PaperGeometry.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/FontHeights.h"

#include <QDir>

#include <algorithm>

namespace {

bool HasSheet(const TDesignDocument &document)
{
    // A layout equal to a default-constructed one counts as no sheet.
    return document.Sheet != TSheetLayout();
}

} // namespace

TPaperBinding LoadStandardPaper(TDesignDocument &document)
{
    switch (ReadStandardPaper(document.PaperIndex, document.Paper, document.Sheet)) {
    case TPaperRead::Read:
        break;
    case TPaperRead::FileMissing:
        // A missing standard file throws; a foreign file or an absent paper are returned as
        // results.
        throw EAppError(QStringLiteral("ファイル %1 を開けません").arg(QDir::toNativeSeparators(StandardPaperPath())));
    case TPaperRead::ForeignFile:
        return TPaperBinding::ForeignStandardFile;
    case TPaperRead::PaperMissing:
        return TPaperBinding::NotFound;
    }
    if (!document.isAddress())
        document.WritingDirection = WritingDirectionOf(document.Paper);
    TakePaperSettings(document);
    return TPaperBinding::Found;
}

bool LoadCustomPaper(TDesignDocument &document)
{
    TCustomPaper custom;
    TSheetLayout sheet;
    // Reads go into locals, so a failed read leaves Paper and Sheet as they were.
    if (!ReadCustomPaper(CustomPaperId(document.PaperIndex), document.Kind, custom, sheet))
        return false;
    document.Paper = custom.Paper();
    document.Sheet = sheet;
    if (!document.isAddress())
        document.WritingDirection = custom.WritingFlag() != 0;
    TakePaperSettings(document);
    return true;
}

TPaperBinding BindPaper(TDesignDocument &document, qint32 paperIndex)
{
    const qint32 before = document.PaperIndex;
    // Set first, since both loads read the index from the document; only an exception from the
    // standard-paper load restores the old index.
    document.PaperIndex = paperIndex;
    try {
        if (!IsCustomPaperIndex(paperIndex))
            return LoadStandardPaper(document);
    } catch (...) {
        document.PaperIndex = before;
        throw;
    }
    return LoadCustomPaper(document) ? TPaperBinding::Found : TPaperBinding::NotFound;
}

void TakePaperSettings(TDesignDocument &document)
{
    const TPaperFormat &paper = document.Paper;
    if (document.isAddress()) {
        document.BackgroundBitmap = LoadPaperBackground(paper);
        document.BackgroundWork = document.BackgroundBitmap;
    }
    document.PaperPixelWidth = PaperPixels(paper.Width());
    document.PaperPixelHeight = PaperPixels(paper.Height());
    // Runs after the pixel sizes, which the fallback area uses as the whole paper.
    UpdatePrintableArea(document);
    const qint32 longer = std::max(paper.Width(), paper.Height()).value();
    // Example: for a paper of 1000 × 1481, the address designer takes 1481 and the others take
    // 1481 / 2 × 3 = 740 × 3 = 2220, with the integer division first.
    FontScaleLength = document.isAddress() ? longer : longer / 2 * 3;
}

void UpdateBarcodeFit(TDesignDocument &document)
{
    const TPaperFormat &paper = document.Paper;
    const TenthMm length = document.isAddress() ? (paper.Direction() == 0 ? paper.Height() : paper.Width())
                                                : std::max(paper.Width(), paper.Height());
    // Passed in, and written back with whatever ChooseBarcodeSize leaves in it, also when that
    // returns false.
    quint8 size = document.BarcodeFitSize;
    document.BarcodeDoesNotFit = !ChooseBarcodeSize(length.value(), size);
    document.BarcodeFitSize = size;
}

TPrinterPaperRequest PrinterPaperRequest(const TDesignDocument &document)
{
    const TPaperFormat &paper = document.Paper;
    const TSheetLayout &sheet = document.Sheet;
    const bool hasSheet = HasSheet(document);
    // With a sheet, the sheet's own size is requested in place of the paper's; envelopes use the
    // paper's size in every case.
    const qint32 width = (hasSheet ? sheet.SheetWidth : paper.Width()).value();
    const qint32 height = (hasSheet ? sheet.SheetHeight : paper.Height()).value();
    if (!document.isAddress())
        return {width, height, paper.Direction() < 1 ? 1 : 2};
    switch (paper.Kind()) {
    case PaperPostcard:
        return {width, height, 1};
    case PaperEnvelope:
        // For an envelope, a direction below 2 asks for the paper as it is with 1; a higher
        // direction asks for width and height exchanged with 2. Other address kinds get a
        // default-constructed request.
        if (paper.Direction() < 2)
            return {paper.Width().value(), paper.Height().value(), 1};
        return {paper.Height().value(), paper.Width().value(), 2};
    default:
        return {};
    }
}

DesignRectangle PrintableArea(const TDesignDocument &document, const std::optional<TPrintableMetrics> &printer,
                              bool sheetShift)
{
    // Without metrics, or with a scale or page size of 0 or less, the area is the whole paper from
    // 0, 0; this also keeps the divisions away from zero.
    if (!printer || printer->ScaleX <= 0 || printer->ScaleY <= 0 || printer->PageWidth <= 0 || printer->PageHeight <= 0)
        return {0, 0, document.PaperPixelWidth, document.PaperPixelHeight};
    const auto left = qint32(RoundOff(printer->OffsetX / printer->ScaleX));
    const auto top = qint32(RoundOff(printer->OffsetY / printer->ScaleY));
    // Example: OffsetX 50 and ScaleX 2.5 give left 20; PageWidth 2000 adds 800, so the area runs
    // from 20 to 820.
    DesignRectangle area{left, top, left + qint32(RoundOff(printer->PageWidth / printer->ScaleX)),
                         top + qint32(RoundOff(printer->PageHeight / printer->ScaleY))};
    // The printable area is shown on the first label of a label sheet, the sheet as it is shown.
    if (sheetShift && !document.isAddress() && HasSheet(document)) {
        const TSheetLayout shown =
            DisplayedSheet(document.Sheet, IsSidewaysSheet(document.Paper), document.Paper.Height());
        area = area.translated(-PaperPixels(shown.LeftMargin), -PaperPixels(shown.TopMargin));
    }
    return area;
}

void UpdatePrintableArea(TDesignDocument &document)
{
    if (document.PrintableAreaUpdater)
        document.PrintableAreaUpdater(document);
    else
        document.PrintableRect = PrintableArea(document, std::nullopt);
}
