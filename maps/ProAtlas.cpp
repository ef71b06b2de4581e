/*
 * Embeds the ProAtlas control in a map window with an area list, a layer list and two popup-menu
 * commands, and sends the control's events to handlers. SetParams stores the request. MoveToTarget
 * then searches every area by address and by coordinates, keeps the most detailed hit for each,
 * picks one by mode and rebuilds the layer list. position is the marked point, drawn as a red
 * cross by the overlay. With the clip tool, the mouse draws a selection rectangle; copying and the
 * map picture use it, and a layer change or a real scroll throws it away.
 */
#include "maps/ProAtlas.h"

#include "common/app/HandlerGuard.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlHandlers.h"
#include "common/ui/Hourglass.h"
#include "maps/MapUnits.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QToolButton>

namespace {

// The kind values MoveCenter takes for positioning and for menu commands.
constexpr int KindPositioning = 3;
constexpr int KindMenuCommand = 4;

// The best place found for one kind of search: the area, its layer scale and the point.
struct Found
{
    // -1 means nothing found yet.
    int area = -1;
    std::int32_t scale = 0;
    TMapPoint point;

    // Ties keep the earlier area.
    void offer(int index, std::int32_t layerScale, const TMapPoint &at)
    {
        // Replaces only on the first offer or a strictly smaller (more detailed) scale. Example:
        // offers (0, 5000), (2, 2500), (3, 2500) leave area 2 with 2500.
        if (area < 0 || layerScale < scale)
            *this = {index, layerScale, at};
    }
};

bool SearchFound(int result)
{
    // The two search results that mean found.
    return result == 0 || result == 7;
}

} // namespace

