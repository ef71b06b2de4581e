/*
 * Shows a map in the Mapocx control, which the window owns. IsMapFanInstalled reads version
 * subkeys from the registry. SetParams converts the request into control units, MoveToTarget picks
 * the starting point and the highest available scale, and SetScaleIndex keeps the menu checkmarks,
 * the combo box and the control on one scale. A clip tool turns a left-button drag into a range
 * that is drawn on the map and cropped by the copy action. Double-clicking sets the position that
 * GetPosition returns in milliseconds of arc.
 */
#include "maps/MapFan.h"

#include "common/app/HandlerGuard.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlHandlers.h"
#include "common/ui/Hourglass.h"
#include "maps/MapUnits.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Index i labels scaleItems[i], combo item i and control scale MapocxScaleBit(i), so the array
// must keep ScaleCount entries in that order.
const char *const ScaleCaptions[TMapFanView::ScaleCount] = {
    "全国図", "1/320万", "1/160万", "1/80万",  "1/40万", "1/20万",
    "1/10万", "1/50000", "1/25000", "1/12500", "1/6250", "詳細図",
};

} // namespace

bool IsMapFanInstalled()
{
    RegistryKey key;
    if (!key.OpenReadOnly(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Increment P Corporation\\MapFan")))
        return false;
    QStringList names = key.GetKeyNames();
    names.sort();
    // Names are sorted as text, but any numeric name of 4 or more returns true, so the order does
    // not change the result. With subkeys "3", "5" and "Common", "Common" is skipped and "5" gives
    // true.
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        bool number = false;
        const int version = it->toInt(&number);
        // A key whose name is no number belongs to something else.
        if (number && version >= 4)
            return true;
    }
    return false;
}

TMapFanView::TMapFanView(QWidget *owner, std::unique_ptr<TMapocx> map, std::unique_ptr<TMapAdrs> addressControl)
    : TMapViewForm(owner, QStringLiteral("MapFanView"), QStringLiteral("MapFan"), QStringLiteral("MapFan 地図")),
      MapAdrs(std::move(addressControl))
{
    panel->addWidget(new QLabel(QStringLiteral("地図縮尺"), this));
    cbxScale = new QComboBox(this);
    cbxScale->setObjectName(QStringLiteral("cbxScale"));
    cbxScale->setMinimumWidth(ScaleDpi(100));
    panel->addWidget(cbxScale);
    addButtons(QStringLiteral("MAPFAN"));

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    // Ownership passes from the unique_ptr to the frame through Qt parenting, which deletes the
    // control with the window.
    Mapocx = map.release();
    Mapocx->setParent(frame);
    Mapocx->setObjectName(QStringLiteral("Mapocx"));
    frameLayout->addWidget(Mapocx);
    addMap(frame);
    // The rectangle is painted only while a drag is in progress. A finished range is drawn by the
    // control itself through DrawShape in MapocxMouseUp.
    overlay = new TMapOverlay(Mapocx, [this](QPainter &painter) {
        if (selection.state() != TMapRangeSelection::InProgress)
            return;
        painter.setPen(QPen(Qt::blue, 2));
        painter.drawRect(QRectF(selection.frame(Mapocx->rect())).adjusted(1, 1, -1, -1));
    });

    pmMapFan = new QMenu(this);
    pmMapFan->setObjectName(QStringLiteral("pmMapFan"));
    pmMapFan->addAction(QStringLiteral("中心を選択位置にする"), this,
                        [this] { Mapocx->MoveCenter(position.Longitude, position.Latitude); });
    pmMapFan->addSeparator();
    pmMapFan->addAction(QStringLiteral("マウス位置を中心にする"), this,
                        [this] { Mapocx->MoveCenter(mousePosition.Longitude, mousePosition.Latitude); });
    pmMapFan->addSeparator();
    for (int i = 0; i < ScaleCount; ++i) {
        const QString caption = QString::fromUtf8(ScaleCaptions[i]);
        // Menu actions and combo items are added in the same loop, so their indexes line up for
        // SetScaleIndex.
        scaleItems[i] = pmMapFan->addAction(caption, this, [this, i] { SetScaleIndex(i); });
        scaleItems[i]->setCheckable(true);
        cbxScale->addItem(caption);
    }

    Mapocx->Start();
    Mapocx->SetContainerMenu(true);
    Mapocx->SetLineColor(Qt::blue);
    Mapocx->SetLineWidth(2);

    connect(cbxScale, &QComboBox::activated, this, Guarded(this, &TMapFanView::cbxScaleChange));
    connect(Mapocx, &TMapocx::OnMousePosition, this, Guarded(this, &TMapFanView::MapocxMousePosition));
    connect(Mapocx, &TMapocx::OnDblClick, this, Guarded(this, &TMapFanView::MapocxDblClick));
    connect(Mapocx, &TMapocx::OnContextMenu, this, Guarded(this, &TMapFanView::MapocxContextMenu));
    connect(Mapocx, &TMapocx::OnMouseDown, this, Guarded(this, &TMapFanView::MapocxMouseDown));
    connect(Mapocx, &TMapocx::OnMouseMove, this, Guarded(this, &TMapFanView::MapocxMouseMove));
    connect(Mapocx, &TMapocx::OnMouseUp, this, Guarded(this, &TMapFanView::MapocxMouseUp));
}

TMapFanView::~TMapFanView()
{
    ClearControlHandlers(this);
}

void TMapFanView::SetParams(const TMapSearchParams &params)
{
    request = {MsecToMapFanUnits(params.Latitude), MsecToMapFanUnits(params.Longitude)};
    // Until the user picks a point, GetPosition hands back the request itself.
    position = request;
    address = params.Address;
    mode = MapFallbackMode(params, address);
}

TMapPoint TMapFanView::GetPosition() const
{
    return {MapFanUnitsToMsec(position.Latitude), MapFanUnitsToMsec(position.Longitude)};
}

void TMapFanView::centreOn(const TMapPoint &point)
{
    Mapocx->SetSzLatitude(Mapocx->LatitudeText(point.Latitude));
    Mapocx->SetSzLongitude(Mapocx->LongitudeText(point.Longitude));
}

void TMapFanView::MoveToTarget()
{
    // A request counts only when both values are non-zero.
    const bool hasRequest = request.Latitude != 0 && request.Longitude != 0;
    const auto searchAddress = [this] {
        // The search result is whatever coordinates the address control reports after SetAddress;
        // in coordinate mode it is taken even when zero.
        MapAdrs->Refresh();
        MapAdrs->SetAddress(address.trimmed());
        return TMapPoint{MapAdrs->Latitude(), MapAdrs->Longitude()};
    };
    if (mode == MapModeCoordinates) {
        position = hasRequest ? request : searchAddress();
    } else if (!address.isEmpty()) {
        const TMapPoint found = searchAddress();
        // In text mode the search result is taken only when both values are positive, otherwise
        // the request is used. With no address and no request, the position stays as SetParams
        // left it.
        if (found.Latitude > 0 && found.Longitude > 0)
            position = found;
        else if (hasRequest)
            position = request;
    } else if (hasRequest) {
        position = request;
    }
    if (position.Latitude != 0 && position.Longitude != 0)
        centreOn(position);
    const quint32 available = Mapocx->AvailableScales();
    // Picks the highest index whose bit the control reports as available. If no bit is set, the
    // scale is left unchanged.
    for (int n = ScaleCount - 1; n >= 0; --n)
        if (available & MapocxScaleBit(n)) {
            SetScaleIndex(n);
            break;
        }
}

void TMapFanView::SetScaleIndex(int index)
{
    if (index < 0 || index >= ScaleCount)
        return;
    // scaleIndex starts at -1, so the first call has no checkmark to clear.
    if (scaleIndex >= 0)
        scaleItems[scaleIndex]->setChecked(false);
    scaleIndex = index;
    scaleItems[index]->setChecked(true);
    // QComboBox::activated fires only on user choice, so this does not call cbxScaleChange again.
    cbxScale->setCurrentIndex(index);
    Mapocx->SetScale(MapocxScaleBit(index));
    Mapocx->Refresh();
}

void TMapFanView::cbxScaleChange(int index)
{
    SetScaleIndex(index);
}

void TMapFanView::MapocxContextMenu()
{
    const quint32 available = Mapocx->AvailableScales();
    for (int n = 0; n < ScaleCount; ++n)
        scaleItems[n]->setEnabled((available & MapocxScaleBit(n)) != 0);
    pmMapFan->popup(QCursor::pos());
}

void TMapFanView::MapocxMousePosition(const QString &szLongitude, const QString &szLatitude)
{
    // The event gives longitude first; the point is stored latitude first. This value feeds the
    // centre-on-mouse menu item and the range corners.
    mousePosition = {Mapocx->LatitudeOfText(szLatitude), Mapocx->LongitudeOfText(szLongitude)};
}

void TMapFanView::MapocxDblClick()
{
    const TMapPoint point = Mapocx->ClickedPoint();
    centreOn(point);
    // This becomes the picked point that GetPosition returns.
    position = point;
}

void TMapFanView::removeSelection()
{
    if (!selection.active())
        return;
    selection.remove();
    // Also erases the rectangle DrawShape drew on the control.
    Mapocx->ClearShapes();
    Mapocx->Refresh();
    overlay->update();
}

void TMapFanView::sbtnClipClick()
{
    const bool down = buttons.sbtnClip->isChecked();
    // SetNoMove follows the tool button. Either way the current range is cleared.
    Mapocx->SetNoMove(down);
    if (down)
        Mapocx->setCursor(Qt::CrossCursor);
    else
        Mapocx->unsetCursor();
    removeSelection();
}

void TMapFanView::MapocxMouseDown(Qt::MouseButton button, int x, int y)
{
    const bool toolDown = buttons.sbtnClip->isChecked();
    // With the tool on, buttons other than the left one are ignored. With it off, any click only
    // clears the range.
    if (toolDown && button != Qt::LeftButton)
        return;
    if (!toolDown) {
        removeSelection();
        return;
    }
    removeSelection();
    selection.press({x, y}, true);
    // The corners are geographic points taken from the last mouse-position event, not converted
    // from x and y.
    selectionStart = selectionEnd = mousePosition;
    overlay->update();
}

void TMapFanView::MapocxMouseMove(int x, int y)
{
    // Ignored unless a drag started by MapocxMouseDown is being tracked.
    if (!selection.move({x, y}))
        return;
    selectionEnd = mousePosition;
    overlay->update();
}

void TMapFanView::MapocxMouseUp(Qt::MouseButton, int x, int y)
{
    if (!selection.release({x, y}))
        return;
    selectionEnd = mousePosition;
    overlay->update();
    if (selection.active()) {
        // Start and end give opposite corners; listing them in this order closes the rectangle.
        const QList<TMapPoint> corners = {
            {selectionStart.Latitude, selectionStart.Longitude},
            {selectionStart.Latitude, selectionEnd.Longitude},
            {selectionEnd.Latitude, selectionEnd.Longitude},
            {selectionEnd.Latitude, selectionStart.Longitude},
        };
        Mapocx->DrawShape(4, corners, true);
        cbxScale->setFocus();
    }
    Mapocx->unsetCursor();
    // The tool is single-use: after each release the button is unchecked and the map can be moved
    // again.
    buttons.sbtnClip->setChecked(false);
    Mapocx->SetNoMove(false);
}

QImage TMapFanView::takeMapPicture()
{
    QImage picture;
    if (selection.active()) {
        // The frame the control draws stays out of the picture.
        Mapocx->SetDispSpot(false);
        Mapocx->Refresh();
        // Only the selection frame is grabbed; the shape drawing is switched off around the grab
        // and restored afterwards.
        picture = Mapocx->grab(selection.frame(Mapocx->rect())).toImage();
        Mapocx->SetDispSpot(true);
        Mapocx->Refresh();
    } else {
        picture = Mapocx->grab().toImage();
    }
    QPainter painter(&picture);
    painter.setFont(font());
    painter.setPen(Qt::black);
    // Every picture, cropped or whole, gets the notice text in its top-left corner.
    painter.drawText(QRect(QPoint(0, 0), picture.size()), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("(c) Increment P Corporation."));
    return picture;
}

void TMapFanView::actCopyExecute()
{
    // Nothing is copied while the window is minimised.
    if (isMinimized())
        return;
    const HourglassCursor hourglass;
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(takeMapPicture());
}
