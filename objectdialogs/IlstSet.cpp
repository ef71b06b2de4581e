/*
 * Illustration settings dialog. Setup copies the illustration into previewObject, moves it to the
 * origin and sets the controls for display mode (as is, mask or transparent colour) and for the
 * frame. The handlers then edit that copy and repaint the preview box. Zoom (0 fit, 1 actual size,
 * 2 double) goes through SetZoom, which sets the ratio and has PlacePreview centre the object.
 * eventFilter routes paint, mouse and wheel events of the preview and mask boxes. The shown page
 * and the zoom are read from the settings file in the constructor and written back in the
 * destructor.
 */
#include "objectdialogs/IlstSet.h"

#include "common/app/HandlerGuard.h"
#include "common/app/IniKeys.h"
#include "common/app/Settings.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/PaintPanel.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlHandlers.h"
#include "common/units/Rounding.h"
#include "drawing/model/IllustRect.h"
#include "objectdialogs/ObjectDialogParts.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QWheelEvent>

#include <algorithm>

namespace {

const QString Design = QStringLiteral("DESIGN");

} // namespace

TIllustSettingDialog::TIllustSettingDialog(QWidget *owner)
    : QDialog(owner), previewObject(std::make_unique<TIllustRect>())
{
    form.setupUi(this);
    // Page and zoom are each read within 0..2 with a default of 0; the destructor writes the same
    // keys.
    const IniKey keys[] = {{Design, QStringLiteral("IllustSet"), &page, 0, IniRange, 0, 2},
                           {Design, QStringLiteral("IllustSetRatio"), &zoom, 0, IniRange, 0, 2}};
    LoadIniKeys(IniFile(SettingsFileName()), keys);
    form.pgcSetting->setCurrentIndex(page);
    // These defaults are checked before the toggled handlers are connected below, so they do not
    // call DisplayClick.
    form.rbMirrorV->setChecked(true);
    form.rbRotateLeft->setChecked(true);
    form.rbAsIs->setChecked(true);
    BuildMaskList();

    // The preview box and the mask box are watched here; ClearControlHandlers removes the filters.
    form.pbPreview->installEventFilter(this);
    // A scroll area paints and scrolls through its viewport, so wheel events are caught there and
    // not on sbxPreview itself.
    form.sbxPreview->viewport()->installEventFilter(this);
    form.sbxMask->installEventFilter(this);
    form.sbxMask->viewport()->installEventFilter(this);
    form.pnlMaskSpacer->installEventFilter(this);

    connect(form.btnMirror, &QPushButton::clicked, this, Guarded(this, &TIllustSettingDialog::btnMirrorClick));
    connect(form.btnRotate, &QPushButton::clicked, this, Guarded(this, &TIllustSettingDialog::btnRotateClick));
    // toggled fires for the button turning off as well, so only the one turning on acts. settingUp
    // keeps Setup's own checks from acting too.
    for (QRadioButton *button : {form.rbAsIs, form.rbMask, form.rbTransparent})
        connect(button, &QRadioButton::toggled, this, Guarded([this](bool on) {
                    if (on && !settingUp)
                        DisplayClick();
                }));
    connect(form.chkBorder, &QCheckBox::clicked, this, Guarded(this, &TIllustSettingDialog::chkBorderClick));
    connect(form.chkBack, &QCheckBox::clicked, this, Guarded(this, &TIllustSettingDialog::chkBackClick));
    // All three lists share one handler, which rewrites all three frame values each time.
    for (QComboBox *list : {form.cmbLineKind, form.cmbCorner, form.cmbLineWidth})
        connect(list, &QComboBox::currentIndexChanged, this, Guarded(this, &TIllustSettingDialog::FrameListChange));
    connect(form.btnBorderColor, &QPushButton::clicked, this,
            Guarded(this, &TIllustSettingDialog::btnBorderColorClick));
    connect(form.btnBackColor, &QPushButton::clicked, this, Guarded(this, &TIllustSettingDialog::btnBackColorClick));
    const std::pair<QPushButton *, int> zooms[] = {{form.btnZoomAll, 0}, {form.btnZoom1, 1}, {form.btnZoom2, 2}};
    for (const auto &[button, value] : zooms)
        connect(button, &QPushButton::clicked, this, Guarded([this, value = value] { SetZoom(value); }));

    DialogConventions::install(this);
    // Enter moves the focus through the page: a mirror button goes to the checked rotate button,
    // and a rotate button goes to OK. On the frame page, the width list goes to chkBack and
    // chkBack goes to OK.
    for (QRadioButton *button : {form.rbMirrorV, form.rbMirrorH})
        DialogConventions::setEnterRoute(button, [this] {
            for (QRadioButton *turn : {form.rbRotateLeft, form.rbRotateRight, form.rbRotate180})
                if (turn->isChecked())
                    turn->setFocus();
            return true;
        });
    for (QRadioButton *button : {form.rbRotateLeft, form.rbRotateRight, form.rbRotate180})
        DialogConventions::setEnterRoute(button, [this] {
            form.btnOK->setFocus();
            return true;
        });
    DialogConventions::setEnterRoute(form.cmbLineWidth, [this] {
        form.chkBack->setFocus();
        return true;
    });
    DialogConventions::setEnterRoute(form.chkBack, [this] {
        form.btnOK->setFocus();
        return true;
    });
    ObjectDialogParts::HelpKey(this, &helpContext);
    CenterForm(this, owner);
}

