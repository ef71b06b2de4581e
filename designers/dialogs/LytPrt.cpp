/*
 * Builds and runs the print wizard dialog. The constructor routes every control's signal through
 * Guarded or RunGuarded handlers, makes Enter move focus as Tab does, and sets starting values.
 * The owner calls the Set methods before showing. The first showEvent runs FormShow once: it loads
 * the saved print options, then either restores the range and page after a preview or starts the
 * data page on the displayed records, and finally refreshes the paper count and swaps out a
 * printer that is gone. Preview and Print both save the options and accept, and GetPreviewRequest
 * tells the owner which of the two closed it.
 */
#include "designers/dialogs/LytPrt.h"

#include "common/app/HandlerGuard.h"
#include "common/app/Peers.h"
#include "common/app/ProductInfo.h"
#include "common/app/Settings.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/NumEdit.h"
#include "common/controls/UpDownEdit.h"
#include "common/ui/MsgBoxPos.h"
#include "common/ui/PrtInfo.h"
#include "designers/core/PrtUtils.h"
#include "designers/model/PaperFormat.h"
#include "objectdialogs/ObjectDialogParts.h"
#include "platform/IniFile.h"
#include "platform/PrintSystem.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// These are indices into ui.pgcWizard, and setupUi adds tsData first and tsPrint second, so the
// two orders must match.
constexpr int DataPage = 0;
constexpr int PrintPage = 1;

// The document word of the confirmation, by paper kind.
QString KindName(int kind)
{
    // Any kind other than the label and card sheets falls to the address word, so postcard and
    // envelope both get it.
    switch (kind) {
    case PaperLabelSheet:
        return QStringLiteral("ラベルレイアウト");
    case PaperCardSheet:
        return QStringLiteral("名刺レイアウト");
    default:
        return QStringLiteral("宛名レイアウト");
    }
}

} // namespace

