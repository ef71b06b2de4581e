// The MapFan map control and its invisible address control as the MapFan window uses them: members
// by the dispatch ids of their type libraries, events as signals. Coordinates are 1/256 second of
// arc. The controls register themselves under their class identifiers; the program holds none.
#pragma once

#include "maps/MapTypes.h"
#include "platform/ObjectRegistry.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

inline const QString MapocxClassId = QStringLiteral("{35F8BEAB-F1E6-11CF-B92C-008029E4B5DD}");
inline const QString MapAdrsClassId = QStringLiteral("{495043C3-17B2-11D0-B9E8-00C04FD62D80}");

// Scale n (0 the whole country to 11 the detailed map) as the control's scale bits.
constexpr quint32 MapocxScaleBit(int n)
{
    return 0x40000u << n;
}

class TMapocx : public QWidget, public ComObject
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void Start() = 0;                   // 130
    virtual void SetContainerMenu(bool on) = 0; // 75 bContainerMenu
    virtual QColor LineColor() const = 0;       // 19
    virtual void SetLineColor(const QColor &color) = 0;
    virtual int LineWidth() const = 0; // 18
    virtual void SetLineWidth(int width) = 0;
    virtual void SetSzLatitude(const QString &text) = 0;                        // 1: centres the map
    virtual void SetSzLongitude(const QString &text) = 0;                       // 2
    virtual void SetNoMove(bool on) = 0;                                        // 4
    virtual void SetDispSpot(bool on) = 0;                                      // 8: the drawn shapes shown
    virtual std::int32_t LongitudeOfText(const QString &text) const = 0;        // 20
    virtual std::int32_t LatitudeOfText(const QString &text) const = 0;         // 21
    virtual QString LongitudeText(std::int32_t longitude) const = 0;            // 39
    virtual QString LatitudeText(std::int32_t latitude) const = 0;              // 40
    virtual TMapPoint ClickedPoint() const = 0;                                 // 45
    virtual void MoveCenter(std::int32_t longitude, std::int32_t latitude) = 0; // 47
    virtual quint32 AvailableScales() const = 0;                                // 48
    virtual void SetScale(quint32 scaleBit) = 0;                                // 49
    // 23: a shape through the corners (longitude, latitude), closed when asked, in the line colour
    // and width.
    virtual void DrawShape(int count, const QList<TMapPoint> &corners, bool closed) = 0;
    virtual void ClearShapes() = 0; // 26
    virtual void Refresh() = 0;     // -550

signals:
    void OnMousePosition(const QString &szLongitude, const QString &szLatitude);
    void OnDblClick();
    void OnContextMenu();
    void OnMouseDown(Qt::MouseButton button, int x, int y);
    void OnMouseMove(int x, int y);
    void OnMouseUp(Qt::MouseButton button, int x, int y);
};

// The address control: set an address, read its place (0 when not found).
class TMapAdrs : public ComObject
{
public:
    virtual void Refresh() = 0;
    virtual void SetAddress(const QString &address) = 0; // 1
    virtual std::int32_t Latitude() const = 0;           // 3
    virtual std::int32_t Longitude() const = 0;          // 2
};
