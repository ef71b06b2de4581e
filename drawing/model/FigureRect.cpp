/*
 * Draws a figure (line, rectangle, rounded rectangle, ellipse, quarter-ellipse sector or diamond)
 * with an optional solid or gradient fill and a solid or dashed outline, and stores its settings
 * after the base record. Render records the solid fill and outline into Metafile; a gradient is a
 * separate bitmap drawn beneath that recording and clipped to the shape. CacheValid, GradientValid
 * and RegionValid mark the recording, the view bitmap and the view clip path; each setter clears
 * only what it affects, and Update, which Draw calls first, rebuilds them. Print instead uses what
 * SetPrintOffset builds.
 */
#include "drawing/model/FigureRect.h"

#include "drawing/model/DrawColor.h"
#include "drawing/model/DrawFactory.h"
#include "drawing/model/ImgUtils.h"
#include "drawing/model/ObjectCache.h"
#include "drawing/model/ObjectStream.h"
#include "drawing/model/PathUtils.h"
#include "drawing/model/PrinterMetrics.h"

#include <QPainter>

#include <algorithm>

// The name and creator that the factory table lists for this class.
const TDrawClass TFigureRect::DrawClass = {"TFigureRect", [] { return std::unique_ptr<TDrawRect>(new TFigureRect); }};

namespace {

// What is drawn from stored values that the settings dialog never gives; the record keeps them raw.
// A width of 0 would make dashes of length 0 that never advance.
int DrawnLineWidth(qint32 width)
{
    // Stored widths are clamped only when drawn. For example, 0 draws as 1 and 80 draws as 50.
    return std::clamp(width, 1, 50);
}

// No paper is this many printer pixels long; a broken record that claims so would stroke billions of
// dashes and allocate gradients beyond any memory. Such a figure draws nothing.
constexpr int MaxDrawnSide = 1 << 16;

bool Drawable(qint64 width, qint64 height)
{
    // Both sides must be positive, at most 65536, and must pass WithinImageAllocationLimit.
    return width > 0 && height > 0 && width <= MaxDrawnSide && height <= MaxDrawnSide &&
           WithinImageAllocationLimit(width, height);
}

// A rectangle's sides without overflow, whatever a record held.
template <typename Rect>
bool Drawable(const Rect &r)
{
    // Differences are taken in 64 bits. For example, Left −2147483648 and Right 2147483647 give
    // 4294967295, which is refused instead of wrapping.
    return Drawable(qint64(r.Right) - r.Left, qint64(r.Bottom) - r.Top);
}

quint8 DrawnCornerSize(quint8 size)
{
    // This is an index into CornerRatioTable; stored sizes above 2 draw as 2.
    return std::min<quint8>(size, 2);
}

quint8 DrawnSectorDirection(quint8 direction)
{
    // Stored directions above 3 draw as 0, bottom right.
    return direction <= 3 ? direction : 0;
}

// Two corners of a shape's box, right and bottom exclusive.
struct Box
{
    int x1, y1, x2, y2;
};

// The box of the whole ellipse whose quarter the sector is: its centre, the
// sector's vertex, at the corner SectorDirection names (0 bottom right, 1 bottom left, 2 top right,
// 3 top left) of the rectangle.
Box SectorEllipse(quint8 direction, int l, int t, int r, int b)
{
    // Direction 0 with rectangle (0, 0, 10, 20) gives ellipse box (0, 0, 20, 40), centred on (10,
    // 20), the rectangle's bottom-right corner.
    const int w = r - l, h = b - t;
    switch (DrawnSectorDirection(direction)) {
    case 1:
        return {l - w, t, r, b + h};
    case 2:
        return {l, t - h, r + w, b};
    case 3:
        return {l - w, t - h, r, b};
    default:
        return {l, t, r + w, b + h};
    }
}

QPolygon Diamond(int l, int t, int r, int b)
{
    const int w = r - l, h = b - t;
    // Edge midpoints use integer halves: (0, 0, 9, 5) gives (4, 0), (9, 2), (4, 5) and (0, 2).
    return QPolygon({QPoint(l + w / 2, t), QPoint(r, t + h / 2), QPoint(l + w / 2, b), QPoint(l, t + h / 2)});
}

QColor Painted(qint32 color)
{
    return ColorFromTColor(color);
}

} // namespace

