/*
 * Converts paper lengths in 0.1 mm to 96-dpi design pixels, and uses that for two jobs: rescaling
 * a paper's frames and laying out the dialogs' previews. ScaleFrames works out x and y ratios as
 * the new size over the base paper's size. Each meaningful frame then goes through ScaledRect,
 * except the one fixed index per set, which goes through FixedRect; that keeps the frame's size
 * and pulls its position back inside the paper. Both preview builders share PreviewFactor,
 * PreviewPanel and AddFrames: they pick a factor, centre the panel in the frame and append the
 * normal frames offset to the first cell. Every 64-bit intermediate passes through Clamped before
 * it reaches a qint32 field.
 */
#include "designers/model/PaperGeometry.h"

#include "common/units/Rounding.h"

#include <algorithm>
#include <limits>

namespace {

// The smallest width and height, in design pixels, that ScaledRect leaves a scaled frame; a
// shorter side is regrown from its left or top edge.
constexpr qint32 MinimumFrameSide = 10;
// A damaged sheet record paints no more cells than this across or down.
constexpr int MaximumCells = 200;

// Saturates to the qint32 range, so scaled or offset coordinates stop at the limits instead of
// wrapping.
qint32 Clamped(qint64 value)
{
    return static_cast<qint32>(
        std::clamp<qint64>(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

qint32 Scaled(qint32 value, double ratio)
{
    return Clamped(RoundOff(value * ratio));
}

double Ratio(TenthMm length, TenthMm base)
{
    // A zero base side gives ratio 1, so that axis keeps its coordinates instead of dividing by
    // zero; for example, width 1480 over base 1000 gives 1.48.
    return base.value() != 0 ? static_cast<double>(length.value()) / base.value() : 1.0;
}

DesignRectangle ScaledRect(const DesignRectangle &r, double xRatio, double yRatio)
{
    DesignRectangle s{Scaled(r.Left, xRatio), Scaled(r.Top, yRatio), Scaled(r.Right, xRatio), Scaled(r.Bottom, yRatio)};
    // Sides are measured in 64 bits because Right - Left of two qint32 values can overflow; for
    // example, Left 100 and Right 105 at ratio 1 give width 5, so Right becomes 110.
    if (qint64(s.Right) - s.Left < MinimumFrameSide)
        s.Right = Clamped(qint64(s.Left) + MinimumFrameSide);
    if (qint64(s.Bottom) - s.Top < MinimumFrameSide)
        s.Bottom = Clamped(qint64(s.Top) + MinimumFrameSide);
    return s;
}

// Kept at 0 or more and moved back so that it ends inside the paper's side.
qint32 KeptInside(qint32 start, qint64 length, qint32 side)
{
    // Start 300 with length 200 on side 400 moves back to 200. A frame longer than the side ends
    // up at side - length, which is negative, because the end check runs after the move to 0.
    qint64 at = std::max<qint64>(start, 0);
    if (at + length > side)
        at = side - length;
    return Clamped(at);
}

DesignRectangle FixedRect(const DesignRectangle &r, double xRatio, double yRatio, bool keptInWidth, qint32 W, qint32 H)
{
    // The width and height come from the unscaled rectangle, so only the position scales. Only the
    // axis picked by keptInWidth is pulled inside the paper; the other axis is just scaled.
    const qint64 width = qint64(r.Right) - r.Left;
    const qint64 height = qint64(r.Bottom) - r.Top;
    qint32 x = Scaled(r.Left, xRatio);
    qint32 y = Scaled(r.Top, yRatio);
    if (keptInWidth)
        x = KeptInside(x, width, W);
    else
        y = KeptInside(y, height, H);
    return {x, y, Clamped(x + width), Clamped(y + height)};
}

} // namespace

qint32 PaperPixels(TenthMm length)
{
    // 254 tenths of a millimetre make one inch; for example, 1000 (100 mm) gives 377.95, which
    // rounds to 378.
    return Clamped(RoundOff(length.value() / 254.0 * 96.0));
}

std::optional<qint64> PaperSizeFromText(const QString &text)
{
    constexpr qint64 Cap = 32767;
    // "12.5" gives 125, while "", ".", "1.2.3" and "-1" give nothing; tenths of 32767 or more
    // return the cap without rounding.
    bool digit = false;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c != u'.')
            return std::nullopt;
    }
    if (!digit || text.count(u'.') > 1)
        return std::nullopt;
    // Plenty of digits would overflow a double's integer range only far above the cap.
    const double value = text.toDouble();
    return value * 10 >= Cap ? Cap : RoundOff(value * 10);
}

TFixedFrames AddressFixedFrames(int32_t direction)
{
    // A nonzero direction (horizontal writing) keeps the barcode inside the paper along its width.
    return {TPaperFormat::NormalBarcode, TPaperFormat::SplitBarcode, direction != 0};
}

void ScaleFrames(TPaperFormat &paper, const TPaperFormat &base, TenthMm width, TenthMm height,
                 const TFixedFrames &fixed)
{
    const double xRatio = Ratio(width, base.Width());
    const double yRatio = Ratio(height, base.Height());
    const qint32 W = PaperPixels(width);
    const qint32 H = PaperPixels(height);
    const auto scale = [&](const DesignRectangle &r, bool isFixed) {
        return isFixed ? FixedRect(r, xRatio, yRatio, fixed.KeptInWidth, W, H) : ScaledRect(r, xRatio, yRatio);
    };
    // Only the base's meaningful frames are written. Frames of the paper past those counts keep
    // their old contents, and the stored frame counts are not changed here.
    for (int i = 0; i < base.NormalFrameCount(); ++i)
        paper.SetNormalFrame(i, scale(base.NormalFrame(i), i == fixed.Normal));
    for (int i = 0; i < base.SplitFrameCount(); ++i)
        paper.SetSplitFrame(i, scale(base.SplitFrame(i), i == fixed.Split));
    paper.SetWidth(width);
    paper.SetHeight(height);
}

QRect TPaperPreview::CellRect(int c, int r) const
{
    // Cells step from FirstCell by the cell size plus the gap; for example, x 10, cell width 80,
    // gap 5 and column 2 give x = 10 + 2 × 85 = 180.
    return QRect(FirstCell.x() + c * (Cell.width() + Gap.width()), FirstCell.y() + r * (Cell.height() + Gap.height()),
                 Cell.width(), Cell.height());
}

double PreviewFactor(QSize paperPixels, QSize frame, bool rounded)
{
    if (paperPixels.width() <= 0 || paperPixels.height() <= 0 || frame.width() <= 0 || frame.height() <= 0)
        return 0;
    const auto part = [&](int side) {
        const double ninety = 0.9 * side;
        return rounded ? static_cast<double>(RoundOff(ninety)) : ninety;
    };
    // The smaller fit wins, so the paper stays within 90% of both sides; for example, a 400×200
    // paper in a 200×200 frame gives min(180/200, 180/400) = 0.45.
    return std::min(part(frame.height()) / paperPixels.height(), part(frame.width()) / paperPixels.width());
}

QRect PreviewPanel(QSize paperPixels, double factor, QSize frame)
{
    const auto w = static_cast<int>(RoundHalfEven(paperPixels.width() * factor));
    const auto h = static_cast<int>(RoundHalfEven(paperPixels.height() * factor));
    // Div halves the leftover space to place the top-left corner; for example, frame width 200 and
    // panel width 180 give x = 10.
    return QRect(static_cast<int>(Div(frame.width() - w, 2)), static_cast<int>(Div(frame.height() - h, 2)), w, h);
}

QRect ScaledFrame(const DesignRectangle &frame, double factor, QPoint offset)
{
    // The width and height are the scaled right and bottom minus the scaled left and top, not a
    // scaled width, so each edge lands exactly where scaling that edge puts it.
    const qint64 left = Scaled(frame.Left, factor);
    const qint64 top = Scaled(frame.Top, factor);
    return QRect(Clamped(left + offset.x()), Clamped(top + offset.y()), Clamped(Scaled(frame.Right, factor) - left),
                 Clamped(Scaled(frame.Bottom, factor) - top));
}

namespace {

// The paper's normal frames scaled and moved to the first cell.
void AddFrames(TPaperPreview &preview, const TPaperFormat &paper)
{
    for (int i = 0; i < paper.NormalFrameCount(); ++i)
        preview.Frames.append(ScaledFrame(paper.NormalFrame(i), preview.Factor, preview.FirstCell));
}

} // namespace

TPaperPreview NewLayoutPreview(const TPaperFormat &paper, const TSheetLayout &sheet, QSize frame)
{
    TPaperPreview preview;
    // A sheet index of 1 or more makes the paper one cell of a sheet, so the factor and the panel
    // come from the sheet's size instead of the paper's.
    const bool onSheet = paper.SheetIndex() >= 1;
    const QSize paperPx(PaperPixels(paper.Width()), PaperPixels(paper.Height()));
    const QSize pixels = onSheet ? QSize(PaperPixels(sheet.SheetWidth), PaperPixels(sheet.SheetHeight)) : paperPx;
    // A paper without width or height gives an empty preview even when it sits on a valid sheet.
    if (paperPx.isEmpty())
        return preview;
    preview.Factor = PreviewFactor(pixels, frame, true);
    if (preview.Factor <= 0)
        return preview;
    preview.Panel = PreviewPanel(pixels, preview.Factor, frame);
    preview.Cell = preview.Panel.size();
    if (onSheet) {
        const auto scaled = [&](TenthMm length) {
            return static_cast<int>(Clamped(RoundOff(length.value() / 254.0 * 96.0 * preview.Factor)));
        };
        // The cell adds 0.5 before RoundOff, unlike the panel; for example, 378 pixels at factor
        // 0.45 is 170.1, and adding 0.5 gives 171.
        preview.Cell = QSize(static_cast<int>(Clamped(RoundOff(paperPx.width() * preview.Factor + 0.5))),
                             static_cast<int>(Clamped(RoundOff(paperPx.height() * preview.Factor + 0.5))));
        preview.FirstCell = QPoint(scaled(sheet.LeftMargin), scaled(sheet.TopMargin));
        preview.Gap = QSize(scaled(sheet.HorizontalGap), scaled(sheet.VerticalGap));
        // A negative column or row count becomes 0, so no cells are drawn.
        preview.Columns = std::clamp(sheet.Columns, 0, MaximumCells);
        preview.Rows = std::clamp(sheet.Rows, 0, MaximumCells);
    }
    // FirstCell stays (0, 0) for a single paper, so its frames are offset only within the panel.
    AddFrames(preview, paper);
    return preview;
}

TPaperPreview CustomPaperPreview(const TPaperFormat &paper, QSize frame)
{
    TPaperPreview preview;
    const QSize pixels(PaperPixels(paper.Width()), PaperPixels(paper.Height()));
    // Here 90% of the frame is not rounded first, and no sheet fields are set, so Columns and Rows
    // stay 1.
    preview.Factor = PreviewFactor(pixels, frame, false);
    if (preview.Factor <= 0)
        return preview;
    preview.Panel = PreviewPanel(pixels, preview.Factor, frame);
    preview.Cell = preview.Panel.size();
    AddFrames(preview, paper);
    return preview;
}