TIllustSettingDialog::~TIllustSettingDialog()
{
    // The filters and the thumbnails' OnPaint are cleared first, so paint or input events during
    // teardown no longer reach this dialog's handlers.
    ClearControlHandlers(this);
    for (TPaintPanel *thumb : std::as_const(maskThumbs))
        thumb->OnPaint = nullptr;
    page = form.pgcSetting->currentIndex();
    const IniKey keys[] = {{Design, QStringLiteral("IllustSet"), &page, 0, IniRange, 0, 2},
                           {Design, QStringLiteral("IllustSetRatio"), &zoom, 0, IniRange, 0, 2}};
    // The writes are deferred and then written out together by UpdateFile.
    IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
    SaveIniKeys(ini, keys);
    ini.UpdateFile();
}

void TIllustSettingDialog::Setup(const TIllustRect &Illust)
{
    settingUp = true;
    TIllustRect &illust = *previewObject;
    illust.Assign(Illust);
    const DesignRectangle design = illust.GetDesignRect();
    // Moves the copy to the origin with its size kept: for example, a design of (100,50)-(300,200)
    // becomes (0,0)-(200,150).
    illust.SetDesignRect(design.translated(-design.Left, -design.Top));

    maskChoice = 0;
    const QImage &image = illust.GetBitmap();
    // The transparent colour panel starts at the bitmap's bottom-left pixel. A stored transparent
    // colour replaces it below.
    if (!image.isNull())
        form.pnlTransparent->SetColor(image.pixelColor(0, image.height() - 1));
    // A mask index of 0 or more takes precedence over a transparent colour; with neither, the
    // picture is shown as is.
    if (illust.maskIndex() >= 0) {
        maskChoice = illust.maskIndex();
        form.rbMask->setChecked(true);
    } else if (illust.transparentColor() != NoTransparentColor) {
        ShowColor(form.pnlTransparent, illust.transparentColor());
        form.rbTransparent->setChecked(true);
    } else {
        form.rbAsIs->setChecked(true);
    }

    TRectFrame &frame = illust.frame();
    form.chkBorder->setChecked(frame.visible());
    // A hidden border or an unfilled background gets a preset colour in the copy, so ticking the
    // box later starts from that colour.
    if (!frame.visible())
        frame.SetColor(0x0000FF);
    form.chkBack->setChecked(frame.backFill());
    if (!frame.backFill())
        frame.SetBackColor(0xBFBFFF);
    form.cmbLineKind->setCurrentIndex(frame.doubleLine() ? 1 : 0);
    // Stored values above the lists' ranges fall on the last item: shape is capped at 1 and width
    // index at 2.
    form.cmbCorner->setCurrentIndex(std::min<int>(frame.shape(), 1));
    form.cmbLineWidth->setCurrentIndex(std::min<int>(frame.widthIndex(), 2));
    ShowColor(form.pnlBorderColor, frame.color());
    ShowColor(form.pnlBackColor, frame.backColor());
    // Cleared before EnableFrame and SetZoom, whose repaint and placement must run normally.
    settingUp = false;

    EnableFrame();
    ShowDisplayMode();
    for (TPaintPanel *thumb : std::as_const(maskThumbs))
        thumb->update();
    // QList::value gives nullptr for an index out of range, so a missing thumbnail scrolls
    // nothing.
    if (TPaintPanel *chosen = maskThumbs.value(maskChoice))
        form.sbxMask->ensureWidgetVisible(chosen, MaskThumbGap, 0);
    SetZoom(zoom);
}

void TIllustSettingDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the first control of the remembered page; on the display page, to the checked
    // mode button.
    switch (form.pgcSetting->currentIndex()) {
    case 0:
        form.rbMirrorV->setFocus();
        break;
    case 1:
        for (QRadioButton *button : {form.rbAsIs, form.rbMask, form.rbTransparent})
            if (button->isChecked())
                button->setFocus();
        break;
    default:
        form.chkBorder->setFocus();
    }
    // Placed again once shown, so the fit ratio and the centring use the box size at display time.
    SetZoom(zoom);
}

void TIllustSettingDialog::SetZoom(int Zoom)
{
    zoom = Zoom;
    // Zoom 2 gives 2.0 and zoom 1 gives 1.0. Zoom 0 fits the longer side into 90 % of the box
    // height: with a box 300 high and a design of 600×400, the ratio is 0.9 × 300 / 600 = 0.45.
    double ratio = zoom == 2 ? 2.0 : 1.0;
    if (zoom == 0) {
        // A damaged empty rectangle keeps ratio 1 instead of dividing by 0.
        const DesignRectangle design = previewObject->GetDesignRect();
        const int longer = std::max(design.width(), design.height());
        if (longer > 0)
            ratio = 0.9 * form.sbxPreview->height() / longer;
    }
    previewObject->SetRatio(ratio);
    PlacePreview();
    const std::pair<QPushButton *, int> zooms[] = {{form.btnZoomAll, 0}, {form.btnZoom1, 1}, {form.btnZoom2, 2}};
    for (const auto &[button, value] : zooms) {
        button->setChecked(value == zoom);
        QPalette palette = button->palette();
        // The checked zoom button has blue text; the others use the window text colour.
        palette.setColor(QPalette::ButtonText, value == zoom ? QColor(Qt::blue) : palette.color(QPalette::WindowText));
        button->setPalette(palette);
    }
}

// The view centred in the box when it is smaller, from the origin when it is larger, so it scrolls.
// The object is moved in design units: placing the view rectangle itself would round the design size
// anew at each zoom, and the designer takes that size back after OK.
void TIllustSettingDialog::PlacePreview()
{
    TIllustRect &illust = *previewObject;
    ViewRectangle view = illust.GetViewRect();
    const int boxWidth = form.sbxPreview->width(), boxHeight = form.sbxPreview->height();
    // For example, with a box 300 wide and a view 200 wide, x = (300 − 200 − 4) / 2 = 48. A view
    // 400 wide gives a negative value, so x = 0.
    const int x = std::max(0, (boxWidth - view.width() - 4) / 2);
    const int y = std::max(0, (boxHeight - view.height() - 4) / 2);
    const DesignRectangle design = illust.GetDesignRect();
    // Pixel offsets become design units: x 48 at ratio 0.5 gives a left of 96.
    const qint32 left = qint32(RoundOff(x / illust.ratio())), top = qint32(RoundOff(y / illust.ratio()));
    illust.SetDesignRect(design.translated(left - design.Left, top - design.Top));
    view = illust.GetViewRect();
    // The box is at least the visible area, and larger when the view is, so the scroll area shows
    // bars only then.
    form.pbPreview->resize(std::max(boxWidth - 4, view.width()), std::max(boxHeight - 4, view.height()));
    Changed();
}

