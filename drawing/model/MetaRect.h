// TMetaRect: the base of the text objects. Its contents are drawn once into a render cache at the
// printer's resolution (Rebuild) and then only replayed: stretched on the screen, at their own size
// on the printer. Every change of data, font, size or flags invalidates the cache; a move keeps it.
#pragma once

#include "drawing/model/DrawRect.h"
#include "drawing/model/MetafileEx.h"
#include "drawing/model/TextSeam.h"

#include <QSize>

#include <optional>

// The font of a text object as the stream keeps it; the style bits are kept whole, unknown ones too.
struct TFont
{
    qint32 Charset = SHIFTJIS_CHARSET;
    QString Name = QStringLiteral("ＭＳ 明朝");
    qint32 Size = 10; // points
    qint32 Style = 0; // FontStyleBits
    qint32 Color = 0;

    bool operator==(const TFont &) const = default;
};

class TMetaRect : public TDrawRect
{
public:
    void Assign(const TDrawRect &Source) override;
    void SetDesignRect(const DesignRectangle &Rect) override;
    // Invalidates only when the size of the design rectangle changed: a move keeps the cache.
    void SetViewRect(const ViewRectangle &Rect) override;
    void SetClipSide(quint8 Side) override;
    // Invalidates only while a side is clipped.
    void SetClipPos(qint32 Pos) override;
    // Replays the cache stretched into the view rectangle, rebuilding it first when invalid.
    void Draw(QPainter &Canvas, int X, int Y) override;
    // Replays the cache at its own size at the printer rectangle; never rebuilds.
    void Print(QPainter &Canvas, int X, int Y) override;
    void Update(bool Force) override;
    // The base record, the font, Horizontal, and UpsideDown from version 200.
    void LoadFromStream(ObjectReader &Stream) override;
    void SaveToStream(ObjectWriter &Stream) const override;

    // 20. Draws the contents; Size is the contents' size in printer pixels, at the top left of the
    // cache. Texts are measured on Metrics and go to Sink through Output, which applies UpsideDown;
    // anything else (a frame) is painted on Canvas.
    virtual void DrawContents(QPainter &Canvas, TextMetrics &Metrics, DrawSink &Sink, QSize Size) = 0;
    virtual void SetFont(const TFont &Value);
    virtual void SetHorizontal(bool Value);
    // FontHeight = Trunc(Length × BaseHeight / 1480); FontScaleLength is left as it is.
    virtual void SetFontScale(qint32 Length);
    // Empties the cache; subclasses also empty their data texts.
    virtual void ClearData();
    // FontHeight = Trunc(BaseHeight × FontScaleLength / 1480); subclasses first choose BaseHeight.
    virtual void ResetFontSize();

    void SetUpsideDown(bool Value);

    const TFont &font() const { return Font; }
    qint32 baseHeight() const { return BaseHeight; }
    qint32 fontHeight() const { return FontHeight; }
    bool horizontal() const { return Horizontal; }
    bool upsideDown() const { return UpsideDown; }
    bool cacheValid() const { return CacheValid; }
    const TMetafileEx &metafile() const { return Metafile; }

    // Fits the font to the space: scales its height by Available / Measured when that shrinks it (or,
    // with AllowGrow, grows it). False when the height would vanish; the font is then unchanged.
    static bool FitFont(TextFont &Font, double Available, double Measured, bool AllowGrow);

protected:
    // The canvas font of DrawContents: the object's font at FontHeight scaled to the printer.
    TextFont PrinterFontHeight() const;
    // The same, made horizontal or vertical as the object writes.
    TextFont DirectedPrinterFont() const;
    // The margins (mX, mY) around the usable area.
    static QPoint TextMargin();
    // The resolution contents are drawn at: the printer's, or 96 × 96 without one.
    static int DpiX();
    static int DpiY();
    // Sends an output, mirrored to (W − x, H − y) and turned by 180 degrees while UpsideDown.
    void Output(DrawSink &Sink, TextOutput Text, QSize Size) const;
    void Invalidate() { CacheValid = false; }
    // Stores a different value and invalidates; an equal one changes nothing.
    template <typename T>
    void SetField(T &Field, const T &Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Invalidate();
    }
    // The margins of a one-line text and its room inside them: along its line (aL) and across it (aC).
    struct LineArea
    {
        QPoint margin;
        int aL;
        int aC;
    };
    // Nothing when no room is left inside the margins.
    std::optional<LineArea> LineAreaOf(QSize Size) const;

    TMetafileEx Metafile;
    bool CacheValid = false;
    TFont Font;
    qint32 BaseHeight = 0;
    qint32 FontHeight = 0;
    bool Horizontal = true;
    bool UpsideDown = false;

private:
    void Rebuild();
};
