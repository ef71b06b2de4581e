// The MapFan map and address controls for the tests and the gallery: a grid on a plane in 1/256
// second of arc, twelve scales, shapes drawn through corner points, and addresses from a table.
#pragma once

#include "maps/MapocxLib.h"

#include <QMap>

// Map control whose property setters store into public fields that the tests read. MoveCenter also
// appends each centre to centredOn, DrawShape keeps only the first count corners of each shape,
// and the closed flag is ignored.
class StandInMapocx : public TMapocx
{
public:
    StandInMapocx();

    // Start only counts its calls in starts.
    void Start() override { ++starts; }
    void SetContainerMenu(bool on) override { containerMenu = on; }
    QColor LineColor() const override { return lineColor; }
    void SetLineColor(const QColor &color) override { lineColor = color; }
    int LineWidth() const override { return lineWidth; }
    void SetLineWidth(int width) override { lineWidth = width; }
    void SetSzLatitude(const QString &text) override;
    void SetSzLongitude(const QString &text) override;
    void SetNoMove(bool on) override { noMove = on; }
    void SetDispSpot(bool on) override;
    // Reading drops the first character, whatever it is, and parses the rest, so "E123" and "N123"
    // both give 123, and a non-number gives 0. The writers prefix E or N to the decimal number.
    std::int32_t LongitudeOfText(const QString &text) const override { return text.mid(1).toInt(); }
    std::int32_t LatitudeOfText(const QString &text) const override { return text.mid(1).toInt(); }
    QString LongitudeText(std::int32_t longitude) const override { return u'E' + QString::number(longitude); }
    QString LatitudeText(std::int32_t latitude) const override { return u'N' + QString::number(latitude); }
    // Converts at the current centre and scale, so moving the centre after a click changes the
    // answer.
    TMapPoint ClickedPoint() const override { return pointAt(lastClick); }
    void MoveCenter(std::int32_t longitude, std::int32_t latitude) override;
    quint32 AvailableScales() const override { return available; }
    void SetScale(quint32 scaleBit) override;
    void DrawShape(int count, const QList<TMapPoint> &corners, bool closed) override;
    void ClearShapes() override;
    void Refresh() override { repaint(); }

    TMapPoint pointAt(QPoint pixel) const;
    QPoint pixelOf(const TMapPoint &point) const;

    // What the tests set and look at.
    quint32 available = 0;
    int starts = 0;
    bool containerMenu = false;
    QColor lineColor;
    int lineWidth = 0;
    bool noMove = false;
    // Shapes are drawn only while this is true, which is the default.
    bool dispSpot = true;
    quint32 scaleBit = 0;
    // Latitude first, then longitude, although MoveCenter takes its arguments the other way round.
    TMapPoint centre;
    QList<QList<TMapPoint>> shapes;
    QList<TMapPoint> centredOn; // every MoveCenter

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int unitsPerPixel() const;
    void reportPosition(QPoint pixel);

    QPoint lastClick;
};

// Address control whose coordinates are looked up in places under the text last given to
// SetAddress; Refresh only counts its calls.
class StandInMapAdrs : public TMapAdrs
{
public:
    void Refresh() override { ++refreshes; }
    void SetAddress(const QString &text) override { address = text; }
    // An address missing from places gives a default-constructed TMapPoint.
    std::int32_t Latitude() const override { return places.value(address).Latitude; }
    std::int32_t Longitude() const override { return places.value(address).Longitude; }

    QMap<QString, TMapPoint> places; // 1/256 second
    QString address;
    int refreshes = 0;
};
