/*
 * Converts label and card sheets between their stored form and the form the dialogs show, and
 * derives the dialogs' limits, lists, buttons and preview. DisplayedSheet and StoredSheet swap
 * sides, counts and gaps and recompute the one margin that has no stored counterpart through
 * FarMargin. The custom sheet table is addressed by a 1-based sheet index kept in each custom
 * paper. AppendCustomLabelPaper and RemoveCustomPaper keep those indexes matching the table.
 * LabelSheetPreview turns the stored sheet through DisplayedSheet and scales its 0.1 mm values to
 * preview pixels.
 */
#include "designers/model/LabelPaper.h"

#include "common/units/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

// The margin on the far side of the stored columns: what the turned sheet shows as its top margin,
// and, read back, the stored left margin.
TenthMm FarMargin(const TSheetLayout &stored, TenthMm labelHeight, TenthMm nearMargin)
{
    // The sum runs in 64 bits and is clamped back to 32. With columns 0 the gap term is 0 through
    // the max.
    const qint64 columns = stored.Columns;
    // Example: width 2100, labelHeight 400, 4 columns, gap 25 and near margin 50 give 2100 - 1600
    // - 75 - 50 = 375.
    const qint64 far = qint64(stored.SheetWidth.value()) - labelHeight.value() * columns -
                       stored.HorizontalGap.value() * std::max<qint64>(columns - 1, 0) - nearMargin.value();
    return TenthMm(static_cast<qint32>(std::clamp<qint64>(far, INT32_MIN, INT32_MAX)));
}

qint32 Limit(qint64 value)
{
    return static_cast<qint32>(std::clamp<qint64>(value, INT32_MIN, INT32_MAX));
}

} // namespace

bool IsSidewaysSheet(const TPaperFormat &paper)
{
    return (paper.Kind() == PaperLabelSheet || paper.Kind() == PaperCardSheet) && paper.Direction() != 0;
}

TSheetLayout DisplayedSheet(const TSheetLayout &stored, bool sideways, TenthMm labelHeight)
{
    if (!sideways)
        return stored;
    TSheetLayout shown;
    shown.SheetWidth = stored.SheetHeight;
    shown.SheetHeight = stored.SheetWidth;
    shown.Columns = stored.Rows;
    shown.Rows = stored.Columns;
    shown.LeftMargin = stored.TopMargin;
    shown.TopMargin = FarMargin(stored, labelHeight, stored.LeftMargin);
    shown.HorizontalGap = stored.VerticalGap;
    shown.VerticalGap = stored.HorizontalGap;
    return shown;
}

TSheetLayout StoredSheet(const TSheetLayout &displayed, bool sideways, TenthMm labelHeight)
{
    if (!sideways)
        return displayed;
    TSheetLayout stored;
    stored.SheetWidth = displayed.SheetHeight;
    stored.SheetHeight = displayed.SheetWidth;
    stored.Columns = displayed.Rows;
    stored.Rows = displayed.Columns;
    stored.TopMargin = displayed.LeftMargin;
    stored.HorizontalGap = displayed.VerticalGap;
    stored.VerticalGap = displayed.HorizontalGap;
    // This is computed on the already swapped stored fields with the shown top margin as the near
    // margin. Because the FarMargin equation is symmetric in the two margins, it returns the
    // stored left margin DisplayedSheet started from, apart from clamping.
    stored.LeftMargin = FarMargin(stored, labelHeight, displayed.TopMargin);
    return stored;
}

int32_t CustomWritingFlag(const TPaperFormat &base)
{
    // A square base gives 1 here, while WritingDirectionOf gives false for a square label, since
    // it needs the width strictly greater.
    if (base.Width() >= base.Height())
        return 1;
    return base.Kind() == PaperCardSheet && base.Direction() == CardSidewaysHorizontal ? 1 : 0;
}

bool WritingDirectionOf(const TPaperFormat &paper)
{
    return paper.Height() < paper.Width() ||
           (paper.Kind() == PaperCardSheet && paper.Direction() == CardSidewaysHorizontal);
}

TFixedFrames LabelFixedFrames(const TPaperFormat &paper)
{
    TFixedFrames fixed;
    if (paper.Kind() != PaperLabelSheet)
        return fixed;
    // These are indexes of the last frame in each set. A paper with no frames in a set gets -1.
    fixed.Normal = paper.NormalFrameCount() - 1;
    fixed.Split = paper.SplitFrameCount() - 1;
    fixed.KeptInWidth = paper.Direction() == LabelUpright;
    return fixed;
}

int32_t AppendCustomLabelPaper(TCustomPapers &papers, TCustomPaper paper, const TSheetLayout &sheet)
{
    // The sheet is appended first, so the table's new size is the 1-based index of that sheet.
    // Example: two sheets before, and the paper gets index 3.
    papers.Sheets.append(sheet);
    TPaperFormat format = paper.Paper();
    format.SetSheetIndex(static_cast<int32_t>(papers.Sheets.size()));
    paper.SetPaper(format);
    return papers.Append(paper);
}

