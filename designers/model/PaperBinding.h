// Binding a document to the paper its paper index names: the standard papers of Lyt.fmt, the custom
// papers of CstmL.fmt, and what follows from the paper (background, writing direction, size in
// pixels, font scale, printable area, the largest customer barcode that fits).
#pragma once

#include "common/units/Lengths.h"

#include <functional>
#include <optional>

class TDesignDocument;

enum class TPaperBinding {
    Found,
    ForeignStandardFile, // Lyt.fmt has another signature: the paper stays as it was, the read goes on
    NotFound,            // no such paper: the document asks for a paper change
};

// Record PaperIndex of Lyt.fmt and its sheet. A record or sheet beyond the file's counts is not found;
// a Lyt.fmt that cannot be read throws EAppError. Paper and Sheet change only when found.
TPaperBinding LoadStandardPaper(TDesignDocument &document);
// The custom paper of id −PaperIndex that fits the designer's kind (label designers also take its
// writing flag and sheet). False, and Paper unchanged, when there is none.
bool LoadCustomPaper(TDesignDocument &document);
// PaperIndex becomes the index and its paper is loaded, standard or custom. A Lyt.fmt that cannot be
// read throws EAppError with the document unchanged.
TPaperBinding BindPaper(TDesignDocument &document, qint32 paperIndex);

// What a new paper brings: the address designer's background, the size in pixels, the printable area
// and the font scale.
void TakePaperSettings(TDesignDocument &document);
// BarcodeFitSize and BarcodeDoesNotFit for the paper.
void UpdateBarcodeFit(TDesignDocument &document);

// The printer's paper for the document: width × height in 0.1 mm and orientation (1 portrait,
// 2 landscape; 0 with no size for papers of no printer size).
struct TPrinterPaperRequest
{
    qint32 Width = 0;
    qint32 Height = 0;
    int Orientation = 0;

    bool operator==(const TPrinterPaperRequest &) const = default;
};
TPrinterPaperRequest PrinterPaperRequest(const TDesignDocument &document);

// The printer's printable area: physical offsets and page size in printer pixels, and printer pixels
// per 96-dpi pixel.
struct TPrintableMetrics
{
    int OffsetX = 0;
    int OffsetY = 0;
    int PageWidth = 0;
    int PageHeight = 0;
    double ScaleX = 0;
    double ScaleY = 0;
};
// The printable area in 96-dpi pixels of the paper: the whole paper without a printer (or with one
// whose metrics are zero); on a label sheet moved by minus the first label's position on the sheet
// as shown, unless sheetShift is false (the sheet preview shows the whole sheet).
DesignRectangle PrintableArea(const TDesignDocument &document, const std::optional<TPrintableMetrics> &printer,
                              bool sheetShift = true);

// Sets PrintableRect through the document's PrintableAreaUpdater (the designer window's printer), or to
// the whole paper without one.
void UpdatePrintableArea(TDesignDocument &document);