void TIllustSettingDialog::PaintPreview(QPainter &Painter)
{
    Painter.fillRect(form.pbPreview->rect(), Qt::white);
    TIllustRect &illust = *previewObject;
    // The design rectangle already holds the offset from PlacePreview, so drawing starts at 0,0.
    illust.Draw(Painter, 0, 0);
    // With neither border nor fill, a grey dotted rectangle marks the picture's bounds. The right
    // and bottom edges are pulled in by one pixel so it stays inside them.
    if (!illust.frame().visible() && !illust.frame().backFill()) {
        Painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine));
        Painter.setBrush(Qt::NoBrush);
        Painter.drawRect(illust.GetViewRect().toQRect().adjusted(0, 0, -1, -1));
    }
    if (form.rbMask->isChecked())
        PaintCropRect(Painter);
}

void TIllustSettingDialog::PreviewWheel(QWheelEvent *Event)
{
    QScrollBar *bar = form.sbxPreview->verticalScrollBar();
    // The vertical bar is preferred; the horizontal bar is used when only it is shown; with
    // neither, the wheel does nothing.
    if (!bar->isVisible())
        bar = form.sbxPreview->horizontalScrollBar();
    if (!bar->isVisible())
        return;
    // One notch is 120 units. For example, a delta of 240 with 3 lines per notch and a step of 1
    // moves the bar up 6.
    const int notches = Event->angleDelta().y() / 120;
    bar->setValue(bar->value() - notches * QApplication::wheelScrollLines() * bar->singleStep());
}

void TIllustSettingDialog::Changed()
{
    form.pbPreview->update();
}

void TIllustSettingDialog::btnMirrorClick()
{
    // The model's mode 1 turns the picture upside down, mode 0 mirrors it left to right.
    previewObject->Mirror(form.rbMirrorV->isChecked() ? 1 : 0);
    Changed();
}

void TIllustSettingDialog::btnRotateClick()
{
    // Mode 0 turns left, 1 turns right, 2 turns half-way round.
    const int mode = form.rbRotateLeft->isChecked() ? 0 : form.rbRotateRight->isChecked() ? 1 : 2;
    TIllustRect &illust = *previewObject;
    if (illust.GetBitmap().isNull())
        return;
    illust.Rotate(mode);
    // A quarter turn swaps width and height about the top-left corner: 200×100 at (10,20) becomes
    // (10,20)-(110,220). The scroll reset and SetZoom then fit and centre it again.
    if (mode != 2) {
        const DesignRectangle d = illust.GetDesignRect();
        illust.SetDesignRect({d.Left, d.Top, d.Left + d.height(), d.Top + d.width()});
        form.sbxPreview->horizontalScrollBar()->setValue(0);
        form.sbxPreview->verticalScrollBar()->setValue(0);
        SetZoom(zoom);
    }
    Changed();
}

void TIllustSettingDialog::chkBorderClick()
{
    previewObject->frame().SetVisible(form.chkBorder->isChecked());
    EnableFrame();
    Changed();
}

void TIllustSettingDialog::chkBackClick()
{
    previewObject->frame().SetBackFill(form.chkBack->isChecked());
    EnableFrame();
    Changed();
}

