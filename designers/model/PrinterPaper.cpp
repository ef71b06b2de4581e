// Matching a design's paper against a printer's paper list.
#include "designers/model/PrinterPaper.h"

namespace {

constexpr int PostcardKind = 0;
constexpr int EnvelopeKind = 1;
constexpr int Portrait = 1;
constexpr int Landscape = 2;

} // namespace

std::optional<TPrinterPaperChoice> MatchPrinterPaper(const QList<TPrinterPaperEntry> &papers, bool customSizes,
                                                     int paperCode, int width, int height)
{
    if (papers.isEmpty())
        return std::nullopt;
    if (paperCode != 0) {
        for (const TPrinterPaperEntry &paper : papers) {
            if (paper.Code == paperCode)
                return TPrinterPaperChoice{paper.Code, 0, 0};
        }
    }
    for (const TPrinterPaperEntry &paper : papers) {
        if (paper.Code != TPrinterPaperChoice::CustomCode && paper.Width == width && paper.Height == height)
            return TPrinterPaperChoice{paper.Code, 0, 0};
    }
    if (customSizes)
        return TPrinterPaperChoice{TPrinterPaperChoice::CustomCode, width, height};
    return std::nullopt;
}

TPrinterPaperRequest AddressPrinterPaper(const TDesignPaper &paper)
{
    switch (paper.Kind) {
    case PostcardKind:
        if (paper.HasSheet)
            return {paper.SheetWidth, paper.SheetHeight, Portrait};
        return {paper.Width, paper.Height, Portrait};
    case EnvelopeKind:
        if (paper.Direction < 2)
            return {paper.Width, paper.Height, Portrait};
        return {paper.Height, paper.Width, Landscape};
    default:
        return {};
    }
}

TPrinterPaperRequest LabelPrinterPaper(const TDesignPaper &paper)
{
    const int orientation = paper.Direction < 1 ? Portrait : Landscape;
    if (paper.HasSheet)
        return {paper.SheetWidth, paper.SheetHeight, orientation};
    return {paper.Width, paper.Height, orientation};
}
