/*
 * Stores a block of text lines and draws it inside a framed rectangle. Assign copies the lines and
 * layout settings. LoadFromStream and SaveToStream read and write the fields in a fixed order.
 * Each setter stores its value and calls Invalidate only when the value differs. DrawContents
 * draws the frame first, then picks a font height from the point table or by fitting the lines
 * into the inner area. It breaks lines with BreakLine where wrapping or cutting applies, and sends
 * each line to Output with an anchor point and text alignment taken from the 3 × 3 Alignment
 * value.
 */
#include "drawing/model/WordRect.h"

#include "drawing/model/DrawFactory.h"
#include "drawing/model/ObjectStream.h"
#include "drawing/model/PrinterMetrics.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

// Registers the class name with a factory that returns a default TWordRect as a TDrawRect.
const TDrawClass TWordRect::DrawClass = {"TWordRect", [] { return std::unique_ptr<TDrawRect>(new TWordRect); }};

namespace {

// Passes of the automatic size with wrapping; each pass shrinks the font or adds a break, so a text
// that never settles (a column narrower than one character) ends with what it has.
constexpr int MaxWrapPasses = 256;

// What a text object draws at: an index outside the tables as the old files' defaults, an aspect
// ratio within the dialog's 20-300 percent.
int DrawnSizeIndex(qint32 index)
{
    // Indexes 1-27 select a fixed size. Index 0 and any value outside the range, such as -1 or 28,
    // fall back to 0, the automatic size.
    return index >= 0 && index <= 27 ? index : 0;
}

int DrawnLineSpacing(quint8 spacing)
{
    // Values 0-5 index LineSpacingTable. A larger byte, such as 9, draws as 3, a gap of a third of
    // the line height.
    return spacing <= 5 ? spacing : 3;
}

} // namespace

// Index 1 gives 7 points and 24 gives 30 (index + 6). Indexes 25-27 jump to the larger sizes.
// Anything else, including the automatic index 0, gives 0.
qint32 TextSizeTable(int index)
{
    if (index >= 1 && index <= 24)
        return index + 6;
    switch (index) {
    case 25:
        return 36;
    case 26:
        return 48;
    case 27:
        return 72;
    default:
        return 0;
    }
}

double LineSpacingTable(int index)
{
    // Indexes 0 and 1 both give no fixed gap. Indexes 2-5 give a quarter, a third, a half and a
    // whole line height. An index outside 0-5 gives 0.
    static constexpr double table[6] = {0, 0, 0.25, 1.0 / 3.0, 0.5, 1.0};
    return index >= 0 && index <= 5 ? table[index] : 0;
}

TWordRect::TWordRect()
{
    // A change to the frame or its background marks the object for redrawing, just as a text
    // setting does.
    Frame.OnChange = [this](TRectFrame *) { Invalidate(); };
    Frame.OnBackChange = [this](TRectFrame *) { Invalidate(); };
}

void TWordRect::Assign(const TDrawRect &Source)
{
    // The base part is copied from any source. The text fields and frame are copied only when the
    // source is itself a TWordRect; any other kind leaves this object's lines and settings as they
    // were.
    TMetaRect::Assign(Source);
    if (const auto *source = dynamic_cast<const TWordRect *>(&Source)) {
        Lines = source->Lines;
        FontSizeIndex = source->FontSizeIndex;
        AspectRatio = source->AspectRatio;
        Alignment = source->Alignment;
        WordWrap = source->WordWrap;
        LineSpacing = source->LineSpacing;
        Frame.Assign(source->Frame);
    }
}