// list may be null; listCount then reports zero records.
TLayoutPrintDialog::TLayoutPrintDialog(QWidget *owner, IRecordList *list) : QDialog(owner), List(list)
{
    ui.setupUi(this);
    DialogConventions::install(this);
    ObjectDialogParts::HelpKey(this, &helpContext);

    // toggled fires for the button turning off as well as the one turning on; acting only on the
    // "on" side runs rbClick once per change.
    for (QRadioButton *button : {ui.rbViewData, ui.rbSelect, ui.rbRange, ui.rbAll})
        connect(button, &QRadioButton::toggled, this, Guarded([this, button](bool on) {
                    if (on)
                        rbClick(button);
                }));
    // start picks which end of the range a pair of arrows moves, and each arrow passes its
    // direction to udEndRangeChangingEx.
    for (const bool start : {true, false}) {
        const TRangeArrows &arrows = start ? ui.udStartRange : ui.udEndRange;
        connect(arrows.up, &QToolButton::clicked, this, Guarded([this, start] { udEndRangeChangingEx(start, true); }));
        connect(arrows.down, &QToolButton::clicked, this,
                Guarded([this, start] { udEndRangeChangingEx(start, false); }));
    }
    // The filter applies typed values on focus-out and turns step keys into range steps; the
    // destructor removes it again.
    for (QLineEdit *edit : {ui.edStartRange, ui.edEndRange})
        edit->installEventFilter(this);
    connect(ui.btnNext, &QPushButton::clicked, this, Guarded(this, &TLayoutPrintDialog::btnNextClick));
    connect(ui.btnBack, &QPushButton::clicked, this, Guarded(this, &TLayoutPrintDialog::btnBackClick));
    for (QPushButton *preview : {ui.btnPreview1, ui.btnPreview2})
        connect(preview, &QPushButton::clicked, this, Guarded(this, &TLayoutPrintDialog::btnPreviewClick));
    connect(ui.btnPrint, &QPushButton::clicked, this, Guarded(this, &TLayoutPrintDialog::btnPrintClick));
    connect(ui.bbtnPrinters, &QPushButton::clicked, this, Guarded(this, &TLayoutPrintDialog::bbtnPrintersClick));
    for (QScrollBar *bar : {ui.scbVert, ui.scbHorz})
        connect(bar, &QScrollBar::valueChanged, this, Guarded(this, &TLayoutPrintDialog::scbChange));

    // Typed flap text is parsed by FlapTenths, because the flap edit counts in tenths as setupUi
    // sets it.
    ui.udFlap->setTypedRule([](const QString &typed) -> std::optional<qint64> { return FlapTenths(typed); });
    ui.udFlap->OnChange = [this](TUpDownEdit *) { RunGuarded([this] { udFlapChange(); }); };
    for (TUpDownEdit *count : {ui.udCopy, ui.udLabelStart, ui.udLabelCount}) {
        count->setTypedRule([](const QString &typed) -> std::optional<qint64> { return CountValue(typed); });
        // Sender lets udCountChange pass only the copy count on to the printer, while all three
        // counts refresh the paper count.
        count->OnChange = [this](TUpDownEdit *Sender) { RunGuarded([this, Sender] { udCountChange(Sender); }); };
    }

    // Enter on these controls runs moveOn. On the limited-printer checkbox it goes straight to
    // Print instead.
    for (QWidget *control : std::initializer_list<QWidget *>{
             ui.rbViewData, ui.rbSelect, ui.rbRange, ui.rbAll, ui.edStartRange, ui.edEndRange, ui.scbVert, ui.scbHorz,
             ui.edCopy, ui.edFlap, ui.ckbReverse, ui.edLabelStart, ui.edLabelCount})
        DialogConventions::setEnterRoute(control, [this, control] { return moveOn(control); });
    DialogConventions::setEnterRoute(ui.ckbLimitedPrinter, [this] {
        ui.btnPrint->setFocus(Qt::TabFocusReason);
        return true;
    });

    // Creation.
    ui.udLabelStart->setRange(1, 100);
    // The label start allows 1 to 100 until SetLabelCells narrows it to the sheet's cell count.
    ui.udLabelStart->setValue(1);
    ui.udLabelCount->setRange(1, 100);
    ui.udLabelCount->setValue(1);
    // The scroll bars hold the offset plus NoPrintOffset, so this value means no offset; GetOffset
    // subtracts it back.
    ui.scbVert->setValue(NoPrintOffset);
    ui.scbHorz->setValue(NoPrintOffset);
    // The copy count is set to 1 here, and LoadRangeOptions may later load a saved count.
    showPrinter();
    setPrinterCopies(1);
    // Only takePrinter sets this to true, when the user confirms a printer inside the wizard.
    PrinterChanged = false;
    DataRange = drNone;
}

// The callbacks are cleared so that no change notice from the up-down controls calls into this
// dialog once its destruction has begun.
TLayoutPrintDialog::~TLayoutPrintDialog()
{
    ui.udFlap->OnChange = nullptr;
    for (TUpDownEdit *count : {ui.udCopy, ui.udLabelStart, ui.udLabelCount})
        count->OnChange = nullptr;
    for (QLineEdit *edit : {ui.edStartRange, ui.edEndRange})
        edit->removeEventFilter(this);
}

// The label group and both preview buttons are hidden here, and SetLabelCells shows them again for
// multi-cell sheets, so it must run after this. Only the label and card sheets change the title;
// the other kinds keep the title set in setupUi.
void TLayoutPrintDialog::SetPaperKind(int kind)
{
    PaperKind = static_cast<uint8_t>(kind);
    ui.gbxEnvelope->setVisible(kind == PaperEnvelope);
    ui.gbxLabel->hide();
    ui.btnPreview1->hide();
    ui.btnPreview2->hide();
    if (kind == PaperLabelSheet || kind == PaperCardSheet) {
        helpContext = 280;
        setWindowTitle(kind == PaperCardSheet ? QStringLiteral("名刺印刷") : QStringLiteral("ラベル印刷"));
    } else {
        helpContext = 180;
    }
}

