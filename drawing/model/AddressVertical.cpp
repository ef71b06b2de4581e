// The vertical layout of the address: block lists, joins and the fitting loop, column positions.
#include "drawing/model/AddressRect.h"

#include "common/text/WidthConversion.h"
#include "common/units/Rounding.h"
#include "platform/Cp932.h"

#include <algorithm>

namespace {

using BlockLine = QList<TAddressBlock>;

bool IsFullWidthDigit(QChar c)
{
    return c >= u'０' && c <= u'９';
}

// The canvas font in its two forms, with the measures of the moment.
struct ColumnFonts
{
    TextFont vertical;
    TextFont horizontal;
    int th = 0;
    int tw = 0;
    int g = 0; // the gap between columns

    void SetHeight(qint32 height)
    {
        vertical.height = height;
        horizontal.height = height;
    }
};

qint64 LengthOf(const BlockLine &line)
{
    qint64 length = 0;
    for (const TAddressBlock &block : line)
        length += block.Length;
    return length;
}

qint64 WidthOf(const BlockLine &line)
{
    qint32 width = 0;
    for (const TAddressBlock &block : line)
        width = std::max(width, block.Width);
    return width;
}

// Every block measured again in its own form of the canvas font.
void Measure(QList<BlockLine> &lines, ColumnFonts &fonts, const TextMetrics &metrics)
{
    fonts.th = metrics.TextHeight(fonts.vertical);
    fonts.tw = metrics.TextWidth(fonts.vertical, QStringLiteral("一"));
    fonts.g = fonts.th / 10;
    for (BlockLine &line : lines)
        for (TAddressBlock &block : line) {
            if (block.Kind == TAddressBlock::Horizontal) {
                block.Length = fonts.th;
                block.Width = metrics.TextWidth(fonts.horizontal, block.Text);
            } else {
                block.Length = metrics.TextWidth(fonts.vertical, block.Text);
                block.Width = fonts.th;
            }
        }
}

// Line Index + 1 appended to line Index; the lines after it move up.
void JoinNext(QList<BlockLine> &lines, int index)
{
    lines[index] += lines[index + 1];
    lines.removeAt(index + 1);
}

} // namespace

QList<TAddressBlock> AddressBlocks(const QString &Line, bool VerticalNumerals)
{
    if (VerticalNumerals)
        return {TAddressBlock{TAddressBlock::Vertical, AsShiftJis(Line)}};
    QList<TAddressBlock> blocks;
    qsizetype start = 0;
    while (start < Line.size()) {
        const bool digits = IsFullWidthDigit(Line[start]);
        qsizetype end = start + 1;
        while (end < Line.size() && IsFullWidthDigit(Line[end]) == digits)
            ++end;
        const QString run = Line.mid(start, end - start);
        if (digits && run.size() <= 4)
            blocks.append({TAddressBlock::Horizontal, AsShiftJis(ToHalfWidth(run))});
        else
            blocks.append({TAddressBlock::Vertical, AsShiftJis(run)});
        start = end;
    }
    return blocks;
}

