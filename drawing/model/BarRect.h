// TBarcodeRect: the customer barcode of a recipient (kind 9), a data frame of the address and label
// layouts. Its picture comes from the barcode library for each merged record; its size follows from
// the size index and the direction alone, so the object only moves and re-centres itself.
#pragma once

#include "drawing/model/DrawRect.h"

#include <QImage>
#include <QString>

#include <array>

// Point sizes of the barcode's short side by size index 0-3.
inline constexpr std::array<int, 4> BarcodeSizeTable = {8, 9, 10, 11};
// Long side : short side (7612 / 325).
inline constexpr double BarcodeLengthRatio = 7612.0 / 325.0;

// Short and long side in design units for a size index (clamped to 0-3).
qint32 BarcodeShortSide(int sizeIndex);
qint32 BarcodeLongSide(int sizeIndex);

// The largest size whose barcode length (0.1 mm) stays below LengthLimit: True with SizeIndex set;
// False with SizeIndex unchanged when even the smallest does not.
bool ChooseBarcodeSize(qint32 LengthLimit, quint8 &SizeIndex);

// The design rectangle moved by the change of view that R makes, its size kept; nothing at ratio 0.
// Shared by the objects of fixed size.
bool MovedByView(const DesignRectangle &design, const ViewRectangle &view, const ViewRectangle &R, double ratio,
                 DesignRectangle &moved);

class TBarcodeRect : public TDrawRect
{
public:
    static const TDrawClass DrawClass;

    TBarcodeRect() = default;
    ~TBarcodeRect() override;

    const TDrawClass &ClassType() const override { return DrawClass; }
    // Unless the object resizes itself, only the top-left of Rect counts: the size is the barcode's.
    void SetDesignRect(const DesignRectangle &Rect) override;
    // Moves the object by the view's move; a view of another size changes nothing more.
    void SetViewRect(const ViewRectangle &Rect) override;
    TDrawKind GetKind() const override { return TDrawKind::Barcode; }
    // The bars over the view rectangle; nothing while the picture is empty.
    void Draw(QPainter &Canvas, int X, int Y) override;
    void Print(QPainter &Canvas, int X, int Y) override;
    // Base record; a Visible byte before version 200; SizeIndex; Horizontal. The picture stays.
    void LoadFromStream(ObjectReader &Stream) override;
    void SaveToStream(ObjectWriter &Stream) const override;
    int GetCursor(int, int) const override { return crDefault; }

    void ClearImage();
    // Makes the picture for the postal code and address through the barcode library (loaded by this
    // object's first call). The library writes into a fresh private folder, never into WorkFolder,
    // which callers still name; any failure leaves the picture empty without a message.
    void Make(const QString &PostCode, const QString &Address, const QString &ProgramFolder, const QString &DicFolder,
              const QString &WorkFolder);
    // A new size keeps the centre where it was.
    void SetSizeIndex(quint8 Index);
    // Only the flag: the size follows at the next SetDesignRect, the picture at the next Make.
    void SetHorizontal(bool Value);
    // The layout was turned by a half turn: the picture turns, and so does every later Make's until
    // the next turn.
    void Turn180();

    quint8 sizeIndex() const { return SizeIndex; }
    bool turned() const { return Turned; }
    bool horizontal() const { return Horizontal; }
    bool dllLoaded() const { return DllLoaded; }
    const QImage &picture() const { return Bitmap; }

private:
    bool DllLoaded = false;
    QImage Bitmap; // one bit: entry 1 the bars
    quint8 SizeIndex = 0;
    bool Horizontal = true;
    bool Resizing = false;
    bool Turned = false; // not stored: the layout's turn decides it
};
