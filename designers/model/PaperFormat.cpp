/*
 * Accessors over the byte images of the paper files' records. TPaperFormat reads its frame counts
 * and rectangles as int32 values at fixed offsets. TSheetLayout converts its eight int32 fields to
 * and from little-endian bytes. TCustomPaper holds a TPaperFormat image at PaperAt, which Paper
 * and SetPaper copy out and back in. NewCustomPaper and StoredPaperName prepare a paper and its
 * name for the custom file.
 */
#include "designers/model/PaperFormat.h"

#include <QtEndian>

#include <algorithm>

int TPaperFormat::NormalFrameCount() const
{
    // The count is clamped so a damaged value never indexes past the frame slots: −3 gives 0, and
    // anything above NormalCapacity gives NormalCapacity.
    return std::clamp<int32_t>(Int32At(NormalCountAt), 0, NormalCapacity);
}

int TPaperFormat::SplitFrameCount() const
{
    return std::clamp<int32_t>(Int32At(SplitCountAt), 0, SplitCapacity);
}

DesignRectangle TPaperFormat::RectAt(int offset) const
{
    // Four int32 values at offset, +4, +8 and +12, in the order Left, Top, Right, Bottom;
    // SetRectAt writes the same order.
    return {Int32At(offset), Int32At(offset + 4), Int32At(offset + 8), Int32At(offset + 12)};
}

void TPaperFormat::SetRectAt(int offset, const DesignRectangle &r)
{
    SetInt32At(offset, r.Left);
    SetInt32At(offset + 4, r.Top);
    SetInt32At(offset + 8, r.Right);
    SetInt32At(offset + 12, r.Bottom);
}

TSheetLayout TSheetLayout::FromBytes(QByteArrayView bytes)
{
    TSheetLayout sheet;
    // A slice of any other size gives a default-constructed layout.
    if (bytes.size() != Size)
        return sheet;
    const auto at = [&](int i) { return qFromLittleEndian<qint32>(bytes.data() + 4 * i); };
    // Widths, margins and gaps are wrapped as TenthMm; Columns and Rows stay plain counts.
    sheet.SheetWidth = TenthMm(at(0));
    sheet.SheetHeight = TenthMm(at(1));
    sheet.Columns = at(2);
    sheet.Rows = at(3);
    sheet.LeftMargin = TenthMm(at(4));
    sheet.TopMargin = TenthMm(at(5));
    sheet.HorizontalGap = TenthMm(at(6));
    sheet.VerticalGap = TenthMm(at(7));
    return sheet;
}

QByteArray TSheetLayout::ToBytes() const
{
    const qint32 values[] = {
        SheetWidth.value(),    SheetHeight.value(), Columns, Rows, LeftMargin.value(), TopMargin.value(),
        HorizontalGap.value(), VerticalGap.value()};
    QByteArray bytes(Size, '\0');
    for (int i = 0; i < 8; ++i)
        qToLittleEndian<qint32>(values[i], bytes.data() + 4 * i);
    return bytes;
}

TPaperFormat TCustomPaper::Paper() const
{
    TPaperFormat paper;
    // The whole record is serialized and the paper image sliced out, so a change made to the
    // returned copy reaches the record only through SetPaper.
    paper.FromBytes(QByteArrayView(ToBytes()).sliced(PaperAt, TPaperFormat::Size));
    return paper;
}

void TCustomPaper::SetPaper(const TPaperFormat &paper)
{
    const QByteArray bytes = paper.ToBytes();
    for (int i = 0; i < TPaperFormat::Size; ++i)
        SetByteAt(PaperAt + i, static_cast<uint8_t>(bytes[i]));
}

QByteArray StoredPaperName(const QString &name)
{
    // The name is trimmed, converted to CP932 and cut to NameBytes; NameExists compares against
    // this form.
    return Cp932::Cut(Cp932::FromUnicode(name.trimmed()), TPaperFormat::NameBytes);
}

TCustomPaper NewCustomPaper(const TPaperFormat &paper, int32_t baseIndex, const QString &name)
{
    TPaperFormat copy = paper;
    // No id is set here; TCustomPapers::Append assigns one when the record is added.
    copy.SetCategory(CustomCategory);
    copy.SetName(name.trimmed());
    TCustomPaper record;
    record.SetPaper(copy);
    record.SetBaseIndex(baseIndex);
    return record;
}