QList<double> LinePattern(int lineType)
{
    // Alternating dash and gap lengths for TPath::DashStroke. Type 0 and any other value give an
    // empty list.
    switch (lineType) {
    case 1:
        return {18, 6};
    case 2:
        return {3, 3};
    case 3:
        return {9, 6, 3, 6};
    case 4:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

double CornerRatioTable(int size)
{
    static constexpr double table[3] = {0.2, 1.0 / 3.0, 0.5};
    // The fraction of the smaller side used as a corner radius, with sizes clamped to 0..2.
    return table[std::clamp(size, 0, 2)];
}

void TFigureRect::Assign(const TDrawRect &Source)
{
    TDrawRect::Assign(Source);
    // Only another figure supplies figure fields; any other source leaves them as they were.
    if (const auto *source = dynamic_cast<const TFigureRect *>(&Source)) {
        Outline = source->Outline;
        Fill = source->Fill;
        Gradient = source->Gradient;
        Kind = source->Kind;
        LineDirections = source->LineDirections;
        CornerSizes[0] = source->CornerSizes[0];
        CornerSizes[1] = source->CornerSizes[1];
        SectorDirection = source->SectorDirection;
        LineType = source->LineType;
        LineWidth = source->LineWidth;
        LineColor = source->LineColor;
        Color1 = source->Color1;
        Color2 = source->Color2;
        GradientAngle = source->GradientAngle;
    }
    // Cleared unconditionally because the fields were copied without setters. The base Assign's
    // SetDesignRect also tested GradientFilled against the old fill settings.
    CacheValid = GradientValid = RegionValid = false;
}

void TFigureRect::InvalidateGradientFill(bool gradient, bool region)
{
    // When not gradient-filled, nothing is cleared here. SetFill and SetGradient clear both flags
    // themselves when either changes while the other is on.
    if (!GradientFilled())
        return;
    if (gradient)
        GradientValid = false;
    if (region)
        RegionValid = false;
}

void TFigureRect::SetRatio(double Value)
{
    TDrawRect::SetRatio(Value);
    // The view size changes, but the recording is made from the design rectangle, so CacheValid
    // stays.
    InvalidateGradientFill(true, true);
}

void TFigureRect::SetDesignRect(const DesignRectangle &Rect)
{
    TDrawRect::SetDesignRect(Rect);
    CacheValid = false;
    InvalidateGradientFill(true, true);
}

void TFigureRect::SetViewRect(const ViewRectangle &Rect)
{
    TDrawRect::SetViewRect(Rect);
    CacheValid = false;
    InvalidateGradientFill(true, true);
}

void TFigureRect::SetKind(quint8 Value)
{
    if (Value == Kind)
        return;
    Kind = Value;
    // Line figures are always outlined; SetOutline refuses to change that while the kind is a
    // line.
    if (Kind == fkLine)
        Outline = true;
    // RegionValid is cleared even without a gradient, since ShapeRegion depends on the kind.
    CacheValid = RegionValid = false;
}

void TFigureRect::SetLineDirections(quint8 Value)
{
    if (Value == LineDirections)
        return;
    LineDirections = Value;
    CacheValid = false;
}

quint8 TFigureRect::GetCornerSize(int Index) const
{
    return Index >= 0 && Index < int(CornerSizes.size()) ? CornerSizes[Index] : 0;
}

void TFigureRect::SetCornerSize(int Index, quint8 Value)
{
    if (Index < 0 || Index >= int(CornerSizes.size()) || CornerSizes[Index] == Value)
        return;
    CornerSizes[Index] = Value;
    CacheValid = false;
    // Corner sizes reshape the clip path only; the gradient bitmap keeps its colours and size.
    InvalidateGradientFill(false, true);
}

void TFigureRect::SetSectorDirection(quint8 Value)
{
    if (Value == SectorDirection)
        return;
    SectorDirection = Value;
    CacheValid = false;
    InvalidateGradientFill(false, true);
}

void TFigureRect::SetOutline(bool Value)
{
    if (Value == Outline || Kind == fkLine)
        return;
    Outline = Value;
    CacheValid = false;
}

void TFigureRect::SetFill(bool Value)
{
    if (Value == Fill)
        return;
    Fill = Value;
    CacheValid = false;
    // The gradient caches are cleared only when Gradient is on as well; SetGradient mirrors this
    // with Fill.
    if (Gradient)
        GradientValid = RegionValid = false;
}

void TFigureRect::SetGradient(bool Value)
{
    if (Value == Gradient)
        return;
    Gradient = Value;
    CacheValid = false;
    if (Fill)
        GradientValid = RegionValid = false;
}

void TFigureRect::SetLineType(quint8 Value)
{
    // Types 5 and above are refused here. A loaded record can still hold one, and it then draws
    // solid.
    if (Value == LineType || Value >= 5)
        return;
    LineType = Value;
    CacheValid = false;
}

void TFigureRect::SetLineWidth(qint32 Value)
{
    if (Value == LineWidth)
        return;
    LineWidth = Value;
    CacheValid = false;
}

void TFigureRect::SetLineColor(qint32 Value)
{
    if (Value == LineColor)
        return;
    LineColor = Value;
    CacheValid = false;
}

void TFigureRect::SetColor1(qint32 Value)
{
    if (Value == Color1)
        return;
    Color1 = Value;
    CacheValid = false;
    // Colours and angle repaint the bitmap but leave the clip path as it is.
    InvalidateGradientFill(true, false);
}

void TFigureRect::SetColor2(qint32 Value)
{
    if (Value == Color2)
        return;
    Color2 = Value;
    CacheValid = false;
    InvalidateGradientFill(true, false);
}

void TFigureRect::SetGradientAngle(qint32 Value)
{
    if (Value == GradientAngle)
        return;
    GradientAngle = Value;
    CacheValid = false;
    InvalidateGradientFill(true, false);
}

std::optional<QPainterPath> TFigureRect::ShapeRegion(QRect Rect) const
{
    const int l = Rect.left(), t = Rect.top(), r = l + Rect.width(), b = t + Rect.height();
    QPainterPath path;
    switch (Kind) {
    case fkRoundRect: {
        const double smaller = std::min(r - l, b - t);
        // For example, a 100 × 60 rectangle with corner size 1 rounds by RoundOff(60 × 1/3) = 20.
        PathRoundRect(path, l, t, r, b, int(RoundOff(smaller * CornerRatioTable(DrawnCornerSize(CornerSizes[0])))),
                      int(RoundOff(smaller * CornerRatioTable(DrawnCornerSize(CornerSizes[1])))));
        return path;
    }
    case fkEllipse:
        PathEllipse(path, l, t, r, b);
        return path;
    case fkSector: {
        const Box e = SectorEllipse(SectorDirection, l, t, r, b);
        PathEllipse(path, e.x1, e.y1, e.x2, e.y2);
        return path;
    }
    case fkDiamond:
        path.setFillRule(Qt::WindingFill);
        path.addPolygon(Diamond(l, t, r, b));
        path.closeSubpath();
        return path;
    default:
        // Kinds not listed, such as lines and rectangles, have no region. Callers then fill or
        // clip to the whole rectangle.
        return std::nullopt;
    }
}

void TFigureRect::Render()
{
    // An empty design rectangle still records. A non-empty one too large to draw keeps an empty
    // recording, marked valid so Update does not retry on every paint.
    if (!DesignRect.isEmpty() && !Drawable(DesignRect)) {
        Metafile.Clear();
        CacheValid = true;
        return;
    }
    // CacheValid stays false when recording fails, so the next Update tries again.
    if (RecordObjectContents(Metafile, DesignRect, ClipSide, ClipPos,
                             [&](QPainter &painter, QSize size) { RenderContents(painter, size); }))
        CacheValid = true;
}

void TFigureRect::RenderContents(QPainter &Canvas, QSize Size) const
{
    const int w = Size.width(), h = Size.height();
    // Kinds beyond fkDiamond draw nothing.
    if (Kind > fkDiamond || !Drawable(w, h))
        return;
    // The line width is in 96-dpi units, scaled to the render resolution. For example, width 2 at
    // 300 dpi is 2 × 300 / 96 = 6.25 before RoundOff.
    const int p = int(RoundOff(DrawnLineWidth(LineWidth) * RenderDpiY() / 96.0));
    const QColor fillColor = Painted(Color1), lineColor = Painted(LineColor);

    // A solid fill: the whole rectangle for line figures and rectangles, else the shape's inside.
    if (Fill && !Gradient && fillColor.isValid()) {
        // Save and restore keep the fill's clip off the outline drawn next.
        Canvas.save();
        if (const std::optional<QPainterPath> shape = ShapeRegion(QRect(0, 0, w, h)))
            Canvas.setClipPath(*shape, Qt::IntersectClip);
        Canvas.fillRect(QRect(0, 0, w, h), fillColor);
        Canvas.restore();
    }
    // A clNone line colour gives an invalid QColor, so no outline is drawn.
    if (!Outline || !lineColor.isValid())
        return;

    QPainterPath outline;
    switch (Kind) {
    case fkLine: {
        const auto line = [&](int x1, int y1, int x2, int y2) {
            outline.moveTo(x1, y1);
            outline.lineTo(x2, y2);
        };
        // Direction flags combine, and each adds its own subpath across the full box.
        if (LineDirections & ldHorizontal)
            line(0, h / 2, w, h / 2);
        if (LineDirections & ldVertical)
            line(w / 2, 0, w / 2, h);
        if (LineDirections & ldDiagonalDown)
            line(0, 0, w, h);
        if (LineDirections & ldDiagonalUp)
            line(w, 0, 0, h);
        break;
    }
    case fkRectangle:
        PathRectangle(outline, 0, 0, w, h);
        break;
    case fkSector: {
        // The radial points run counter-clockwise over the quarter inside the rectangle.
        const Box e = SectorEllipse(SectorDirection, 0, 0, w, h);
        QPoint from, to;
        switch (DrawnSectorDirection(SectorDirection)) {
        case 1:
            from = {w, h - 1}, to = {0, 0};
            break;
        case 2:
            from = {0, 0}, to = {w - 1, h};
            break;
        case 3:
            from = {0, h}, to = {w, 0};
            break;
        default:
            from = {w - 1, 0}, to = {0, h - 1};
            break;
        }
        PathPie(outline, e.x1, e.y1, e.x2, e.y2, from.x(), from.y(), to.x(), to.y());
        break;
    }
    default:
        // The remaining kinds stroke the same path that ShapeRegion gives as their fill clip.
        outline = *ShapeRegion(QRect(0, 0, w, h));
        break;
    }
    // Type 0 and any stored type above 4 stroke solid, with round caps and joins.
    if (LineType == 0 || LineType > 4) {
        Canvas.strokePath(outline, QPen(lineColor, p, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
        // Dashed types go through TPath, which strokes the captured path with LinePattern's
        // lengths at pen width p.
        TPath path;
        path.CaptureFromCanvas(outline);
        path.DashStroke(Canvas, lineColor, p, LinePattern(LineType), true);
    }
}

void TFigureRect::Update(bool Force)
{
    if (Force || !CacheValid)
        Render();
    if (!GradientValid) {
        // The bitmap is dropped first, so a figure that is no longer gradient-filled or drawable
        // keeps no old bitmap.
        GradientBitmap = QImage();
        if (GradientFilled() && Drawable(ViewRect)) {
            // One pixel per view pixel, RGB without alpha; the shape clip at draw time hides what
            // lies outside the figure.
            GradientBitmap = QImage(ViewRect.width(), ViewRect.height(), QImage::Format_RGB888);
            GradientFill(GradientBitmap, GradientAngle, Painted(Color1).rgb(), Painted(Color2).rgb());
        }
        GradientValid = true;
    }
    if (!RegionValid) {
        // Kept in view coordinates, so Draw only shifts it by (X, Y).
        ViewRegion = GradientFilled() ? ShapeRegion(ViewRect.toQRect()) : std::nullopt;
        RegionValid = true;
    }
}

namespace {

// Draws a gradient clipped to the shape moved by Shift (the whole bitmap without one), the
// canvas's own clip kept and restored.
template <typename Paint>
void DrawGradient(QPainter &canvas, const std::optional<QPainterPath> &region, QPoint shift, Paint paint)
{
    // Save and restore keep the intersected clip from narrowing the recording drawn afterwards.
    canvas.save();
    if (region)
        canvas.setClipPath(region->translated(shift), Qt::IntersectClip);
    paint();
    canvas.restore();
}

} // namespace

void TFigureRect::Draw(QPainter &Canvas, int X, int Y)
{
    Update(false);
    if (GradientFilled() && !GradientBitmap.isNull()) {
        DrawGradient(Canvas, ViewRegion, QPoint(X, Y),
                     [&] { Canvas.drawImage(QPoint(ViewRect.Left + X, ViewRect.Top + Y), GradientBitmap); });
    }
    // Drawn after the gradient, so the outline lies on top of it.
    DrawObjectCache(Metafile, Canvas, ViewRect, X, Y);
}

void TFigureRect::SetPrintOffset(QPoint Offset, bool KeepPhysicalOffset)
{
    TDrawRect::SetPrintOffset(Offset, KeepPhysicalOffset);
    // Freed first, so a figure that has stopped being gradient-filled prints no earlier bitmap.
    FreePrintCache();
    if (!GradientFilled() || !Drawable(PrintRect))
        return;
    const int dpiX = RenderDpiX(), dpiY = RenderDpiY();
    // Up to 200 dpi, the bitmap is brought back to 96 dpi; above that, it is 0.48 of the printer
    // size, so 3000 printer pixels at 300 dpi give 1440. Both axes test dpiY. DrawBitmapHalftone
    // then stretches the result to PrintRect.
    const qint64 w = dpiY <= 200 ? RoundOff(96.0 / dpiX * PrintRect.width()) : RoundOff(PrintRect.width() * 0.48);
    const qint64 h = dpiY <= 200 ? RoundOff(96.0 / dpiY * PrintRect.height()) : RoundOff(PrintRect.height() * 0.48);
    if (Drawable(w, h)) {
        PrintBitmap = QImage(int(w), int(h), QImage::Format_RGB888);
        GradientFill(PrintBitmap, GradientAngle, Painted(Color1).rgb(), Painted(Color2).rgb());
    }
    // Kept in print coordinates, and shifted by (X, Y) in Print.
    PrintRegion = ShapeRegion(PrintRect.toQRect());
}

void TFigureRect::Print(QPainter &Canvas, int X, int Y)
{
    // Needs an earlier SetPrintOffset, since Print rebuilds nothing.
    if (GradientFilled() && !PrintBitmap.isNull()) {
        DrawGradient(Canvas, PrintRegion, QPoint(X, Y),
                     [&] { DrawBitmapHalftone(Canvas, PrintBitmap, PrintRect.toQRect().translated(X, Y)); });
    }
    PrintObjectCache(Metafile, Canvas, PrintRect, X, Y);
}

void TFigureRect::FreePrintCache()
{
    PrintBitmap = QImage();
    PrintRegion.reset();
}

void TFigureRect::LoadFromStream(ObjectReader &Stream)
{
    TDrawRect::LoadFromStream(Stream);
    // Fields are read in record order into locals and assigned only after the whole record has
    // been read.
    const bool outline = Stream.readBool();
    const bool fill = Stream.readBool();
    const bool gradient = Stream.readBool();
    const quint8 kind = Stream.readByte();
    const quint8 directions = Stream.readByte();
    std::array<quint8, 4> corners;
    for (quint8 &corner : corners)
        corner = Stream.readByte();
    // Records before version 300 have no sector byte, so the current direction stays.
    const quint8 sector = Stream.version() >= 300 ? Stream.readByte() : SectorDirection;
    const quint8 lineType = Stream.readByte();
    const qint32 lineWidth = Stream.readInt32();
    const qint32 lineColor = Stream.readInt32();
    const qint32 color1 = Stream.readInt32();
    const qint32 color2 = Stream.readInt32();
    const qint32 angle = Stream.readInt32();
    Outline = outline;
    Fill = fill;
    Gradient = gradient;
    Kind = kind;
    LineDirections = directions;
    CornerSizes = corners;
    SectorDirection = sector;
    LineType = lineType;
    LineWidth = lineWidth;
    LineColor = lineColor;
    Color1 = color1;
    Color2 = color2;
    GradientAngle = angle;
    CacheValid = GradientValid = RegionValid = false;
}

void TFigureRect::SaveToStream(ObjectWriter &Stream) const
{
    // The field order mirrors LoadFromStream for version 300 and later, and the sector byte is
    // always written.
    TDrawRect::SaveToStream(Stream);
    Stream.writeBool(Outline);
    Stream.writeBool(Fill);
    Stream.writeBool(Gradient);
    Stream.writeByte(Kind);
    Stream.writeByte(LineDirections);
    for (quint8 corner : CornerSizes)
        Stream.writeByte(corner);
    Stream.writeByte(SectorDirection);
    Stream.writeByte(LineType);
    Stream.writeInt32(LineWidth);
    Stream.writeInt32(LineColor);
    Stream.writeInt32(Color1);
    Stream.writeInt32(Color2);
    Stream.writeInt32(GradientAngle);
}
