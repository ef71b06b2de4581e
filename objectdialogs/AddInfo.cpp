/*
 * Builds the additional-information dialog and converts between its controls and the item codes,
 * free texts and barcode size that callers read and write. The constructor ties each item line's
 * check box to its combo box, and the barcode check box to the size label and list, so unchecking
 * disables them. FillItemKinds reads PaperKind, so SetPaperKind must come first for the label-only
 * entries to appear. SetPaperKind with kind 0 or 1 turns the layout into a barcode-only dialog.
 * The size setters never go above MaxBarcodeSize, and SetMaxBarcodeSize lowers that limit by
 * trimming the size list.
 */
#include "objectdialogs/AddInfo.h"

#include "common/app/HandlerGuard.h"
#include "common/app/Settings.h"
#include "common/controls/DialogConventions.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// Only this paper kind gets the reversed phone numbers and the date as item kinds.
constexpr int LabelPaper = 2;
// The highest index of the four point sizes that setupUi puts in the size list.
constexpr int LargestBarcodeSize = 3;

// Any index outside 0 to 3 maps to the fourth line: -1 and 7 both give 3, so an array access never
// goes out of range.
size_t Line(int index)
{
    return static_cast<size_t>(index >= 0 && index <= 3 ? index : 3);
}

struct ItemKind
{
    QString caption;
    int code;
};

// Codes are not contiguous and act as the combo items' data. For example, source 2 on label paper
// gives six entries with codes 1, 4, 23, 24, 25, 26, and four on other papers; any source other
// than 1 or 2 gives an empty list.
QList<ItemKind> ItemKinds(int source, int paperKind)
{
    const QString date = QStringLiteral("日付 (yyyymmdd)");
    QList<ItemKind> kinds;
    if (source == 1) {
        if (paperKind == LabelPaper)
            kinds = {{QStringLiteral("逆順電話番号1"), 1},
                     {QStringLiteral("逆順電話番号2"), 2},
                     {QStringLiteral("逆順電話番号3"), 3},
                     {date, 4}};
        // Appending after the label-only entries keeps those at the top of the list.
        kinds += {{QStringLiteral("TEL1"), 5},
                  {QStringLiteral("TEL2"), 6},
                  {QStringLiteral("TEL3"), 7},
                  {QStringLiteral("FAX"), 8},
                  {QStringLiteral("E-Mail1"), 13},
                  {QStringLiteral("E-Mail2"), 14},
                  {CsmMemoName[1], 15},
                  {CsmMemoName[2], 16}};
    } else if (source == 2) {
        if (paperKind == LabelPaper)
            kinds = {{QStringLiteral("逆順電話番号"), 1}, {date, 4}};
        kinds += {{QStringLiteral("連絡先１"), 23},
                  {QStringLiteral("連絡先２"), 24},
                  {QStringLiteral("連絡先３"), 25},
                  {QStringLiteral("連絡先４"), 26}};
    }
    return kinds;
}

// The entry whose caption is the combo box's text, -1 for free text.
int ChosenEntry(const QComboBox *combo)
{
    // A typed text that equals a caption counts as choosing that entry, so it is reported as a
    // code and not as free text.
    return combo->findText(combo->currentText(), Qt::MatchExactly);
}

} // namespace

TAdditionInfoDialog::TAdditionInfoDialog(QWidget *owner) : QDialog(owner)
{
    ui.setupUi(this);
    DialogConventions::install(this);
    ObjectDialogParts::HelpKey(this, &helpContext);
    // The connections are made after setupUi has checked the boxes, so they act only on later
    // toggles; the controls start enabled.
    for (size_t i = 0; i < ui.ckbAddition.size(); ++i)
        connect(ui.ckbAddition[i], &QCheckBox::toggled, ui.cbxAddition[i], &QWidget::setEnabled);
    for (QWidget *control : std::initializer_list<QWidget *>{ui.lblBarSize, ui.cbxBarSize})
        connect(ui.ckbBarcode, &QCheckBox::toggled, control, &QWidget::setEnabled);
}

// Kinds 2 and 3 keep the full layout and help context 270. Kinds 0 and 1 switch to the barcode
// layout with context 170. Any other kind only sets PaperKind.
void TAdditionInfoDialog::SetPaperKind(int kind)
{
    PaperKind = static_cast<uint8_t>(kind);
    if (kind == 2 || kind == 3) {
        helpContext = 270;
    } else if (kind == 0 || kind == 1) {
        asBarcodeDialog();
        helpContext = 170;
    }
}

