/*
 * Draws a postal code object, either as one centred string or spread over a postcard's seven
 * boxes. DrawContents chooses: text starting with the postal mark or with a hyphen at index 3 is
 * drawn plainly, and anything else goes in boxes. Both ways fit the font through FitFont to the
 * width and height, then pass a TextOutput to Output. The boxed way also gives each character an
 * advance taken from the box pitches, scaled so that the seven pitches fill the object's width.
 * The constructor calls ResetFontSize to set the starting height.
 */
#include "drawing/model/PosRect.h"

#include "common/units/Rounding.h"
#include "drawing/model/DrawFactory.h"
#include "drawing/model/FontHeights.h"

const TDrawClass TPosRect::DrawClass = {"TPosRect", [] { return std::unique_ptr<TDrawRect>(new TPosRect); }};

namespace {

// A length in 0.1 mm as device pixels.
double Pixels(double tenthsOfMm, int dpi)
{
    // An inch is 254 tenths of a millimetre, so 254 at 96 dpi gives 96 pixels.
    return tenthsOfMm / 254 * dpi;
}

} // namespace

TPosRect::TPosRect()
{
    ResetFontSize();
}

TDrawKind TPosRect::GetKind() const
{
    return IsSender ? TDrawKind::SenderPostCode : TDrawKind::RecipientPostCode;
}

void TPosRect::ClearData()
{
    TMetaRect::ClearData();
    Text.clear();
}

void TPosRect::ResetFontSize()
{
    // Row 1 of the table is used only for a sender not told to use the recipient size. BaseHeight
    // is set before the base reset runs.
    BaseHeight = FontHeightTable[IsSender && !UseRecipientSize ? 1 : 0];
    TMetaRect::ResetFontSize();
}

void TPosRect::SetText(const QString &Value)
{
    SetField(Text, Value);
}

void TPosRect::SetIsSender(bool Value)
{
    SetField(IsSender, Value);
}

void TPosRect::SetUseRecipientSize(bool Value)
{
    SetField(UseRecipientSize, Value);
}

void TPosRect::DrawContents(QPainter &, TextMetrics &Metrics, DrawSink &Sink, QSize Size)
{
    if (Text.isEmpty())
        return;
    TextFont font = PrinterFontHeight();
    SetHorizontalFont(font.face);
    if (Text.startsWith(u'〒') || Text.indexOf(u'-') == 3)
        DrawPlain(Metrics, Sink, Size, font);
    else
        DrawBoxes(Metrics, Sink, Size, font);
}

void TPosRect::DrawPlain(TextMetrics &Metrics, DrawSink &Sink, QSize Size, TextFont Font)
{
    TextOutput output;
    output.text = AsShiftJis(Text);
    if (!FitFont(Font, Size.width(), Metrics.TextWidth(Font, output.text), false) ||
        !FitFont(Font, Size.height(), Metrics.TextHeight(Font), false))
        return;
    output.font = Font;
    output.x = int(Div(Size.width() - Metrics.TextWidth(Font, output.text), 2));
    output.y = int(Div(Size.height() - Metrics.TextHeight(Font), 2));
    Output(Sink, output, Size);
}

void TPosRect::DrawBoxes(TextMetrics &Metrics, DrawSink &Sink, QSize Size, TextFont Font)
{
    const int dpiX = DpiX();
    const qint32 *pitches = PostalBoxPitchTable[IsSender ? 1 : 0];
    qint64 total = 0;
    for (int i = 0; i < 7; ++i)
        total += RoundOff(Pixels(pitches[i], dpiX));
    // r scales the printer-pixel pitches to the object's width. For example, a total of 460 pixels
    // in an object 230 wide gives 0.5.
    const double r = double(Size.width()) / double(total);

    // One advance per character (a surrogate pair's on its first unit): the box pitches for the
    // first seven, 0 for any further one, stretched to the object's width.
    QList<int> advances;
    int character = 0;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        // The low half of a surrogate pair gets advance 0 and is not counted as a character.
        if (Text[i].isLowSurrogate() && i > 0 && Text[i - 1].isHighSurrogate()) {
            advances.append(0);
            continue;
        }
        const qint64 advance = character < 7 ? RoundOff(Pixels(pitches[character], dpiX)) : 0;
        advances.append(int(RoundOff(advance * r)));
        ++character;
    }

    // The font is fitted to the first character, taken whole even when it is a surrogate pair.
    const QString first = Text.left(Text[0].isHighSurrogate() ? 2 : 1);
    // The digit is made 1.8 mm narrower than its box, whatever the font size.
    if (!FitFont(Font, double(RoundOff(Pixels(PostalBoxWidth - 18, dpiX) * r)), Metrics.TextWidth(Font, first), true) ||
        !FitFont(Font, Size.height(), Metrics.TextHeight(Font), false))
        return;
    // The left edge is where the scaled boxes sit centred in the object, plus half the room the
    // first box leaves around the first character.
    const qint64 x = Div(Size.width() - RoundOff(total * r), 2) +
                     Div(RoundOff(Pixels(PostalBoxWidth, dpiX) * r) - Metrics.TextWidth(Font, first), 2);
    const int y = int(Div(Size.height() - Metrics.TextHeight(Font), 2));
    TextOutput output;
    output.text = Text;
    output.font = Font;
    output.advances = advances;
    output.x = int(x);
    output.y = y;
    Output(Sink, output, Size);
}
