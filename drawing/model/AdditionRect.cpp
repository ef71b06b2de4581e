/*
 * Stores and draws one additional-information line that shows a head, two spaces and a value.
 * Loading turns older stream layouts into the current one: it takes Visible from an old byte,
 * renumbers old item kinds and falls back to defaults for fields that old streams lack. Only kind
 * 0 keeps its Value across Assign, load, save and ClearData. The font height comes from SizeLevel
 * through ResetFontSize, and drawing fits that font to the line's height and then to its length.
 */
#include "drawing/model/AdditionRect.h"

#include "common/units/Rounding.h"
#include "drawing/model/DrawFactory.h"
#include "drawing/model/FontHeights.h"
#include "drawing/model/ObjectStream.h"

const TDrawClass TAdditionRect::DrawClass = {"TAdditionRect",
                                             [] { return std::unique_ptr<TDrawRect>(new TAdditionRect); }};

namespace {

// Item kinds of streams up to version 200 in today's numbering, in byte arithmetic (a stored kind
// above 244 wraps round, as it always did).
quint8 RenumberedKind(quint8 kind)
{
    // Kinds 0 to 4 stay as they are; for example, 5 becomes 13, 11 becomes 19, and 12 becomes 20
    // and then 23.
    if (kind > 4) {
        kind = quint8(kind + 8);
        if (kind > 19)
            kind = quint8(kind + 3);
    }
    return kind;
}

} // namespace

TAdditionRect::TAdditionRect()
{
    // Gives a new object a BaseHeight for the default SizeLevel 3 before any load.
    ResetFontSize();
}

void TAdditionRect::Assign(const TDrawRect &Source)
{
    TMetaRect::Assign(Source);
    if (const auto *source = dynamic_cast<const TAdditionRect *>(&Source)) {
        ItemKind = source->ItemKind;
        // For any other kind this object's own Value is left in place.
        if (ItemKind == 0)
            Value = source->Value;
        SizeLevel = source->SizeLevel;
    }
}

void TAdditionRect::LoadFromStream(ObjectReader &Stream)
{
    TMetaRect::LoadFromStream(Stream);
    const qint32 version = Stream.version();
    // Up to version 200 the line kept its Visible byte here rather than in the base record.
    const bool visible = version <= 200 ? Stream.readBool() : Visible;
    // Streams before version 103 have no kind byte and load as kind 23.
    quint8 kind = 23;
    if (version >= 103)
        kind = version <= 200 ? RenumberedKind(Stream.readByte()) : Stream.readByte();
    QString value;
    // The text is only in the stream for kind 0, so the kind must be read first.
    if (kind == 0)
        ReadInvertedString(Stream, value);
    const qint32 sizeLevel = version >= 500 ? Stream.readInt32() : 3;
    Visible = visible;
    ItemKind = kind;
    if (kind == 0)
        Value = value;
    SizeLevel = sizeLevel;
}

void TAdditionRect::SaveToStream(ObjectWriter &Stream) const
{
    TMetaRect::SaveToStream(Stream);
    // Always writes the current layout, with no separate Visible byte.
    Stream.writeByte(ItemKind);
    if (ItemKind == 0)
        WriteInvertedString(Value, Stream);
    Stream.writeInt32(SizeLevel);
}

void TAdditionRect::ClearData()
{
    TMetaRect::ClearData();
    // A kind-0 line keeps its typed head and value when the data is cleared.
    if (ItemKind != 0) {
        Head.clear();
        Value.clear();
    }
}

void TAdditionRect::ResetFontSize()
{
    // A level outside 1-5 from a stream is drawn at the nearest one and kept as stored.
    BaseHeight = LeveledFontHeight(fhAddition, SizeLevel);
    TMetaRect::ResetFontSize();
}

void TAdditionRect::SetHead(const QString &Text)
{
    SetField(Head, Text);
}

void TAdditionRect::SetValue(const QString &Text)
{
    SetField(Value, Text);
}

void TAdditionRect::SetItemKind(quint8 Kind)
{
    SetField(ItemKind, Kind);
}

void TAdditionRect::SetSizeLevel(qint32 Level)
{
    SetField(SizeLevel, Level);
}

void TAdditionRect::DrawContents(QPainter &, TextMetrics &Metrics, DrawSink &Sink, QSize Size)
{
    // An empty value draws nothing, even when there is a head.
    if (Value.isEmpty())
        return;
    const auto area = LineAreaOf(Size);
    if (!area)
        return;
    const auto [margin, aL, aC] = *area;
    TextFont font = DirectedPrinterFont();
    // Fits the font across the line first and then along it to the full text, so the final font
    // satisfies both; if either fit fails nothing is drawn.
    if (!FitFont(font, aC, Metrics.TextHeight(font), false))
        return;
    TextOutput output;
    output.text = AsShiftJis(Head.isEmpty() ? Value : Head + QStringLiteral("  ") + Value);
    if (!FitFont(font, aL, Metrics.TextWidth(font, output.text), false))
        return;
    output.font = font;
    const int th = Metrics.TextHeight(font);
    // In vertical writing x is the centred column's right edge, (aC - th) / 2 + margin + th; for
    // example, aC 100 and th 40 give margin + 70.
    output.x = Horizontal ? margin.x() : int(Div(aC - th, 2)) + margin.x() + th;
    output.y = Horizontal ? int(Div(aC - th, 2)) + margin.y() : margin.y();
    Output(Sink, output, Size);
}