// The barcode group takes the place of the additional information, and the dialog closes the gap.
void TAdditionInfoDialog::asBarcodeDialog()
{
    setWindowTitle(QStringLiteral("バーコードの設定"));
    // With setupUi's coordinates, d is 144 - 12 = 132, the height freed by the hidden group, and w
    // is 336 - 300 = 36, the width the narrower barcode group no longer needs.
    const int d = ui.gbxBarcode->y() - ui.gbxAddition->y();
    const int w = ui.gbxAddition->width() - ui.gbxBarcode->width();
    ui.gbxBarcode->move(ui.gbxBarcode->x(), ui.gbxAddition->y());
    ui.bvlButtons->setGeometry(ui.bvlButtons->x(), ui.bvlButtons->y() - d, ui.bvlButtons->width() - w,
                               ui.bvlButtons->height());
    // Moving the buttons left by w and up by d keeps their distance to the dialog's new right and
    // bottom edges.
    for (QPushButton *button : {ui.btnOK, ui.btnCancel})
        button->move(button->x() - w, button->y() - d);
    ui.gbxAddition->hide();
    // The size was fixed in setupUi, so it has to be fixed again at the reduced size.
    setFixedSize(width() - w, height() - d);
}

void TAdditionInfoDialog::FillItemKinds(int source)
{
    DataSource = static_cast<uint8_t>(source);
    const QList<ItemKind> kinds = ItemKinds(source, PaperKind);
    for (QComboBox *combo : ui.cbxAddition) {
        combo->clear();
        for (const ItemKind &kind : kinds)
            combo->addItem(kind.caption, kind.code);
        // Index -1 leaves no entry chosen, so each line starts as empty free text until
        // SetItemKind or SetItemText runs.
        combo->setCurrentIndex(-1);
    }
}

bool TAdditionInfoDialog::GetItemChecked(int index) const
{
    return ui.ckbAddition[Line(index)]->isChecked();
}

void TAdditionInfoDialog::SetItemChecked(int index, bool value)
{
    ui.ckbAddition[Line(index)]->setChecked(value);
}

int TAdditionInfoDialog::GetItemKind(int index) const
{
    const QComboBox *combo = ui.cbxAddition[Line(index)];
    const int entry = ChosenEntry(combo);
    // For example, a "FAX" line on source 1 gives code 8, and a typed text that matches no caption
    // gives 0.
    return entry < 0 ? 0 : combo->itemData(entry).toInt();
}

void TAdditionInfoDialog::SetItemKind(int index, int code)
{
    QComboBox *combo = ui.cbxAddition[Line(index)];
    // findData returns -1 for an unknown code, including 0, which clears the choice. Choosing an
    // index replaces the edit text, so free text has to be set after this call.
    combo->setCurrentIndex(combo->findData(code));
}

QString TAdditionInfoDialog::GetItemText(int index) const
{
    const QComboBox *combo = ui.cbxAddition[Line(index)];
    // A free text is returned only when no entry matches, so a typed caption never comes back as
    // text.
    return ChosenEntry(combo) < 0 ? combo->currentText().trimmed() : QString();
}

void TAdditionInfoDialog::SetItemText(int index, const QString &text)
{
    // If the text equals a caption, GetItemKind then reports that entry's code and GetItemText
    // returns empty.
    ui.cbxAddition[Line(index)]->setEditText(text);
}

bool TAdditionInfoDialog::GetBarcode() const
{
    return ui.ckbBarcode->isChecked();
}

void TAdditionInfoDialog::SetBarcode(bool value)
{
    ui.ckbBarcode->setChecked(value);
}

int TAdditionInfoDialog::GetBarcodeSize() const
{
    // The index is -1 once DisableBarcode has cleared the list; max turns that into 0.
    return std::max(ui.cbxBarSize->currentIndex(), 0);
}

void TAdditionInfoDialog::SetBarcodeSize(int index)
{
    // For example, with MaxBarcodeSize 1, index 3 chooses 1 and -2 chooses 0.
    ui.cbxBarSize->setCurrentIndex(std::clamp<int>(index, 0, MaxBarcodeSize));
}

void TAdditionInfoDialog::DisableBarcode(bool flag)
{
    // A false flag does nothing; it does not re-enable a barcode that an earlier call disabled.
    if (!flag)
        return;
    // Unchecking fires the toggled connection, which also disables the size label and list.
    ui.ckbBarcode->setChecked(false);
    ui.ckbBarcode->setEnabled(false);
    ui.cbxBarSize->clear();
}

void TAdditionInfoDialog::SetMaxBarcodeSize(int index)
{
    const int largest = std::clamp(index, 0, LargestBarcodeSize);
    // Returning early relies on the list already holding largest + 1 items.
    if (largest == MaxBarcodeSize)
        return;
    MaxBarcodeSize = static_cast<uint8_t>(largest);
    // The choice is lowered first, so the removals below never take away the current item; items
    // are only ever removed, never added back.
    if (ui.cbxBarSize->currentIndex() > largest)
        ui.cbxBarSize->setCurrentIndex(largest);
    while (ui.cbxBarSize->count() > largest + 1)
        ui.cbxBarSize->removeItem(ui.cbxBarSize->count() - 1);
}
