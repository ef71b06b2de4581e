/*
 * Builds the text settings dialog at a fixed size from design-unit coordinates. There are three
 * tabs: the font with size, aspect ratio, colour and style; the alignment with line spacing and
 * wrapping; and the border with the background. To their right sit the square preview panel, the
 * writing-direction group and OK and Cancel. The last step sets a tab order that runs through
 * every page and ends with the direction buttons and OK and Cancel.
 */
#include "objectdialogs/WordSetUi.h"

#include "common/controls/NumEdit.h"
#include "common/controls/PaintPanel.h"
#include "common/controls/UpDownEdit.h"
#include "common/ui/ControlMakers.h"
#include "drawing/model/WordRect.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace ControlMakers;
using namespace ObjectDialogParts;

namespace {

// "自動", then each size of the size table in points.
QStringList FontSizes()
{
    // Index 0 is the automatic size and index n from 1 to 27 is TextSizeTable(n), 28 items in all;
    // the dialog's font size index uses these same numbers.
    QStringList sizes{QStringLiteral("自動")};
    for (int index = 1; index <= 27; ++index)
        sizes.append(QString::number(TextSizeTable(index)));
    return sizes;
}

} // namespace

void TWordSettingDialogUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("WordSettingDialog"));
    dialog->setWindowTitle(QStringLiteral("文章の表示設定"));
    // The dialog has a fixed size, so nothing in it is laid out for resizing.
    dialog->setFixedSize(ScaleDpi(524), ScaleDpi(318));

    pgcSetting = MakeControl<QTabWidget>(dialog, "pgcSetting", 8, 8, 292, 300);
    // The pages are created without a parent; addTab takes them into the tab widget.
    tabFont = Named(new QWidget, "tabFont");
    tabAlign = Named(new QWidget, "tabAlign");
    tabFrame = Named(new QWidget, "tabFrame");
    pgcSetting->addTab(tabFont, QStringLiteral("フォント"));
    pgcSetting->addTab(tabAlign, QStringLiteral("配置"));
    pgcSetting->addTab(tabFrame, QStringLiteral("枠・背景"));

    Label(tabFont, "lblFonts", QStringLiteral("フォント："), 10, 6, 80);
    lbFonts = MakeControl<QListWidget>(tabFont, "lbFonts", 10, 26, 156, 204);
    // Left empty here; the dialog writes the charset caption of the selected font into it.
    lblCharSet = Label(tabFont, "lblCharSet", QString(), 10, 234, 120);
    Label(tabFont, "lblFSize", QStringLiteral("サイズ："), 178, 6, 80);
    cbxFSize = ListCombo(tabFont, "cbxFSize", 178, 26, 96, FontSizes());
    // 14 of the 28 sizes show at once in the drop-down.
    cbxFSize->setMaxVisibleItems(14);
    Label(tabFont, "lblVHRatio", QStringLiteral("縦横比："), 178, 56, 80);
    udVHRatio = UpDownControl(tabFont, "udVHRatio", "edVHRatio", 178, 76, 64, 3);
    // Setup clamps the stored ratio into this range, 20 to 300 percent.
    udVHRatio->setRange(20, 300);
    udVHRatio->setStepMode(TUpDownEdit::StepMode::Clamp);
    udVHRatio->setTypedClamp(true);
    Label(tabFont, "lblPercent", QStringLiteral("％"), 246, 76, 24);
    Label(tabFont, "lblFontColor", QStringLiteral("文字の色："), 178, 106, 90);
    ColourRow(tabFont, "pnlFontColor", "bbtnFontColor", 178, 126, pnlFontColor, bbtnFontColor);
    ckbBold = CheckBox(tabFont, "ckbBold", QStringLiteral("太字"), 178, 164, 90);
    ckbItalic = CheckBox(tabFont, "ckbItalic", QStringLiteral("斜体"), 178, 188, 90);

    grpHorzAlign = MakeControl<QGroupBox>(tabAlign, "grpHorzAlign", 10, 8, 266, 52);
    grpHorzAlign->setTitle(QStringLiteral("横方向の位置"));
    // Left to right these read left, centre, right, but the dialog's value arrays run right,
    // centre, left, so rbLeft writes 2.
    rbLeft = RadioButton(grpHorzAlign, "rbLeft", QStringLiteral("左寄せ"), 14, 24, 76);
    rbHorzCenter = RadioButton(grpHorzAlign, "rbHorzCenter", QStringLiteral("中央"), 96, 24, 76);
    rbRight = RadioButton(grpHorzAlign, "rbRight", QStringLiteral("右寄せ"), 178, 24, 76);
    grpVertAlign = MakeControl<QGroupBox>(tabAlign, "grpVertAlign", 10, 68, 266, 52);
    grpVertAlign->setTitle(QStringLiteral("縦方向の位置"));
    rbTop = RadioButton(grpVertAlign, "rbTop", QStringLiteral("上寄せ"), 14, 24, 76);
    rbVertCenter = RadioButton(grpVertAlign, "rbVertCenter", QStringLiteral("中央"), 96, 24, 76);
    rbBottom = RadioButton(grpVertAlign, "rbBottom", QStringLiteral("下寄せ"), 178, 24, 76);
    ckbLineSpace = CheckBox(tabAlign, "ckbLineSpace", QStringLiteral("行間を指定する"), 14, 138, 130);
    // These are five items; a ticked ckbLineSpace stores the index plus 1.
    cbxLineSpace = ListCombo(tabAlign, "cbxLineSpace", 150, 134, 110,
                             {QStringLiteral("なし"), QStringLiteral("狭い"), QStringLiteral("普通"),
                              QStringLiteral("やや広い"), QStringLiteral("広い")});
    ckbWrap = CheckBox(tabAlign, "ckbWrap", QStringLiteral("枠の幅で折り返す"), 14, 172, 200);

    ckbFrame = CheckBox(tabFrame, "ckbFrame", QStringLiteral("枠線"), 12, 10, 100);
    lblLineCount = Label(tabFrame, "lblLineCount", QStringLiteral("線の種類："), 30, 38, 80);
    // Index 0 is a single line and index 1 a double line.
    cbxLineCount =
        ListCombo(tabFrame, "cbxLineCount", 112, 36, 100, {QStringLiteral("一重線"), QStringLiteral("二重線")});
    lblCorner = Label(tabFrame, "lblCorner", QStringLiteral("角の形："), 30, 66, 80);
    cbxCorner = ListCombo(tabFrame, "cbxCorner", 112, 64, 100, {QStringLiteral("四角"), QStringLiteral("丸")});
    lblLineWidth = Label(tabFrame, "lblLineWidth", QStringLiteral("線の太さ："), 30, 94, 80);
    cbxLineWidth = ListCombo(tabFrame, "cbxLineWidth", 112, 92, 100,
                             {QStringLiteral("細い"), QStringLiteral("ふつう"), QStringLiteral("太い")});
    lblFrameColor = Label(tabFrame, "lblFrameColor", QStringLiteral("線の色："), 30, 124, 80);
    ColourRow(tabFrame, "pnlFrameColor", "bbtnFrameColor", 112, 120, pnlFrameColor, bbtnFrameColor);
    ckbBack = CheckBox(tabFrame, "ckbBack", QStringLiteral("背景"), 12, 164, 100);
    lblBackColor = Label(tabFrame, "lblBackColor", QStringLiteral("背景の色："), 30, 194, 80);
    ColourRow(tabFrame, "pnlBackColor", "bbtnBackColor", 112, 190, pnlBackColor, bbtnBackColor);

    // The preview is 200 by 200; Setup fits the text into the panel's contents rectangle.
    pnlPreview = MakeControl<TPaintPanel>(dialog, "pnlPreview", 312, 16, 200, 200);
    pnlPreview->SetBevelOuter(bvLowered);
    pnlPreview->SetColor(Qt::white);
    grpDirection = MakeControl<QGroupBox>(dialog, "grpDirection", 312, 224, 200, 46);
    grpDirection->setTitle(QStringLiteral("文字の方向"));
    rbHorizontal = RadioButton(grpDirection, "rbHorizontal", QStringLiteral("横書き"), 14, 22, 80);
    rbVertical = RadioButton(grpDirection, "rbVertical", QStringLiteral("縦書き"), 104, 22, 80);
    OkCancel(dialog, btnOK, btnCancel, 354, 282);

    // The up-down control takes focus through its edit, so the edit is what goes in the order.
    TabOrder({pgcSetting, lbFonts,      cbxFSize,       udVHRatio->edit(), bbtnFontColor, ckbBold,
              ckbItalic,  rbLeft,       rbHorzCenter,   rbRight,           rbTop,         rbVertCenter,
              rbBottom,   ckbLineSpace, cbxLineSpace,   ckbWrap,           ckbFrame,      cbxLineCount,
              cbxCorner,  cbxLineWidth, bbtnFrameColor, ckbBack,           bbtnBackColor, rbHorizontal,
              rbVertical, btnOK,        btnCancel});
}
