// The MapFan IV/V map window (map kind 5): the twin of the ProAtlas window on the Mapocx control,
// with map scales in place of areas and layers; it keeps points in 1/256 second of arc.
#pragma once

#include "maps/MapRange.h"
#include "maps/MapTypes.h"
#include "maps/MapViewFrame.h"
#include "maps/MapocxLib.h"

#include <array>
#include <memory>

class QComboBox;
class QMenu;

// True when the MapFan key has a key below it whose name, read as a number, is 4 or more.
bool IsMapFanInstalled();

class TMapFanView : public TMapViewForm
{
public:
    static constexpr int ScaleCount = 12;

    // The window owns both controls.
    TMapFanView(QWidget *owner, std::unique_ptr<TMapocx> map, std::unique_ptr<TMapAdrs> addressControl);
    ~TMapFanView() override;

    void SetParams(const TMapSearchParams &params);
    // The position in milliseconds of arc.
    TMapPoint GetPosition() const;

    void MoveToTarget() override;
    void SetScaleIndex(int index);

    void cbxScaleChange(int index);
    void sbtnClipClick() override;
    void actCopyExecute() override;
    void MapocxMousePosition(const QString &szLongitude, const QString &szLatitude);
    void MapocxDblClick();
    void MapocxContextMenu();
    void MapocxMouseDown(Qt::MouseButton button, int x, int y);
    void MapocxMouseMove(int x, int y);
    void MapocxMouseUp(Qt::MouseButton button, int x, int y);

    QComboBox *cbxScale = nullptr;
    QMenu *pmMapFan = nullptr;
    std::array<QAction *, ScaleCount> scaleItems{};
    TMapocx *Mapocx = nullptr;

protected:
    void removeSelection() override;
    QImage takeMapPicture() override;

private:
    void centreOn(const TMapPoint &point);

    std::unique_ptr<TMapAdrs> MapAdrs;
    std::int32_t mode = 0;
    TMapPoint request; // 1/256 second
    QString address;
    TMapPoint position;      // 1/256 second
    TMapPoint mousePosition; // 1/256 second
    int scaleIndex = -1;
    TMapRangeSelection selection;
    TMapPoint selectionStart;
    TMapPoint selectionEnd;
    TMapOverlay *overlay = nullptr;
};
