// TIllustSettingDialog: the illustration's orientation, its cut-out by a mask shape (with the cropping
// rectangle dragged on the preview) or by a transparent colour, and its frame and background, set on a
// private copy that the preview shows at once; the designer copies it back after OK.
#pragma once

#include "drawing/model/CropDrag.h"
#include "objectdialogs/ColorPick.h"
#include "objectdialogs/IlstSetUi.h"

#include <QDialog>
#include <QImage>
#include <QList>

#include <memory>

class QKeyEvent;
class QMouseEvent;
class QPainter;
class QWheelEvent;
class TIllustRect;
class TPaintPanel;

class TIllustSettingDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int HelpContext = 304;
    // Thumbnail size and gap of the mask list, in 96-dpi units.
    static constexpr int MaskThumbSize = 62;
    static constexpr int MaskThumbGap = 8;

    explicit TIllustSettingDialog(QWidget *owner);
    // Writes the page and the zoom.
    ~TIllustSettingDialog() override;

    // Copies Illust into the PreviewObject at the origin and sets the controls from it.
    void Setup(const TIllustRect &Illust);
    TIllustRect &PreviewObject() const { return *previewObject; }
    int MaskChoice() const { return maskChoice; }
    // The paint box of mask thumbnail Index.
    TPaintPanel *MaskThumb(int Index) const { return maskThumbs.value(Index); }

    const TIllustSettingDialogUi &ui() const { return form; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Preview and zoom (IlstSet.cpp).
    void SetZoom(int Zoom);
    void PlacePreview();
    void PaintPreview(QPainter &Painter);
    void PreviewWheel(QWheelEvent *Event);
    void Changed();
    // Orientation.
    void btnMirrorClick();
    void btnRotateClick();
    // Frame and background.
    void chkBorderClick();
    void chkBackClick();
    void FrameListChange();
    void btnBorderColorClick();
    void btnBackColorClick();
    void EnableFrame();

    // Display modes, mask list and cropping rectangle (IlstSetMask.cpp).
    void BuildMaskList();
    void PaintMaskThumb(int Index, QPainter &Painter, const QRect &Rect);
    void SelectMask(int Index);
    bool MaskBoxKey(QKeyEvent *Event);
    void MaskBoxWheel(QWheelEvent *Event);
    void DisplayClick();
    void ShowDisplayMode();
    void PreviewMousePress(QMouseEvent *Event);
    void PreviewMouseMove(QMouseEvent *Event);
    void PreviewMouseRelease(QMouseEvent *Event);
    void PickTransparentColor(QPoint Point);
    void PaintCropRect(QPainter &Painter);

    TIllustSettingDialogUi form;
    std::unique_ptr<TIllustRect> previewObject;
    int maskChoice = 0;
    QList<QImage> maskImages;
    QList<TPaintPanel *> maskThumbs;
    TCropDrag cropDrag;
    bool dragging = false;
    bool settingUp = false;
    int page = 0;
    int zoom = 0;
    int helpContext = HelpContext;
};