void TWordRect::LoadFromStream(ObjectReader &Stream)
{
    TMetaRect::LoadFromStream(Stream);
    const qint32 count = Stream.readInt32();
    if (count > Stream.bytesLeft() / 4) // every line takes its 4 count bytes at least
        throw EObjectStreamError();
    // Every field is read into locals and stored only after the frame has loaded. A stream error
    // thrown partway therefore leaves this object's lines, settings and frame unchanged. A
    // negative count skips the loop and yields no lines.
    QStringList lines;
    for (qint32 i = 0; i < count; ++i) {
        QString line;
        if (Stream.version() <= 500)
            ReadInvertedString(Stream, line);
        else
            ReadInvertedWideString(Stream, line);
        lines.append(line);
    }
    // Streams below version 200 carry no size or spacing field; they load as the automatic size 0
    // and spacing 3. Below version 400 the aspect ratio loads as 100 percent.
    const qint32 fontSizeIndex = Stream.version() >= 200 ? Stream.readInt32() : 0;
    const qint32 aspectRatio = Stream.version() >= 400 ? Stream.readInt32() : 100;
    const qint32 alignment = Stream.readInt32();
    const bool wordWrap = Stream.readBool();
    const quint8 lineSpacing = Stream.version() >= 200 ? Stream.readByte() : 3;
    TRectFrame frame;
    frame.LoadFromStream(Stream);
    Lines = lines;
    FontSizeIndex = fontSizeIndex;
    AspectRatio = aspectRatio;
    Alignment = alignment;
    WordWrap = wordWrap;
    LineSpacing = lineSpacing;
    Frame.Assign(frame);
    // The fields were stored directly, bypassing the setters, so one Invalidate here stands in for
    // theirs.
    Invalidate();
}

void TWordRect::SaveToStream(ObjectWriter &Stream) const
{
    // Always writes 16-bit lines and every field, in the order LoadFromStream reads them when the
    // stream version is above 500.
    TMetaRect::SaveToStream(Stream);
    Stream.writeInt32(qint32(Lines.size()));
    for (const QString &line : Lines)
        WriteInvertedWideString(line, Stream);
    Stream.writeInt32(FontSizeIndex);
    Stream.writeInt32(AspectRatio);
    Stream.writeInt32(Alignment);
    Stream.writeBool(WordWrap);
    Stream.writeByte(LineSpacing);
    Frame.SaveToStream(Stream);
}

void TWordRect::ClearData()
{
    TMetaRect::ClearData();
    // Only the lines are emptied; the alignment, size, spacing, aspect and frame are kept.
    Lines.clear();
}

void TWordRect::SetLineCount(int N)
{
    // Negative counts clamp to 0. Growing appends empty strings and shrinking drops lines from the
    // end. An unchanged count skips Invalidate.
    N = std::max(0, N);
    if (N == Lines.size())
        return;
    Lines.resize(N);
    Invalidate();
}

QString TWordRect::GetLine(int I) const
{
    // value() returns an empty string for an index outside the list, so a read past the end does
    // not fail.
    return Lines.value(I);
}

void TWordRect::SetLine(int I, const QString &Text)
{
    if (I < 0 || I >= Lines.size())
        return;
    Lines[I] = Text;
    Invalidate();
}

// Each generated setter redraws only on a real change, so setting the same value twice causes a
// single Invalidate.
#define WORD_SETTER(Name, Type)                                                                                        \
    void TWordRect::Set##Name(Type Value)                                                                              \
    {                                                                                                                  \
        if (Name == Value)                                                                                             \
            return;                                                                                                    \
        Name = Value;                                                                                                  \
        Invalidate();                                                                                                  \
    }
WORD_SETTER(Alignment, qint32)
WORD_SETTER(WordWrap, bool)
WORD_SETTER(FontSizeIndex, qint32)
WORD_SETTER(AspectRatio, qint32)
WORD_SETTER(LineSpacing, quint8)
#undef WORD_SETTER

QString TWordRect::BreakLine(const TextMetrics &Metrics, const TextFont &Font, QString &Text, int Length)
{
    // An empty Text returns an empty rest and stays empty.
    if (Text.isEmpty())
        return {};
    // Character boundaries; the first character stays in any case, so every piece holds one.
    qsizetype keep = Text[0].isHighSurrogate() && Text.size() > 1 ? 2 : 1;
    // The kept prefix grows one character, or one surrogate pair, at a time, and each whole prefix
    // is measured. It stops at the first prefix wider than Length. With each character 10 wide and
    // Length 25, "abcd" keeps "ab" and returns "cd". With Length 5 the first character still
    // stays, giving "a" and "bcd".
    for (qsizetype end = keep; end < Text.size();) {
        const qsizetype next = end + (Text[end].isHighSurrogate() && end + 1 < Text.size() ? 2 : 1);
        if (Metrics.TextWidth(Font, Text.left(next)) > Length)
            break;
        keep = end = next;
    }
    const QString rest = Text.mid(keep);
    Text.truncate(keep);
    return rest;
}

