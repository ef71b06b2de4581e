/*
 * Draws and stores the border and background of a rectangle. The border is filled as a ring inside
 * the rectangle rather than stroked, and an optional second, thinner ring lies inside it. Rounded
 * corners take a fifth of the shorter side as their diameter. The setters and Assign fire the
 * change callbacks only for real changes, while loading from a stream sets the fields silently.
 */
#include "drawing/model/RectFrame.h"

#include "drawing/model/DrawColor.h"
#include "drawing/model/ObjectStream.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

QPainterPath Outline(const DeviceRectangle &r, int corner)
{
    QPainterPath path;
    // corner is a diameter and the rounded rectangle takes radii, hence the half.
    if (corner > 0)
        path.addRoundedRect(QRectF(r.toQRect()), corner / 2.0, corner / 2.0);
    else
        path.addRect(QRectF(r.toQRect()));
    return path;
}

// A border of width w kept inside r (the line never leaves the rectangle): the ring between the
// shape of r and the same shape w pixels in, with its corner diameter shrunk to stay concentric.
void Ring(QPainter &canvas, const DeviceRectangle &r, int corner, int w, const QColor &color)
{
    if (!color.isValid() || r.isEmpty())
        return;
    QPainterPath ring = Outline(r, corner);
    const DeviceRectangle inner = r.shrunk(w);
    if (!inner.isEmpty()) {
        // Example: corner 20 and w 6 give an inner diameter of 8, so the inner radius 4 is the
        // outer 10 minus the width. When the inner rectangle vanishes, the whole shape is filled.
        ring.addPath(Outline(inner, corner > 0 ? std::max(0, corner - 2 * w) : 0));
        ring.setFillRule(Qt::OddEvenFill);
    }
    canvas.fillPath(ring, color);
}

} // namespace

int FrameWidth(int widthIndex)
{
    return FrameWidthTable[std::clamp(widthIndex, 0, 2)];
}

void TRectFrame::changed()
{
    if (OnChange)
        OnChange(this);
}

void TRectFrame::backChanged()
{
    if (OnBackChange)
        OnBackChange(this);
}

#define FRAME_SETTER(Name, Type, Event)                                                                                \
    void TRectFrame::Set##Name(Type Value)                                                                             \
    {                                                                                                                  \
        if (Name == Value)                                                                                             \
            return;                                                                                                    \
        Name = Value;                                                                                                  \
        Event();                                                                                                       \
    }
FRAME_SETTER(Visible, bool, changed)
FRAME_SETTER(DoubleLine, bool, changed)
FRAME_SETTER(Shape, quint8, changed)
FRAME_SETTER(WidthIndex, quint8, changed)
FRAME_SETTER(Color, qint32, changed)
FRAME_SETTER(BackFill, bool, backChanged)
FRAME_SETTER(BackColor, qint32, backChanged)
#undef FRAME_SETTER

void TRectFrame::Assign(const TRectFrame &Source)
{
    // Differences are taken before copying, and the callbacks fire only after all seven fields are
    // set, so a handler sees the complete new frame.
    const bool border = Visible != Source.Visible || DoubleLine != Source.DoubleLine || Shape != Source.Shape ||
                        WidthIndex != Source.WidthIndex || Color != Source.Color;
    const bool back = BackFill != Source.BackFill || BackColor != Source.BackColor;
    Visible = Source.Visible;
    DoubleLine = Source.DoubleLine;
    Shape = Source.Shape;
    WidthIndex = Source.WidthIndex;
    Color = Source.Color;
    BackFill = Source.BackFill;
    BackColor = Source.BackColor;
    if (border)
        changed();
    if (back)
        backChanged();
}

