#include "StandInProAtlas.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

QList<StandInAtlasArea> StandInAtlasAreas()
{
    StandInAtlasArea kanto;
    kanto.title = QStringLiteral("関東");
    kanto.code = QStringLiteral("KANTO");
    // 35° is 35 × 3600000 = 126000000 ms, and 500000000 ms is 138.888…°, which is 138°53'20".
    kanto.south = 126000000; // 35°00'
    kanto.north = 130000000;
    kanto.west = 500000000; // 138°53'20"
    kanto.east = 506000000;
    kanto.layers = {
        {QStringLiteral("広域"), 4000, 1}, {QStringLiteral("市街"), 1000, 2}, {QStringLiteral("詳細"), 250, 3}};
    // Only Kanto gets an address, shown at scale 1000. A search in Kansai therefore always gives
    // 1.
    kanto.addresses.insert(QStringLiteral("東京都千代田区"), {{128523456, 503311111}, 1000});
    StandInAtlasArea kansai;
    kansai.title = QStringLiteral("関西");
    kansai.code = QStringLiteral("KANSAI");
    kansai.south = 122000000;
    kansai.north = 126000000;
    kansai.west = 484000000;
    kansai.east = 490000000;
    kansai.layers = {
        {QStringLiteral("広域"), 4000, 1}, {QStringLiteral("市街"), 1000, 2}, {QStringLiteral("詳細"), 250, 3}};
    return {kanto, kansai};
}

StandInProAtlas::StandInProAtlas(QList<StandInAtlasArea> list) : areas(std::move(list))
{
    setMinimumSize(200, 150);
    setMouseTracking(true);
    // An empty list finds no code, which leaves area 0, scale 0 and layerId 0.
    SetAreaCode(areas.value(0).code);
}

void StandInProAtlas::SetAreaCode(const QString &code)
{
    // An unknown code changes nothing. A match centres on the middle of the bounds; for Kanto that
    // is (128000000, 503000000) at scale 4000 and layer 1.
    for (int i = 0; i < areas.size(); ++i) {
        if (areas[i].code == code) {
            area = i;
            centre = areas[i].centre();
            const TPAtlsLayer first = areas[i].layers.value(0);
            scale = first.LayerScale;
            layerId = first.LayerID;
            update();
            return;
        }
    }
}

void StandInProAtlas::SetLayerScale(std::int32_t value)
{
    scale = value;
    // scale changes even when no layer has it, and then layerId keeps its old value. When several
    // layers share the scale, the last one wins.
    for (const TPAtlsLayer &layer : areas.value(area).layers)
        if (layer.LayerScale == value)
            layerId = layer.LayerID;
    update();
}

void StandInProAtlas::ChangeLayer(std::int32_t newScale, std::int16_t id)
{
    // Unlike SetLayerScale, the id is taken as given and OnLayerChanged is emitted.
    scale = newScale;
    layerId = id;
    update();
    emit OnLayerChanged();
}

void StandInProAtlas::MoveCenter(std::int32_t latitude, std::int32_t longitude, int, int kind)
{
    centre = {latitude, longitude};
    // reserved is ignored. The kind is recorded, and OnMapScroll follows every call, including the
    // ones MoveTo makes.
    moveKinds << kind;
    update();
    emit OnMapScroll();
}

QPoint StandInProAtlas::PointToPixel(const TMapPoint &point) const
{
    // Scale 0 is treated as 1. At scale 1000, a point 2500 ms east of the centre is lround(2.5) =
    // 3 pixels right of the middle.
    const double perPixel = scale > 0 ? scale : 1;
    return {width() / 2 + static_cast<int>(std::lround((point.Longitude - centre.Longitude) / perPixel)),
            height() / 2 - static_cast<int>(std::lround((point.Latitude - centre.Latitude) / perPixel))};
}

TMapPoint StandInProAtlas::PixelToPoint(QPoint pixel) const
{
    // At a positive scale, this is the exact inverse of PointToPixel for whole pixels. At scale 0,
    // every pixel gives the centre.
    return {centre.Latitude - (pixel.y() - height() / 2) * scale, centre.Longitude + (pixel.x() - width() / 2) * scale};
}