void TWordRect::DrawContents(QPainter &Canvas, TextMetrics &Metrics, DrawSink &Sink, QSize Size)
{
    const bool printer = CurrentPrinter().installed;
    DeviceRectangle inner;
    // On a printer the frame is scaled from 96 per inch to the device's vertical resolution; on
    // screen the scale is 1.
    Frame.Draw(Canvas, {0, 0, Size.width(), Size.height()}, printer ? DpiY() / 96.0 : 1.0, inner);
    const QPoint margin = TextMargin();
    // Each side of the text area is inset by the larger of the frame's inner edge and the fixed
    // text margin.
    const int mX = std::max(inner.Left, margin.x());
    const int mY = std::max(inner.Top, margin.y());
    // The frame is drawn even when there are no lines.
    if (Lines.isEmpty())
        return;
    TextFont font = PrinterFontHeight();
    if (Horizontal)
        SetHorizontalFont(font.face);
    else
        SetVerticalFont(font.face);
    // aL is the room along a line and aC the room across the lines. For vertical text they become
    // the height and the width.
    const int aL = Horizontal ? Size.width() - 2 * mX : Size.height() - 2 * mY;
    const int aC = Horizontal ? Size.height() - 2 * mY : Size.width() - 2 * mX;
    if (aL <= 0 || aC <= 0)
        return;

    const int sizeIndex = DrawnSizeIndex(FontSizeIndex);
    const double f = LineSpacingTable(DrawnLineSpacing(LineSpacing));
    font.height = -4096;
    if (sizeIndex > 0) {
        // A fixed size turns points into device units: index 6 is 12 points, and at 300 dots per
        // inch that gives a height of -50 (12 × 300 / 72).
        font.height = -qint32(RoundOff(TextSizeTable(sizeIndex) * DpiY() / 72.0));
    } else {
        // For the automatic size, the height of all n lines plus their n - 1 gaps at the current
        // font is fitted against the room across. If FitFont fails, nothing more is drawn.
        const int n = int(Lines.size());
        const int th = Metrics.TextHeight(font);
        if (!FitFont(font, aC, double(th) * n + double(Trunc(th * f)) * (n - 1), true))
            return;
    }
    // The aspect percentage is clamped to 20-300 and becomes a width factor k. Vertical text takes
    // the inverse, so 200 percent gives k 2.0 across a horizontal line and 0.5 down a vertical
    // one.
    const double aspect = std::clamp(AspectRatio, 20, 300);
    const double k = Horizontal ? aspect / 100.0 : 100.0 / aspect;
    // The width ratio is changed only when AspectRatio differs from 100, so a default object keeps
    // the font's own widths.
    const auto applyK = [&] {
        if (AspectRatio != 100)
            SetFontWidthRatio(font.face, k);
    };

    QStringList out;
    // Automatic size without wrapping: the widest line, scaled by k, is fitted against the line
    // length, and the lines are drawn unbroken.
    if (sizeIndex == 0 && !WordWrap) {
        int w = 0;
        for (const QString &line : Lines)
            w = std::max(w, Metrics.TextWidth(font, line));
        if (!FitFont(font, aL, double(Ceil(w * k)), false))
            return;
        applyK();
        out = Lines;
    } else if (sizeIndex == 0) {
        // breaks[i] counts the breaks in line i. Each pass lays out every line and finds the one
        // that overflows most. It then either shrinks the font or adds one break to that line, and
        // stops when nothing overflows or MaxWrapPasses is reached.
        QList<int> breaks(Lines.size(), 0);
        for (int pass = 0;; ++pass) {
            applyK();
            out.clear();
            int over = 0, overLine = -1;
            for (qsizetype i = 0; i < Lines.size(); ++i) {
                QString piece = Lines[i];
                int pieces = 0;
                // The loop also ends early once the piece is empty, when a line has more breaks
                // than it needs.
                for (; pieces < breaks[i] && !piece.isEmpty(); ++pieces) {
                    QString rest = BreakLine(Metrics, font, piece, aL);
                    out.append(piece);
                    piece = rest;
                }
                if (!piece.isEmpty() || pieces == 0) { // the last piece, which may still be too long
                    const int excess = Metrics.TextWidth(font, piece) - aL;
                    if (excess > over) {
                        over = excess;
                        overLine = int(i);
                    }
                    out.append(piece);
                }
            }
            if (over <= 0 || pass >= MaxWrapPasses)
                break;
            const int th = Metrics.TextHeight(font);
            const int m = int(out.size());
            const double gap = double(Trunc(th * f));
            // q1 is the scale needed to fit the worst overflow along a line, and q2 the scale
            // needed to fit one more line across. The larger factor is the milder shrink. With q1
            // ≥ q2 the font is fitted to aL + over; otherwise it is fitted for m + 1 lines and the
            // worst line gets a break. For example, aL 100 and over 25 give q1 0.8; with q2 0.9 a
            // break is added.
            const double q1 = double(aL) / (aL + over);
            const double q2 = aC / (double(th) * (m + 1) + m * gap);
            if (q1 >= q2) {
                if (!FitFont(font, aL, double(aL) + over, false))
                    return;
            } else {
                if (!FitFont(font, aC, double(th) * (m + 1) + m * gap, false))
                    return;
                ++breaks[overLine];
            }
        }
    } else {
        // Fixed size: n is the number of lines that fit across, growing while one more line and
        // its gap still fit strictly inside aC. With th 20, gap 5 and aC 100, the sums 45, 70 and
        // 95 pass and 120 fails, so n is 4. A line taller than aC leaves n at 0 and draws nothing.
        const int th = Metrics.TextHeight(font);
        if (th <= 0)
            return;
        int n = 0;
        if (th < aC) {
            n = 1;
            while (double(th) * (n + 1) + double(Trunc(th * f)) * n < aC)
                ++n;
        }
        if (n == 0)
            return;
        applyK();
        // Lines beyond the n that fit are dropped.
        for (const QString &line : Lines) {
            if (out.size() >= n)
                break;
            QString piece = line;
            // With wrapping, an empty line keeps its slot and other lines are broken until n
            // output lines exist. Without wrapping, each line is cut to the prefix that fits and
            // the rest is discarded.
            if (WordWrap) {
                if (piece.isEmpty())
                    out.append(piece);
                while (!piece.isEmpty() && out.size() < n) {
                    QString rest = BreakLine(Metrics, font, piece, aL);
                    out.append(piece);
                    piece = rest;
                }
            } else {
                BreakLine(Metrics, font, piece, aL);
                out.append(piece);
            }
        }
    }

    const int th = Metrics.TextHeight(font);
    const int count = int(out.size());
    // With LineSpacing 0 the leftover room across is shared out evenly: aC 100, th 20 and 3 lines
    // give a gap of 20. A single line gets no gap.
    int gap = 0;
    if (LineSpacing != 0)
        gap = int(Trunc(th * f));
    else if (count > 1)
        gap = int(Div(aC - qint64(th) * count, count - 1));
    // block is the total height of all lines and gaps, used to centre them.
    const int block = count * th + (count - 1) * gap;
    // An alignment outside 0-8 draws as 0. h = align % 3 picks the position along a line and v =
    // align / 3 across the lines, so 5 gives h 2 and v 1.
    const int align = Alignment >= 0 && Alignment <= 8 ? Alignment : 0;
    const int h = align % 3, v = align / 3;
    for (int j = 0; j < count; ++j) {
        TextOutput output;
        output.text = out[j];
        output.font = font;
        // x is the right edge, the middle or the left edge of the text area. y stacks the lines
        // from the top, centres the block, or stacks them up to the bottom edge using TA_BOTTOM.
        if (Horizontal) {
            static constexpr int along[3] = {TA_RIGHT, TA_CENTER, TA_LEFT};
            output.x = h == 0 ? mX + aL : h == 1 ? mX + aL / 2 : mX;
            if (v == 0)
                output.y = mY + j * (th + gap);
            else if (v == 1)
                output.y = aC / 2 + mY - block / 2 + j * (th + gap);
            else
                output.y = mY + aC - (count - 1 - j) * (th + gap);
            output.alignment = along[h] | (v == 2 ? TA_BOTTOM : TA_TOP);
        } else {
            static constexpr int along[3] = {TA_LEFT, TA_CENTER, TA_RIGHT};
            // Vertical lines step leftward: h 0 puts the first line at the right edge, h 1 centres
            // the block, and h 2 ends with the last line at the left margin. v picks the start,
            // middle or end of each column.
            if (h == 0)
                output.x = mX + aC - j * (th + gap);
            else if (h == 1)
                output.x = block / 2 + aC / 2 + mX - j * (th + gap);
            else
                output.x = mX + (count - 1 - j) * (th + gap);
            output.y = v == 0 ? mY : v == 1 ? aL / 2 + mY : mY + aL;
            output.alignment = along[v] | (h == 2 ? TA_BOTTOM : TA_TOP);
        }
        Output(Sink, output, Size);
    }
}
