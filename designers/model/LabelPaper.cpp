#include "designers/model/LabelPaper.h"

#include "common/units/Rounding.h"

#include <algorithm>

namespace {

// The margin on the far side of the stored columns: what the turned sheet shows as its top margin,
// and, read back, the stored left margin.
TenthMm FarMargin(const TSheetLayout &stored, TenthMm labelHeight, TenthMm nearMargin)
{
    const qint64 columns = stored.Columns;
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
    stored.LeftMargin = FarMargin(stored, labelHeight, displayed.TopMargin);
    return stored;
}

int32_t CustomWritingFlag(const TPaperFormat &base)
{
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
    fixed.Normal = paper.NormalFrameCount() - 1;
    fixed.Split = paper.SplitFrameCount() - 1;
    fixed.KeptInWidth = paper.Direction() == LabelUpright;
    return fixed;
}

int32_t AppendCustomLabelPaper(TCustomPapers &papers, TCustomPaper paper, const TSheetLayout &sheet)
{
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
    if (removed < 1 || removed > papers.Sheets.size())
        return;
    papers.Sheets.removeAt(removed - 1);
    for (TCustomPaper &paper : papers.Papers) {
        TPaperFormat format = paper.Paper();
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
    l.Minimum = {500, 500, 50, 50, 1, 1, 0, 0, 0, 0};
    l.Maximum[SheetWidthValue] = 5940;
    l.Maximum[SheetHeightValue] = 5940;
    auto &v = l.Values;
    const auto set = [&](int tag, qint64 maximum) {
        l.Maximum[tag] = Limit(maximum);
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
