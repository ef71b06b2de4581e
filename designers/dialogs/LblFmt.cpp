/*
 * Lets the user pick the paper for a label or card layout and manage custom papers of that kind.
 * SetPaperKind loads the standard records and the custom papers, fills the category combos and
 * selects the first paper; SelectPaper then preselects the open layout's paper. Every user change
 * ends in SelectFormat. It turns the selected row and the direction buttons into paperIndex,
 * paper, sheet and barcodeFit, then refreshes the buttons, size texts and preview. The busy flag,
 * held by BusyScope around changes the code makes itself, makes the handlers ignore the signals
 * those changes emit. Custom papers are saved in done whenever the dialog closes.
 */
#include "designers/dialogs/LblFmt.h"

#include "common/app/HandlerGuard.h"
#include "common/app/ProductInfo.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/PaintPanel.h"
#include "common/ui/AppSub.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"
#include "designers/dialogs/CstmLbl.h"
#include "designers/dialogs/PaperDialogParts.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

using namespace PaperDialogParts;

namespace {

// The custom category is always appended after the standard categories. SelectPaper and
// bbtnDeleteClick rely on it being the combo's last entry.
const QColor PreviewGrey(128, 128, 128);
// The item data of the custom category; standard categories carry their first record number.
constexpr int CustomCategoryNumber = -1;

QString SizeText(TenthMm width, TenthMm height)
{
    // Sizes are kept in tenths of a millimetre; for example, 2100 and 2970 become "210.0 x 297.0
    // mm".
    return QString::asprintf("%.1f x %.1f mm", width.value() / 10.0, height.value() / 10.0);
}

} // namespace

TNewLabelDialog::TNewLabelDialog(QWidget *owner) : QDialog(owner)
{
    ui.setupUi(this);
    DialogConventions::install(this);
    ObjectDialogParts::HelpKey(this, &helpContext);
    // This runs before any signal is connected, so the filling it does reaches no handler.
    SetPaperKind(PaperLabelSheet);

    for (QComboBox *combo : {ui.cbxLblCategory, ui.cbxCrdCategory})
        connect(combo, &QComboBox::currentIndexChanged, this, Guarded(this, &TNewLabelDialog::CategoryChange));
    for (QListWidget *list : {ui.lbLabel, ui.lbCard})
        connect(list, &QListWidget::currentRowChanged, this, Guarded(this, &TNewLabelDialog::SelectFormat));
    // Toggling fires for both buttons of a pair, one unchecked and one checked. Reacting only to
    // the checked one runs SelectFormat once per change.
    for (QRadioButton *button : {ui.rbLblV, ui.rbLblH, ui.rbCrdWordV, ui.rbCrdWordH})
        connect(button, &QRadioButton::toggled, this, Guarded([this](bool checked) {
                    if (checked)
                        SelectFormat();
                }));
    for (QRadioButton *button : {ui.rbCrdV, ui.rbCrdH})
        connect(button, &QRadioButton::toggled, this, Guarded([this](bool checked) {
                    if (checked)
                        rbCrdClick();
                }));
    for (QPushButton *button : {ui.bbtnLblAdd, ui.bbtnCrdAdd})
        connect(button, &QPushButton::clicked, this, Guarded(this, &TNewLabelDialog::bbtnAddClick));
    for (QPushButton *button : {ui.bbtnLblDelete, ui.bbtnCrdDelete})
        connect(button, &QPushButton::clicked, this, Guarded(this, &TNewLabelDialog::bbtnDeleteClick));
    ui.pnlCard->OnPaint = [this](TPaintPanel *, QPainter &painter, const QRect &rect) {
        RunGuarded([&] { pnlCardPaint(painter, rect); });
    };
    // Enter in a paper list goes on to the chosen direction button.
    DialogConventions::setEnterRoute(ui.lbLabel, [this] {
        (ui.rbLblH->isChecked() ? ui.rbLblH : ui.rbLblV)->setFocus();
        return true;
    });
    DialogConventions::setEnterRoute(ui.lbCard, [this] {
        (ui.rbCrdH->isChecked() ? ui.rbCrdH : ui.rbCrdV)->setFocus();
        return true;
    });
}

