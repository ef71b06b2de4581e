/*
 * Builds the custom-paper dialog's controls at fixed positions. A group box holds a stacked widget
 * with a postcard page and an envelope page. Below it, one row holds the width and height
 * spinners, and the next row holds the name edit. The preview panels sit on the right and
 * OK/Cancel sit at the bottom. The widget shows one page at a time and has no tab bar of its own.
 */
#include "designers/dialogs/CstmLytUi.h"

#include "common/controls/DirectInput.h"
#include "common/controls/NumEdit.h"
#include "common/controls/PaintPanel.h"
#include "common/controls/UpDownEdit.h"
#include "common/ui/ControlMakers.h"
#include "designers/dialogs/PaperDialogParts.h"
#include "designers/model/PaperGeometry.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

using namespace ControlMakers;
using namespace ObjectDialogParts;
using namespace PaperDialogParts;

namespace {

constexpr int DialogWidth = 460;
// The size row's top edge. The labels sit 4 px lower and the name row 30 to 34 px lower, so
// changing it moves the whole lower block together.
constexpr int SizeTop = 222;

// A size edit: 50.0 to 594.0 mm in tenths, six characters, the input method off.
TUpDownEdit *SizeControl(QDialog *dialog, const char *name, const char *editName, int x)
{
    // The spinner is 64 px wide and accepts six characters, enough for a value such as 594.0.
    TUpDownEdit *control = UpDownControl(dialog, name, editName, x, SizeTop, 64, 6);
    control->setTenths(true);
    control->setRange(500, 5940);
    // Stepping with the arrows is set to clamp at the range limits; a typed value is clamped too
    // and is read through PaperSizeFromText.
    control->setStepMode(TUpDownEdit::StepMode::Clamp);
    control->setTypedClamp(true);
    control->setTypedRule(PaperSizeFromText);
    SetDirectInput(control->edit(), true, Qt::ImhFormattedNumbersOnly);
    return control;
}

} // namespace

void TCustomLayoutFormatDialogUi::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("CstmLyt"));
    dialog->setWindowTitle(QStringLiteral("カスタム用紙の作成"));

    gbxBase = MakeControl<QGroupBox>(dialog, "gbxBase", 12, 8, 240, 202);
    gbxBase->setTitle(QStringLiteral("元にする用紙："));
    // The page area sits 8 px in and 20 px below the group box's top, so its 226 x 176 fits inside
    // the 240 x 202 box under the title.
    pgcBase = MakeControl<QStackedWidget>(gbxBase, "pgcBase", 8, 20, 226, 176);
    tsPostcard = Named(new QWidget, "tsPostcard");
    tsEnvelope = Named(new QWidget, "tsEnvelope");
    // The order of insertion fixes the page indices: postcard is 0 and envelope is 1.
    pgcBase->addWidget(tsPostcard);
    pgcBase->addWidget(tsEnvelope);
    setupPostcardPage();
    setupEnvelopePage();

    Label(dialog, "lblPaperSize", QStringLiteral("用紙サイズ："), 12, SizeTop + 4, 72);
    udPaperWidth = SizeControl(dialog, "udPaperWidth", "edPaperWidth", 84);
    Label(dialog, "lblBy", QStringLiteral("ｘ"), 150, SizeTop + 4, 14);
    udPaperHeight = SizeControl(dialog, "udPaperHeight", "edPaperHeight", 166);
    Label(dialog, "lblMm", QStringLiteral("mm"), 234, SizeTop + 4, 24);
    // The line edits belong to the spinners. Keeping them here lets the tab order below, and code
    // using ui, reach them directly, so they must be assigned before TabOrder runs.
    edPaperWidth = udPaperWidth->edit();
    edPaperHeight = udPaperHeight->edit();
    Label(dialog, "lblName", QStringLiteral("用紙名："), 12, SizeTop + 34, 72);
    edName = LineEdit(dialog, "edName", 84, SizeTop + 30, 168, 20);

    PreviewPanels(dialog, 264, 12, 184, 270, pnlPreview, pnlCard);

    // OK/Cancel are placed so the pair ends 12 px from the right edge: 460 − 12 − 158 = 290.
    OkCancel(dialog, btnOK, btnCancel, DialogWidth - 12 - 158, 294);
    dialog->setFixedSize(ScaleDpi(DialogWidth), ScaleDpi(331));

    // The order runs through the controls of both pages, though only one page is visible. That is
    // why both page setups run before this line, when all these pointers are set.
    TabOrder({lbPostCard, rbPostCardV, rbPostCardH, cbxEnvCategory, lbEnvelope, rbEnvCardV, rbEnvCardH, rbEnvWordV,
              rbEnvWordH, edPaperWidth, edPaperHeight, edName, btnOK, btnCancel});
}

void TCustomLayoutFormatDialogUi::setupPostcardPage()
{
    QWidget *p = tsPostcard;
    Label(p, "lblPostCard", QStringLiteral("用紙："), 0, 4, 48);
    lbPostCard = PaperList(p, "lbPostCard", 52, 0, 170, 130);
    Label(p, "lblPstWord", QStringLiteral("方向："), 0, 142, 48);
    RadioPair(p, "pnlPstWord", 52, 140, rbPostCardV, "rbPostCardV", QStringLiteral("縦書き"), rbPostCardH,
              "rbPostCardH", QStringLiteral("横書き"));
}

void TCustomLayoutFormatDialogUi::setupEnvelopePage()
{
    QWidget *p = tsEnvelope;
    Label(p, "lblEnvCategory", QStringLiteral("分類："), 0, 4, 48);
    cbxEnvCategory = MakeControl<QComboBox>(p, "cbxEnvCategory", 52, 0, 170, 21);
    Label(p, "lblEnvelope", QStringLiteral("用紙："), 0, 30, 48);
    // This list is 92 px high, shorter than the postcard list's 130, because the category combo
    // sits above it and two radio rows sit below it.
    lbEnvelope = PaperList(p, "lbEnvelope", 52, 26, 170, 92);
    Label(p, "lblEnvCard", QStringLiteral("用紙方向："), 0, 128, 56);
    RadioPair(p, "pnlEnvCard", 60, 126, rbEnvCardV, "rbEnvCardV", QStringLiteral("縦"), rbEnvCardH, "rbEnvCardH",
              QStringLiteral("横"), 64);
    Label(p, "lblEnvWord", QStringLiteral("方向："), 0, 152, 56);
    RadioPair(p, "pnlEnvWord", 60, 150, rbEnvWordV, "rbEnvWordV", QStringLiteral("縦書き"), rbEnvWordH, "rbEnvWordH",
              QStringLiteral("横書き"), 64);
}
