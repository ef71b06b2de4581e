// A map control in place of ProAtlas Control Pro for the tests and the gallery: a grid on a plane
// where one pixel is LayerScale milliseconds of arc, areas with rectangular bounds and three
// layers, and an address search over a small table per area.
#pragma once

#include "maps/ProAtlasControlPro.h"

#include <QList>
#include <QMap>
#include <QRect>

struct StandInAtlasAddress
{
    TMapPoint point;
    std::int32_t scale = 0; // the layer the search shows it on
};

class StandInAtlasArea : public TPAtlsArea
{
public:
    QString title;
    QString code;
    std::int32_t south = 0, north = 0, west = 0, east = 0; // bounds, milliseconds of arc
    QList<TPAtlsLayer> layers;
    QMap<QString, StandInAtlasAddress> addresses;

    QString Title() const override { return title; }
    QString AreaCode() const override { return code; }
    bool Include(std::int32_t latitude, std::int32_t longitude) const override
    {
        return latitude >= south && latitude <= north && longitude >= west && longitude <= east;
    }
    TMapPoint centre() const { return {(south + north) / 2, (west + east) / 2}; }
};

// Two areas of three layers each: "関東" (Tokyo around 35°41', 139°45') and "関西".
QList<StandInAtlasArea> StandInAtlasAreas();

class StandInProAtlas : public TPAtlsMapPro, private TPAtlsPopupMenu, private TPAtlsAddressSearch
{
public:
    explicit StandInProAtlas(QList<StandInAtlasArea> areas = StandInAtlasAreas());

    QString AreaCode() const override { return areas.value(area).code; }
    void SetAreaCode(const QString &code) override;
    std::int32_t LayerScale() const override { return scale; }
    void SetLayerScale(std::int32_t value) override;
    bool MouseScroll() const override { return mouseScroll; }
    void SetMouseScroll(bool on) override { mouseScroll = on; }
    std::int16_t LayerID() const override { return layerId; }
    int AreaCount() const override { return static_cast<int>(areas.size()); }
    const TPAtlsArea &AreaItem(int index) const override { return areas.at(index); }
    int LayerCount() const override { return static_cast<int>(areas.value(area).layers.size()); }
    TPAtlsLayer LayerItem(int index) const override { return areas.at(area).layers.at(index); }
    TPAtlsPopupMenu &PopupMenu() override { return *this; }
    TPAtlsAddressSearch &AddressSearch() override { return *this; }
    void MoveCenter(std::int32_t latitude, std::int32_t longitude, int reserved, int kind) override;
    TMapPoint ClickedPoint() const override { return PixelToPoint(lastClick); }
    QPoint MousePixel() const override { return lastMouse; }
    QPoint PointToPixel(const TMapPoint &point) const override;
    TMapPoint PixelToPoint(QPoint pixel) const override;
    void CopyMap() override;
    void CopyRect(int left, int top, int height, int width) override;
    void ChangeLayer(std::int32_t scale, std::int16_t id) override;

    // What the tests look at.
    TMapPoint centre;
    QList<int> moveKinds; // the kind of each MoveCenter
    QRect lastCopy;       // CopyRect's rectangle; the whole client area for CopyMap
    int copies = 0;
    struct MenuEntry
    {
        int flags;
        int commandId;
        QString text;
    };
    QList<MenuEntry> menu; // top first
    WindowHandle notifyWindow = 0;
    QString searchedAddress;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void AddMenuTop(int flags, int commandId, const QString &text) override;
    void SetNotifyWnd(WindowHandle window) override { notifyWindow = window; }
    void Clear() override { searchedAddress.clear(); }
    void SetKind(int) override {}
    void SetAddress(const QString &address) override { searchedAddress = address; }
    void SetVisibleResult(int) override {}
    int Search() override;
    void MoveTo(int index) override;
    void copy(const QRect &rect);

    QList<StandInAtlasArea> areas;
    int area = 0;
    std::int32_t scale = 0;
    std::int16_t layerId = 0;
    bool mouseScroll = true;
    QPoint lastClick;
    QPoint lastMouse;
};