void TIllustSettingDialog::FrameListChange()
{
    // Setup sets these indices one by one, and each change fires this handler; acting mid-setup
    // would write half-set values into the frame.
    if (settingUp)
        return;
    TRectFrame &frame = previewObject->frame();
    frame.SetDoubleLine(form.cmbLineKind->currentIndex() == 1);
    frame.SetShape(quint8(form.cmbCorner->currentIndex()));
    frame.SetWidthIndex(quint8(form.cmbLineWidth->currentIndex()));
    Changed();
}

void TIllustSettingDialog::btnBorderColorClick()
{
    qint32 color = 0;
    // PickPanelColor returns false when the choice is cancelled, which leaves the frame unchanged.
    if (!PickPanelColor(form.pnlBorderColor, color, CustomColorUse::Shared))
        return;
    previewObject->frame().SetColor(color);
    Changed();
}

void TIllustSettingDialog::btnBackColorClick()
{
    qint32 color = 0;
    if (!PickPanelColor(form.pnlBackColor, color, CustomColorUse::Shared))
        return;
    previewObject->frame().SetBackColor(color);
    Changed();
}

void TIllustSettingDialog::EnableFrame()
{
    const bool border = form.chkBorder->isChecked();
    // The line kind, corner, width and colour controls follow chkBorder; the background colour
    // controls follow chkBack.
    for (QWidget *control : std::initializer_list<QWidget *>{form.lblLineKind, form.cmbLineKind, form.lblCorner,
                                                             form.cmbCorner, form.lblLineWidth, form.cmbLineWidth,
                                                             form.lblBorderColor, form.btnBorderColor})
        control->setEnabled(border);
    const bool back = form.chkBack->isChecked();
    form.lblBackColor->setEnabled(back);
    form.btnBackColor->setEnabled(back);
}

bool TIllustSettingDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Paint and mouse events of the preview box are handled and consumed here. Leave resets the
    // cursor and still passes on.
    if (watched == form.pbPreview) {
        switch (event->type()) {
        case QEvent::Paint: {
            QPainter painter(form.pbPreview);
            PaintPreview(painter);
            return true;
        }
        case QEvent::MouseButtonPress:
            PreviewMousePress(static_cast<QMouseEvent *>(event));
            return true;
        case QEvent::MouseMove:
            PreviewMouseMove(static_cast<QMouseEvent *>(event));
            return true;
        case QEvent::MouseButtonRelease:
            PreviewMouseRelease(static_cast<QMouseEvent *>(event));
            return true;
        case QEvent::Leave:
            form.pbPreview->unsetCursor();
            break;
        default:
            break;
        }
    } else if (watched == form.sbxPreview->viewport() && event->type() == QEvent::Wheel) {
        PreviewWheel(static_cast<QWheelEvent *>(event));
        return true;
    } else if (watched == form.sbxMask && event->type() == QEvent::KeyPress) {
        // Keys in the mask box are consumed only when MaskBoxKey handles them; the rest reach the
        // scroll area.
        if (MaskBoxKey(static_cast<QKeyEvent *>(event)))
            return true;
    } else if (auto *thumb = qobject_cast<TPaintPanel *>(watched); watched == form.sbxMask->viewport() ||
                                                                   watched == form.pnlMaskSpacer ||
                                                                   (thumb && maskThumbs.contains(thumb))) {
        if (event->type() == QEvent::MouseButtonPress) {
            form.sbxMask->setFocus(Qt::MouseFocusReason);
            // A click on the viewport or the spacer gives -1, which only focuses the mask box and
            // leaves the chosen mask as it is.
            const int index = thumb ? int(maskThumbs.indexOf(thumb)) : -1;
            if (index >= 0)
                SelectMask(index);
            return true;
        }
        if (event->type() == QEvent::Wheel && watched == form.sbxMask->viewport()) {
            MaskBoxWheel(static_cast<QWheelEvent *>(event));
            return true;
        }
    }
    // Every event not consumed above goes on to its normal handling.
    return QDialog::eventFilter(watched, event);
}