void StandInProAtlas::copy(const QRect &rect)
{
    lastCopy = rect;
    ++copies;
    // grab renders that part of the widget, and the clipboard receives it as an image.
    QApplication::clipboard()->setImage(grab(rect).toImage());
}

void StandInProAtlas::CopyMap()
{
    copy(rect());
}

void StandInProAtlas::CopyRect(int left, int top, int height, int width)
{
    // The parameters come as height then width, while QRect takes width then height.
    copy(QRect(left, top, width, height));
}

void StandInProAtlas::AddMenuTop(int flags, int commandId, const QString &text)
{
    menu.prepend({flags, commandId, text});
}

int StandInProAtlas::Search()
{
    // The key must match exactly in the current area's table.
    return areas.value(area).addresses.contains(searchedAddress) ? 7 : 1;
}

void StandInProAtlas::MoveTo(int)
{
    // A missing address gives a default entry with scale 0, and the map still moves to its point.
    const StandInAtlasAddress found = areas.value(area).addresses.value(searchedAddress);
    // The scale is set first, so OnMapScroll from MoveCenter already sees the new layer.
    SetLayerScale(found.scale);
    MoveCenter(found.point.Latitude, found.point.Longitude, 0, 0);
}

void StandInProAtlas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xF4, 0xF0, 0xE0));
    painter.setPen(QColor(0xC8, 0xC0, 0xA8));
    // A 40-pixel grid with a line through the centre, unlike the other control's 32.
    for (int x = (width() / 2) % 40; x < width(); x += 40)
        painter.drawLine(x, 0, x, height());
    for (int y = (height() / 2) % 40; y < height(); y += 40)
        painter.drawLine(0, y, width(), y);
    painter.setPen(Qt::darkGray);
    // Writes for example "関東 1:4000" in the bottom right corner.
    painter.drawText(rect().adjusted(6, 4, -6, -4), Qt::AlignRight | Qt::AlignBottom,
                     areas.value(area).title + QStringLiteral(" 1:") + QString::number(scale));
    // Emitted on every repaint, after the drawing.
    emit OnPaint();
}

void StandInProAtlas::mousePressEvent(QMouseEvent *event)
{
    // Press and double click set lastClick; move and release update only lastMouse.
    lastClick = lastMouse = event->position().toPoint();
    emit OnMouseDown(event->button(), lastMouse.x(), lastMouse.y());
}

void StandInProAtlas::mouseMoveEvent(QMouseEvent *event)
{
    lastMouse = event->position().toPoint();
    emit OnMouseMove(lastMouse.x(), lastMouse.y());
}

void StandInProAtlas::mouseReleaseEvent(QMouseEvent *event)
{
    lastMouse = event->position().toPoint();
    emit OnMouseUp(event->button(), lastMouse.x(), lastMouse.y());
}

void StandInProAtlas::mouseDoubleClickEvent(QMouseEvent *event)
{
    lastClick = lastMouse = event->position().toPoint();
    emit OnDblClick();
}

void StandInProAtlas::contextMenuEvent(QContextMenuEvent *event)
{
    lastClick = lastMouse = event->pos();
    auto *popup = new QMenu(this);
    // The menu deletes itself once closed, so repeated right clicks leave no menus behind.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    for (const MenuEntry &entry : std::as_const(menu)) {
        // Separator entries are added without a command.
        if (entry.flags == TPAtlsPopupMenu::SeparatorFlags) {
            popup->addSeparator();
            continue;
        }
        const int id = entry.commandId;
        // The id is captured per entry, and the command id goes in the message's first parameter
        // to notifyWindow.
        popup->addAction(entry.text, this, [this, id] { PostMessage(notifyWindow, WM_COMMAND, id, 0); });
    }
    // popup returns at once; the chosen command arrives later as a posted message.
    popup->popup(event->globalPos());
}
