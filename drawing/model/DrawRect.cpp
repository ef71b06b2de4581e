/*
 * Converts rectangles between design and view by the zoom ratio, keeps an object's rectangles in
 * step, builds its printer rectangle and answers the design surface's hit tests. Setting the
 * design rectangle rescales the view; setting the view divides back into design, except at ratio
 * 0. A hit test packs one zone per axis into a quint16, which HitCursor turns into a cursor number
 * and CursorShape into a Qt shape.
 */
#include "drawing/model/DrawRect.h"

#include "drawing/model/ObjectStream.h"
#include "drawing/model/PrinterMetrics.h"

namespace {

// The zone of a coordinate between two edges: low edge, centre, high edge or none, tested in that
// order, so the low edge wins where zones overlap on a narrow object.
quint16 Zone(int v, int low, int high, quint16 lowZone, quint16 highZone)
{
    // With low 10 and high 20, mid is 15. Then v 12 is the low edge, v 14 the centre, v 19 the
    // high edge and v 25 none. For 12 and 13, the low and centre windows overlap, and the low edge
    // wins.
    const int mid = low + Div(high - low, 2);
    if (v >= low - 3 && v <= low + 3)
        return lowZone;
    if (v >= mid - 3 && v <= mid + 3)
        return hzCentre;
    if (v >= high - 4 && v <= high + 2)
        return highZone;
    return hzNone;
}

// Each coordinate times the ratio (view from design) or divided by it (design from view).
template <typename To, typename From>
To Scaled(const From &r, double ratio, bool divide)
{
    // Ratio 2 maps design (10, 20, 30, 40) to view (20, 40, 60, 80); DesignFromView divides back.
    const auto one = [&](qint32 v) { return qint32(RoundOff(divide ? v / ratio : v * ratio)); };
    return {one(r.Left), one(r.Top), one(r.Right), one(r.Bottom)};
}

} // namespace

ViewRectangle ViewFromDesign(const DesignRectangle &Rect, double Ratio)
{
    return Scaled<ViewRectangle>(Rect, Ratio, false);
}

DesignRectangle DesignFromView(const ViewRectangle &Rect, double Ratio)
{
    return Scaled<DesignRectangle>(Rect, Ratio, true);
}

void TDrawRect::Assign(const TDrawRect &Source)
{
    // Goes through the virtual setter, so a subclass's invalidation runs and the view is
    // recomputed at this object's ratio, not Source's.
    SetDesignRect(Source.GetDesignRect());
    Visible = Source.Visible;
}

void TDrawRect::SetRatio(double Value)
{
    Ratio = Value;
    if (Value != 0)
        ViewRect = ViewFromDesign(DesignRect, Ratio);
}

DesignRectangle TDrawRect::GetDesignRect() const
{
    return DesignRect;
}

void TDrawRect::SetDesignRect(const DesignRectangle &Rect)
{
    DesignRect = Rect;
    ViewRect = ViewFromDesign(Rect, Ratio);
}

ViewRectangle TDrawRect::GetViewRect() const
{
    return ViewRect;
}

void TDrawRect::SetViewRect(const ViewRectangle &Rect)
{
    if (Ratio == 0) // no design rectangle follows from a view at ratio 0
        return;
    ViewRect = Rect;
    DesignRect = DesignFromView(Rect, Ratio);
}

void TDrawRect::SetClipSide(quint8 Side)
{
    ClipSide = Side;
}

void TDrawRect::SetClipPos(qint32 Pos)
{
    ClipPos = Pos;
}

void TDrawRect::SetPrintOffset(QPoint Offset, bool KeepPhysicalOffset)
{
    const PrinterMetrics &printer = CurrentPrinter();
    // Without an installed printer, 96 dpi is used on both axes and no physical offset is
    // subtracted.
    const double dpiX = printer.installed ? printer.dpiX : 96;
    const double dpiY = printer.installed ? printer.dpiY : 96;
    const qint32 offX = TenthMmToDevice(TenthMm(Offset.x()), dpiX).value();
    const qint32 offY = TenthMmToDevice(TenthMm(Offset.y()), dpiY).value();
    const qint32 left = DesignToDevice(DesignPx(DesignRect.Left), dpiX).value() + offX;
    const qint32 top = DesignToDevice(DesignPx(DesignRect.Top), dpiY).value() + offY;
    PrintRect = {left, top, left + DesignToDevice(DesignPx(DesignRect.width()), dpiX).value(),
                 top + DesignToDevice(DesignPx(DesignRect.height()), dpiY).value()};
    if (!KeepPhysicalOffset && printer.installed)
        PrintRect = PrintRect.translated(-printer.physicalOffsetX, -printer.physicalOffsetY);
}

void TDrawRect::Update(bool) {}

void TDrawRect::LoadFromStream(ObjectReader &Stream)
{
    const DesignRectangle rect = Stream.readRect();
    // Streams of version 200 and earlier carry no Visible flag, so such objects load visible. The
    // view rectangle is not recomputed here.
    const bool visible = Stream.version() > 200 ? Stream.readBool() : true;
    DesignRect = rect;
    Visible = visible;
}

void TDrawRect::SaveToStream(ObjectWriter &Stream) const
{
    Stream.writeRect(DesignRect);
    Stream.writeBool(Visible);
}

bool TDrawRect::PtInView(int X, int Y) const
{
    return ViewRect.contains(X, Y);
}

int TDrawRect::GetCursor(int X, int Y) const
{
    return HitCursor(HitTest(X, Y), PtInView(X, Y));
}

quint16 TDrawRect::HitTest(int X, int Y) const
{
    return RectHitTest(ViewRect, X, Y);
}

quint16 RectHitTest(const ViewRectangle &Rect, int X, int Y)
{
    const quint16 across = Zone(X, Rect.Left, Rect.Right, hzLeft, hzRight);
    const quint16 down = Zone(Y, Rect.Top, Rect.Bottom, hzTop, hzBottom);
    // The vertical zone goes in the high byte and the horizontal zone in the low byte; the
    // top-left corner gives 2 × 256 + 0 = 512.
    return quint16(down * 256 + across);
}

int HitCursor(quint16 Hit, bool Inside)
{
    const quint16 across = Hit & 0xFF;
    const quint16 down = Hit >> 8;
    // An edge zone on both axes is a corner. Top-left and bottom-right share one diagonal cursor,
    // and the other two corners share the other.
    if (across == hzLeft || across == hzRight) {
        const bool left = across == hzLeft;
        if (down == hzTop)
            return left ? crSizeNWSE : crSizeNESW;
        if (down == hzBottom)
            return left ? crSizeNESW : crSizeNWSE;
        if (down == hzCentre)
            return crSizeWE;
    }
    if (across == hzCentre && (down == hzTop || down == hzBottom))
        return crSizeNS;
    // The centre of both axes, or no zone, falls through here: the move cursor inside the
    // rectangle, the arrow outside it.
    return Inside ? crSizeAll : crDefault;
}

Qt::CursorShape CursorShape(int cursor)
{
    switch (cursor) {
    case crSizeNESW:
        return Qt::SizeBDiagCursor;
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crSizeAll:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}