void RemoveCustomPaper(TCustomPapers &papers, int position)
{
    if (position < 0 || position >= papers.Papers.size())
        return;
    const int32_t removed = papers.Papers[position].Paper().SheetIndex();
    papers.Papers.removeAt(position);
    // An index of 0 or one past the table leaves the table untouched, with only the paper removed.
    if (removed < 1 || removed > papers.Sheets.size())
        return;
    papers.Sheets.removeAt(removed - 1);
    for (TCustomPaper &paper : papers.Papers) {
        TPaperFormat format = paper.Paper();
        // Indexes above the removed sheet's index drop by one because the table closed up behind
        // it. Example: removing sheet 2 of 4 turns indexes 3 and 4 into 2 and 3.
        if (format.SheetIndex() >= removed) {
            format.SetSheetIndex(format.SheetIndex() - 1);
            paper.SetPaper(format);
        }
    }
}

TLabelLimits ApplyLimits(const std::array<qint32, LabelValueCount> &displayed)
{
    TLabelLimits l;
    l.Values = displayed;
    // Minimums in tag order: 50 mm for the sheet sides, 5 mm for the label sides, 1 for the
    // counts, and 0 for the margins and gaps.
    l.Minimum = {500, 500, 50, 50, 1, 1, 0, 0, 0, 0};
    l.Maximum[SheetWidthValue] = 5940;
    l.Maximum[SheetHeightValue] = 5940;
    auto &v = l.Values;
    const auto set = [&](int tag, qint64 maximum) {
        l.Maximum[tag] = Limit(maximum);
        // Each value is clamped as soon as its limit is set, so later limits are built from
        // already clamped values. The max keeps the upper bound at least the minimum, as
        // std::clamp requires, while Maximum keeps the raw limit that Enabled tests.
        v[tag] = std::clamp(v[tag], l.Minimum[tag], std::max(l.Minimum[tag], l.Maximum[tag]));
    };
    set(SheetWidthValue, 5940);
    set(SheetHeightValue, 5940);
    set(LabelWidthValue, v[SheetWidthValue]);
    set(LabelHeightValue, v[SheetHeightValue]);
    set(ColumnsValue, Div(v[SheetWidthValue], v[LabelWidthValue]));
    set(RowsValue, Div(v[SheetHeightValue], v[LabelHeightValue]));
    set(LeftMarginValue, qint64(v[SheetWidthValue]) - qint64(v[LabelWidthValue]) * v[ColumnsValue]);
    set(TopMarginValue, qint64(v[SheetHeightValue]) - qint64(v[LabelHeightValue]) * v[RowsValue]);
    set(HorizontalGapValue,
        Div(qint64(v[SheetWidthValue]) - qint64(v[LabelWidthValue]) * v[ColumnsValue] - v[LeftMarginValue],
            v[ColumnsValue] - 1));
    set(VerticalGapValue,
        Div(qint64(v[SheetHeightValue]) - qint64(v[LabelHeightValue]) * v[RowsValue] - v[TopMarginValue],
            v[RowsValue] - 1));
    // Sheet and label sides are always enabled; the counts, margins and gaps are then judged by
    // their limits.
    for (int tag = 0; tag < LabelValueCount; ++tag)
        l.Enabled[tag] = true;
    for (int tag : {ColumnsValue, RowsValue})
        l.Enabled[tag] = l.Maximum[tag] > 1;
    for (int tag : {LeftMarginValue, TopMarginValue, HorizontalGapValue, VerticalGapValue})
        l.Enabled[tag] = l.Maximum[tag] > 0;
    return l;
}

std::array<qint32, LabelValueCount> DisplayedValues(const TSheetLayout &s, TenthMm labelWidth, TenthMm labelHeight)
{
    return {
        s.SheetWidth.value(), s.SheetHeight.value(), labelWidth.value(),      labelHeight.value(),  s.Columns, s.Rows,
        s.LeftMargin.value(), s.TopMargin.value(),   s.HorizontalGap.value(), s.VerticalGap.value()};
}

TSheetLayout SheetOfValues(const std::array<qint32, LabelValueCount> &v)
{
    TSheetLayout s;
    s.SheetWidth = TenthMm(v[SheetWidthValue]);
    s.SheetHeight = TenthMm(v[SheetHeightValue]);
    s.Columns = v[ColumnsValue];
    s.Rows = v[RowsValue];
    s.LeftMargin = TenthMm(v[LeftMarginValue]);
    s.TopMargin = TenthMm(v[TopMarginValue]);
    s.HorizontalGap = TenthMm(v[HorizontalGapValue]);
    s.VerticalGap = TenthMm(v[VerticalGapValue]);
    return s;
}