void TAddressRect::DrawVertical(TextMetrics &Metrics, DrawSink &Sink, QSize Size)
{
    const QPoint margin = TextMargin();
    const int aW = Size.width() - 2 * margin.x();
    const int aH = Size.height() - 2 * margin.y();
    if (aW <= 0 || aH <= 0)
        return;

    QList<BlockLine> lines;
    for (const QString &line : Lines)
        if (!line.isEmpty())
            lines.append(AddressBlocks(line, VerticalNumerals));
    // A first line of less than five bytes (a prefecture of two characters) is no column of its own.
    if (lines.size() > 1) {
        int bytes = 0;
        for (const TAddressBlock &block : lines[0])
            bytes += Cp932::ByteLength(block.Text);
        if (bytes < 5)
            JoinNext(lines, 0);
    }

    ColumnFonts fonts;
    fonts.vertical = PrinterFontHeight();
    SetVerticalFont(fonts.vertical.face);
    fonts.horizontal = fonts.vertical;
    SetHorizontalFont(fonts.horizontal.face);
    const qint32 fullHeight = fonts.vertical.height;
    // Fits a measure into the room and measures everything again in the font it leaves.
    const auto fit = [&](double available, double measured) {
        TextFont font = fonts.vertical;
        if (!FitFont(font, available, measured, false))
            return false;
        fonts.SetHeight(font.height);
        Measure(lines, fonts, Metrics);
        return true;
    };
    const auto length = [&](int index) { return LengthOf(lines[index]); };
    const auto width = [&](int index) { return WidthOf(lines[index]); };

    // Every pass starts at full size; each join takes one line away, so the loop ends.
    for (;;) {
        fonts.SetHeight(fullHeight);
        Measure(lines, fonts, Metrics);
        const auto c = lines.size();
        if (c == 0)
            return;
        if (c == 1) {
            if (!fit(aW, double(width(0) + fonts.g)) || !fit(aH, double(length(0))))
                return;
            break;
        }
        if (c == 2) {
            if (!fit(aW, double(width(0) + width(1) + 2 * fonts.g))) {
                JoinNext(lines, 0);
                continue;
            }
            if (!fit(aH, double(std::max(length(0), length(1)) + fonts.tw)))
                return;
            if (length(0) + length(1) - fonts.tw < aH) {
                JoinNext(lines, 0);
                continue;
            }
            break;
        }
        // Three lines: the longest one, line 2 against line 3 first.
        int k = length(1) >= length(2) ? 1 : 2;
        if (length(0) > length(k))
            k = 0;
        const auto joinThree = [&] { JoinNext(lines, k == 0 || length(0) > length(2) ? 1 : 0); };
        if (!fit(aW, double(width(0) + width(1) + width(2) + 3 * fonts.g))) {
            joinThree();
            continue;
        }
        if (!fit(aH, double(length(k) + 2 * fonts.tw)))
            return;
        if (length(0) + length(1) - fonts.tw < aH) {
            joinThree();
            continue;
        }
        if (length(1) + length(2) + fonts.tw < aH) {
            JoinNext(lines, 1);
            continue;
        }
        break;
    }

    // Columns from right to left: x is the right edge of the column's cell, y its top.
    const int c = int(lines.size());
    const int TH = fonts.th;
    QList<qint64> x(c), y(c);
    if (c == 1) {
        x[0] = Div(aW - TH, 2) + margin.x() + TH;
        y[0] = margin.y();
    } else if (c == 2) {
        x[1] = Div(aW - width(0) - width(1) - fonts.g, 2) + margin.x();
        x[0] = x[1] + width(1) + fonts.g + Div(width(0) + TH, 2);
        x[1] += Div(width(1) + TH, 2);
        y[0] = margin.y();
        y[1] = margin.y() + aH - length(1);
    } else {
        x[2] = Div(aW - width(0) - width(1) - width(2) - 2 * fonts.g, 2) + margin.x();
        x[1] = x[2] + width(2) + fonts.g;
        x[0] = x[1] + width(1) + fonts.g;
        for (int i = 0; i < 3; ++i)
            x[i] += Div(width(i) + TH, 2);
        y[0] = margin.y();
        y[1] = margin.y() + aH - length(1) - fonts.tw;
        y[2] = margin.y() + aH - length(2);
    }

    for (int i = 0; i < c; ++i) {
        qint64 at = y[i];
        for (const TAddressBlock &block : lines[i]) {
            TextOutput output;
            output.text = block.Text;
            if (block.Kind == TAddressBlock::Horizontal) {
                output.font = fonts.horizontal;
                output.x = int(x[i] - Div(block.Width, 2) - Div(fonts.tw, 2)); // centred in the column
            } else {
                output.font = fonts.vertical;
                output.x = int(x[i]);
            }
            output.y = int(at);
            Output(Sink, output, Size);
            at += block.Length;
        }
    }
}