TNewLabelDialog::~TNewLabelDialog()
{
    // Clears the paint callback and cuts every connection before the base class destroys the child
    // widgets. Otherwise a signal those widgets emit while being destroyed could reach handlers
    // whose members are already gone.
    ui.pnlCard->OnPaint = nullptr;
    for (QObject *control : std::initializer_list<QObject *>{
             ui.cbxLblCategory, ui.cbxCrdCategory, ui.lbLabel, ui.lbCard, ui.rbLblV, ui.rbLblH, ui.rbCrdV, ui.rbCrdH,
             ui.rbCrdWordV, ui.rbCrdWordH, ui.bbtnLblAdd, ui.bbtnCrdAdd, ui.bbtnLblDelete, ui.bbtnCrdDelete})
        control->disconnect(this);
}

void TNewLabelDialog::SetPaperKind(uint8_t paperKind)
{
    {
        BusyScope scope(busy);
        // Any kind other than a card sheet is treated as a label sheet.
        kind = paperKind == PaperCardSheet ? PaperCardSheet : PaperLabelSheet;
        ui.pgcPaper->setCurrentWidget(IsCard() ? ui.tsCard : ui.tsLabel);
        ui.lblNumCaption->setText(IsCard() ? QStringLiteral("カード数：") : QStringLiteral("ラベル数："));
        helpContext = 240;
        LoadStandardPapers();
        LoadCustomPapers();
        // Resets to upright sheets with horizontal writing. Vertical writing stays off because,
        // for standard cards, it is only offered on sideways sheets (see ChooseShownPaper).
        ui.rbLblV->setChecked(true);
        ui.rbCrdV->setChecked(true);
        ui.rbCrdWordH->setChecked(true);
        ui.rbCrdWordV->setEnabled(false);
        ui.rbLblAdrs->setChecked(true);
        ui.rbCrdAdrs->setChecked(true);
        for (QComboBox *combo : {ui.cbxLblCategory, ui.cbxCrdCategory})
            combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
        FillCategoryPapers();
    }
    // Runs outside the busy scope so it is not ignored, and it resolves the first paper once after
    // all the resets.
    SelectFormat();
}

void TNewLabelDialog::LoadStandardPapers()
{
    standard = ::LoadStandardPapers();
    // The first record number of each kind, or −1 when Lyt.fmt has none; FirstRecord and
    // SelectPaper fall back to these.
    firstLabel = FirstRecordOfKind(standard.Papers, PaperLabelSheet);
    firstCard = FirstRecordOfKind(standard.Papers, PaperCardSheet);
    FillCombo(ui.cbxLblCategory, LabelCategoryEntries(standard.Papers, PaperLabelSheet));
    FillCombo(ui.cbxCrdCategory, LabelCategoryEntries(standard.Papers, PaperCardSheet));
}

void TNewLabelDialog::LoadCustomPapers()
{
    PaperDialogParts::LoadCustomPapers(this, customs);
    // The custom category is added only for a kind that has custom papers, so an empty category
    // never shows.
    if (customs.HasKind(PaperLabelSheet))
        ui.cbxLblCategory->addItem(CustomCategory, CustomCategoryNumber);
    if (customs.HasKind(PaperCardSheet))
        ui.cbxCrdCategory->addItem(CustomCategory, CustomCategoryNumber);
}

void TNewLabelDialog::SaveCustomPapers()
{
    PaperDialogParts::SaveCustomPapers(this, customs);
}

void TNewLabelDialog::SetChangeMode(bool change)
{
    // Without change mode the title set in setupUi stays.
    if (change)
        setWindowTitle(QStringLiteral("用紙の変更"));
}

// Sets both pages, so the choice holds whichever kind is shown later.
void TNewLabelDialog::SetSenderData(bool sender)
{
    (sender ? ui.rbLblSender : ui.rbLblAdrs)->setChecked(true);
    (sender ? ui.rbCrdSender : ui.rbCrdAdrs)->setChecked(true);
}

bool TNewLabelDialog::GetSenderData() const
{
    return (IsCard() ? ui.rbCrdSender : ui.rbLblSender)->isChecked();
}

