// Which of a printer's papers serves a design. Sizes in 0.1 mm, portrait as the printer lists them
// (what each designer asks for: PrinterPaperRequest in PaperBinding.h).
#pragma once

#include <QList>
#include <QString>

#include <optional>

// One paper a printer lists.
struct TPrinterPaperEntry
{
    int Code = 0;   // the paper number (9 A4, ...)
    int Width = 0;  // portrait, 0.1 mm
    int Height = 0; // portrait, 0.1 mm
    QString Name;
};

// The paper to set: a listed paper, or the custom code with its own size.
struct TPrinterPaperChoice
{
    static constexpr int CustomCode = 256;

    int Code = 0;
    int Width = 0;  // only for the custom code
    int Height = 0; // only for the custom code

    bool isCustom() const { return Code == CustomCode; }
    bool operator==(const TPrinterPaperChoice &) const = default;
};

// A given code when the printer lists it; else the first listed paper of exactly that size (never the
// custom code); else a custom size when the printer takes custom sizes; else none, and the printer
// keeps the paper it has. A printer that lists no papers gets none.
std::optional<TPrinterPaperChoice> MatchPrinterPaper(const QList<TPrinterPaperEntry> &papers, bool customSizes,
                                                     int paperCode, int width, int height);
