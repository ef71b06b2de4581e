/*
 * Works out a document's printable area on the chosen printer. UpdatePrinterArea first pushes the
 * document's paper and orientation to the printer, makes it current and sets its metrics, then
 * reads the area through PrinterChoiceArea. Called alone, PrinterChoiceArea only reads the
 * printer's stored metrics.
 */
#include "designers/core/PrinterArea.h"

#include "common/ui/PrtInfo.h"
#include "designers/core/PrtUtils.h"
#include "designers/model/DesignDocument.h"
#include "designers/model/PaperBinding.h"
#include "drawing/model/PrinterMetrics.h"
#include "platform/PrintSystem.h"

void UpdatePrinterArea(TDesignDocument &document, TPrinterInfo *printer)
{
    // With no printer chosen, or none installed, the area comes from the document alone, with no
    // metrics.
    if (!printer || PrintSystem::Printers().isEmpty()) {
        document.PrintableRect = PrintableArea(document, std::nullopt);
        return;
    }
    const TPrinterPaperRequest paper = PrinterPaperRequest(document);
    SetPrinterPaper(0, paper.Orientation, paper.Width, paper.Height);
    printer->SelectCurrentPrinter();
    // A zero or negative resolution on either axis means no measurement, and default metrics are
    // set instead.
    const bool measured = printer->DpiX > 0 && printer->DpiY > 0;
    SetCurrentPrinter(measured ? PrinterMetrics{true, printer->DpiX, printer->DpiY, printer->OffsetX, printer->OffsetY}
                               : PrinterMetrics{});
    document.PrintableRect = PrinterChoiceArea(document, printer, true);
}

DesignRectangle PrinterChoiceArea(const TDesignDocument &document, const TPrinterInfo *printer, bool sheetShift)
{
    if (!printer || PrintSystem::Printers().isEmpty())
        return PrintableArea(document, std::nullopt);
    // The printable width is the physical width less the left offset and the right margin, for
    // example 2100 − 40 − 50 = 2010; the height is computed the same way.
    const TPrintableMetrics metrics{printer->OffsetX,
                                    printer->OffsetY,
                                    printer->PhysicalWidth - printer->OffsetX - printer->MarginRight,
                                    printer->PhysicalHeight - printer->OffsetY - printer->MarginBottom,
                                    printer->ScaleX,
                                    printer->ScaleY};
    return PrintableArea(document, metrics, sheetShift);
}
