// The ProAtlas 2002 map window (map kind 1): the customer's place on the embedded ProAtlas Control
// Pro control, areas and layers, a point picked with the mouse, a range to copy or print.
#pragma once

#include "maps/MapRange.h"
#include "maps/MapTypes.h"
#include "maps/MapViewFrame.h"
#include "maps/ProAtlasControlPro.h"

#include <QList>
#include <QStringList>

#include <memory>

class QComboBox;

// True when one of the ProAtlas data keys is there with at least one key below it.
bool IsProAtlasInstalled();

class TProAtlasView : public TMapViewForm
{
public:
    static constexpr int CommandCenterOnPosition = 1000;
    static constexpr int CommandCenterOnMouse = 1001;

    // The window owns the control.
    TProAtlasView(QWidget *owner, std::unique_ptr<TPAtlsMapPro> control);
    ~TProAtlasView() override;

    void SetParams(const TMapSearchParams &params);
    // The place found on show or the point the user picked, in milliseconds of arc.
    TMapPoint Position() const { return position; }

    void MoveToTarget() override;

    void cbxAreaChange(int index);
    void cbxLayerChange(int index);
    void sbtnClipClick() override;
    void actCopyExecute() override;
    void PAtlsMapProDblClick();
    void PAtlsMapProLayerChanged();
    void PAtlsMapProMapScroll();
    void PAtlsMapProMouseDown(Qt::MouseButton button, int x, int y);
    void PAtlsMapProMouseMove(int x, int y);
    void PAtlsMapProMouseUp(Qt::MouseButton button, int x, int y);

    QComboBox *cbxArea = nullptr;
    QComboBox *cbxLayer = nullptr;
    TPAtlsMapPro *PAtlsMapPro = nullptr;

protected:
    void removeSelection() override;
    // Through the clipboard, which is emptied again.
    QImage takeMapPicture() override;

private:
    void WMCommand(WindowMessage &message);
    void FillLayers();
    void selectArea(int index);
    QPoint centrePixel() const;
    void endSelectionTool();
    void paintOver(QPainter &painter);

    std::int32_t mode = 0;
    TMapPoint request;
    QString address;
    TMapPoint position;
    QStringList areaCodes;
    QList<std::int32_t> layerScales;
    QList<std::int16_t> layerIds;
    TMapRangeSelection selection;
    TMapPoint selectionCentre;
    TMapOverlay *overlay = nullptr;
    MsgTarget target{this};
};
