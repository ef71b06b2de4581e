// TRectFrame: the border and background of the illustration and free-text objects. A new frame
// is all zero: no border, no background, a plain single line of the narrowest width, colour 0.
#pragma once

#include "common/units/Lengths.h"

#include <functional>

class ObjectReader;
class ObjectWriter;
class QPainter;

// Border widths in 96-dpi pixels by WidthIndex.
constexpr int FrameWidthTable[3] = {2, 6, 10};
// The table's width for a stored index; an index beyond the table takes the nearest end.
int FrameWidth(int widthIndex);

class TRectFrame
{
public:
    using TNotifyEvent = std::function<void(TRectFrame *Sender)>;

    bool visible() const { return Visible; }
    bool doubleLine() const { return DoubleLine; }
    quint8 shape() const { return Shape; }
    quint8 widthIndex() const { return WidthIndex; }
    qint32 color() const { return Color; }
    bool backFill() const { return BackFill; }
    qint32 backColor() const { return BackColor; }

    // Each setter does nothing for the current value; otherwise it stores the value and fires
    // OnChange (border) or OnBackChange (background).
    void SetVisible(bool Value);
    void SetDoubleLine(bool Value);
    void SetShape(quint8 Value); // 0 rectangle, 1 rounded rectangle
    void SetWidthIndex(quint8 Value);
    void SetColor(qint32 Value);
    void SetBackFill(bool Value);
    void SetBackColor(qint32 Value);

    // Copies all seven settings; OnChange once when a border setting differed, OnBackChange once
    // when a background setting differed.
    void Assign(const TRectFrame &Source);

    // Draws border and background into Rect (pixels of the canvas; Scale is pixels per 96-dpi
    // pixel) and gives the rectangle left inside the border.
    void Draw(QPainter &Canvas, const DeviceRectangle &Rect, double Scale, DeviceRectangle &Inner) const;
    // The rectangle inside the border, without drawing; the border's visibility is not consulted.
    void GetInnerRect(const DeviceRectangle &Rect, DeviceRectangle &Inner, double Scale) const;

    // 13 bytes: Visible, BackFill, DoubleLine, Shape, WidthIndex, int32 Color, int32 BackColor.
    void LoadFromStream(ObjectReader &Stream);
    void SaveToStream(ObjectWriter &Stream) const;

    TNotifyEvent OnChange;
    TNotifyEvent OnBackChange;

private:
    void changed();
    void backChanged();

    bool Visible = false;
    bool DoubleLine = false;
    quint8 Shape = 0;
    quint8 WidthIndex = 0;
    qint32 Color = 0;
    bool BackFill = false;
    qint32 BackColor = 0;
};
