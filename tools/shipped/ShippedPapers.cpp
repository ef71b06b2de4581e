#include "tools/shipped/ShippedPapers.h"

#include "designers/model/FrameSets.h"
#include "designers/model/PaperGeometry.h"
#include "designers/model/PaperLists.h"
#include "drawing/model/BarRect.h"
#include "tools/shipped/PostalBoxes.h"
#include "tools/shipped/ShippedBackgrounds.h"

#include <QVector>

#include <algorithm>

namespace {

// Where a frame sits, in thousandths of the paper's width and height.
struct Area
{
    int l, t, r, b;
};

// Which default frames a paper carries.
enum class Frames { Address, Label, Card };

struct PaperRow
{
    PaperKind kind;
    const char *category;
    const char *name;
    int direction;
    int width; // 0.1 mm
    int height;
    int sheet; // 0 a single paper
    Frames frames;
    bool vertical; // vertical writing
};

// Postcards in pairs (vertical, then horizontal writing), envelopes in triples (upright vertical,
// upright horizontal, sideways horizontal), labels in pairs (upright, sideways: the label turned
// with its sheet), cards in triples (upright horizontal, sideways horizontal, sideways vertical).
const PaperRow Rows[] = {
    {PaperPostcard, "はがき", "通常はがき", 0, 1000, 1480, 0, Frames::Address, true},
    {PaperPostcard, "はがき", "通常はがき", 1, 1000, 1480, 0, Frames::Address, false},
    {PaperPostcard, "はがき", "Ａ４　はがき４面", 0, 1000, 1480, 1, Frames::Address, true},
    {PaperPostcard, "はがき", "Ａ４　はがき４面", 1, 1000, 1480, 1, Frames::Address, false},
    {PaperEnvelope, "長形封筒", "長形３号", 0, 1200, 2350, 0, Frames::Address, true},
    {PaperEnvelope, "長形封筒", "長形３号", 1, 1200, 2350, 0, Frames::Address, false},
    {PaperEnvelope, "長形封筒", "長形３号", 2, 2350, 1200, 0, Frames::Address, false},
    {PaperEnvelope, "長形封筒", "長形４号", 0, 900, 2050, 0, Frames::Address, true},
    {PaperEnvelope, "長形封筒", "長形４号", 1, 900, 2050, 0, Frames::Address, false},
    {PaperEnvelope, "長形封筒", "長形４号", 2, 2050, 900, 0, Frames::Address, false},
    {PaperEnvelope, "角形封筒", "角形２号", 0, 2400, 3320, 0, Frames::Address, true},
    {PaperEnvelope, "角形封筒", "角形２号", 1, 2400, 3320, 0, Frames::Address, false},
    {PaperEnvelope, "角形封筒", "角形２号", 2, 3320, 2400, 0, Frames::Address, false},
    {PaperLabelSheet, "Ａ４　ラベル", "１２面（86.4x42.3mm）", 0, 864, 423, 2, Frames::Label, false},
    {PaperLabelSheet, "Ａ４　ラベル", "１２面（86.4x42.3mm）", 1, 423, 864, 2, Frames::Label, true},
    {PaperLabelSheet, "Ａ４　ラベル", "２１面（70.0x42.3mm）", 0, 700, 423, 3, Frames::Label, false},
    {PaperLabelSheet, "Ａ４　ラベル", "２１面（70.0x42.3mm）", 1, 423, 700, 3, Frames::Label, true},
    {PaperCardSheet, "Ａ４　名刺", "１０面（91x55mm）", 0, 910, 550, 4, Frames::Card, false},
    {PaperCardSheet, "Ａ４　名刺", "１０面（91x55mm）", 1, 550, 910, 4, Frames::Card, false},
    {PaperCardSheet, "Ａ４　名刺", "１０面（91x55mm）", 2, 550, 910, 4, Frames::Card, true},
};

// Sheets 1.. in order: A4 with four postcards, twelve and twenty-one labels, ten cards.
const TSheetLayout Sheets[] = {
    {TenthMm(2100), TenthMm(2970), 2, 2, TenthMm(50), TenthMm(5), TenthMm(0), TenthMm(0)},
    {TenthMm(2100), TenthMm(2970), 2, 6, TenthMm(186), TenthMm(216), TenthMm(0), TenthMm(0)},
    {TenthMm(2100), TenthMm(2970), 3, 7, TenthMm(0), TenthMm(4), TenthMm(0), TenthMm(0)},
    {TenthMm(2100), TenthMm(2970), 2, 5, TenthMm(140), TenthMm(110), TenthMm(0), TenthMm(0)},
};

// The area cut into n lines: rows from the top in horizontal writing, columns from the right in
// vertical writing.
QVector<Area> Lines(Area a, int n, bool vertical)
{
    QVector<Area> lines;
    for (int i = 0; i < n; ++i) {
        if (vertical)
            lines.append({a.r - (a.r - a.l) * (i + 1) / n, a.t, a.r - (a.r - a.l) * i / n, a.b});
        else
            lines.append({a.l, a.t + (a.b - a.t) * i / n, a.r, a.t + (a.b - a.t) * (i + 1) / n});
    }
    return lines;
}

// The area cut in two along its lines: left and right halves in horizontal writing, top and bottom
// halves in vertical writing.
QVector<Area> Halves(Area a, bool vertical)
{
    if (vertical)
        return {{a.l, a.t, a.r, (a.t + a.b) / 2}, {a.l, (a.t + a.b) / 2, a.r, a.b}};
    return {{a.l, a.t, (a.l + a.r) / 2, a.b}, {(a.l + a.r) / 2, a.t, a.r, a.b}};
}

struct FrameSet
{
    QVector<Area> normal;
    QVector<Area> split;
    int normalBarcode = -1; // placed in the set at this position
    int splitBarcode = -1;
    Area barcodeAt{}; // only its left and top count
    Area splitBarcodeAt{};
};

// senderBoxes: the sender's block stands above the sender's row of boxes at the bottom left (the
// postal code frames themselves are put onto the boxes afterwards).
FrameSet AddressFrames(bool vertical, bool senderBoxes)
{
    FrameSet set;
    if (vertical) {
        const Area postal{440, 40, 950, 100}, address{800, 140, 950, 860}, name{420, 140, 620, 900},
            senderPostal{40, 900, 330, 950}, senderAddress{260, 420, 340, 870}, senderCompany{200, 420, 255, 870},
            senderName{150, 420, 195, 870}, contacts{40, 420, 145, 870};
        set.barcodeAt = {640, 140, 0, 0};
        set.normal = {postal, address, name, {}, senderPostal, senderAddress, {150, 420, 255, 870}};
        set.normal += Lines(contacts, 2, true);
        // The split set's company lines take the barcode's place; the barcode moves between them and
        // a narrower name.
        set.splitBarcodeAt = {590, 140, 0, 0};
        set.split = {postal};
        set.split += Lines(address, 3, true) + Lines({640, 140, 790, 600}, 3, true);
        set.split += {{400, 140, 580, 900}, {}, senderPostal};
        set.split += Lines(senderAddress, 3, true) + Lines(senderCompany, 3, true);
        set.split += {senderName};
        set.split += Lines(contacts, 4, true);
    } else {
        const Area postal{450, 40, 950, 100}, address{80, 170, 920, 330};
        // The sender's block from its postal code down, or moved up over the sender's boxes.
        const int up = senderBoxes ? 80 : 0;
        const auto sender = [up](int t, int b) { return Area{80, t - up, 920, b - up}; };
        const Area senderPostal = sender(680, 715), senderAddress = sender(720, 790), senderCompany = sender(795, 850),
                   senderName = sender(855, 900), contacts = sender(905, 975);
        set.barcodeAt = {80, 500, 0, 0};
        set.normal = {postal,           address,          {80, 350, 920, 480}, {}, senderPostal, senderAddress,
                      sender(800, 860), sender(870, 915), sender(920, 965)};
        // The split set's company lines get room for readable text; the name and the barcode move down
        // into the space above the sender.
        set.splitBarcodeAt = {80, 570, 0, 0};
        set.split = {postal};
        set.split += Lines({80, 150, 920, 310}, 3, false) + Lines({80, 310, 920, 460}, 3, false);
        set.split += {{80, 460, 920, 560}, {}, senderPostal};
        set.split += Lines(senderAddress, 3, false) + Lines(senderCompany, 3, false);
        set.split += {senderName};
        set.split += Lines(contacts, 4, false);
    }
    set.normalBarcode = TPaperFormat::NormalBarcode;
    set.splitBarcode = TPaperFormat::SplitBarcode;
    return set;
}

// Labels and cards: postal code, address, name, four additional lines (two by two) and, on labels,
// the barcode last. The split set stacks its lines (columns from the right in vertical writing) so that each holds
// readable text on the smallest label: department and post share a line, the additional lines two
// lines, and the third address line, which stays empty, is thin.
FrameSet SheetFrames(bool vertical, bool barcode)
{
    FrameSet set;
    // The address runs nearly the whole length of the label, so that the merge's two lines of a long
    // address stay readable; in vertical writing the postal code stands left of its column.
    const Area postal = vertical ? Area{100, 25, 700, 95} : Area{50, 40, 500, 170};
    const Area address = vertical ? Area{750, 20, 960, 980} : Area{20, 190, 980, 420};
    const Area name = vertical ? Area{400, 110, 700, 950} : Area{50, 440, 950, 640};
    const Area additions = vertical ? Area{100, 110, 380, 900} : Area{50, 650, 950, 870};
    set.normal = {postal, address, name};
    // Two additional lines side by side on each of two lines, so that each holds readable text.
    for (const Area &line : Lines(additions, 2, vertical))
        set.normal += Halves(line, vertical);

    // The split set's lines one after the other: their thickness in thousandths of the width, from
    // the right, in vertical writing (the postal code stands above them), of the height, below the
    // postal code, in horizontal writing.
    int from = vertical ? 50 : 140;
    const auto band = [vertical, &from](int thickness) {
        const int to = from + thickness;
        const Area area = vertical ? Area{1000 - to, 110, 1000 - from, 950} : Area{50, from, 950, to};
        from = to;
        return area;
    };
    set.split = {vertical ? Area{300, 25, 950, 95} : Area{50, 30, 500, 140}};
    set.split += {band(110), band(110), band(60), band(110)};
    set.split += Halves(band(110), vertical);
    set.split += {band(140)};
    for (const Area &line : Lines(band(100), 2, vertical))
        set.split += Halves(line, vertical);
    if (barcode) {
        set.barcodeAt = vertical ? Area{40, 110, 0, 0} : Area{50, 880, 0, 0};
        set.splitBarcodeAt = set.barcodeAt;
        set.normalBarcode = static_cast<int>(set.normal.size());
        set.normal += Area{};
        set.splitBarcode = static_cast<int>(set.split.size());
        set.split += Area{};
    }
    return set;
}

DesignRectangle ToPixels(const Area &a, qint32 W, qint32 H)
{
    return {W * a.l / 1000, H * a.t / 1000, W * a.r / 1000, H * a.b / 1000};
}

// The largest barcode that fits, running along the width or the height, kept inside the paper.
DesignRectangle BarcodeRect(const Area &at, const TPaperFormat &paper, bool alongWidth, qint32 W, qint32 H)
{
    const TBarcodeFit fit = BarcodeFitFor(alongWidth ? paper.Width() : paper.Height());
    const qint32 longSide = BarcodeLongSide(fit.Size), shortSide = BarcodeShortSide(fit.Size);
    const qint32 w = alongWidth ? longSide : shortSide, h = alongWidth ? shortSide : longSide;
    const qint32 left = std::max(0, std::min(W * at.l / 1000, W - w));
    const qint32 top = std::max(0, std::min(H * at.t / 1000, H - h));
    return {left, top, left + w, top + h};
}

// The background made for a paper that carries the boxes, by its size; none for other papers.
const TShippedBackground *BackgroundFor(const TPaperFormat &paper)
{
    if (!CarriesPostalBoxes(paper))
        return nullptr;
    for (const TShippedBackground &background : ShippedBackgrounds())
        if (TenthMm(background.Width) == paper.Width() && TenthMm(background.Height) == paper.Height())
            return &background;
    return nullptr;
}

DesignRectangle PixelsOf(const QRect &tenths)
{
    return {PaperPixels(TenthMm(tenths.left())), PaperPixels(TenthMm(tenths.top())),
            PaperPixels(TenthMm(tenths.left() + tenths.width())), PaperPixels(TenthMm(tenths.top() + tenths.height()))};
}

// The postal code frames of both sets cover the paper's rows of boxes exactly.
void PutPostalCodesOnBoxes(TPaperFormat &paper, const TShippedBackground &background)
{
    for (const bool split : {false, true}) {
        const QList<TFrameSlot> places = FrameSetSlots(DesignerKind::Address, split);
        for (int i = 0; i < places.size(); ++i) {
            if (places[i].Role != TFrameRole::PostCode || (places[i].Sender && !background.SenderBoxes))
                continue;
            const DesignRectangle row =
                PixelsOf(places[i].Sender ? SenderBoxRow(background.Height) : RecipientBoxRow(background.Width));
            if (split)
                paper.SetSplitFrame(i, row);
            else
                paper.SetNormalFrame(i, row);
        }
    }
}

TPaperFormat Paper(const PaperRow &row)
{
    TPaperFormat paper;
    paper.SetKind(row.kind);
    paper.SetCategory(QString::fromUtf8(row.category));
    paper.SetName(QString::fromUtf8(row.name));
    paper.SetDirection(row.direction);
    paper.SetWidth(TenthMm(row.width));
    paper.SetHeight(TenthMm(row.height));
    paper.SetSheetIndex(row.sheet);
    const TShippedBackground *background = BackgroundFor(paper);
    const FrameSet set = row.frames == Frames::Address
                             ? AddressFrames(row.vertical, background && background->SenderBoxes)
                             : SheetFrames(row.vertical, row.frames == Frames::Label);
    const qint32 W = PaperPixels(paper.Width()), H = PaperPixels(paper.Height());
    const bool alongWidth = !row.vertical;
    paper.SetNormalFrameCount(static_cast<int32_t>(set.normal.size()));
    for (int i = 0; i < set.normal.size(); ++i)
        paper.SetNormalFrame(i, i == set.normalBarcode ? BarcodeRect(set.barcodeAt, paper, alongWidth, W, H)
                                                       : ToPixels(set.normal[i], W, H));
    paper.SetSplitFrameCount(static_cast<int32_t>(set.split.size()));
    for (int i = 0; i < set.split.size(); ++i)
        paper.SetSplitFrame(i, i == set.splitBarcode ? BarcodeRect(set.splitBarcodeAt, paper, alongWidth, W, H)
                                                     : ToPixels(set.split[i], W, H));
    if (background) {
        paper.SetBackgroundName(background->Name);
        PutPostalCodesOnBoxes(paper, *background);
    }
    return paper;
}

} // namespace

TStandardPapers ShippedStandardPapers()
{
    TStandardPapers papers;
    for (const PaperRow &row : Rows)
        papers.Papers.append(Paper(row));
    for (const TSheetLayout &sheet : Sheets)
        papers.Sheets.append(sheet);
    return papers;
}
