/*
 * Builds the figure settings dialog's controls at fixed positions and sets their tab order; it
 * connects nothing. A tab widget holds the "図形" page (the kind list plus three groups placed on
 * the same spot) and the "色・設定" page (outline and fill), with the preview panel and the OK and
 * Cancel buttons to its right. Every created control is stored in a field of the struct, where the
 * dialog class finds it later.
 */
#include "objectdialogs/FgrSetUi.h"

#include "common/controls/DialogButtons.h"
#include "common/controls/PaintPanel.h"
#include "common/controls/UpDownEdit.h"
#include "common/ui/ControlMakers.h"
#include "objectdialogs/LineTypeGrid.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace ControlMakers;
using ObjectDialogParts::ColourRow;
using ObjectDialogParts::Label;
using ObjectDialogParts::ListCombo;

namespace {

// A 64×20 number edit limited to low..high. digits is the typed length the edit takes: 4 for the
// outline width (1..50) and 3 for the angle (0..359).
TUpDownEdit *UpDown(QWidget *parent, const char *name, int x, int y, int low, int high, int digits)
{
    auto *edit = MakeControl<TUpDownEdit>(parent, name, x, y, 64, 20);
    edit->setRange(low, high);
    edit->setStepMode(TUpDownEdit::StepMode::Clamp);
    edit->setTypedClamp(true);
    edit->setMaxDigits(digits);
    return edit;
}

} // namespace

void TFigureSettingDialogUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("FigureSettingDialog"));
    dialog->setWindowTitle(QStringLiteral("図形の設定"));
    dialog->setFixedSize(ScaleDpi(476), ScaleDpi(346));

    // The tabs fill x 8..300, which leaves room for the preview column at x 310.
    pgcSetting = MakeControl<QTabWidget>(dialog, "pgcSetting", 8, 8, 292, 296);
    tabFigure = Named(new QWidget, "tabFigure");
    tabColor = Named(new QWidget, "tabColor");
    pgcSetting->addTab(tabFigure, QStringLiteral("図形"));
    pgcSetting->addTab(tabColor, QStringLiteral("色・設定"));

    Label(tabFigure, "lblKind", QStringLiteral("種類："), 12, 16, 44);
    cmbKind = ListCombo(tabFigure, "cmbKind", 60, 12, 150,
                        {QStringLiteral("直線"), QStringLiteral("四角"), QStringLiteral("四角（角丸）"),
                         QStringLiteral("円"), QStringLiteral("扇形"), QStringLiteral("ひし形")});

    // grpDirection, grpCorner and grpSector all sit at (12,46) on the same page and overlap; the
    // dialog shows the one that suits the chosen kind.
    grpDirection = MakeControl<QGroupBox>(tabFigure, "grpDirection", 12, 46, 262, 124);
    grpDirection->setTitle(QStringLiteral("線の方向"));
    const char *directionNames[] = {"chkHorizontal", "chkVertical", "chkDiagonalDown", "chkDiagonalUp"};
    const QString directionCaptions[] = {QStringLiteral("水平線"), QStringLiteral("垂直線"),
                                         QStringLiteral("対角線： 左上から右下"),
                                         QStringLiteral("対角線： 右上から左下")};
    // Four check boxes stacked 24 px apart, at y 22, 46, 70 and 94. Index i is the direction bit
    // order that chkDirection uses.
    for (int i = 0; i < 4; ++i) {
        chkDirection[i] = MakeControl<QCheckBox>(grpDirection, directionNames[i], 16, 22 + i * 24, 230, 20);
        chkDirection[i]->setText(directionCaptions[i]);
    }

    const QStringList sizes = {QStringLiteral("小さい"), QStringLiteral("普通"), QStringLiteral("大きい")};
    grpCorner = MakeControl<QGroupBox>(tabFigure, "grpCorner", 12, 46, 262, 86);
    grpCorner->setTitle(QStringLiteral("角の大きさ"));
    Label(grpCorner, "lblCornerH", QStringLiteral("横方向："), 16, 26, 70);
    cmbCornerH = ListCombo(grpCorner, "cmbCornerH", 90, 22, 100, sizes);
    Label(grpCorner, "lblCornerV", QStringLiteral("縦方向："), 16, 54, 70);
    cmbCornerV = ListCombo(grpCorner, "cmbCornerV", 90, 50, 100, sizes);

    grpSector = MakeControl<QGroupBox>(tabFigure, "grpSector", 12, 46, 262, 86);
    grpSector->setTitle(QStringLiteral("扇形の向き"));
    const char *sectorNames[] = {"rbRightBottom", "rbLeftBottom", "rbRightTop", "rbLeftTop"};
    const QString sectorCaptions[] = {QStringLiteral("右下"), QStringLiteral("左下"), QStringLiteral("右上"),
                                      QStringLiteral("左上")};
    // A 2×2 grid with column i % 2 and row i / 2: 右下 at (16,24), 左下 at (126,24), 右上 at (16,52), 左上
    // at (126,52).
    for (int i = 0; i < 4; ++i) {
        rbSector[i] =
            MakeControl<QRadioButton>(grpSector, sectorNames[i], 16 + (i % 2) * 110, 24 + (i / 2) * 28, 100, 20);
        rbSector[i]->setText(sectorCaptions[i]);
    }

    chkOutline = MakeControl<QCheckBox>(tabColor, "chkOutline", 12, 10, 100, 20);
    chkOutline->setText(QStringLiteral("枠線"));
    grdLineType = MakeControl<TLineTypeGrid>(tabColor, "grdLineType", 28, 34, 110, 110);
    lblWidth = Label(tabColor, "lblWidth", QStringLiteral("太さ："), 150, 38, 44);
    // Outline width in pixels, 1..50, as the lblPixel caption says.
    udWidth = UpDown(tabColor, "udWidth", 196, 34, 1, 50, 4);
    lblPixel = Label(tabColor, "lblPixel", QStringLiteral("(ピクセル)"), 196, 58, 80);
    lblLineColor = Label(tabColor, "lblLineColor", QStringLiteral("線の色："), 150, 90, 60);
    // ColourRow creates the colour panel and its button and returns them through its last two
    // arguments; the tab order below relies on btnLineColor being set.
    ColourRow(tabColor, "pnlLineColor", "btnLineColor", 196, 86, pnlLineColor, btnLineColor);

    chkFill = MakeControl<QCheckBox>(tabColor, "chkFill", 12, 156, 100, 20);
    chkFill->setText(QStringLiteral("背景"));
    // rbSolid and rbGradient share tabColor as their parent, so Qt makes them exclusive with each
    // other. The sector buttons are exclusive only within grpSector.
    rbSolid = MakeControl<QRadioButton>(tabColor, "rbSolid", 28, 180, 80, 20);
    rbSolid->setText(QStringLiteral("単色"));
    rbGradient = MakeControl<QRadioButton>(tabColor, "rbGradient", 112, 180, 140, 20);
    rbGradient->setText(QStringLiteral("グラデーション"));
    lblColor1 = Label(tabColor, "lblColor1", QStringLiteral("色１："), 28, 210, 40);
    ColourRow(tabColor, "pnlColor1", "btnColor1", 68, 206, pnlColor1, btnColor1);
    lblColor2 = Label(tabColor, "lblColor2", QStringLiteral("色２："), 150, 210, 40);
    ColourRow(tabColor, "pnlColor2", "btnColor2", 190, 206, pnlColor2, btnColor2);
    lblAngle = Label(tabColor, "lblAngle", QStringLiteral("角度："), 28, 240, 40);
    // Gradient angle in degrees, 0..359.
    udAngle = UpDown(tabColor, "udAngle", 68, 236, 0, 359, 3);

    Label(dialog, "lblPreview", QStringLiteral("プレビュー"), 310, 12, 100);
    // The preview is a 156×156 panel with a lowered bevel and a white ground.
    pnlPreview = MakeControl<TPaintPanel>(dialog, "pnlPreview", 310, 30, 156, 156);
    pnlPreview->SetBevelOuter(bvLowered);
    pnlPreview->SetColor(Qt::white);

    btnOK = DialogButton(dialog, "btnOK", QStringLiteral("OK"));
    Place(btnOK, 310, 312, 75, 25);
    btnCancel = DialogButton(dialog, "btnCancel", QStringLiteral("キャンセル"));
    Place(btnCancel, 391, 312, 75, 25);

    // Two focus chains: kind, directions, corners and the first sector button on the figure page;
    // then outline through fill and angle on the colour page, ending at OK and Cancel.
    QWidget::setTabOrder(cmbKind, chkDirection[0]);
    for (int i = 1; i < 4; ++i)
        QWidget::setTabOrder(chkDirection[i - 1], chkDirection[i]);
    QWidget::setTabOrder(chkDirection[3], cmbCornerH);
    QWidget::setTabOrder(cmbCornerH, cmbCornerV);
    QWidget::setTabOrder(cmbCornerV, rbSector[0]);
    QWidget::setTabOrder(chkOutline, grdLineType);
    QWidget::setTabOrder(grdLineType, udWidth);
    QWidget::setTabOrder(udWidth, btnLineColor);
    QWidget::setTabOrder(btnLineColor, chkFill);
    QWidget::setTabOrder(chkFill, rbSolid);
    QWidget::setTabOrder(rbSolid, rbGradient);
    QWidget::setTabOrder(rbGradient, btnColor1);
    QWidget::setTabOrder(btnColor1, btnColor2);
    QWidget::setTabOrder(btnColor2, udAngle);
    QWidget::setTabOrder(udAngle, btnOK);
    QWidget::setTabOrder(btnOK, btnCancel);
}
