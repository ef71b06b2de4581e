/*
 * Holds a text object's font, writing direction and upside-down flag, and a render cache recorded
 * by Rebuild through RecordObjectContents, into which the subclass's DrawContents paints. Every
 * setter that changes what is drawn marks the cache invalid. Draw rebuilds it lazily before
 * replaying, while Print replays whatever the cache holds. Font heights are kept at 96 dpi and
 * scaled to the printer's resolution when drawing.
 */
#include "drawing/model/MetaRect.h"

#include "drawing/model/FontHeights.h"
#include "drawing/model/ObjectCache.h"
#include "drawing/model/ObjectStream.h"
#include "drawing/model/PrinterMetrics.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

void TMetaRect::Assign(const TDrawRect &Source)
{
    // The base part is copied first. The text fields are copied only from another TMetaRect, but
    // the cache is invalidated either way.
    TDrawRect::Assign(Source);
    if (const auto *source = dynamic_cast<const TMetaRect *>(&Source)) {
        Font = source->Font;
        BaseHeight = source->BaseHeight;
        FontHeight = source->FontHeight;
        Horizontal = source->Horizontal;
        UpsideDown = source->UpsideDown;
    }
    Invalidate();
}

void TMetaRect::SetDesignRect(const DesignRectangle &Rect)
{
    TDrawRect::SetDesignRect(Rect);
    Invalidate();
}

void TMetaRect::SetViewRect(const ViewRectangle &Rect)
{
    const DesignRectangle before = DesignRect;
    TDrawRect::SetViewRect(Rect);
    // Only a change of width or height invalidates; a rectangle moved at the same size keeps its
    // cache.
    if (DesignRect.width() != before.width() || DesignRect.height() != before.height())
        Invalidate();
}

void TMetaRect::SetClipSide(quint8 Side)
{
    if (Side == ClipSide)
        return;
    TDrawRect::SetClipSide(Side);
    Invalidate();
}

void TMetaRect::SetClipPos(qint32 Pos)
{
    if (Pos == ClipPos)
        return;
    TDrawRect::SetClipPos(Pos);
    // With ClipSide 0 the position is not used, so changing it keeps the cache.
    if (ClipSide != 0)
        Invalidate();
}

void TMetaRect::Draw(QPainter &Canvas, int X, int Y)
{
    Update(false);
    // The font is restored after the replay, so drawing leaves the canvas font as it was.
    const QFont font = Canvas.font();
    DrawObjectCache(Metafile, Canvas, ViewRect, X, Y);
    Canvas.setFont(font);
}

void TMetaRect::Print(QPainter &Canvas, int X, int Y)
{
    // There is no Update call here, so an invalid cache is printed as it stands.
    PrintObjectCache(Metafile, Canvas, PrintRect, X, Y);
}

void TMetaRect::Update(bool Force)
{
    if (Force || !CacheValid)
        Rebuild();
}

int TMetaRect::DpiX()
{
    return RenderDpiX();
}

int TMetaRect::DpiY()
{
    return RenderDpiY();
}

void TMetaRect::Rebuild()
{
    const bool recorded = RecordObjectContents(Metafile, DesignRect, ClipSide, ClipPos,
                                               [&](QPainter &painter, DrawSink &texts, QSize size) {
                                                   PainterText metrics(painter, DpiX(), DpiY());
                                                   DrawContents(painter, metrics, texts, size);
                                               });
    // CacheValid is set only when recording succeeds. Otherwise it stays false, and the next Draw
    // tries again.
    if (recorded)
        CacheValid = true;
}

void TMetaRect::SetFont(const TFont &Value)
{
    Font = Value;
    Invalidate();
}

void TMetaRect::SetHorizontal(bool Value)
{
    if (Value == Horizontal)
        return;
    Horizontal = Value;
    Invalidate();
}

void TMetaRect::SetUpsideDown(bool Value)
{
    if (Value == UpsideDown)
        return;
    UpsideDown = Value;
    Invalidate();
}

void TMetaRect::SetFontScale(qint32 Length)
{
    // Scales to a length of 1480. With BaseHeight 20, a Length of 1480 gives 20 and a Length of
    // 740 gives 10.
    FontHeight = qint32(Trunc(double(Length) * BaseHeight / 1480.0));
    Invalidate();
}

void TMetaRect::ClearData()
{
    Metafile.Clear();
    Invalidate();
}