bool TNewLabelDialog::GetWritingDirection() const
{
    // A custom paper takes its writing direction from its base standard record. An unknown id or
    // an out-of-range base (i or base −1) falls back to the paper itself.
    if (IsCustomPaperIndex(paperIndex)) {
        const int i = customs.IndexOfId(CustomPaperId(paperIndex), kind);
        const int base = i >= 0 ? customs.Papers[i].BaseIndex() : -1;
        if (base >= 0 && base < standard.Papers.size())
            return WritingDirectionOf(standard.Papers[base]);
    }
    return WritingDirectionOf(paper);
}

const TPaperFormat &TNewLabelDialog::GetPaperRecord(int n) const
{
    // A static empty record, so an out-of-range n still returns a reference that stays valid.
    static const TPaperFormat none;
    return n >= 0 && n < standard.Papers.size() ? standard.Papers[n] : none;
}

TSheetLayout TNewLabelDialog::GetSheetRecord(int n) const
{
    // standard.Sheet counts from 1, as paper.SheetIndex does, with 0 meaning no sheet. So 0-based
    // n is shifted, and a missing sheet gives an all-zero layout.
    const TSheetLayout *own = standard.Sheet(n + 1);
    return own ? *own : TSheetLayout();
}

void TNewLabelDialog::FillPaperList(int first, QListWidget *list) const
{
    FillList(list, LabelPaperEntries(standard.Papers, first));
}

bool TNewLabelDialog::CustomPaperNameExists(const QString &name, uint8_t paperKind) const
{
    return customs.NameExists(name, paperKind);
}

QComboBox *TNewLabelDialog::CategoryCombo() const
{
    return IsCard() ? ui.cbxCrdCategory : ui.cbxLblCategory;
}

QListWidget *TNewLabelDialog::PaperList() const
{
    return IsCard() ? ui.lbCard : ui.lbLabel;
}

QPushButton *TNewLabelDialog::DeleteButton() const
{
    return IsCard() ? ui.bbtnCrdDelete : ui.bbtnLblDelete;
}

bool TNewLabelDialog::IsCustomCategory() const
{
    const QComboBox *combo = CategoryCombo();
    // With no current entry the category is never custom.
    return combo->currentIndex() >= 0 && combo->currentData().toInt() == CustomCategoryNumber;
}

TLabelDirectionChoice TNewLabelDialog::ChosenDirection() const
{
    if (IsCard())
        return {ui.rbCrdH->isChecked(), ui.rbCrdWordV->isChecked()};
    // Label sheets offer no writing-direction choice, so that part is always false.
    return {ui.rbLblH->isChecked(), false};
}

void TNewLabelDialog::FillCategoryPapers()
{
    BusyScope scope(busy);
    QListWidget *list = PaperList();
    // Custom papers are listed by id. A standard category's item data is the first record number
    // its list starts from.
    if (IsCustomCategory())
        FillList(list, ::FillCustomPaperList(customs, kind));
    else if (CategoryCombo()->currentIndex() >= 0)
        FillPaperList(CurrentNumber(CategoryCombo()), list);
    else
        list->clear();
    // The first row is selected under busy; the caller resolves it with SelectFormat.
    if (list->count() > 0)
        list->setCurrentRow(0);
}

void TNewLabelDialog::CategoryChange()
{
    // Ignores combo changes the code makes itself; those callers refill and select on their own.
    if (busy)
        return;
    FillCategoryPapers();
    SelectFormat();
}

void TNewLabelDialog::SetDirectionButtons(int32_t direction, bool custom)
{
    // Custom papers have a fixed direction, so only the buttons matching it stay enabled. For
    // example, a sideways custom label checks and enables rbLblH and disables rbLblV.
    const TLabelDirectionChoice choice = LabelDirectionChoice(kind, direction);
    if (!IsCard()) {
        (choice.Sideways ? ui.rbLblH : ui.rbLblV)->setChecked(true);
        ui.rbLblV->setEnabled(!custom || !choice.Sideways);
        ui.rbLblH->setEnabled(!custom || choice.Sideways);
        return;
    }
    (choice.Sideways ? ui.rbCrdH : ui.rbCrdV)->setChecked(true);
    (choice.VerticalWriting ? ui.rbCrdWordV : ui.rbCrdWordH)->setChecked(true);
    ui.rbCrdV->setEnabled(!custom || !choice.Sideways);
    ui.rbCrdH->setEnabled(!custom || choice.Sideways);
    // For a standard card, vertical writing is offered only on a sideways sheet. For a custom card
    // it is enabled only when the paper itself writes vertically.
    ui.rbCrdWordV->setEnabled(custom ? choice.VerticalWriting : choice.Sideways);
    ui.rbCrdWordH->setEnabled(!custom || !choice.VerticalWriting);
}

