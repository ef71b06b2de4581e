// Matching a design's paper against a printer's paper list.
#include "designers/model/PrinterPaper.h"

std::optional<TPrinterPaperChoice> MatchPrinterPaper(const QList<TPrinterPaperEntry> &papers, bool customSizes,
                                                     int paperCode, int width, int height)
{
    if (papers.isEmpty())
        return std::nullopt;
    // A paperCode of 0 skips the code search, so only the size decides.
    if (paperCode != 0) {
        for (const TPrinterPaperEntry &paper : papers) {
            if (paper.Code == paperCode)
                return TPrinterPaperChoice{paper.Code, 0, 0};
        }
    }
    for (const TPrinterPaperEntry &paper : papers) {
        // Width and height are compared as given and never swapped, so a landscape size matches a
        // portrait entry only if the caller turns it first.
        if (paper.Code != TPrinterPaperChoice::CustomCode && paper.Width == width && paper.Height == height)
            return TPrinterPaperChoice{paper.Code, 0, 0};
    }
    if (customSizes)
        return TPrinterPaperChoice{TPrinterPaperChoice::CustomCode, width, height};
    return std::nullopt;
}
