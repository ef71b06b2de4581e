/*
 * Lays out the additional-information dialog at fixed coordinates. It creates four item lines,
 * each a check box beside an editable combo box, then a barcode group with a check box and four
 * point sizes, a separator line and OK/Cancel. It then fixes the dialog size and the tab order.
 * TAdditionInfoDialog::asBarcodeDialog later moves the barcode group, the separator and the
 * buttons relative to these positions.
 */
#include "objectdialogs/AddInfoUi.h"

#include "common/ui/ControlMakers.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ControlMakers;
using namespace ObjectDialogParts;

namespace {

constexpr int DialogWidth = 360;
constexpr int FreeTextLength = 50; // an item of code 0: text typed into the combo box

} // namespace

void TAdditionInfoDialogUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("AddInfo"));
    dialog->setWindowTitle(QStringLiteral("追加情報の設定"));

    gbxAddition = MakeControl<QGroupBox>(dialog, "gbxAddition", 12, 12, 336, 124);
    for (int i = 0; i < 4; ++i) {
        // The rows lie 26 apart: y is 16, 42, 68 and 94, all inside the group's height of 124.
        const int y = 16 + 26 * i;
        ckbAddition[i] = CheckBox(gbxAddition, Numbered("ckbAddition", i + 1).constData(),
                                  QStringLiteral("項目%1：").arg(i + 1), 12, y + 2, 64);
        cbxAddition[i] =
            InputCombo(gbxAddition, Numbered("cbxAddition", i + 1).constData(), 80, y, 244, FreeTextLength);
        // All four lines and the barcode start checked, so their combo boxes start enabled.
        ckbAddition[i]->setChecked(true);
    }

    gbxBarcode = MakeControl<QGroupBox>(dialog, "gbxBarcode", 12, 144, 300, 48);
    ckbBarcode = CheckBox(gbxBarcode, "ckbBarcode", QStringLiteral("バーコード："), 12, 18, 96);
    ckbBarcode->setChecked(true);
    lblBarSize = MakeControl<QLabel>(gbxBarcode, "lblBarSize", 112, 18, 120, 17);
    lblBarSize->setText(QStringLiteral("サイズ（ポイント）："));
    cbxBarSize = MakeControl<QComboBox>(gbxBarcode, "cbxBarSize", 232, 16, 56, 21);
    // The indices 0 to 3 of these sizes are what GetBarcodeSize and SetBarcodeSize exchange.
    for (const char *points : {"8", "9", "10", "11"})
        cbxBarSize->addItem(QString::fromLatin1(points));

    bvlButtons = MakeControl<QFrame>(dialog, "bvlButtons", 12, 202, 336, 2);
    bvlButtons->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // The buttons start at x = 360 - 12 - 158 = 190.
    OkCancel(dialog, btnOK, btnCancel, DialogWidth - 12 - 158, 212);
    dialog->setFixedSize(ScaleDpi(DialogWidth), ScaleDpi(249));

    TabOrder({ckbAddition[0], cbxAddition[0], ckbAddition[1], cbxAddition[1], ckbAddition[2], cbxAddition[2],
              ckbAddition[3], cbxAddition[3], ckbBarcode, cbxBarSize, btnOK, btnCancel});
}