void TMetaRect::ResetFontSize()
{
    FontHeight = qint32(Trunc(double(BaseHeight) * FontScaleLength / 1480.0));
    Invalidate();
}

void TMetaRect::LoadFromStream(ObjectReader &Stream)
{
    TDrawRect::LoadFromStream(Stream);
    TFont font;
    font.Charset = Stream.readInt32();
    ReadInvertedString(Stream, font.Name);
    font.Size = Stream.readInt32();
    font.Style = Stream.readInt32();
    font.Color = Stream.readInt32();
    const bool horizontal = Stream.readBool();
    // Streams older than version 200 carry no upside-down flag, so it reads as false. Fields are
    // read into locals first and assigned together.
    const bool upsideDown = Stream.version() >= 200 ? Stream.readBool() : false;
    Font = font;
    Horizontal = horizontal;
    UpsideDown = upsideDown;
    Invalidate();
}

void TMetaRect::SaveToStream(ObjectWriter &Stream) const
{
    // The field order must match LoadFromStream; the upside-down flag is always written.
    TDrawRect::SaveToStream(Stream);
    Stream.writeInt32(Font.Charset);
    WriteInvertedString(Font.Name, Stream);
    Stream.writeInt32(Font.Size);
    Stream.writeInt32(Font.Style);
    Stream.writeInt32(Font.Color);
    Stream.writeBool(Horizontal);
    Stream.writeBool(UpsideDown);
}

bool TMetaRect::FitFont(TextFont &Font, double Available, double Measured, bool AllowGrow)
{
    // Heights here are negative, so only a result below zero is used. Available 0 gives q = 0,
    // which truncates to 0 and returns false. Measured 0 with room available gives an infinite
    // ratio, and the font is kept.
    const double q = Available / Measured;
    // An infinite ratio (nothing measured) keeps the font like a ratio that is not a number.
    if (q < 0 || std::isnan(q) || std::isinf(q) || (!AllowGrow && q >= 1))
        return true;
    // Example: a height of -40 with 50 available and 100 measured gives q 0.5 and a new height of
    // -20. A height of -1 halved truncates to 0 and returns false.
    const qint64 h = Trunc(Font.height * q);
    if (h >= 0)
        return false;
    // Growing can push the height below the qint32 range, so it is held at the minimum.
    Font.height = qint32(std::max<qint64>(h, std::numeric_limits<qint32>::min()));
    return true;
}

TextFont TMetaRect::PrinterFontHeight() const
{
    TextFont font;
    SetFontAttr(&font.face, Font.Charset, Font.Name, Font.Size, Font.Style);
    font.color = Font.Color;
    // With a printer installed, the 96-dpi FontHeight is scaled to the printer: -16 at 600 dpi
    // becomes -100. Without a printer the height is used as stored.
    font.height = CurrentPrinter().installed ? qint32(Trunc(double(DpiY()) * FontHeight / 96.0)) : FontHeight;
    return font;
}

TextFont TMetaRect::DirectedPrinterFont() const
{
    TextFont font = PrinterFontHeight();
    if (Horizontal)
        SetHorizontalFont(font.face);
    else
        SetVerticalFont(font.face);
    return font;
}

QPoint TMetaRect::TextMargin()
{
    if (!CurrentPrinter().installed)
        return {4, 4};
    // A 4-pixel margin at 96 dpi, scaled to the printer: at 600 dpi it is 25.
    return {int(RoundOff(DpiX() * 4 / 96.0)), int(RoundOff(DpiY() * 4 / 96.0))};
}

void TMetaRect::Output(DrawSink &Sink, TextOutput Text, QSize Size) const
{
    if (UpsideDown) {
        // The point is mirrored within the contents: x 10 in a width of 200 becomes 190.
        Text.x = Size.width() - Text.x;
        Text.y = Size.height() - Text.y;
        RotateFont180(Text.font.face);
    }
    Sink.Output(Text);
}

std::optional<TMetaRect::LineArea> TMetaRect::LineAreaOf(QSize Size) const
{
    const QPoint margin = TextMargin();
    const int across = Size.width() - 2 * margin.x();
    const int along = Size.height() - 2 * margin.y();
    if (across <= 0 || along <= 0)
        return std::nullopt;
    // Horizontal text runs along the width, so aL takes the width's room and aC the height's;
    // vertical text swaps them. Example: Size 200 × 100 with margins of 4 gives 192 and 92.
    return Horizontal ? LineArea{margin, across, along} : LineArea{margin, along, across};
}