// Without data the wizard opens on the print page and hides Back, since the data page has nothing
// to pick.
void TLayoutPrintDialog::SetNeedsData(bool needsData)
{
    NeedsData = needsData;
    ui.pgcWizard->setCurrentIndex(needsData ? DataPage : PrintPage);
    ui.btnBack->setVisible(needsData);
}

// A paper with one cell or none leaves the label group and previews hidden. With more cells, the
// value is lowered before the range narrows; for example, a start of 10 on an 8-cell sheet becomes
// 8, and then the range becomes 1 to 8.
void TLayoutPrintDialog::SetLabelCells(int cells)
{
    MultiCell = cells > 1;
    if (!MultiCell)
        return;
    ui.gbxLabel->show();
    ui.btnPreview1->show();
    ui.btnPreview2->show();
    if (ui.udLabelStart->value() > cells)
        ui.udLabelStart->setValue(cells);
    ui.udLabelStart->setRange(1, cells);
    if (PaperKind <= PaperEnvelope)
        ui.gbxLabel->setTitle(QStringLiteral("面付用紙"));
    else if (PaperKind == PaperCardSheet)
        ui.gbxLabel->setTitle(QStringLiteral("名刺用紙"));
}

// The new rectangle is checked at once against the current printer's printable area.
void TLayoutPrintDialog::SetBoundingRect(const DesignRectangle &rect)
{
    BoundingRect = rect;
    CheckPrintableArea();
}

// For example, a bar standing 15 above NoPrintOffset gives an offset of 15, which is 1.5 mm.
void TLayoutPrintDialog::GetOffset(int &x, int &y) const
{
    x = ui.scbHorz->value() - NoPrintOffset;
    y = ui.scbVert->value() - NoPrintOffset;
}

int TLayoutPrintDialog::GetFlap() const
{
    return ui.udFlap->value();
}

bool TLayoutPrintDialog::GetReverse() const
{
    return ui.ckbReverse->isChecked();
}

int TLayoutPrintDialog::GetLabelStart() const
{
    return ui.udLabelStart->value();
}

int TLayoutPrintDialog::GetLabelCount() const
{
    return ui.udLabelCount->value();
}

bool TLayoutPrintDialog::GetLimitedPrinter() const
{
    return ui.ckbLimitedPrinter->isChecked();
}

// The shown flag limits FormShow to the first showing, so a later show does not reload the
// options.
void TLayoutPrintDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!shown) {
        shown = true;
        RunGuarded([this] { FormShow(); });
    }
}

// The saved options are keyed by PaperKind and MultiCell, so SetPaperKind and SetLabelCells must
// already have run. With data and no preview return, the range starts at 1 to the list count; for
// example, 250 records give 1 to 250. The result of replaceGonePrinter is not used here, because
// the swap and its message are all that is needed.
void TLayoutPrintDialog::FormShow()
{
    LoadPrintOptions();
    if (ReturnFromPreview) {
        LoadRangeOptions();
    } else if (NeedsData) {
        DataRange = drNone;
        selectRadio(ui.rbViewData);
        setRange({1, listCount()});
    }
    UpdatePaperCount();
    replaceGonePrinter();
}

// The flap and reverse settings are loaded only for envelopes. The label start is capped at the
// current cell count; for example, a saved 12 on a 10-cell sheet becomes 10. scbChange is called
// at the end because setValue raises no valueChanged when the value is unchanged, and the offset
// labels and area warning still need filling.
void TLayoutPrintDialog::LoadPrintOptions()
{
    const IniFile ini(SettingsFileName());
    TPrintWizardOptions options;
    ::LoadPrintOptions(ini, PaperKind, MultiCell, options);
    ui.scbHorz->setValue(options.OffsetX);
    ui.scbVert->setValue(options.OffsetY);
    if (PaperKind == PaperEnvelope) {
        ui.udFlap->setValue(options.Flap);
        ui.ckbReverse->setChecked(options.Reverse);
    }
    if (MultiCell) {
        ui.udLabelStart->setValue(std::min(options.LabelStart, ui.udLabelStart->high()));
        ui.udLabelCount->setValue(options.LabelCount);
    }
    scbChange();
}

