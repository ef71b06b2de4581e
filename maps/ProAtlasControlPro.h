// The ProAtlas Control Pro map control as the map window uses it: its members by the dispatch ids
// its type library gives them, its collections as small interfaces, its events as signals. The
// control registers itself under its class identifier; the program holds no implementation.
#pragma once

#include "maps/MapTypes.h"
#include "platform/MsgTarget.h"
#include "platform/ObjectRegistry.h"

#include <QPoint>
#include <QString>
#include <QWidget>

inline const QString ProAtlasControlClassId = QStringLiteral("{82CDC803-8597-11D2-9F9D-00A0C93D6D15}");

// One map area (data set) of the area collection.
class TPAtlsArea
{
public:
    virtual ~TPAtlsArea() = default;
    virtual QString Title() const = 0;
    virtual QString AreaCode() const = 0;
    virtual bool Include(std::int32_t latitude, std::int32_t longitude) const = 0;
};

// One layer of the current area's layer collection.
struct TPAtlsLayer
{
    QString Title;
    std::int32_t LayerScale = 0;
    std::int16_t LayerID = 0;
};

// The control's popup menu (dispatch property 7).
class TPAtlsPopupMenu
{
public:
    static constexpr int SeparatorFlags = 2048;
    virtual ~TPAtlsPopupMenu() = default;
    // Adds an entry at the top; its command arrives as WM_COMMAND (wParam the id) at NotifyWnd.
    virtual void AddMenuTop(int flags, int commandId, const QString &text) = 0;
    virtual void SetNotifyWnd(WindowHandle window) = 0;
};

// The control's address search (dispatch property 25).
class TPAtlsAddressSearch
{
public:
    virtual ~TPAtlsAddressSearch() = default;
    virtual void Clear() = 0;
    virtual void SetKind(int kind) = 0;
    virtual void SetAddress(const QString &address) = 0;
    virtual void SetVisibleResult(int visible) = 0;
    // 0 or 7 when found.
    virtual int Search() = 0;
    // Centres the map on the result.
    virtual void MoveTo(int index) = 0;
};

constexpr unsigned WM_COMMAND = 0x0111;

class TPAtlsMapPro : public QWidget, public ComObject
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual QString AreaCode() const = 0; // 1
    virtual void SetAreaCode(const QString &code) = 0;
    virtual std::int32_t LayerScale() const = 0; // 4; smaller is more detailed
    virtual void SetLayerScale(std::int32_t scale) = 0;
    virtual bool MouseScroll() const = 0; // 6
    virtual void SetMouseScroll(bool on) = 0;
    virtual std::int16_t LayerID() const = 0; // 36

    // Dispatch property 2: the areas.
    virtual int AreaCount() const = 0;
    virtual const TPAtlsArea &AreaItem(int index) const = 0;
    // Dispatch property 3: the layers of the current area.
    virtual int LayerCount() const = 0;
    virtual TPAtlsLayer LayerItem(int index) const = 0;
    virtual TPAtlsPopupMenu &PopupMenu() = 0;         // 7
    virtual TPAtlsAddressSearch &AddressSearch() = 0; // 25

    // Method 101: centres the map on the point (kind 3 positioning, 4 menu commands).
    virtual void MoveCenter(std::int32_t latitude, std::int32_t longitude, int reserved, int kind) = 0;
    virtual TMapPoint ClickedPoint() const = 0;                          // 104: under the last mouse click
    virtual QPoint MousePixel() const = 0;                               // 107
    virtual QPoint PointToPixel(const TMapPoint &point) const = 0;       // 108
    virtual TMapPoint PixelToPoint(QPoint pixel) const = 0;              // 109
    virtual void CopyMap() = 0;                                          // 129: the whole map to the clipboard
    virtual void CopyRect(int left, int top, int height, int width) = 0; // 130
    virtual void ChangeLayer(std::int32_t scale, std::int16_t id) = 0;   // 147

signals:
    void OnDblClick();
    void OnPaint();
    void OnLayerChanged();
    void OnMapScroll();
    void OnMouseDown(Qt::MouseButton button, int x, int y);
    void OnMouseMove(int x, int y);
    void OnMouseUp(Qt::MouseButton button, int x, int y);
};
