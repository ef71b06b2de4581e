// The illustration dialog's page "型抜き・透明化": the display modes, the mask thumbnails and the
// cropping rectangle dragged on the preview.
#include "objectdialogs/IlstSet.h"

#include "common/app/ColorRef.h"
#include "common/controls/PaintPanel.h"
#include "common/ui/AppSub.h"
#include "drawing/model/IllustRect.h"
#include "drawing/model/MaskList.h"
#include "drawing/model/MaskShapes.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>

// Makes one image and one paint panel per mask file, in list order, so index i in maskImages, in
// maskThumbs and in maskChoice all refer to the same file. Both lists are appended to, so they are
// expected to be empty when this runs.
void TIllustSettingDialog::BuildMaskList()
{
    // Only the panels' geometry uses the dpi-scaled size and gap. The images stay at the unscaled
    // 62 pixels and are stretched when painted.
    const int w = ScaleDpi(MaskThumbSize), s = ScaleDpi(MaskThumbGap);
    const QStringList &files = MaskList();
    for (int i = 0; i < files.size(); ++i) {
        QImage image(MaskThumbSize, MaskThumbSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        // A file that fails to load still gets a plain white thumbnail, so the indexes stay
        // aligned with the file list.
        if (const auto shape = TMaskShape::Load(files[i])) {
            QPainter painter(&image);
            shape->draw(painter, QRectF(0, 0, MaskThumbSize, MaskThumbSize));
        }
        maskImages.append(image);

        auto *thumb = new TPaintPanel(form.pnlMaskSpacer);
        thumb->setObjectName(QStringLiteral("pbMask%1").arg(i));
        thumb->SetBevelOuter(bvNone);
        thumb->SetColor(Qt::white);
        // Thumbnails fill two rows column by column: index i goes to column i / 2 and row i % 2.
        // For example, at 96 dpi index 5 is in column 2, row 1, at x = 3·8 + 2·62 = 148 and y =
        // 2·8 + 62 = 78.
        const int c = i / 2, r = i % 2;
        thumb->setGeometry((c + 1) * s + c * w, (r + 1) * s + r * w, w, w);
        // The index is captured by value, so each panel paints its own image.
        thumb->OnPaint = [this, i](TPaintPanel *, QPainter &painter, const QRect &rect) {
            PaintMaskThumb(i, painter, rect);
        };
        // The panel's events pass through this dialog's eventFilter.
        thumb->installEventFilter(this);
        maskThumbs.append(thumb);
    }
    // The spacer lets the box scroll to the last column plus one gap.
    const int columns = int((files.size() + 1) / 2);
    // With 7 masks there are 4 columns, so at 96 dpi the spacer is 4·70 + 8 = 288 wide and 2·70 +
    // 8 = 148 high.
    form.pnlMaskSpacer->resize(columns * (w + s) + s, 2 * (w + s) + s);
    // One scroll step is half a column pitch, which is 35 pixels at 96 dpi.
    form.sbxMask->horizontalScrollBar()->setSingleStep((w + s) / 2);
}

// The chosen mask gets a 3-pixel red frame, inset by one pixel so the wide pen stays inside the
// panel. Every other mask gets a 1-pixel grey outline.
void TIllustSettingDialog::PaintMaskThumb(int Index, QPainter &Painter, const QRect &Rect)
{
    Painter.drawImage(Rect, maskImages.value(Index));
    Painter.setBrush(Qt::NoBrush);
    if (Index == maskChoice) {
        Painter.setPen(QPen(QColor(0xFF, 0, 0), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        Painter.drawRect(Rect.adjusted(1, 1, -2, -2));
    } else {
        Painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        Painter.drawRect(Rect.adjusted(0, 0, -1, -1));
    }
}

// Out-of-range indexes are ignored. Every thumbnail is repainted because the red frame moves from
// the old one to the new one. The preview copy only takes the index in mask mode. Otherwise
// maskChoice keeps it until DisplayClick applies it.
void TIllustSettingDialog::SelectMask(int Index)
{
    if (Index < 0 || Index >= maskThumbs.size())
        return;
    maskChoice = Index;
    for (TPaintPanel *thumb : std::as_const(maskThumbs))
        thumb->update();
    // The margin given to ensureWidgetVisible is the unscaled gap.
    form.sbxMask->ensureWidgetVisible(maskThumbs[Index], MaskThumbGap, 0);
    if (form.rbMask->isChecked())
        previewObject->SetMaskIndex(Index);
    Changed();
}

// Up and down step through the column pair by one, left and right by two (the same row of the
// neighbouring column); a step beyond the first or last mask does nothing.
bool TIllustSettingDialog::MaskBoxKey(QKeyEvent *Event)
{
    int step = 0;
    switch (Event->key()) {
    case Qt::Key_Up:
        step = -1;
        break;
    case Qt::Key_Down:
        step = 1;
        break;
    case Qt::Key_Left:
        step = -2;
        break;
    case Qt::Key_Right:
        step = 2;
        break;
    default:
        return false;
    }
    // Starting from 3 (column 1, row 1), Right gives 5 (column 2, row 1) and Up gives 2 (column 1,
    // row 0). Down gives 4, which is the top of the next column. The key is reported as handled
    // even when the target is out of range.
    const int target = maskChoice + step;
    if (target >= 0 && target < maskThumbs.size())
        SelectMask(target);
    return true;
}

// The box has no vertical bar, so the vertical wheel scrolls it sideways. Each 120-unit notch
// moves one single step: one notch towards the user (y = -120) moves the view one step right.
// Because of the integer division, a delta smaller than 120 does not scroll.
void TIllustSettingDialog::MaskBoxWheel(QWheelEvent *Event)
{
    QScrollBar *bar = form.sbxMask->horizontalScrollBar();
    if (!bar->isVisible())
        return;
    bar->setValue(bar->value() - Event->angleDelta().y() / 120 * bar->singleStep());
}

// Writes the chosen mode into the preview copy. "As is" clears both the mask index and the
// transparent colour. Mask mode sets only the index, and transparent mode sets only the colour,
// taken from the swatch.
void TIllustSettingDialog::DisplayClick()
{
    TIllustRect &illust = *previewObject;
    if (form.rbAsIs->isChecked()) {
        illust.SetMaskIndex(-1);
        illust.SetTransparentColor(NoTransparentColor);
    } else if (form.rbMask->isChecked()) {
        illust.SetMaskIndex(maskChoice);
    } else {
        illust.SetTransparentColor(ColorRefFromColor(form.pnlTransparent->Color()));
    }
    ShowDisplayMode();
    Changed();
}

void TIllustSettingDialog::ShowDisplayMode()
{
    const bool mask = form.rbMask->isChecked();
    const bool transparent = form.rbTransparent->isChecked();
    form.sbxMask->setVisible(mask);
    form.lblMaskNote->setVisible(mask);
    form.lblTransparent->setVisible(transparent);
    form.pnlTransparent->setVisible(transparent);
    form.lblClickNote->setVisible(transparent);
    // The crop cursors only have a meaning in mask mode, so any cursor left over from a crop hover
    // is removed.
    if (!mask)
        form.pbPreview->unsetCursor();
}

// In transparent mode a left press picks a colour. In mask mode it starts a drag, but only when
// GetCropCursor reports something other than crDefault for the point. That cursor value both tells
// TCropDrag::Begin what is being dragged and sets the mouse shape.
void TIllustSettingDialog::PreviewMousePress(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    const QPoint point = Event->position().toPoint();
    if (form.rbTransparent->isChecked()) {
        PickTransparentColor(point);
        return;
    }
    if (!form.rbMask->isChecked())
        return;
    const int cursor = previewObject->GetCropCursor(point.x(), point.y());
    if (cursor == crDefault)
        return;
    cropDrag = TCropDrag::Begin(previewObject->viewCropRect(), point, cursor);
    dragging = true;
    form.pbPreview->setCursor(CursorShape(cursor));
}

void TIllustSettingDialog::PreviewMouseMove(QMouseEvent *Event)
{
    const QPoint point = Event->position().toPoint();
    if (dragging) {
        // Each move computes the crop from the drag start through cropDrag.Step. Holding Shift
        // keeps the aspect ratio.
        if (Event->buttons() & Qt::LeftButton) {
            const bool keepRatio = Event->modifiers() & Qt::ShiftModifier;
            previewObject->SetCropViewRect(cropDrag.Step(previewObject->viewCropRect(), point, keepRatio));
            Changed();
        }
        return;
    }
    // The hover cursor changes only when no button is held, so a press that began outside the
    // preview leaves the cursor alone.
    if (Event->buttons() != Qt::NoButton)
        return;
    const int cursor = form.rbMask->isChecked() ? previewObject->GetCropCursor(point.x(), point.y()) : crDefault;
    form.pbPreview->setCursor(CursorShape(cursor));
}

void TIllustSettingDialog::PreviewMouseRelease(QMouseEvent *Event)
{
    // Releasing any button other than the left one does not end the drag.
    if (!dragging || Event->button() != Qt::LeftButton)
        return;
    dragging = false;
    // On drop, the dragged rectangle is passed through CropDropBack together with the view
    // rectangle before it is stored.
    previewObject->SetCropViewRect(CropDropBack(previewObject->viewCropRect(), previewObject->GetViewRect()));
    Changed();
}

// The image's own pixel under the click, mapped back through the rectangle it is drawn into, so the
// colour exists in the image even where the preview resamples it.
void TIllustSettingDialog::PickTransparentColor(QPoint Point)
{
    TIllustRect &illust = *previewObject;
    const QImage &image = illust.GetBitmap();
    const ViewRectangle view = illust.GetViewRect();
    if (image.isNull() || !view.contains(Point.x(), Point.y()))
        return;
    // When the frame is visible, its border is taken off the view rectangle, so a click on the
    // frame itself picks nothing.
    const DeviceRectangle outer = {view.Left, view.Top, view.Right, view.Bottom};
    DeviceRectangle inner = outer;
    if (illust.frame().visible())
        illust.frame().GetInnerRect(outer, inner, illust.ratio());
    if (!inner.contains(Point.x(), Point.y()))
        return;
    // The offset is scaled to image pixels in 64 bits so the product cannot overflow, then clamped
    // to the last pixel. For example, with an inner rectangle 200 wide and an image 800 wide, a
    // click 50 pixels in gives x = 50·800/200 = 200.
    const int x = std::clamp(int(qint64(Point.x() - inner.Left) * image.width() / inner.width()), 0, image.width() - 1);
    const int y =
        std::clamp(int(qint64(Point.y() - inner.Top) * image.height() / inner.height()), 0, image.height() - 1);
    const QColor color = image.pixelColor(x, y);
    // The swatch gets the colour as well, because DisplayClick later reads the transparent colour
    // back from the swatch.
    form.pnlTransparent->SetColor(color);
    illust.SetTransparentColor(ColorRefFromColor(color));
    Changed();
}

// A yellow dotted XOR frame with eight 7 × 7 handles on the corners and the edge midpoints.
void TIllustSettingDialog::PaintCropRect(QPainter &Painter)
{
    const ViewRectangle crop = previewObject->viewCropRect();
    const QColor yellow(0xFF, 0xFF, 0);
    Painter.save();
    Painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // The handle centres are the left edge, the midpoint and the last column, matching the frame
    // shrunk by one pixel. For example, a crop from 10 to 110 gives 10, 60 and 109.
    const int xs[] = {crop.Left, crop.Left + (crop.Right - crop.Left) / 2, crop.Right - 1};
    const int ys[] = {crop.Top, crop.Top + (crop.Bottom - crop.Top) / 2, crop.Bottom - 1};
    QRegion handles;
    // The centre cell (1, 1) is skipped, which leaves the eight handles.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i != 1 || j != 1)
                handles += QRect(xs[i] - 3, ys[j] - 3, 7, 7);
    // XOR twice would undo itself: the line leaves out the handles.
    const QRect frame = crop.toQRect().adjusted(0, 0, -1, -1);
    Painter.setClipRegion(QRegion(frame.adjusted(-1, -1, 1, 1)) - handles);
    Painter.setPen(QPen(yellow, 1, Qt::DotLine));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(frame);
    Painter.setClipping(false);
    // Walking a QRegion yields rectangles that do not overlap. So even when the handles overlap on
    // a small crop, each pixel is XORed only once.
    for (const QRect &handle : handles)
        Painter.fillRect(handle, yellow);
    // Restoring puts the normal composition mode back for any later painting.
    Painter.restore();
}
