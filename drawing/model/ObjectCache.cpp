/*
 * Converts a design rectangle into a device-pixel render cache and replays it.
 * RecordObjectContents sizes the contents at the render resolution, records them on a square with
 * a one-sided clip, and hands Paint the unclipped W × H. DrawObjectCache stretches the recording
 * to a view, and PrintObjectCache draws it at its recorded size.
 */
#include "drawing/model/ObjectCache.h"

#include "drawing/model/PrinterMetrics.h"

#include <QPainter>

#include <algorithm>
#include <climits>

int RenderDpiX()
{
    return CurrentPrinter().installed ? CurrentPrinter().dpiX : 96;
}

int RenderDpiY()
{
    return CurrentPrinter().installed ? CurrentPrinter().dpiY : 96;
}

bool RecordObjectContents(TMetafileEx &Cache, const DesignRectangle &Rect, quint8 ClipSide, qint32 ClipPos,
                          const std::function<void(QPainter &, DrawSink &, QSize)> &Paint)
{
    // The cache is cleared before the emptiness test, so a record that fails never leaves stale
    // contents behind.
    Cache.Clear();
    if (Rect.isEmpty())
        return false;
    const int dpiX = RenderDpiX(), dpiY = RenderDpiY();
    const int w = DesignToDevice(DesignPx(Rect.width()), dpiX).value();
    const int h = DesignToDevice(DesignPx(Rect.height()), dpiY).value();
    const int side = std::max(w, h);
    const auto x = [&](qint32 c) { return DesignToDevice(DesignPx(c - Rect.Left), dpiX).value(); };
    const auto y = [&](qint32 c) { return DesignToDevice(DesignPx(c - Rect.Top), dpiY).value(); };
    QRect clip(0, 0, side, side);
    // QRect's right and bottom edges are inclusive, hence the - 1: a ClipPos that maps to device
    // column 50 keeps columns 0–49 for side 1, and columns 50 onward for side 3.
    switch (ClipSide) {
    case 1:
        clip.setRight(x(ClipPos) - 1);
        break;
    case 2:
        clip.setBottom(y(ClipPos) - 1);
        break;
    case 3:
        clip.setLeft(x(ClipPos));
        break;
    case 4:
        clip.setTop(y(ClipPos));
        break;
    default:
        break;
    }
    Cache.Record(side, side, clip, dpiX, dpiY,
                 [&](QPainter &painter, DrawSink &texts) { Paint(painter, texts, QSize(w, h)); });
    return true;
}

bool RecordObjectContents(TMetafileEx &Cache, const DesignRectangle &Rect, quint8 ClipSide, qint32 ClipPos,
                          const std::function<void(QPainter &, QSize)> &Paint)
{
    // The sink is ignored, so only what Paint draws with the painter is recorded.
    return RecordObjectContents(Cache, Rect, ClipSide, ClipPos,
                                [&](QPainter &painter, DrawSink &, QSize size) { Paint(painter, size); });
}

void DrawObjectCache(const TMetafileEx &Cache, QPainter &Canvas, const ViewRectangle &View, int X, int Y)
{
    if (Cache.IsEmpty())
        return;
    // Extents are taken in 64 bits so that extreme coordinates cannot overflow, then clamped to
    // INT_MAX for QRect.
    const qint64 side = std::max(qint64(View.Right) - View.Left, qint64(View.Bottom) - View.Top);
    Cache.Draw(Canvas, QRect(View.Left + X, View.Top + Y, int(std::min<qint64>(side, INT_MAX)),
                             int(std::min<qint64>(side, INT_MAX))));
}

void PrintObjectCache(const TMetafileEx &Cache, QPainter &Canvas, const DeviceRectangle &Print, int X, int Y)
{
    Cache.Draw(Canvas, QRect(Print.Left + X, Print.Top + Y, Cache.Width(), Cache.Height()));
}
