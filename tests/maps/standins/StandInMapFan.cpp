#include "StandInMapFan.h"

#include <QMouseEvent>
#include <QPainter>

#include <bit>

StandInMapocx::StandInMapocx()
{
    // Offers all twelve scale bits. scaleBit itself stays 0 until SetScale, and unitsPerPixel
    // reads 0 as its coarsest case.
    for (int n = 0; n < 12; ++n)
        available |= MapocxScaleBit(n);
    setMinimumSize(200, 150);
    setMouseTracking(true);
    centre = {32901120, 128847644}; // Tokyo
}

void StandInMapocx::SetSzLatitude(const QString &text)
{
    centre.Latitude = LatitudeOfText(text);
    update();
}

void StandInMapocx::SetSzLongitude(const QString &text)
{
    centre.Longitude = LongitudeOfText(text);
    update();
}

void StandInMapocx::SetDispSpot(bool on)
{
    dispSpot = on;
    update();
}

void StandInMapocx::MoveCenter(std::int32_t longitude, std::int32_t latitude)
{
    centre = {latitude, longitude};
    centredOn << centre;
    update();
}

void StandInMapocx::SetScale(quint32 bit)
{
    scaleBit = bit;
    update();
}

void StandInMapocx::DrawShape(int count, const QList<TMapPoint> &corners, bool)
{
    shapes << corners.mid(0, count);
    update();
}

void StandInMapocx::ClearShapes()
{
    shapes.clear();
    update();
}

int StandInMapocx::unitsPerPixel() const
{
    // Scale n: 1/256 second per pixel halves with each more detailed scale.
    const int n = scaleBit ? std::countr_zero(scaleBit) - 18 : 0;
    // With no scale set, n is 0 and a pixel is 2^20 units. A bit with 20 trailing zeros gives n =
    // 2 and 2^18 units. Any n of 20 or more is clamped to 1 unit per pixel.
    return 1 << std::max(0, 20 - n);
}

TMapPoint StandInMapocx::pointAt(QPoint pixel) const
{
    // Screen y grows downward, so latitude subtracts. At 300×150 with 1024 units per pixel, pixel
    // (160, 65) is 10 pixels right of the centre and 10 up, so the point is centre plus 10240 on
    // both axes.
    return {centre.Latitude - (pixel.y() - height() / 2) * unitsPerPixel(),
            centre.Longitude + (pixel.x() - width() / 2) * unitsPerPixel()};
}

QPoint StandInMapocx::pixelOf(const TMapPoint &point) const
{
    // Integer division truncates toward zero. pixelOf(pointAt(p)) gives back p exactly, but a
    // point between pixel steps lands on the pixel nearer the centre.
    return {width() / 2 + (point.Longitude - centre.Longitude) / unitsPerPixel(),
            height() / 2 - (point.Latitude - centre.Latitude) / unitsPerPixel()};
}

void StandInMapocx::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xE8, 0xF0, 0xE4));
    painter.setPen(QColor(0xB0, 0xC8, 0xB0));
    // Starting at width()/2 % 32 makes one grid line run through the centre column; the rows below
    // work the same way.
    for (int x = (width() / 2) % 32; x < width(); x += 32)
        painter.drawLine(x, 0, x, height());
    for (int y = (height() / 2) % 32; y < height(); y += 32)
        painter.drawLine(0, y, width(), y);
    // Hiding spots only skips the drawing; the shapes stay recorded for the tests.
    if (!dispSpot)
        return;
    painter.setPen(QPen(lineColor, lineWidth));
    for (const QList<TMapPoint> &shape : std::as_const(shapes)) {
        QPolygon polygon;
        for (const TMapPoint &corner : shape)
            polygon << pixelOf(corner);
        painter.drawPolygon(polygon);
    }
}

void StandInMapocx::reportPosition(QPoint pixel)
{
    const TMapPoint point = pointAt(pixel);
    // Longitude text comes first, then latitude, matching the order of OnMousePosition's
    // arguments.
    emit OnMousePosition(LongitudeText(point.Longitude), LatitudeText(point.Latitude));
}

void StandInMapocx::mousePressEvent(QMouseEvent *event)
{
    lastClick = event->position().toPoint();
    reportPosition(lastClick);
    emit OnMouseDown(event->button(), lastClick.x(), lastClick.y());
}

void StandInMapocx::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    reportPosition(at);
    emit OnMouseMove(at.x(), at.y());
}

void StandInMapocx::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    reportPosition(at);
    emit OnMouseUp(event->button(), at.x(), at.y());
}

void StandInMapocx::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click moves lastClick without reporting a position, so ClickedPoint afterwards
    // gives the double-clicked point.
    lastClick = event->position().toPoint();
    emit OnDblClick();
}

void StandInMapocx::contextMenuEvent(QContextMenuEvent *)
{
    emit OnContextMenu();
}