void TRectFrame::Draw(QPainter &Canvas, const DeviceRectangle &Rect, double Scale, DeviceRectangle &Inner) const
{
    DeviceRectangle r = Rect;
    const QColor back = BackFill ? ColorFromTColor(BackColor) : QColor();
    // Without a border only the background is filled, and the whole rectangle is left as the inner
    // one.
    if (!Visible) {
        if (back.isValid() && !r.isEmpty())
            Canvas.fillRect(r.toQRect(), back);
        Inner = r;
        return;
    }
    Canvas.save();
    // The hint is changed between save and restore, so the caller's painter state comes back
    // afterwards.
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    const QColor line = ColorFromTColor(Color);
    // At least one pixel wide. Example: WidthIndex 1 is 6 pixels at 96 dpi, and Scale 2 gives 12.
    int w = std::max<int>(1, int(RoundOff(FrameWidth(WidthIndex) * Scale)));
    // Example: a 100 × 60 rectangle gets a corner diameter of 12.
    int corner = Shape == 1 ? int(RoundOff(std::min(r.width(), r.height()) / 5.0)) : 0;
    if (back.isValid() && !r.isEmpty())
        Canvas.fillPath(Outline(r, corner), back);
    Ring(Canvas, r, corner, w, line);
    if (DoubleLine) {
        const int w2 = std::max(1, w / 2);
        // The second line is half as wide. The gap before it is w2 for the wider widths and w for
        // the narrowest; e.g. w 2 gives an inset of 4.
        r = r.shrunk(WidthIndex != 0 ? w + w2 : 2 * w);
        if (r.width() > 0 && r.height() > 0) {
            if (Shape == 1)
                corner = int(RoundOff(std::min(r.width(), r.height()) / (WidthIndex != 0 ? 6.0 : 5.0)));
            Ring(Canvas, r, corner, w2, line);
        }
        // From here w is the innermost line's width, which sets the inner rectangle.
        w = w2;
    }
    Canvas.restore();
    // Rounded shapes inset further by half the difference between corner radius and line width;
    // corner 20 and w 2 give e 4 and a total inset of 6.
    const int e = Shape == 1 ? int(RoundOff(std::abs(corner / 2.0 - w) / 2.0)) : 0;
    Inner = r.shrunk(w + e);
}

void TRectFrame::GetInnerRect(const DeviceRectangle &Rect, DeviceRectangle &Inner, double Scale) const
{
    // Repeats Draw's insets from the widths alone. side / divisor is the corner radius: a fifth,
    // or a sixth after a wide double line, of the side, halved. The double-line insets equal
    // Draw's for even widths, e.g. 5 × (2 / 2) = 5 = 2 × 2 + 1 for the narrowest.
    const int w = int(RoundOff(FrameWidth(WidthIndex) * Scale));
    double side = std::min(Rect.width(), Rect.height());
    int inset = w;
    double divisor = 10;
    if (DoubleLine && WidthIndex != 0) {
        inset = 2 * w;
        side -= 3 * (w / 2);
        divisor = 12;
    } else if (DoubleLine) {
        inset = 5 * (w / 2);
        side -= 2 * w;
    }
    const int e = Shape == 1 ? std::max(0, int(RoundOff((side / divisor - w) / 2))) : 0;
    Inner = Rect.shrunk(inset + e);
}

void TRectFrame::LoadFromStream(ObjectReader &Stream)
{
    const bool visible = Stream.readBool();
    const bool backFill = Stream.readBool();
    const bool doubleLine = Stream.readBool();
    const quint8 shape = Stream.readByte();
    const quint8 widthIndex = Stream.readByte();
    const qint32 color = Stream.readInt32();
    const qint32 backColor = Stream.readInt32();
    // All seven values are read before any field changes. The fields are set directly, so neither
    // callback fires.
    Visible = visible;
    BackFill = backFill;
    DoubleLine = doubleLine;
    Shape = shape;
    WidthIndex = widthIndex;
    Color = color;
    BackColor = backColor;
}

void TRectFrame::SaveToStream(ObjectWriter &Stream) const
{
    // Same order as LoadFromStream, which differs from the fields' declaration order.
    Stream.writeBool(Visible);
    Stream.writeBool(BackFill);
    Stream.writeBool(DoubleLine);
    Stream.writeByte(Shape);
    Stream.writeByte(WidthIndex);
    Stream.writeInt32(Color);
    Stream.writeInt32(BackColor);
}