void TNewLabelDialog::rbCrdClick()
{
    if (busy)
        return;
    {
        BusyScope scope(busy);
        // The writing buttons adjusted here would each fire toggled, so busy holds them back and
        // SelectFormat runs once afterwards.
        FollowWritingSide(ui.rbCrdH, ui.rbCrdV, ui.rbCrdWordV, ui.rbCrdWordH);
    }
    SelectFormat();
}

// A page that shows no paper (its list empty, after its last custom paper went or without a record of
// the kind) chooses none, so OK cannot hand back a paper of another kind or a deleted one.
void TNewLabelDialog::ChooseNothing()
{
    chosen = false;
    paperIndex = 0;
    paper = TPaperFormat();
    sheet = TSheetLayout();
    barcodeFit = TBarcodeFit();
}

void TNewLabelDialog::UpdateButtons()
{
    ui.btnOK->setEnabled(chosen);
    (IsCard() ? ui.bbtnCrdAdd : ui.bbtnLblAdd)->setEnabled(chosen);
    // Only a selected custom paper can be deleted.
    DeleteButton()->setEnabled(IsCustomCategory() && PaperList()->currentItem() != nullptr);
}

void TNewLabelDialog::SelectFormat()
{
    if (busy)
        return;
    {
        // ChooseShownPaper checks radio buttons through SetDirectionButtons. Busy keeps those
        // toggles from re-entering SelectFormat.
        BusyScope scope(busy);
        if (!ChooseShownPaper())
            ChooseNothing();
    }
    UpdateButtons();
    UpdatePaperInfo();
}

bool TNewLabelDialog::ChooseShownPaper()
{
    const QListWidget *list = PaperList();
    if (!list->currentItem())
        return false;
    const int32_t number = CurrentNumber(list);
    if (IsCustomCategory()) {
        const int i = customs.IndexOfId(number, kind);
        if (i < 0)
            return false;
        paperIndex = CustomPaperIndex(number);
        // A custom sheet number k indexes customs.Sheets from 1; for example, k = 2 gives
        // Sheets[1]. Zero or a number out of range gives an empty layout, meaning the paper is not
        // on a sheet.
        paper = customs.Papers[i].Paper();
        const int32_t k = paper.SheetIndex();
        sheet = k >= 1 && k <= customs.Sheets.size() ? customs.Sheets[k - 1] : TSheetLayout();
        SetDirectionButtons(paper.Direction(), true);
        barcodeFit = LabelBarcodeFit(paper, true);
    } else {
        // The record comes from the category's first number plus the direction choice. It is
        // rejected if out of range or of another kind, so OK cannot return a mismatched paper.
        const int32_t index = LabelPaperIndex(kind, number, ChosenDirection());
        if (index < 0 || index >= standard.Papers.size() || standard.Papers[index].Kind() != kind)
            return false;
        paperIndex = index;
        paper = standard.Papers[index];
        const TSheetLayout *own = standard.Sheet(paper.SheetIndex());
        sheet = own ? *own : TSheetLayout();
        // A standard paper unlocks every direction button except vertical writing, which follows
        // whether the card is sideways.
        for (QRadioButton *button : {ui.rbLblV, ui.rbLblH, ui.rbCrdV, ui.rbCrdH, ui.rbCrdWordH})
            button->setEnabled(true);
        ui.rbCrdWordV->setEnabled(ui.rbCrdH->isChecked());
        barcodeFit = LabelBarcodeFit(paper, false);
    }
    chosen = true;
    return true;
}

