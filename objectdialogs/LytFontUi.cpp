/*
 * Places the layout font dialog's controls at fixed 96-dpi positions in a 392 × 352 dialog. The
 * font list sits at the left with the charset caption below it, style and colour at the right, the
 * sample across the bottom, and the all-frames box beside OK and Cancel.
 */
#include "objectdialogs/LytFontUi.h"

#include "common/controls/PaintPanel.h"
#include "common/ui/ControlMakers.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace ControlMakers;
using namespace ObjectDialogParts;

void TLayoutFontDialogUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("LayoutFontDialog"));
    dialog->setWindowTitle(QStringLiteral("フォントの設定"));
    dialog->setFixedSize(ScaleDpi(392), ScaleDpi(352));

    Label(dialog, "lblFonts", QStringLiteral("フォント："), 12, 8, 80);
    lbFonts = MakeControl<QListWidget>(dialog, "lbFonts", 12, 28, 220, 170);
    // Left empty here; the dialog sets it to the charset of the chosen font.
    lblCharSet = Label(dialog, "lblCharSet", QString(), 12, 202, 120);

    Label(dialog, "lblStyle", QStringLiteral("スタイル："), 248, 28, 80);
    ckbBold = CheckBox(dialog, "ckbBold", QStringLiteral("太字"), 260, 52, 100);
    ckbItalic = CheckBox(dialog, "ckbItalic", QStringLiteral("斜体"), 260, 76, 100);
    Label(dialog, "lblFontColor", QStringLiteral("色："), 248, 110, 40);
    ColourRow(dialog, "pnlFontColor", "bbtnFontColor", 260, 132, pnlFontColor, bbtnFontColor);

    Label(dialog, "lblSample", QStringLiteral("サンプル"), 12, 226, 80);
    pnlSample = MakeControl<QLabel>(dialog, "pnlSample", 12, 246, 368, 56);
    pnlSample->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlSample->setAlignment(Qt::AlignCenter);
    // The background is filled so that the white Window colour the dialog puts in the palette is
    // painted.
    pnlSample->setAutoFillBackground(true);

    ckbAll = CheckBox(dialog, "ckbAll", QStringLiteral("すべての枠のフォントを変更する"), 12, 318, 220);
    // OK and Cancel span 158, so starting at 222 they end at 380, 12 from the right edge.
    OkCancel(dialog, btnOK, btnCancel, 222, 314);
    TabOrder({lbFonts, ckbBold, ckbItalic, bbtnFontColor, ckbAll, btnOK, btnCancel});
}
