/*
 * Supplies the address item's kind, copying, persistence, clearing, font size and line setters.
 * DrawContents hands the drawing to DrawHorizontal or DrawVertical according to Horizontal.
 */
#include "drawing/model/AddressRect.h"

#include "drawing/model/DrawFactory.h"
#include "drawing/model/FontHeights.h"
#include "drawing/model/ObjectStream.h"

const TDrawClass TAddressRect::DrawClass = {"TAddressRect",
                                            [] { return std::unique_ptr<TDrawRect>(new TAddressRect); }};

TAddressRect::TAddressRect()
{
    ResetFontSize();
}

TDrawKind TAddressRect::GetKind() const
{
    // The same class serves as both the sender and the recipient address.
    return IsSender ? TDrawKind::SenderAddress : TDrawKind::RecipientAddress;
}

void TAddressRect::Assign(const TDrawRect &Source)
{
    TMetaRect::Assign(Source);
    // Only SizeLevel is copied here; the lines, IsSender and the flags are not.
    if (const auto *source = dynamic_cast<const TAddressRect *>(&Source))
        SizeLevel = source->SizeLevel;
}

void TAddressRect::LoadFromStream(ObjectReader &Stream)
{
    TMetaRect::LoadFromStream(Stream);
    // Streams before version 500 get level 3.
    SizeLevel = Stream.version() >= 500 ? Stream.readInt32() : 3;
}

void TAddressRect::SaveToStream(ObjectWriter &Stream) const
{
    TMetaRect::SaveToStream(Stream);
    Stream.writeInt32(SizeLevel);
}

void TAddressRect::ClearData()
{
    TMetaRect::ClearData();
    for (QString &line : Lines)
        line.clear();
}

void TAddressRect::ResetFontSize()
{
    // A level outside 1-5 from a stream is drawn at the nearest one and kept as stored.
    BaseHeight = LeveledFontHeight(IsSender && !UseRecipientSize ? fhSenderAddress : fhRecipientAddress, SizeLevel);
    TMetaRect::ResetFontSize();
}

void TAddressRect::SetLine(int Index, const QString &Text)
{
    // An index outside 0 to 2 changes nothing, and GetLine then returns an empty string.
    if (Index >= 0 && Index < 3)
        SetField(Lines[Index], Text);
}

QString TAddressRect::GetLine(int Index) const
{
    return Index >= 0 && Index < 3 ? Lines[Index] : QString();
}

void TAddressRect::SetVerticalNumerals(bool Value)
{
    SetField(VerticalNumerals, Value);
}

void TAddressRect::SetIsSender(bool Value)
{
    SetField(IsSender, Value);
}

void TAddressRect::SetSizeLevel(qint32 Level)
{
    SetField(SizeLevel, Level);
}

void TAddressRect::SetUseRecipientSize(bool Value)
{
    SetField(UseRecipientSize, Value);
}

void TAddressRect::DrawContents(QPainter &, TextMetrics &Metrics, DrawSink &Sink, QSize Size)
{
    if (Horizontal)
        DrawHorizontal(Metrics, Sink, Size);
    else
        DrawVertical(Metrics, Sink, Size);
}