void TNewLabelDialog::UpdatePaperInfo()
{
    HourglassCursor hourglass;
    ui.lblLabelSize->setText(SizeText(paper.Width(), paper.Height()));
    // A paper with no sheet counts as its own sheet: the sheet size repeats the paper size and the
    // count is 1 x 1.
    const bool onSheet = paper.SheetIndex() >= 1;
    ui.lblSheetSize->setText(onSheet ? SizeText(sheet.SheetWidth, sheet.SheetHeight)
                                     : SizeText(paper.Width(), paper.Height()));
    if (!onSheet)
        ui.lblNum->setText(QStringLiteral("1 x 1 枚"));
    else if (IsSidewaysSheet(paper))
        ui.lblNum->setText(QString::asprintf("%d x %d 枚", sheet.Rows, sheet.Columns));
    else
        ui.lblNum->setText(QString::asprintf("%d x %d 枚", sheet.Columns, sheet.Rows));
    // With nothing chosen the preview is empty, and the card panel is hidden.
    preview = chosen ? LabelSheetPreview(paper, sheet, ui.pnlImage->size()) : TPaperPreview();
    ui.pnlCard->setGeometry(preview.Panel);
    ui.pnlCard->setVisible(!preview.IsEmpty());
    // The no-barcode marker applies to label sheets only.
    ui.pnlNoBarcode->setVisible(chosen && !IsCard() && barcodeFit.NoBarcode);
    ui.pnlCard->update();
}

void TNewLabelDialog::pnlCardPaint(QPainter &painter, const QRect &)
{
    const QRect all(QPoint(0, 0), ui.pnlCard->size());
    painter.fillRect(all, Qt::white);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(PreviewGrey);
    // Each outline is shrunk by one pixel on the right and bottom so its 1-pixel pen stays inside
    // the panel or cell.
    painter.drawRect(all.adjusted(0, 0, -1, -1));
    // The barcode is the label sets' last frame.
    const int hidden = !IsCard() && barcodeFit.NoBarcode ? int(preview.Frames.size()) - 1 : -1;
    painter.setPen(Qt::blue);
    for (int i = 0; i < preview.Frames.size(); ++i)
        if (i != hidden)
            painter.drawRect(preview.Frames[i].adjusted(0, 0, -1, -1));
    painter.setPen(PreviewGrey);
    for (int r = 0; r < preview.Rows; ++r)
        for (int c = 0; c < preview.Columns; ++c)
            painter.drawRect(preview.CellRect(c, r).adjusted(0, 0, -1, -1));
}

void TNewLabelDialog::SelectPaper(int32_t index)
{
    // Kept even when the index below falls back to another paper, so the delete and close checks
    // still guard the open layout's own paper.
    openPaperIndex = index;
    int custom = -1;
    if (IsCustomPaperIndex(index))
        custom = customs.IndexOfId(CustomPaperId(index), kind);
    // An unknown custom id or a standard index that is invalid or of another kind falls back to
    // the kind's first record.
    if (custom < 0 &&
        (index < FirstRecord() || index >= standard.Papers.size() || standard.Papers[index].Kind() != kind))
        index = FirstRecord();
    if (custom < 0 && index < 0) {
        // Lyt.fmt has no paper of the kind to fall back to: the page's own selection stands, a custom
        // paper or none (OK off).
        SelectFormat();
        return;
    }
    {
        BusyScope scope(busy);
        paperIndex = index;
        paper = custom >= 0 ? customs.Papers[custom].Paper() : standard.Papers[index];
        const int32_t k = paper.SheetIndex();
        if (custom >= 0)
            sheet = k >= 1 && k <= customs.Sheets.size() ? customs.Sheets[k - 1] : TSheetLayout();
        else
            sheet = standard.Sheet(k) ? *standard.Sheet(k) : TSheetLayout();
        QComboBox *combo = CategoryCombo();
        // A custom paper selects the last combo entry, the custom category. A standard paper
        // selects its category by text, and an unknown category (findText −1) selects the first.
        combo->setCurrentIndex(custom >= 0 ? combo->count() - 1 : std::max(0, combo->findText(paper.Category())));
        FillCategoryPapers();
        PaperList()->setCurrentRow(RowOfText(PaperList(), paper.Name()));
        SetDirectionButtons(paper.Direction(), custom >= 0);
        barcodeFit = LabelBarcodeFit(paper, custom >= 0);
        chosen = true;
    }
    UpdateButtons();
    UpdatePaperInfo();
}

