// Which of a printer's papers serves a design, and which paper size and orientation each designer
// asks the printer for. Sizes in 0.1 mm, portrait as the printer lists them.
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

// What a designer asks the printer for: a size in 0.1 mm and an orientation (1 portrait, 2 landscape;
// 0 when the designer has no paper of that kind).
struct TPrinterPaperRequest
{
    int Width = 0;
    int Height = 0;
    int Orientation = 0;

    bool operator==(const TPrinterPaperRequest &) const = default;
};

// The paper of a design and, when it is one cell of a sheet, the sheet it sits on (0.1 mm).
struct TDesignPaper
{
    int Kind = 0;      // 0 postcard, 1 envelope, 2 label sheet, 3 business card sheet
    int Direction = 0; // the paper's direction
    int Width = 0;
    int Height = 0;
    bool HasSheet = false;
    int SheetWidth = 0;
    int SheetHeight = 0;
};

// The address designer: postcards by their sheet or paper size, portrait; envelopes portrait when
// upright, else turned to portrait size and printed landscape; other kinds ask for nothing.
TPrinterPaperRequest AddressPrinterPaper(const TDesignPaper &paper);
// The label designer: the sheet (or single paper) as it is, landscape from direction 1 on.
TPrinterPaperRequest LabelPrinterPaper(const TDesignPaper &paper);
