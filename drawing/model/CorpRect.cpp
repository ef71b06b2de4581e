/*
 * Draws one company line, with its optional honorific, into a line area. The font starts at the
 * level's height, and FitFont shrinks it to the area's cross size and then to the needed length. A
 * line that is too long may be broken at a middle full-width space into two lines, the honorific
 * then ending the second. SizeLevel and the sender flags choose BaseHeight in ResetFontSize, and
 * the setters go through SetField.
 */
#include "drawing/model/CorpRect.h"

#include "common/units/Rounding.h"
#include "drawing/model/CompanyBreak.h"
#include "drawing/model/DrawFactory.h"
#include "drawing/model/FontHeights.h"
#include "drawing/model/ObjectStream.h"

#include <algorithm>

const TDrawClass TCorpRect::DrawClass = {"TCorpRect", [] { return std::unique_ptr<TDrawRect>(new TCorpRect); }};

TCorpRect::TCorpRect()
{
    // Sets BaseHeight from the default SizeLevel 3 right away.
    ResetFontSize();
}

TDrawKind TCorpRect::GetKind() const
{
    return IsSender ? TDrawKind::SenderName : TDrawKind::RecipientName;
}

void TCorpRect::Assign(const TDrawRect &Source)
{
    TMetaRect::Assign(Source);
    if (const auto *source = dynamic_cast<const TCorpRect *>(&Source))
        SizeLevel = source->SizeLevel;
}

void TCorpRect::LoadFromStream(ObjectReader &Stream)
{
    TMetaRect::LoadFromStream(Stream);
    // Streams older than 500 store no level and get the default 3.
    SizeLevel = Stream.version() >= 500 ? Stream.readInt32() : 3;
}

void TCorpRect::SaveToStream(ObjectWriter &Stream) const
{
    TMetaRect::SaveToStream(Stream);
    Stream.writeInt32(SizeLevel);
}

void TCorpRect::ClearData()
{
    TMetaRect::ClearData();
    Text.clear();
    Honorific.clear();
}

void TCorpRect::ResetFontSize()
{
    // A level outside 1-5 from a stream is drawn at the nearest one and kept as stored.
    BaseHeight = LeveledFontHeight(IsSender && !UseRecipientSize ? fhSenderName : fhRecipientName, SizeLevel);
    TMetaRect::ResetFontSize();
}

void TCorpRect::SetText(const QString &Value)
{
    SetField(Text, Value);
}

void TCorpRect::SetHonorific(const QString &Value)
{
    if (Value == Honorific)
        return;
    Honorific = Value;
    // While the honorific is not printed, changing it needs no redraw.
    if (PrintHonorific)
        Invalidate();
}

void TCorpRect::SetCompanyBreak(bool Value)
{
    SetField(CompanyBreak, Value);
}

void TCorpRect::SetPrintHonorific(bool Value)
{
    SetField(PrintHonorific, Value);
}

void TCorpRect::SetIsSender(bool Value)
{
    SetField(IsSender, Value);
}

void TCorpRect::SetSizeLevel(qint32 Level)
{
    SetField(SizeLevel, Level);
}

void TCorpRect::SetUseRecipientSize(bool Value)
{
    SetField(UseRecipientSize, Value);
}

void TCorpRect::DrawContents(QPainter &, TextMetrics &Metrics, DrawSink &Sink, QSize Size)
{
    if (Text.isEmpty())
        return;
    const auto area = LineAreaOf(Size);
    if (!area)
        return;
    const auto [margin, aL, aC] = *area;
    TextFont font = DirectedPrinterFont();
    const qint32 h0 = font.height;
    const auto th = [&] { return Metrics.TextHeight(font); };
    // The width of one full-width character, used as the unit of gaps and indents.
    const auto tw = [&] { return Metrics.TextWidth(font, QStringLiteral("一")); };
    const auto width = [&](const QString &text) { return Metrics.TextWidth(font, text); };

    QString first = AsShiftJis(Text);
    QString second;
    const bool withHonorific = PrintHonorific && !Honorific.isEmpty();
    const QString honorific = AsShiftJis(Honorific);
    // The honorific follows the text after a third of a character.
    const qint64 hon = withHonorific ? RoundOff(tw() / 3.0) + width(honorific) : 0;

    // The line is broken only when the line plus honorific overruns aL by more than two
    // characters.
    if (CompanyBreak && width(first) + hon - 2 * tw() > aL) {
        BreakAtMiddleSpace(first, second);
        // Joined again only when there are two parts: a split that was undone is whole already.
        const auto join = [&] {
            if (!second.isEmpty())
                first += u'　' + second;
            second.clear();
        };
        // Two lines must fit across aC at twice the text height. If they fit and the parts side by
        // side still fit aL, the line is joined again at the first height. If two lines do not
        // fit, it is joined and fitted as one line.
        if (FitFont(font, aC, 2.0 * th(), false)) {
            if (width(first) + width(second) - tw() + hon < aL) {
                join();
                // The height is restored before refitting, since the two-line fit may have shrunk
                // it.
                font.height = h0;
                if (!FitFont(font, aC, th(), false))
                    return;
            }
        } else {
            join();
            if (!FitFont(font, aC, th(), false))
                return;
        }
    } else if (!FitFont(font, aC, th(), false)) {
        return;
    }

    // The length is the line's width, or the longer part plus one character, plus the honorific;
    // the font shrinks until this fits aL.
    const qint64 needed =
        (second.isEmpty() ? width(first) : qint64(std::max(width(first), width(second))) + tw()) + hon;
    if (needed > aL && !FitFont(font, aL, double(needed), false))
        return;

    const int TH = th();
    const int TW = tw();
    TextOutput line;
    line.font = font;
    line.text = first;
    int across; // x of the first column, or y of the first line
    if (Horizontal)
        across = second.isEmpty() ? int(Div(aC - TH, 2)) + margin.y() : int(Div(aC, 2)) + margin.y() - TH;
    else
        across = second.isEmpty() ? margin.x() + aC - int(Div(aC - TH, 2)) : int(Div(aC, 2)) + margin.x() + TH;
    const int step = Horizontal ? TH : -TH; // to the second line
    const int start = Horizontal ? margin.x() : margin.y();
    const auto place = [&](TextOutput &output, int along, int acrossAt) {
        output.x = Horizontal ? along : acrossAt;
        output.y = Horizontal ? acrossAt : along;
    };
    place(line, start, across);
    Output(Sink, line, Size);

    // Without a second line the honorific follows the first line after a third of a character.
    int honorificAt = start + width(first) + int(RoundOff(TW / 3.0));
    int honorificAcross = across;
    if (!second.isEmpty()) {
        TextOutput secondLine;
        secondLine.font = font;
        secondLine.text = second;
        // The second line ends hon before the area's end, leaving room for the honorific after it.
        place(secondLine, int(start + aL - width(second) - hon), across + step);
        Output(Sink, secondLine, Size);
        // With two lines the honorific ends at the area's end, on the second line.
        honorificAt = start + aL - width(honorific);
        honorificAcross = across + step;
    }
    if (withHonorific) {
        TextOutput output;
        output.font = font;
        output.text = honorific;
        place(output, honorificAt, honorificAcross);
        Output(Sink, output, Size);
    }
}