bool IsProAtlasInstalled()
{
    for (const char *name : {"Rdw70", "Rdw60", "Rdw50", "Rdw40", "Rdw30"}) {
        RegistryKey key;
        // A key that exists but has no subkeys does not count, so the loop goes on to the next
        // name.
        if (key.OpenReadOnly(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\ALPS\\") + QLatin1String(name)) &&
            key.HasSubKeys())
            return true;
    }
    return false;
}

TProAtlasView::TProAtlasView(QWidget *owner, std::unique_ptr<TPAtlsMapPro> control)
    : TMapViewForm(owner, QStringLiteral("ProAtlasView"), QStringLiteral("プロアトラス2002"),
                   QStringLiteral("プロアトラス地図"))
{
    // Lays out an area label and combo, a gap, a layer label and combo, then the shared buttons.
    panel->addWidget(new QLabel(QStringLiteral("地域"), this));
    cbxArea = new QComboBox(this);
    cbxArea->setObjectName(QStringLiteral("cbxArea"));
    cbxArea->setMinimumWidth(ScaleDpi(120));
    panel->addWidget(cbxArea);
    panel->addSpacing(ScaleDpi(8));
    panel->addWidget(new QLabel(QStringLiteral("地図階層"), this));
    cbxLayer = new QComboBox(this);
    cbxLayer->setObjectName(QStringLiteral("cbxLayer"));
    cbxLayer->setMinimumWidth(ScaleDpi(120));
    panel->addWidget(cbxLayer);
    addButtons(QStringLiteral("PROATLAS"));

    // Ownership moves from the unique_ptr to Qt parenting, so the window deletes the control.
    PAtlsMapPro = control.release();
    PAtlsMapPro->setParent(this);
    PAtlsMapPro->setObjectName(QStringLiteral("PAtlsMapPro"));
    addMap(PAtlsMapPro);
    // The overlay paints over the control through paintOver, so the cross and the frame stay above
    // the map's own drawing.
    overlay = new TMapOverlay(PAtlsMapPro, [this](QPainter &painter) { paintOver(painter); });

    // Index i of areaCodes matches item i of cbxArea; MoveToTarget and selectArea rely on this.
    for (int i = 0; i < PAtlsMapPro->AreaCount(); ++i) {
        const TPAtlsArea &area = PAtlsMapPro->AreaItem(i);
        cbxArea->addItem(area.Title());
        areaCodes << area.AreaCode();
    }
    // The menu then begins with our two commands, each followed by a separator.
    TPAtlsPopupMenu &menu = PAtlsMapPro->PopupMenu();
    // Each AddMenuTop puts its entry above the ones before it, so entries are added bottom-up:
    // separator first, last command last.
    menu.AddMenuTop(TPAtlsPopupMenu::SeparatorFlags, 0, QString());
    menu.AddMenuTop(0, CommandCenterOnMouse, QStringLiteral("マウス位置を中心にする"));
    menu.AddMenuTop(TPAtlsPopupMenu::SeparatorFlags, 0, QString());
    menu.AddMenuTop(0, CommandCenterOnPosition, QStringLiteral("中心を選択位置にする"));
    // Menu commands come back as WM_COMMAND to this target, with the command id in wParam, and
    // WMCommand handles them.
    menu.SetNotifyWnd(target.handle());
    target.setHandler(WM_COMMAND, [this](WindowMessage &message) { WMCommand(message); });

    connect(cbxArea, &QComboBox::activated, this, Guarded(this, &TProAtlasView::cbxAreaChange));
    connect(cbxLayer, &QComboBox::activated, this, Guarded(this, &TProAtlasView::cbxLayerChange));
    connect(PAtlsMapPro, &TPAtlsMapPro::OnDblClick, this, Guarded(this, &TProAtlasView::PAtlsMapProDblClick));
    connect(PAtlsMapPro, &TPAtlsMapPro::OnLayerChanged, this, Guarded(this, &TProAtlasView::PAtlsMapProLayerChanged));
    connect(PAtlsMapPro, &TPAtlsMapPro::OnMapScroll, this, Guarded(this, &TProAtlasView::PAtlsMapProMapScroll));
    connect(PAtlsMapPro, &TPAtlsMapPro::OnMouseDown, this, Guarded(this, &TProAtlasView::PAtlsMapProMouseDown));
    connect(PAtlsMapPro, &TPAtlsMapPro::OnMouseMove, this, Guarded(this, &TProAtlasView::PAtlsMapProMouseMove));
    connect(PAtlsMapPro, &TPAtlsMapPro::OnMouseUp, this, Guarded(this, &TProAtlasView::PAtlsMapProMouseUp));
}

TProAtlasView::~TProAtlasView()
{
    ClearControlHandlers(this);
}

void TProAtlasView::SetParams(const TMapSearchParams &params)
{
    // position starts at the request; MoveToTarget replaces it.
    request = {params.Latitude, params.Longitude};
    address = params.Address;
    position = request;
    mode = MapFallbackMode(params, address);
}

QPoint TProAtlasView::centrePixel() const
{
    // The map point under this pixel is the map's centre, used after an address search and to
    // notice scrolling.
    return {PAtlsMapPro->width() / 2, PAtlsMapPro->height() / 2};
}

void TProAtlasView::MoveToTarget()
{
    const bool hasAddress = !address.isEmpty();
    const bool hasCoordinates = request.Latitude != 0 && request.Longitude != 0;
    Found byAddress;
    Found byCoordinates;
    if (hasAddress || hasCoordinates) {
        // Every area is tried, and each try changes the control's area, centre and layer. The
        // control is therefore set again below from the chosen result.
        for (int i = 0; i < areaCodes.size(); ++i) {
            PAtlsMapPro->SetAreaCode(areaCodes[i]);
            if (hasAddress) {
                TPAtlsAddressSearch &search = PAtlsMapPro->AddressSearch();
                search.Clear();
                search.SetKind(0);
                search.SetAddress(address);
                search.SetVisibleResult(0);
                if (SearchFound(search.Search())) {
                    // Moving to the first result lets the centre pixel give the found point and
                    // LayerScale give the layer it landed on.
                    search.MoveTo(0);
                    byAddress.offer(i, PAtlsMapPro->LayerScale(), PAtlsMapPro->PixelToPoint(centrePixel()));
                }
            }
            // Coordinates are only tried in areas that contain them.
            if (hasCoordinates && PAtlsMapPro->AreaItem(i).Include(request.Latitude, request.Longitude)) {
                PAtlsMapPro->MoveCenter(request.Latitude, request.Longitude, 0, KindPositioning);
                byCoordinates.offer(i, PAtlsMapPro->LayerScale(), request);
            }
        }
    }
    // When nothing is found, or nothing was asked for, the first area is shown, and position
    // becomes whatever point is at its centre.
    if (byAddress.area < 0 && byCoordinates.area < 0) {
        if (!areaCodes.isEmpty()) {
            cbxArea->setCurrentIndex(0);
            PAtlsMapPro->SetAreaCode(areaCodes[0]);
        }
        position = PAtlsMapPro->PixelToPoint(centrePixel());
    } else {
        // The text mode prefers the address hit, the other modes the coordinate hit. Example: text
        // mode with the address found in area 2 and the coordinates in area 1 chooses area 2.
        const Found &chosen = mode == MapModeText ? (byAddress.area >= 0 ? byAddress : byCoordinates)
                                                  : (byCoordinates.area >= 0 ? byCoordinates : byAddress);
        cbxArea->setCurrentIndex(chosen.area);
        PAtlsMapPro->SetAreaCode(areaCodes[chosen.area]);
        // Restores the chosen layer and centre, which the later areas of the loop overwrote.
        PAtlsMapPro->SetLayerScale(chosen.scale);
        position = chosen.point;
        PAtlsMapPro->MoveCenter(position.Latitude, position.Longitude, 0, KindPositioning);
    }
    FillLayers();
}

void TProAtlasView::FillLayers()
{
    cbxLayer->clear();
    layerScales.clear();
    layerIds.clear();
    // The current layer is matched by both scale and id; the first match wins.
    const std::int32_t scale = PAtlsMapPro->LayerScale();
    const std::int16_t id = PAtlsMapPro->LayerID();
    int current = -1;
    for (int i = 0; i < PAtlsMapPro->LayerCount(); ++i) {
        const TPAtlsLayer layer = PAtlsMapPro->LayerItem(i);
        cbxLayer->addItem(layer.Title);
        layerScales << layer.LayerScale;
        layerIds << layer.LayerID;
        if (current < 0 && layer.LayerScale == scale && layer.LayerID == id)
            current = i;
    }
    // With no layers, the combo stays empty and the control is left as it is.
    if (layerScales.isEmpty())
        return;
    if (current < 0) {
        current = 0;
        // When the current layer is not in the list, the map switches to the first layer so that
        // the map and the combo agree.
        PAtlsMapPro->ChangeLayer(layerScales[0], layerIds[0]);
    }
    cbxLayer->setCurrentIndex(current);
}

void TProAtlasView::selectArea(int index)
{
    // Ignores an index outside the area list.
    if (index < 0 || index >= areaCodes.size())
        return;
    PAtlsMapPro->SetAreaCode(areaCodes[index]);
    // Keeps the marked point centred across the change of area.
    PAtlsMapPro->MoveCenter(position.Latitude, position.Longitude, 0, KindPositioning);
    FillLayers();
}

void TProAtlasView::cbxAreaChange(int index)
{
    selectArea(index);
}

void TProAtlasView::cbxLayerChange(int index)
{
    // layerIds is filled together with layerScales, so the two have the same length.
    if (index >= 0 && index < layerScales.size())
        PAtlsMapPro->ChangeLayer(layerScales[index], layerIds[index]);
}

void TProAtlasView::PAtlsMapProDblClick()
{
    // A double click moves the mark to the clicked spot; update repaints the cross.
    position = PAtlsMapPro->ClickedPoint();
    PAtlsMapPro->update();
}

void TProAtlasView::WMCommand(WindowMessage &message)
{
    if (message.WParam == CommandCenterOnPosition) {
        // Centring on the position leaves the mark where it is; centring on the mouse also moves
        // the mark there.
        PAtlsMapPro->MoveCenter(position.Latitude, position.Longitude, 0, KindMenuCommand);
    } else if (message.WParam == CommandCenterOnMouse) {
        const TMapPoint point = PAtlsMapPro->ClickedPoint();
        PAtlsMapPro->MoveCenter(point.Latitude, point.Longitude, 0, KindMenuCommand);
        position = point;
    }
}

void TProAtlasView::paintOver(QPainter &painter)
{
    // A latitude of 0 is taken as no point, so no cross is drawn.
    if (position.Latitude != 0) {
        const QPoint at = PAtlsMapPro->PointToPixel(position);
        painter.setPen(QPen(Qt::red, 3));
        // Two 10-pixel strokes, 3 pixels wide, crossing at the point.
        painter.drawLine(at - QPoint(5, 0), at + QPoint(5, 0));
        painter.drawLine(at - QPoint(0, 5), at + QPoint(0, 5));
    }
    if (selection.active()) {
        QPen pen(Qt::blue, 2);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Inside the rectangle, as an inside-frame pen draws.
        painter.drawRect(QRectF(selection.frame(PAtlsMapPro->rect())).adjusted(1, 1, -1, -1));
    }
}

void TProAtlasView::removeSelection()
{
    // When nothing is selected, nothing is repainted.
    if (!selection.active())
        return;
    selection.remove();
    PAtlsMapPro->update();
}

void TProAtlasView::endSelectionTool()
{
    // Ends the tool: the cursor, the button and mouse scrolling go back to their state before the
    // tool was pressed.
    PAtlsMapPro->unsetCursor();
    buttons.sbtnClip->setChecked(false);
    PAtlsMapPro->SetMouseScroll(true);
}

void TProAtlasView::sbtnClipClick()
{
    const bool down = buttons.sbtnClip->isChecked();
    // While the tool is down, mouse scrolling is off, so a drag draws a range instead of moving
    // the map.
    PAtlsMapPro->SetMouseScroll(!down);
    if (down)
        PAtlsMapPro->setCursor(Qt::CrossCursor);
    else
        PAtlsMapPro->unsetCursor();
    removeSelection();
}

void TProAtlasView::PAtlsMapProMouseDown(Qt::MouseButton button, int, int)
{
    const bool toolDown = buttons.sbtnClip->isChecked();
    // With the tool down, only the left button reaches the selection; without it, every button
    // does, with toolDown false.
    if (toolDown && button != Qt::LeftButton)
        return;
    const bool hadSelection = selection.active();
    selection.press(PAtlsMapPro->MousePixel(), toolDown);
    // Repaints when a selection existed before the press or exists after it, so a frame that was
    // cleared also disappears.
    if (hadSelection || selection.active())
        overlay->update();
}

void TProAtlasView::PAtlsMapProMouseMove(int, int)
{
    if (selection.move(PAtlsMapPro->MousePixel()))
        overlay->update();
}

void TProAtlasView::PAtlsMapProMouseUp(Qt::MouseButton, int, int)
{
    // When release reports nothing to finish, the tool stays down.
    if (!selection.release(PAtlsMapPro->MousePixel()))
        return;
    if (selection.active())
        selectionCentre = PAtlsMapPro->PixelToPoint(centrePixel());
    overlay->update();
    // One range per press of the tool.
    endSelectionTool();
}

void TProAtlasView::PAtlsMapProLayerChanged()
{
    removeSelection();
}

void TProAtlasView::PAtlsMapProMapScroll()
{
    // A scroll event that leaves the centre point unchanged keeps the selection. Once the map has
    // moved, the pixel frame no longer fits and is removed.
    if (selection.active() && PAtlsMapPro->PixelToPoint(centrePixel()) != selectionCentre)
        removeSelection();
}

QImage TProAtlasView::takeMapPicture()
{
    if (!selection.active()) {
        // CopyMap copies the whole map and CopyRect the frame; CopyRect takes the height before
        // the width.
        PAtlsMapPro->CopyMap();
    } else {
        const QRect rect = selection.frame(PAtlsMapPro->rect());
        PAtlsMapPro->CopyRect(rect.left(), rect.top(), rect.height(), rect.width());
    }
    QClipboard *clipboard = QApplication::clipboard();
    // The picture is read first, then the clipboard is emptied.
    const QImage picture = clipboard->image();
    clipboard->clear();
    return picture;
}

void TProAtlasView::actCopyExecute()
{
    // A minimized window copies nothing.
    if (isMinimized())
        return;
    const HourglassCursor hourglass;
    // With no selection, the whole control is copied.
    const QRect rect = selection.active() ? selection.frame(PAtlsMapPro->rect()) : PAtlsMapPro->rect();
    PAtlsMapPro->CopyRect(rect.left(), rect.top(), rect.height(), rect.width());
    const TMapPoint topLeft = PAtlsMapPro->PixelToPoint(rect.topLeft());
    // The bottom-right pixel lies inside the rectangle: left 10, top 20, width 100 and height 50
    // give (109, 69).
    const TMapPoint bottomRight =
        PAtlsMapPro->PixelToPoint({rect.left() + rect.width() - 1, rect.top() + rect.height() - 1});
    const auto line = [](const QString &corner, const TMapPoint &point) {
        // Each line is a corner label, then the latitude and the longitude as degree-minute-second
        // text, ending in CRLF.
        return corner + QStringLiteral(" 北緯 : ") + MsecToDegreeMinuteSecondText(point.Latitude) +
               QStringLiteral("  東経 : ") + MsecToDegreeMinuteSecondText(point.Longitude) + QStringLiteral("\r\n");
    };
    // The clipboard then holds the picture and the text together.
    QClipboard *clipboard = QApplication::clipboard();
    auto *data = new QMimeData;
    // The image CopyRect put on the clipboard goes into new data together with the corner text;
    // setMimeData takes ownership of that data.
    data->setImageData(clipboard->image());
    data->setText(line(QStringLiteral("左上"), topLeft) + line(QStringLiteral("右下"), bottomRight));
    clipboard->setMimeData(data);
}