// The current page is set in options before loading the range settings.
void TLayoutPrintDialog::LoadRangeOptions()
{
    const IniFile ini(SettingsFileName());
    TPrintWizardOptions options;
    options.Page = ui.pgcWizard->currentIndex();
    ::LoadRangeOptions(ini, PaperKind, NeedsData, listCount(), options);
    // Without data the data page is never shown.
    if (NeedsData)
        ui.pgcWizard->setCurrentIndex(options.Page);
    // StartRange and EndRange are set before selectRadio, because rbClick rebuilds the records
    // from them. The buttons are listed in the order of their tags, 0 to 3, so the saved DataRange
    // picks its own button.
    if (NeedsData) {
        QRadioButton *const buttons[] = {ui.rbViewData, ui.rbSelect, ui.rbRange, ui.rbAll};
        StartRange = options.StartRange;
        EndRange = options.EndRange;
        selectRadio(buttons[options.Range]);
        UpdateDataCount();
        showRange();
    }
    ui.udCopy->setValue(options.Copy);
    // The sets of sheets too, so that the printed sets match the paper count shown.
    setPrinterCopies(options.Copy);
}

// NoPrintOffset is added back so the saved offsets have the same scroll-bar form that
// LoadPrintOptions passes to setValue. The range and page are saved too, so a return from preview
// can restore them.
void TLayoutPrintDialog::SaveOptions()
{
    TPrintWizardOptions options;
    options.Page = ui.pgcWizard->currentIndex();
    GetOffset(options.OffsetX, options.OffsetY);
    options.OffsetX += NoPrintOffset;
    options.OffsetY += NoPrintOffset;
    options.Flap = GetFlap();
    options.Reverse = GetReverse();
    options.LabelStart = GetLabelStart();
    options.LabelCount = GetLabelCount();
    options.Range = DataRange;
    options.StartRange = StartRange;
    options.EndRange = EndRange;
    options.Copy = ui.udCopy->value();
    IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
    SavePrintWizardOptions(ini, PaperKind, MultiCell, NeedsData, options);
}

// The cell count comes from udLabelStart->high(), which SetLabelCells set to the sheet's cells. A
// single-cell paper counts as 1.
void TLayoutPrintDialog::UpdatePaperCount()
{
    TPaperCountInput input;
    input.Records = DataList.size();
    input.NeedsData = NeedsData;
    input.Cells = MultiCell ? ui.udLabelStart->high() : 1;
    input.LabelStart = GetLabelStart();
    input.LabelCount = GetLabelCount();
    input.Copy = ui.udCopy->value();
    ui.lblCopy->setText(QStringLiteral("%1 枚").arg(PaperCount(input)));
}

// The printable width and height are the physical size minus the left or top offset and the right
// or bottom margin; for example, a width of 4960 with an offset of 100 and a right margin of 100
// gives 4760. The raw scroll-bar values are passed, NoPrintOffset included, and the flap counts
// only on envelopes.
void TLayoutPrintDialog::CheckPrintableArea()
{
    const TPrinterInfo printer = TPrinterInfo::Current();
    const TPrintableArea area{printer.DpiX,
                              printer.DpiY,
                              printer.OffsetX,
                              printer.OffsetY,
                              printer.PhysicalWidth - printer.OffsetX - printer.MarginRight,
                              printer.PhysicalHeight - printer.OffsetY - printer.MarginBottom};
    const int flap = PaperKind == PaperEnvelope ? GetFlap() : 0;
    ui.lblRangeInfo->setVisible(!FitsPrintableArea(BoundingRect, area, ui.scbHorz->value(), ui.scbVert->value(), flap));
}