void TNewLabelDialog::bbtnAddClick()
{
    // A new custom paper is made from the chosen one, so nothing happens without one.
    if (!chosen)
        return;
    TCustomPaper record;
    TSheetLayout customSheet;
    {
        // The dialog lives only in this block, so it is gone before customs and the combo change
        // below.
        TCustomLabelDialog dialog(*this);
        CenterForm(&dialog, this);
        if (IsCustomPaperIndex(paperIndex)) {
            const int i = customs.IndexOfId(CustomPaperId(paperIndex), kind);
            if (i < 0)
                return; // deleted meanwhile: nothing to start from
            dialog.SetCustomPaper(customs.Papers[i]);
            // A custom paper that sits on a sheet also passes its sheet, so the new paper starts
            // from both.
            if (paper.SheetIndex() >= 1)
                dialog.SetSheet(sheet);
        } else {
            dialog.SetBasePaper(paperIndex);
        }
        if (dialog.exec() != QDialog::Accepted)
            return;
        dialog.GetCustomPaper(record, customSheet);
    }
    AppendCustomLabelPaper(customs, record, customSheet);
    QComboBox *combo = CategoryCombo();
    {
        BusyScope scope(busy);
        // The first custom paper of a kind also creates the custom category.
        if (combo->findData(CustomCategoryNumber) < 0)
            combo->addItem(CustomCategory, CustomCategoryNumber);
        combo->setCurrentIndex(combo->count() - 1);
        FillCategoryPapers();
        PaperList()->setCurrentRow(PaperList()->count() - 1);
    }
    // Runs after the busy scope so the new paper is resolved once.
    SelectFormat();
}

void TNewLabelDialog::bbtnDeleteClick()
{
    QListWidget *list = PaperList();
    if (!IsCustomCategory() || !list->currentItem())
        return;
    const int32_t id = CurrentNumber(list);
    // The open layout's paper cannot be deleted.
    if (openPaperIndex == CustomPaperIndex(id)) {
        MessageBoxPos(this, QStringLiteral("使用中の用紙は削除できません  "), ProductTitle(),
                      MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
        return;
    }
    // The record goes before its row. Removing the row under busy keeps the row change from
    // resolving against the list mid-edit.
    RemoveCustomPaper(customs, customs.IndexOfId(id, kind));
    const int row = list->currentRow();
    {
        BusyScope scope(busy);
        delete list->takeItem(row);
    }
    if (list->count() > 0) {
        {
            BusyScope scope(busy);
            // The same row is kept, or the last if the deleted row was last; deleting row 3 of
            // rows 0 to 3 selects row 2.
            list->setCurrentRow(std::min(row, list->count() - 1));
        }
        SelectFormat();
    } else {
        QComboBox *combo = CategoryCombo();
        {
            BusyScope scope(busy);
            // With the list empty the custom category, always last, is removed. CategoryChange
            // then refills from the first category and resolves a paper.
            combo->removeItem(combo->count() - 1);
            combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
        }
        CategoryChange();
    }
}

bool TNewLabelDialog::FormCloseQuery(int result)
{
    // OK always closes. Otherwise the dialog closes only if OpenPaperStillThere passes, given a
    // lookup of custom ids of this kind.
    return result == QDialog::Accepted ||
           OpenPaperStillThere(this, openPaperIndex, [this](int32_t id) { return customs.IndexOfId(id, kind) >= 0; });
}

void TNewLabelDialog::done(int result)
{
    bool close = false;
    // If the query itself fails, the dialog still closes. In both closing cases the custom papers
    // are saved first, on OK and Cancel alike.
    if (!RunGuarded([&] { close = FormCloseQuery(result); }) || close) {
        RunGuarded([this] { SaveCustomPapers(); });
        QDialog::done(result);
    }
}
