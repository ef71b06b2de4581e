// The printable area of a designer's document on the designer's printer: the printer is set to the
// document's paper first, then its metrics are taken.
#pragma once

#include "common/units/Lengths.h"

class TDesignDocument;
class TPrinterInfo;

// The document's PrintableRect for the printer choice (none, or no printer installed: the whole
// paper). The printer's paper is set to the document's, the choice takes the printer's current
// settings, and the drawing objects' printer metrics follow.
void UpdatePrinterArea(TDesignDocument &document, TPrinterInfo *printer);
// The printable area from the printer choice's metrics as they stand (no paper set, no printer
// taken); sheetShift false: of the whole sheet, as the sheet preview shows it.
DesignRectangle PrinterChoiceArea(const TDesignDocument &document, const TPrinterInfo *printer, bool sheetShift);
