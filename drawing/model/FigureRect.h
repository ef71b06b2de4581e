// TFigureRect: the free drawing object: a line figure, rectangle, rounded rectangle, ellipse, quarter
// sector or diamond, with a solid or dashed outline and an optional solid or two-colour gradient fill.
// The outline and a solid fill are rendered once into the render cache at printer resolution; the
// gradient is a bitmap of its own, drawn under the cache and clipped to the figure's shape.
#pragma once

#include "drawing/model/DrawRect.h"
#include "drawing/model/MetafileEx.h"

#include <QImage>
#include <QList>
#include <QPainterPath>

#include <array>
#include <optional>

// Kinds (Kind).
enum TFigureKind : quint8 {
    fkLine = 0,
    fkRectangle = 1,
    fkRoundRect = 2,
    fkEllipse = 3,
    fkSector = 4,
    fkDiamond = 5,
};

// Line figure bits (LineDirections).
enum TLineDirection : quint8 {
    ldHorizontal = 1,
    ldVertical = 2,
    ldDiagonalDown = 4, // top left to bottom right
    ldDiagonalUp = 8,   // top right to bottom left
};

// The dash pattern of a line type as multiples of the pen width (dash, gap, ...); empty for solid.
QList<double> LinePattern(int lineType);
// The corner diameter as a part of the smaller side, by corner size 0-2.
double CornerRatioTable(int size);

class TFigureRect : public TDrawRect
{
public:
    static const TDrawClass DrawClass;

    const TDrawClass &ClassType() const override { return DrawClass; }
    // Base, then the figure's settings (corner sizes 0 and 1); every cache becomes invalid.
    void Assign(const TDrawRect &Source) override;
    void SetRatio(double Ratio) override;
    void SetDesignRect(const DesignRectangle &Rect) override;
    void SetViewRect(const ViewRectangle &Rect) override;
    TDrawKind GetKind() const override { return TDrawKind::Figure; }
    // The gradient clipped to the shape, then the cache stretched over the view.
    void Draw(QPainter &Canvas, int X, int Y) override;
    // The print gradient and the cache at its own size at the printer rectangle.
    void Print(QPainter &Canvas, int X, int Y) override;
    // Base; with a gradient fill also the print gradient (at 96 dpi, or 48 % of a printer above
    // 200 dpi) and the shape in printer pixels.
    void SetPrintOffset(QPoint Offset, bool KeepPhysicalOffset) override;
    // The cache when forced or invalid, then the view gradient and the view shape when invalid.
    void Update(bool Force) override;
    // Base, Outline, Fill, Gradient, Kind, LineDirections, four corner bytes, SectorDirection (from
    // version 300), LineType, LineWidth, LineColor, Color1, Color2, GradientAngle.
    void LoadFromStream(ObjectReader &Stream) override;
    void SaveToStream(ObjectWriter &Stream) const override;

    void SetKind(quint8 Value);
    void SetLineDirections(quint8 Value);
    // Indexes 0 (horizontal) and 1 (vertical) are drawn; 2 and 3 are only kept. Others are ignored.
    quint8 GetCornerSize(int Index) const;
    void SetCornerSize(int Index, quint8 Value);
    void SetSectorDirection(quint8 Value);
    // Ignored for a line figure, which is always outlined.
    void SetOutline(bool Value);
    void SetFill(bool Value);
    void SetGradient(bool Value);
    // Values of 5 and above are ignored.
    void SetLineType(quint8 Value);
    void SetLineWidth(qint32 Value);
    void SetLineColor(qint32 Value);
    void SetColor1(qint32 Value);
    void SetColor2(qint32 Value);
    void SetGradientAngle(qint32 Value);
    // Leaves neither print gradient nor print shape.
    void FreePrintCache();

    bool outline() const { return Outline; }
    bool fill() const { return Fill; }
    bool gradient() const { return Gradient; }
    qint32 lineWidth() const { return LineWidth; }
    qint32 gradientAngle() const { return GradientAngle; }
    qint32 lineColor() const { return LineColor; }
    qint32 color1() const { return Color1; }
    qint32 color2() const { return Color2; }
    quint8 kind() const { return Kind; }
    quint8 lineDirections() const { return LineDirections; }
    quint8 lineType() const { return LineType; }
    quint8 sectorDirection() const { return SectorDirection; }

    bool cacheValid() const { return CacheValid; }
    bool gradientValid() const { return GradientValid; }
    bool regionValid() const { return RegionValid; }
    const TMetafileEx &metafile() const { return Metafile; }
    const QImage &gradientBitmap() const { return GradientBitmap; }
    const std::optional<QPainterPath> &viewRegion() const { return ViewRegion; }
    const QImage &printBitmap() const { return PrintBitmap; }
    const std::optional<QPainterPath> &printRegion() const { return PrintRegion; }

private:
    bool GradientFilled() const { return Fill && Gradient; }
    // The shape of a gradient fill inside the rectangle; none for line figures and rectangles.
    std::optional<QPainterPath> ShapeRegion(QRect Rect) const;
    void Render();
    void RenderContents(QPainter &Canvas, QSize Size) const;
    void InvalidateGradientFill(bool gradient, bool region);

    TMetafileEx Metafile;
    bool CacheValid = false;
    bool GradientValid = false;
    bool RegionValid = false;
    std::optional<QPainterPath> ViewRegion;
    QImage GradientBitmap;
    bool Fill = false;
    bool Gradient = false;
    bool Outline = true;
    qint32 LineWidth = 5;
    qint32 GradientAngle = 0;
    qint32 LineColor = 0;
    qint32 Color2 = 0;
    qint32 Color1 = 0;
    quint8 Kind = fkLine;
    quint8 LineDirections = ldHorizontal;
    quint8 LineType = 0;
    std::array<quint8, 4> CornerSizes = {0, 0, 0, 0};
    QImage PrintBitmap;
    std::optional<QPainterPath> PrintRegion;
    quint8 SectorDirection = 0;
};
