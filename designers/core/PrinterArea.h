// The printable area of a designer's document on the designer's printer: the printer is set to the
// document's paper first, then its metrics are taken.
#pragma once

class TDesignDocument;
class TPrinterInfo;

// The document's PrintableRect for the printer choice (none, or no printer installed: the whole
// paper). The printer's paper is set to the document's, the choice takes the printer's current
// settings, and the drawing objects' printer metrics follow.
void UpdatePrinterArea(TDesignDocument &document, TPrinterInfo *printer);