// orientation starts at 1. Only a value of 2 shows the landscape word; any other value shows the
// portrait word.
void TLayoutPrintDialog::showPrinter()
{
    QString printer, paper;
    int orientation = 1;
    GetPrinterPaper(printer, paper, orientation);
    ui.pnlPrinter->setText(printer);
    ui.pnlPaperSize->setText(paper);
    // No printer: nothing to show, the orientation neither.
    ui.pnlOrientation->setText(printer.isEmpty()  ? QString()
                               : orientation == 2 ? QStringLiteral("横")
                                                  : QStringLiteral("縦"));
}

// The count is stored on the print system's current printer, not in the dialog.
void TLayoutPrintDialog::setPrinterCopies(int copies)
{
    PrintSystem::CurrentPrinter().setCopyCount(copies);
}

// A null list counts as zero records.
int TLayoutPrintDialog::listCount() const
{
    return List ? List->Count() : 0;
}

void TLayoutPrintDialog::showEmptyMessage()
{
    MessageBoxPos(this, QStringLiteral("印刷するデータがありません  "), ProductTitle(), MB_OK | MB_ICONINFORMATION,
                  MBP_CENTER_OWNER);
}

// Enter moves on as Tab does, past the preview and printer-setup buttons to the controls that
// finish the page.
bool TLayoutPrintDialog::moveOn(QWidget *from)
{
    // The Tab event goes to the focused widget, or to from when nothing has focus, so the tab
    // order set in setupUi picks the next control.
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : from;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(focus, &tab);
    QWidget *reached = QApplication::focusWidget();
    // Preview 1 is skipped on to Next, preview 2 on to Print, and the printer-setup button on to
    // the limited-printer checkbox. A line edit that is reached gets its caret at the end with
    // nothing selected.
    if (reached == ui.btnPreview1)
        ui.btnNext->setFocus(Qt::TabFocusReason);
    else if (reached == ui.btnPreview2)
        ui.btnPrint->setFocus(Qt::TabFocusReason);
    else if (reached == ui.bbtnPrinters)
        ui.ckbLimitedPrinter->setFocus(Qt::TabFocusReason);
    else if (auto *edit = qobject_cast<QLineEdit *>(reached)) {
        edit->deselect();
        edit->end(false);
    }
    // Returning true marks the Enter key as handled.
    return true;
}

// The wizard stays on the data page while the chosen range holds no records.
void TLayoutPrintDialog::btnNextClick()
{
    if (DataList.isEmpty()) {
        showEmptyMessage();
        return;
    }
    ui.pgcWizard->setCurrentIndex(PrintPage);
}

void TLayoutPrintDialog::btnBackClick()
{
    ui.pgcWizard->setCurrentIndex(DataPage);
}

// The empty check applies only on the data page, because the print page is also used when no data
// is needed. The options are saved before accept so that a return from preview can restore them.
void TLayoutPrintDialog::btnPreviewClick()
{
    if (ui.pgcWizard->currentIndex() == DataPage && DataList.isEmpty()) {
        showEmptyMessage();
        return;
    }
    SaveOptions();
    PreviewRequest = true;
    accept();
}

void TLayoutPrintDialog::btnPrintClick()
{
    // A replaced printer stops the print here, so the user sees the new printer before printing.
    if (replaceGonePrinter())
        return;
    const QString question = KindName(PaperKind) + QStringLiteral("を印刷します  \r\nよろしいですか？");
    // Any answer other than Yes leaves the dialog open.
    if (MessageBoxPos(this, question, ProductTitle(), MB_YESNO | MB_ICONQUESTION, MBP_CENTER_OWNER) != IDYES)
        return;
    SaveOptions();
    accept();
}
