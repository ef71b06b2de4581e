/*
 * Builds the illustration dialog's controls at fixed 96-dpi coordinates, which ScaleDpi and the
 * maker helpers scale. A tab widget on the left holds three pages, a scrollable preview with three
 * zoom buttons sits on the right, and OK and Cancel are below. Each control is stored in a
 * TIllustSettingDialogUi field so the dialog can connect and read it, since setupUi connects
 * nothing itself. On the cut-out page the thumbnail box and the transparent-colour controls occupy
 * the same area, and the dialog's ShowDisplayMode decides which of them is visible.
 */
#include "objectdialogs/IlstSetUi.h"

#include "common/controls/PaintPanel.h"
#include "common/ui/ControlMakers.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>

using namespace ControlMakers;
using namespace ObjectDialogParts;

namespace {

// Only the position is scaled here, because RowButton is handed the unscaled width.
QPushButton *Button(QWidget *parent, const char *name, const QString &caption, int x, int y, int w)
{
    QPushButton *button = RowButton(parent, name, caption, w);
    button->move(ScaleDpi(x), ScaleDpi(y));
    return button;
}

// Both the mask thumbnails and the preview sit in one of these boxes: a 2-pixel sunken panel frame
// with a white Base role, so any area the content does not cover shows white.
QScrollArea *WhiteScrollBox(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *box = MakeControl<QScrollArea>(parent, name, x, y, w, h);
    box->setFrameShape(QFrame::Panel);
    box->setFrameShadow(QFrame::Sunken);
    box->setLineWidth(2);
    box->setBackgroundRole(QPalette::Base);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Qt::white);
    box->setPalette(palette);
    return box;
}

} // namespace

void TIllustSettingDialogUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("IllustSettingDialog"));
    dialog->setWindowTitle(QStringLiteral("イラストの表示設定"));
    // The dialog is fixed at 572 × 350 at 96 dpi, so every absolute position below stays valid.
    dialog->setFixedSize(ScaleDpi(572), ScaleDpi(350));

    // Tab indexes follow the addTab order: 0 is the orientation page, 1 the cut-out page and 2 the
    // frame page.
    pgcSetting = MakeControl<QTabWidget>(dialog, "pgcSetting", 8, 8, 300, 300);
    tabDirection = Named(new QWidget, "tabDirection");
    tabMask = Named(new QWidget, "tabMask");
    tabFrame = Named(new QWidget, "tabFrame");
    pgcSetting->addTab(tabDirection, QStringLiteral("画像の向き"));
    pgcSetting->addTab(tabMask, QStringLiteral("型抜き・透明化"));
    pgcSetting->addTab(tabFrame, QStringLiteral("飾り枠"));

    grpMirror = MakeControl<QGroupBox>(tabDirection, "grpMirror", 12, 12, 270, 96);
    grpMirror->setTitle(QStringLiteral("反転"));
    rbMirrorV = RadioButton(grpMirror, "rbMirrorV", QStringLiteral("上下に反転"), 16, 26, 120);
    rbMirrorH = RadioButton(grpMirror, "rbMirrorH", QStringLiteral("左右に反転"), 16, 54, 120);
    btnMirror = Button(grpMirror, "btnMirror", QStringLiteral("実行(&R)"), 176, 58, 80);

    grpRotate = MakeControl<QGroupBox>(tabDirection, "grpRotate", 12, 120, 270, 124);
    grpRotate->setTitle(QStringLiteral("回転"));
    rbRotateLeft = RadioButton(grpRotate, "rbRotateLeft", QStringLiteral("左90°"), 16, 26, 120);
    rbRotateRight = RadioButton(grpRotate, "rbRotateRight", QStringLiteral("右90°"), 16, 54, 120);
    rbRotate180 = RadioButton(grpRotate, "rbRotate180", QStringLiteral("180°"), 16, 82, 120);
    btnRotate = Button(grpRotate, "btnRotate", QStringLiteral("実行(&T)"), 176, 86, 80);

    // The three radio buttons share this group, so Qt's auto-exclusivity keeps at most one of them
    // checked.
    grpDisplay = MakeControl<QGroupBox>(tabMask, "grpDisplay", 12, 8, 270, 52);
    grpDisplay->setTitle(QStringLiteral("表示"));
    rbAsIs = RadioButton(grpDisplay, "rbAsIs", QStringLiteral("そのまま"), 12, 24, 76);
    rbMask = RadioButton(grpDisplay, "rbMask", QStringLiteral("型抜き"), 92, 24, 66);
    rbTransparent = RadioButton(grpDisplay, "rbTransparent", QStringLiteral("透明色の指定"), 162, 24, 104);

    // Two rows of 62-pixel thumbnails with 8-pixel gaps, and room for the scroll bar below.
    sbxMask = WhiteScrollBox(tabMask, "sbxMask", 12, 70, 270, 170);
    // StrongFocus lets the box hold keyboard focus and take its place in the tab order below.
    sbxMask->setFocusPolicy(Qt::StrongFocus);
    // The vertical bar is never needed, because two rows with gaps (148 pixels at 96 dpi) fit into
    // the 170-pixel box. The horizontal bar appears only once the columns are wider than the box.
    sbxMask->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbxMask->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The spacer has no layout. BuildMaskList positions the thumbnails on it and gives it its
    // size.
    pnlMaskSpacer = Named(new QWidget, "pnlMaskSpacer");
    sbxMask->setWidget(pnlMaskSpacer);
    lblMaskNote = Label(tabMask, "lblMaskNote", QStringLiteral("※切り抜き位置はドラッグで調整できます"), 12, 246, 270);

    // These controls overlap the thumbnail box (y 72 to 104 inside 70 to 240), so only one of the
    // two sets may be visible at a time.
    lblTransparent = Label(tabMask, "lblTransparent", QStringLiteral("透明色："), 12, 76, 60);
    pnlTransparent = MakeControl<TPaintPanel>(tabMask, "pnlTransparent", 76, 72, 40, 22);
    pnlTransparent->SetBevelOuter(bvLowered);
    lblClickNote = Label(tabMask, "lblClickNote", QStringLiteral("(画像をクリックしてください)"), 12, 104, 220);

    chkBorder = CheckBox(tabFrame, "chkBorder", QStringLiteral("枠線"), 12, 14, 100);
    lblLineKind = Label(tabFrame, "lblLineKind", QStringLiteral("線の種類："), 32, 42, 70);
    cmbLineKind =
        ListCombo(tabFrame, "cmbLineKind", 108, 40, 100, {QStringLiteral("一重線"), QStringLiteral("二重線")});
    lblCorner = Label(tabFrame, "lblCorner", QStringLiteral("角の形："), 32, 70, 70);
    cmbCorner = ListCombo(tabFrame, "cmbCorner", 108, 68, 100, {QStringLiteral("四角"), QStringLiteral("丸")});
    lblLineWidth = Label(tabFrame, "lblLineWidth", QStringLiteral("太さ："), 32, 98, 70);
    cmbLineWidth = ListCombo(tabFrame, "cmbLineWidth", 108, 96, 100,
                             {QStringLiteral("細い"), QStringLiteral("ふつう"), QStringLiteral("太い")});
    lblBorderColor = Label(tabFrame, "lblBorderColor", QStringLiteral("線の色："), 32, 128, 70);
    // ColourRow creates a swatch panel and a button and hands both back through the last two
    // arguments.
    ColourRow(tabFrame, "pnlBorderColor", "btnBorderColor", 108, 124, pnlBorderColor, btnBorderColor);
    chkBack = CheckBox(tabFrame, "chkBack", QStringLiteral("背景"), 12, 170, 100);
    lblBackColor = Label(tabFrame, "lblBackColor", QStringLiteral("背景色："), 32, 198, 70);
    ColourRow(tabFrame, "pnlBackColor", "btnBackColor", 108, 194, pnlBackColor, btnBackColor);

    Label(dialog, "lblPreview", QStringLiteral("プレビュー"), 318, 10, 100);
    sbxPreview = WhiteScrollBox(dialog, "sbxPreview", 318, 30, 246, 246);
    // The preview keeps its own size instead of following the 246 × 246 box, so a zoomed preview
    // can grow larger than the box and scroll.
    sbxPreview->setWidgetResizable(false);
    sbxPreview->setFocusPolicy(Qt::NoFocus);
    pbPreview = Named(new QWidget, "pbPreview");
    // Mouse tracking delivers move events with no button held. PreviewMouseMove needs them to
    // switch the cursor while hovering over the crop handles.
    pbPreview->setMouseTracking(true);
    // The widget promises to paint every pixel itself, so Qt skips erasing its background before
    // each paint.
    pbPreview->setAttribute(Qt::WA_OpaquePaintEvent);
    sbxPreview->setWidget(pbPreview);
    btnZoomAll = Button(dialog, "btnZoomAll", QStringLiteral("全体"), 318, 282, 78);
    btnZoom1 = Button(dialog, "btnZoom1", QStringLiteral("ｘ１"), 402, 282, 78);
    btnZoom2 = Button(dialog, "btnZoom2", QStringLiteral("ｘ２"), 486, 282, 78);
    // Being checkable lets the current zoom show as pressed. NoFocus keeps a click from taking
    // focus away from the page controls.
    for (QPushButton *zoom : {btnZoomAll, btnZoom1, btnZoom2}) {
        zoom->setCheckable(true);
        zoom->setFocusPolicy(Qt::NoFocus);
    }

    OkCancel(dialog, btnOK, btnCancel, 406, 318);

    // Focus moves through this list in order. The preview and the zoom buttons have NoFocus and
    // the labels take no focus, so none of them appear in the list.
    TabOrder({pgcSetting, rbMirrorV,    rbMirrorH,      btnMirror,     rbRotateLeft, rbRotateRight, rbRotate180,
              btnRotate,  rbAsIs,       rbMask,         rbTransparent, sbxMask,      chkBorder,     cmbLineKind,
              cmbCorner,  cmbLineWidth, btnBorderColor, chkBack,       btnBackColor, btnOK,         btnCancel});
}