QVector<TPaperListEntry> LabelCategoryEntries(const QVector<TPaperFormat> &papers, uint8_t kind)
{
    QVector<TPaperListEntry> entries;
    QString previous;
    bool any = false;
    for (int i = 0; i < papers.size(); ++i) {
        if (papers[i].Kind() != kind)
            continue;
        const QString category = papers[i].Category();
        // The any flag lets the first record of the kind be listed whatever its category. Only
        // changes between consecutive records of the kind start a new entry.
        if (!any || category != previous)
            entries.append({category, i});
        previous = category;
        any = true;
    }
    return entries;
}

QVector<TPaperListEntry> LabelPaperEntries(const QVector<TPaperFormat> &papers, int first)
{
    QVector<TPaperListEntry> entries;
    if (first < 0 || first >= papers.size())
        return entries;
    const uint8_t kind = papers[first].Kind();
    const QString category = papers[first].Category();
    // The walk stops at the first record whose kind or category differs, so only one consecutive
    // run is listed. Equal adjacent names give a single entry, carrying the first record number.
    for (int i = first; i < papers.size() && papers[i].Kind() == kind && papers[i].Category() == category; ++i) {
        const QString name = papers[i].Name();
        if (entries.isEmpty() || entries.last().Text != name)
            entries.append({name, i});
    }
    return entries;
}

int FirstRecordOfKind(const QVector<TPaperFormat> &papers, uint8_t kind)
{
    for (int i = 0; i < papers.size(); ++i)
        if (papers[i].Kind() == kind)
            return i;
    return -1;
}

TLabelDirectionChoice LabelDirectionChoice(uint8_t kind, int32_t direction)
{
    if (kind == PaperCardSheet)
        return {direction != CardUpright, direction == CardSidewaysVertical};
    return {direction != LabelUpright, false};
}

int32_t LabelPaperIndex(uint8_t kind, int32_t number, TLabelDirectionChoice choice)
{
    // Example: card number 10 with both buttons gives 12, and with only "横" gives 11, matching its
    // direction values 2 and 1. A sideways label of number 10 gives 11.
    int32_t index = number + (choice.Sideways ? 1 : 0);
    if (kind == PaperCardSheet && choice.VerticalWriting)
        ++index;
    return index;
}

TBarcodeFit LabelBarcodeFit(const TPaperFormat &paper, bool custom)
{
    if (custom)
        return BarcodeFitFor(paper.Direction() != LabelUpright ? paper.Height() : paper.Width());
    return BarcodeFitFor(std::max(paper.Width(), paper.Height()));
}

TPaperPreview LabelSheetPreview(const TPaperFormat &paper, const TSheetLayout &storedSheet, QSize frame)
{
    TPaperPreview preview;
    // Only custom papers with a 1-based sheet index are drawn on a sheet; the others are previewed
    // at their own size.
    const bool onSheet = paper.SheetIndex() >= 1;
    const TSheetLayout shown = DisplayedSheet(storedSheet, IsSidewaysSheet(paper), paper.Height());
    const QSize label(PaperPixels(paper.Width()), PaperPixels(paper.Height()));
    const QSize pixels = onSheet ? QSize(PaperPixels(shown.SheetWidth), PaperPixels(shown.SheetHeight)) : label;
    preview.Factor = PreviewFactor(pixels, frame, true);
    // On this early return, only Factor is set.
    if (preview.Factor <= 0 || label.isEmpty())
        return preview;
    preview.Panel = PreviewPanel(pixels, preview.Factor, frame);
    const auto scaled = [&](qint64 pixelsOrTenths, bool tenths) {
        // Tenths of a millimetre become pixels at 96 per inch, with 254 tenths to the inch.
        // Example: 254 gives 96 px before the factor. The result is clamped to 0 through 2^20.
        const double px = tenths ? pixelsOrTenths / 254.0 * 96.0 : double(pixelsOrTenths);
        return static_cast<int>(std::clamp<qint64>(RoundOff(px * preview.Factor), 0, 1 << 20));
    };
    preview.Cell = QSize(scaled(label.width(), false), scaled(label.height(), false));
    if (onSheet) {
        preview.FirstCell = QPoint(scaled(shown.LeftMargin.value(), true), scaled(shown.TopMargin.value(), true));
        preview.Gap = QSize(scaled(shown.HorizontalGap.value(), true), scaled(shown.VerticalGap.value(), true));
        // The counts are clamped to 0 through 200.
        preview.Columns = std::clamp(shown.Columns, 0, 200);
        preview.Rows = std::clamp(shown.Rows, 0, 200);
    } else {
        // Without a sheet, the single cell fills the whole panel.
        preview.Cell = preview.Panel.size();
    }
    for (int i = 0; i < paper.NormalFrameCount(); ++i)
        preview.Frames.append(ScaledFrame(paper.NormalFrame(i), preview.Factor, preview.FirstCell));
    return preview;
}
