/*
 * Runs the dialog that picks the paper for a new address layout or for changing a layout's paper,
 * with one page for postcards and one for envelopes. Standard papers and custom papers are loaded
 * first, then category combos fill the paper lists. The selected list entry plus the direction
 * radios resolve to one TPaperFormat and its sheet in ChooseShownPaper. The result is cached in
 * paper, sheet, paperIndex and chosen, which UpdatePaperInfo and pnlCardPaint read for the labels
 * and the preview. The busy flag is shared by every handler. Code that changes controls itself
 * raises it, so signals from those changes don't recurse into SelectFormat, and then calls
 * SelectFormat once at the end.
 */
#include "designers/dialogs/LytFmt.h"

#include "common/app/HandlerGuard.h"
#include "common/app/ProductInfo.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/PaintPanel.h"
#include "common/ui/AppSub.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"
#include "designers/dialogs/CstmLyt.h"
#include "designers/dialogs/PaperDialogParts.h"
#include "designers/model/PaperLists.h"
#include "drawing/model/Stretch.h"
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

const QColor PreviewGrey(128, 128, 128);

// TenthMm counts tenths of a millimetre, so width 1000 and height 1480 give "100.0 x 148.0 mm".
QString SizeText(TenthMm width, TenthMm height)
{
    return QString::asprintf("%.1f x %.1f mm", width.value() / 10.0, height.value() / 10.0);
}

// Sheet indexes are 1-based, and 0 means a single paper with no sheet. For k = 1 the result is
// sheets[0], and k = 0 or k beyond the vector's size gives null.
const TSheetLayout *SheetOf(const QVector<TSheetLayout> &sheets, int32_t k)
{
    return k >= 1 && k <= sheets.size() ? &sheets[k - 1] : nullptr;
}

} // namespace

TNewLayoutDialog::TNewLayoutDialog(QWidget *owner) : QDialog(owner)
{
    ui.setupUi(this);
    DialogConventions::install(this);
    ObjectDialogParts::HelpKey(this, &helpContext);
    // FormCreate runs before any connection exists, so the control changes it makes reach no
    // handler.
    FormCreate();

    connect(ui.cbxPaperKind, &QComboBox::currentIndexChanged, this,
            Guarded(this, &TNewLayoutDialog::cbxPaperKindChange));
    connect(ui.cbxPstCategory, &QComboBox::currentIndexChanged, this,
            Guarded([this] { CategoryChange(PaperPostcard); }));
    connect(ui.cbxEnvCategory, &QComboBox::currentIndexChanged, this,
            Guarded([this] { CategoryChange(PaperEnvelope); }));
    for (QListWidget *list : {ui.lbPostcard, ui.lbEnvelope})
        connect(list, &QListWidget::currentRowChanged, this, Guarded([this] { SelectFormat(); }));
    // Toggling one button of a pair emits for both, once unchecked and once checked. Acting only
    // on the checked signal runs SelectFormat once per change.
    for (QRadioButton *button : {ui.rbPostCardV, ui.rbPostCardH, ui.rbEnvWordV, ui.rbEnvWordH})
        connect(button, &QRadioButton::toggled, this, Guarded([this](bool checked) {
                    if (checked)
                        SelectFormat();
                }));
    for (QRadioButton *button : {ui.rbEnvCardV, ui.rbEnvCardH})
        connect(button, &QRadioButton::toggled, this, Guarded([this](bool checked) {
                    if (checked)
                        rbEnvCardClick();
                }));
    // The data side changes only what pnlCardPaint draws, so a repaint is enough.
    connect(ui.rbEnvSender, &QRadioButton::toggled, this, Guarded([this] { ui.pnlCard->update(); }));
    for (QPushButton *button : {ui.bbtnPstAdd, ui.bbtnEnvAdd})
        connect(button, &QPushButton::clicked, this, Guarded(this, &TNewLayoutDialog::bbtnCustomClick));
    for (QPushButton *button : {ui.bbtnPstDelete, ui.bbtnEnvDelete})
        connect(button, &QPushButton::clicked, this, Guarded(this, &TNewLayoutDialog::bbtnCustomDeleteClick));
    ui.pnlCard->OnPaint = [this](TPaintPanel *, QPainter &painter, const QRect &rect) {
        RunGuarded([&] { pnlCardPaint(painter, rect); });
    };
    // Enter in a paper list goes on to the chosen direction button.
    DialogConventions::setEnterRoute(ui.lbPostcard, [this] {
        (ui.rbPostCardH->isChecked() ? ui.rbPostCardH : ui.rbPostCardV)->setFocus();
        // Returning true tells the route that Enter was handled here.
        return true;
    });
    DialogConventions::setEnterRoute(ui.lbEnvelope, [this] {
        (ui.rbEnvCardH->isChecked() ? ui.rbEnvCardH : ui.rbEnvCardV)->setFocus();
        return true;
    });
}

TNewLayoutDialog::~TNewLayoutDialog()
{
    // Clearing the paint callback and disconnecting the handlers keep repaints and signals raised
    // while child widgets are torn down from reaching a dialog that is being destroyed.
    ui.pnlCard->OnPaint = nullptr;
    for (QObject *control : std::initializer_list<QObject *>{
             ui.cbxPaperKind, ui.cbxPstCategory, ui.cbxEnvCategory, ui.lbPostcard, ui.lbEnvelope, ui.rbPostCardV,
             ui.rbPostCardH, ui.rbEnvCardV, ui.rbEnvCardH, ui.rbEnvWordV, ui.rbEnvWordH, ui.rbEnvSender})
        control->disconnect(this);
    // Custom papers added or deleted during the session are written only here, so Cancel keeps
    // them as well.
    RunGuarded([this] { SaveCustomPapers(); });
}

void TNewLayoutDialog::FormCreate()
{
    {
        // While busy is set, the category and list signals fired by filling the controls return at
        // once. The single SelectFormat runs after the scope closes, because it would also return
        // while busy.
        BusyScope scope(busy);
        LoadStandardPapers();
        LoadCustomPapers();
        for (uint8_t kind : {PaperPostcard, PaperEnvelope}) {
            // Category -1 is the no-entry state when neither standard nor custom papers of the
            // kind exist.
            CategoryCombo(kind)->setCurrentIndex(CategoryCombo(kind)->count() > 0 ? 0 : -1);
            FillCategoryPapers(kind);
        }
        ui.rbPostCardV->setChecked(true);
        ui.rbEnvCardV->setChecked(true);
        ui.rbEnvWordV->setChecked(true);
        ui.rbEnvAdrs->setChecked(true);
        // Off unless the custom category is the one shown, as it is without standard papers of the kind.
        UpdateDeleteButton(PaperPostcard);
        UpdateDeleteButton(PaperEnvelope);
    }
    SelectFormat();
}

void TNewLayoutDialog::LoadStandardPapers()
{
    // The file reader is the free function of the same name, not this member.
    standard = ::LoadStandardPapers();
    FillCombo(ui.cbxPstCategory, CategoryEntries(standard.Papers, PaperPostcard));
    FillCombo(ui.cbxEnvCategory, CategoryEntries(standard.Papers, PaperEnvelope));
}

void TNewLayoutDialog::LoadCustomPapers()
{
    // Custom papers are loaded after the standard categories, so the custom entry, data 0, lands
    // last in each combo. IsCustomCategory relies on that position.
    PaperDialogParts::LoadCustomPapers(this, customs);
    customPostcards = customs.HasKind(PaperPostcard);
    customEnvelopes = customs.HasKind(PaperEnvelope);
    if (customPostcards)
        ui.cbxPstCategory->addItem(CustomCategory, 0);
    if (customEnvelopes)
        ui.cbxEnvCategory->addItem(CustomCategory, 0);
}

void TNewLayoutDialog::SaveCustomPapers()
{
    PaperDialogParts::SaveCustomPapers(this, customs);
}

void TNewLayoutDialog::SetChangeMode(bool change)
{
    if (change)
        setWindowTitle(QStringLiteral("用紙の変更"));
}

void TNewLayoutDialog::SetSenderData(bool sender)
{
    (sender ? ui.rbEnvSender : ui.rbEnvAdrs)->setChecked(true);
}

bool TNewLayoutDialog::GetSenderData() const
{
    return ui.rbEnvSender->isChecked();
}

const TPaperFormat &TNewLayoutDialog::GetPaperRecord(int n) const
{
    // An out-of-range n yields this default record instead of an invalid reference.
    static const TPaperFormat none;
    return n >= 0 && n < standard.Papers.size() ? standard.Papers[n] : none;
}

void TNewLayoutDialog::FillPaperList(int first, QListWidget *list) const
{
    FillList(list, ::FillPaperList(standard.Papers, first));
}

bool TNewLayoutDialog::CustomPaperNameExists(const QString &name, uint8_t kind) const
{
    return customs.NameExists(name, kind);
}

void TNewLayoutDialog::FillCustomPaperList(uint8_t kind, QListWidget *list) const
{
    FillList(list, ::FillCustomPaperList(customs, kind));
}

uint8_t TNewLayoutDialog::PageKind() const
{
    // Combo index 1 is the envelope and anything else, including -1, the postcard. The result also
    // serves as the page index in cbxPaperKindChange.
    return ui.cbxPaperKind->currentIndex() == 1 ? PaperEnvelope : PaperPostcard;
}

QComboBox *TNewLayoutDialog::CategoryCombo(uint8_t kind) const
{
    return kind == PaperEnvelope ? ui.cbxEnvCategory : ui.cbxPstCategory;
}

QListWidget *TNewLayoutDialog::PaperListOf(uint8_t kind) const
{
    return kind == PaperEnvelope ? ui.lbEnvelope : ui.lbPostcard;
}

QPushButton *TNewLayoutDialog::DeleteButton(uint8_t kind) const
{
    return kind == PaperEnvelope ? ui.bbtnEnvDelete : ui.bbtnPstDelete;
}

// This returns a reference so that adding or removing the custom category can update the flag
// through it.
bool &TNewLayoutDialog::HasCustom(uint8_t kind)
{
    return kind == PaperEnvelope ? customEnvelopes : customPostcards;
}

// The custom category is the last entry, present while the kind has custom papers; without standard
// papers of the kind it is the first and only one.
bool TNewLayoutDialog::IsCustomCategory(uint8_t kind) const
{
    const QComboBox *combo = CategoryCombo(kind);
    const bool custom = kind == PaperEnvelope ? customEnvelopes : customPostcards;
    // Example: with three standard categories plus the custom one, only index 3 of a count of 4 is
    // custom, and without the flag index 3 would be standard.
    return custom && combo->currentIndex() >= 0 && combo->currentIndex() == combo->count() - 1;
}

void TNewLayoutDialog::UpdateDeleteButton(uint8_t kind)
{
    DeleteButton(kind)->setEnabled(IsCustomCategory(kind) && HasCustom(kind));
}

void TNewLayoutDialog::cbxPaperKindChange()
{
    ui.pgcPaper->setCurrentIndex(PageKind());
    SelectFormat();
}

void TNewLayoutDialog::FillCategoryPapers(uint8_t kind)
{
    BusyScope scope(busy);
    QListWidget *list = PaperListOf(kind);
    // Postcard lists start from record 0. Envelope lists start from the number stored with the
    // selected category entry.
    if (IsCustomCategory(kind))
        FillCustomPaperList(kind, list);
    else if (CategoryCombo(kind)->currentIndex() >= 0)
        FillPaperList(kind == PaperEnvelope ? CurrentNumber(CategoryCombo(kind)) : 0, list);
    else
        list->clear();
    // Selecting row 0 happens inside the busy scope, so it does not trigger SelectFormat by
    // itself.
    if (list->count() > 0)
        list->setCurrentRow(0);
}

void TNewLayoutDialog::CategoryChange(uint8_t kind)
{
    // Programmatic combo changes made under busy fall through here without refilling.
    if (busy)
        return;
    FillCategoryPapers(kind);
    UpdateDeleteButton(kind);
    // A change on the hidden page refills its list but leaves the current choice alone.
    if (kind == PageKind())
        SelectFormat();
}

// For a custom paper only the buttons matching its stored direction stay enabled, because a custom
// paper fixes its orientation. Standard papers keep both buttons enabled, except envelope vertical
// writing, which is turned off while the envelope lies sideways.
void TNewLayoutDialog::SetDirectionButtons(uint8_t kind, int32_t direction, bool custom)
{
    const TDirectionChoice choice = AddressDirectionChoice(kind, direction);
    if (kind == PaperPostcard) {
        (choice.HorizontalWriting ? ui.rbPostCardH : ui.rbPostCardV)->setChecked(true);
        ui.rbPostCardV->setEnabled(!custom || !choice.HorizontalWriting);
        ui.rbPostCardH->setEnabled(!custom || choice.HorizontalWriting);
        return;
    }
    (choice.Sideways ? ui.rbEnvCardH : ui.rbEnvCardV)->setChecked(true);
    (choice.HorizontalWriting ? ui.rbEnvWordH : ui.rbEnvWordV)->setChecked(true);
    ui.rbEnvCardV->setEnabled(!custom || !choice.Sideways);
    ui.rbEnvCardH->setEnabled(!custom || choice.Sideways);
    ui.rbEnvWordV->setEnabled(custom ? !choice.HorizontalWriting : !choice.Sideways);
    ui.rbEnvWordH->setEnabled(!custom || choice.HorizontalWriting);
}

void TNewLayoutDialog::rbEnvCardClick()
{
    if (busy)
        return;
    {
        BusyScope scope(busy);
        // The buttons that FollowWritingSide toggles would each call SelectFormat; busy holds them
        // off until the single call below.
        FollowWritingSide(ui.rbEnvCardV, ui.rbEnvCardH, ui.rbEnvWordV, ui.rbEnvWordH);
    }
    SelectFormat();
}

void TNewLayoutDialog::SelectFormat()
{
    if (busy)
        return;
    // Busy stays set while SetDirectionButtons checks radios, so their toggled signals do not
    // start another selection.
    BusyScope scope(busy);
    if (!ChooseShownPaper())
        ChooseNothing();
    UpdateChoiceButtons();
    UpdatePaperInfo();
}

bool TNewLayoutDialog::ChooseShownPaper()
{
    const uint8_t kind = PageKind();
    const QListWidget *list = PaperListOf(kind);
    if (!list->currentItem())
        return false;
    const int32_t number = CurrentNumber(list);
    if (IsCustomCategory(kind)) {
        // In the custom category a list entry's number is the custom paper's id, and paperIndex
        // stores it in the encoding made by CustomPaperIndex.
        const int i = customs.IndexOfId(number, kind);
        if (i < 0)
            return false;
        paperIndex = CustomPaperIndex(number);
        paper = customs.Papers[i].Paper();
        SetDirectionButtons(kind, paper.Direction(), true);
        const TSheetLayout *custom = SheetOf(customs.Sheets, paper.SheetIndex());
        sheet = custom ? *custom : TSheetLayout();
    } else {
        const TDirectionChoice choice = kind == PaperPostcard
                                            ? TDirectionChoice{ui.rbPostCardH->isChecked(), false}
                                            : TDirectionChoice{ui.rbEnvWordH->isChecked(), ui.rbEnvCardH->isChecked()};
        // For standard papers, the list number together with the checked writing direction, and
        // for envelopes the orientation, picks the actual Lyt.fmt record.
        const int32_t index = AddressPaperIndex(kind, number, choice);
        if (index < 0 || index >= standard.Papers.size())
            return false;
        paperIndex = index;
        paper = standard.Papers[index];
        // This re-enables the buttons a custom paper may have disabled. Envelope vertical writing
        // stays available only while the envelope is upright.
        for (QRadioButton *button :
             {ui.rbPostCardV, ui.rbPostCardH, ui.rbEnvCardV, ui.rbEnvCardH, ui.rbEnvWordH, ui.rbEnvWordV})
            button->setEnabled(button != ui.rbEnvWordV || ui.rbEnvCardV->isChecked());
        const TSheetLayout *own = standard.Sheet(paper.SheetIndex());
        sheet = own ? *own : TSheetLayout();
    }
    barcodeFit = AddressBarcodeFit(paper);
    chosen = true;
    return true;
}

// A page that shows no paper (its list empty, after its last custom paper went or without Lyt.fmt)
// chooses none, so OK cannot hand back a paper of the other page or a deleted one.
void TNewLayoutDialog::ChooseNothing()
{
    chosen = false;
    paperIndex = 0;
    paper = TPaperFormat();
    sheet = TSheetLayout();
    barcodeFit = TBarcodeFit();
}

// Without a chosen paper (Lyt.fmt missing or empty) there is nothing to accept or to register from.
void TNewLayoutDialog::UpdateChoiceButtons()
{
    for (QPushButton *button : {ui.btnOK, ui.bbtnPstAdd, ui.bbtnEnvAdd})
        button->setEnabled(chosen);
}

void TNewLayoutDialog::UpdatePaperInfo()
{
    // The hourglass covers the background load and resampling below.
    HourglassCursor hourglass;
    const QString size = SizeText(paper.Width(), paper.Height());
    if (PageKind() == PaperPostcard) {
        ui.lblPostCardSize->setText(size);
        // A SheetIndex below 1 means a single paper, so the sheet size equals the paper size and
        // the count is 1 x 1. A sheet with 2 columns and 5 rows shows "2 x 5 枚".
        const bool single = paper.SheetIndex() < 1;
        ui.lblPostCardSheetSize->setText(single ? size : SizeText(sheet.SheetWidth, sheet.SheetHeight));
        ui.lblPostCardNum->setText(single ? QStringLiteral("1 x 1 枚")
                                          : QString::asprintf("%d x %d 枚", sheet.Columns, sheet.Rows));
    } else {
        ui.lblEnvlopeSize->setText(size);
    }
    background = LoadPaperBackground(paper);
    // A default preview is empty, which hides pnlCard when nothing is chosen.
    preview = chosen ? NewLayoutPreview(paper, sheet, ui.pnlPreview->size()) : TPaperPreview();
    ui.pnlCard->setGeometry(preview.Panel);
    ui.pnlCard->setVisible(!preview.IsEmpty());
    scaledBackground = QImage();
    // The image is resampled once here to one cell's size, so painting only copies it.
    if (!background.isNull() && !preview.Cell.isEmpty()) {
        scaledBackground = background;
        ResampleBitmap(scaledBackground, nullptr, preview.Cell.width(), preview.Cell.height(), 2);
    }
    ui.pnlNoBarcode->setVisible(chosen && barcodeFit.NoBarcode);
    ui.pnlCard->update();
}

void TNewLayoutDialog::pnlCardPaint(QPainter &painter, const QRect &)
{
    const QRect all(QPoint(0, 0), ui.pnlCard->size());
    const bool envelope = PageKind() == PaperEnvelope;
    const bool sender = envelope && ui.rbEnvSender->isChecked();
    // The sender side of an envelope is drawn without the paper image.
    const bool image = !scaledBackground.isNull() && !sender;
    const bool onSheet = paper.SheetIndex() >= 1;
    QColor fill = Qt::white;
    // For sheets, a top-left pixel that is not white marks a tinted background, and its centre
    // pixel colour fills the whole sheet behind the cells.
    if (image && onSheet && scaledBackground.pixelColor(0, 0) != QColor(Qt::white))
        fill = scaledBackground.pixelColor(scaledBackground.width() / 2, scaledBackground.height() / 2);
    painter.fillRect(all, fill);
    if (image && !onSheet)
        painter.drawImage(0, 0, scaledBackground);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(PreviewGrey);
    // Shrinking by one pixel keeps the outline inside the widget, since drawRect paints one pixel
    // past the rectangle's right and bottom.
    painter.drawRect(all.adjusted(0, 0, -1, -1));
    if (onSheet)
        for (int r = 0; r < preview.Rows; ++r)
            for (int c = 0; c < preview.Columns; ++c) {
                const QRect cell = preview.CellRect(c, r);
                if (image)
                    painter.drawImage(cell.topLeft(), scaledBackground);
                painter.drawRect(cell.adjusted(0, 0, -1, -1));
            }
    painter.setPen(Qt::blue);
    for (int i = 0; i < preview.Frames.size(); ++i) {
        // On envelopes, frames 0 to 3 belong to the address side and the rest to the sender side;
        // only the side shown is outlined.
        if (envelope && (sender ? i < 4 : i > 3))
            continue;
        if (i == TPaperFormat::NormalBarcode && barcodeFit.NoBarcode)
            continue;
        painter.drawRect(preview.Frames[i].adjusted(0, 0, -1, -1));
    }
}

void TNewLayoutDialog::SelectPaper(int32_t index)
{
    {
        BusyScope scope(busy);
        // This keeps the caller's index before any fallback, so the in-use checks compare against
        // the layout's real paper.
        openPaperIndex = index;
        int custom = -1;
        if (IsCustomPaperIndex(index)) {
            const int32_t id = CustomPaperId(index);
            // The id is searched under both kinds, because the index alone does not say which kind
            // the custom paper is.
            custom = customs.IndexOfId(id, PaperPostcard);
            if (custom < 0)
                custom = customs.IndexOfId(id, PaperEnvelope);
        }
        // Kind values above 1 are neither postcard nor envelope.
        if (custom < 0 && (index < 0 || index >= standard.Papers.size() || standard.Papers[index].Kind() > 1))
            index = 0; // a custom paper that is gone, or no address paper: record 0
        // Without standard papers there is no record 0 to fall back on, so nothing is preselected
        // and the choice buttons stay as they are.
        if (custom < 0 && standard.Papers.isEmpty())
            return;
        paperIndex = index;
        paper = custom >= 0 ? customs.Papers[custom].Paper() : standard.Papers[index];
        const uint8_t kind = paper.Kind() == PaperEnvelope ? PaperEnvelope : PaperPostcard;
        const TSheetLayout *own =
            custom >= 0 ? SheetOf(customs.Sheets, paper.SheetIndex()) : standard.Sheet(paper.SheetIndex());
        sheet = own ? *own : TSheetLayout();
        ui.cbxPaperKind->setCurrentIndex(kind);
        ui.pgcPaper->setCurrentIndex(kind);
        QComboBox *combo = CategoryCombo(kind);
        QListWidget *list = PaperListOf(kind);
        // For a standard paper, the category is found by its text. When no category matches, the
        // first one is used.
        combo->setCurrentIndex(custom >= 0 ? combo->count() - 1 : std::max(0, combo->findText(paper.Category())));
        // This fills the list and selects row 0, then the next line moves the selection to the
        // paper's own row by name. Busy keeps both steps from running SelectFormat, since the
        // paper was already set above.
        FillCategoryPapers(kind);
        list->setCurrentRow(RowOfText(list, paper.Name()));
        UpdateDeleteButton(kind);
        SetDirectionButtons(kind, paper.Direction(), custom >= 0);
        barcodeFit = AddressBarcodeFit(paper);
        chosen = true;
    }
    UpdateChoiceButtons();
    UpdatePaperInfo();
}

void TNewLayoutDialog::bbtnCustomClick()
{
    const uint8_t kind = PageKind();
    TCustomPaper record;
    {
        TCustomLayoutFormatDialog dialog(*this);
        CenterForm(&dialog, this);
        // When the current choice is a custom paper, that paper is opened for editing as the
        // starting point. If it has vanished, nothing is done.
        if (IsCustomPaperIndex(paperIndex)) {
            const int i = customs.IndexOfId(CustomPaperId(paperIndex), kind);
            if (i < 0)
                return;
            dialog.SetCustomPaper(customs.Papers[i]);
        } else if (paper.SheetIndex() < 1) {
            dialog.SetBasePaper(paperIndex);
        } else {
            // A paper of a sheet is no base: the first single paper of the kind stands in.
            dialog.SetBasePaper(kind == PaperPostcard ? 0 : ui.cbxEnvCategory->itemData(0).toInt());
        }
        if (dialog.exec() != QDialog::Accepted)
            return;
        dialog.GetCustomPaper(record);
    }
    ui.pnlCard->update();
    // The new record goes into the in-memory list, which the destructor writes to disk.
    customs.Append(record);
    QComboBox *combo = CategoryCombo(kind);
    QListWidget *list = PaperListOf(kind);
    {
        BusyScope scope(busy);
        // The first custom paper of a kind creates the custom category entry at the end of the
        // combo, matching the layout IsCustomCategory expects.
        if (!HasCustom(kind)) {
            combo->addItem(CustomCategory, 0);
            HasCustom(kind) = true;
        }
        combo->setCurrentIndex(combo->count() - 1);
        FillCategoryPapers(kind);
        list->setCurrentRow(list->count() - 1);
    }
    // SelectFormat runs outside the busy scope, so it picks up the newly selected row.
    SelectFormat();
    UpdateDeleteButton(kind);
}

void TNewLayoutDialog::bbtnCustomDeleteClick()
{
    const uint8_t kind = PageKind();
    QListWidget *list = PaperListOf(kind);
    if (!IsCustomCategory(kind) || !list->currentItem())
        return;
    const int32_t id = CurrentNumber(list);
    // The layout that opened the dialog may not lose its paper.
    if (openPaperIndex == CustomPaperIndex(id)) {
        MessageBoxPos(this, QStringLiteral("使用中の用紙は削除できません  "), ProductTitle(),
                      MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
        return;
    }
    const int i = customs.IndexOfId(id, kind);
    if (i >= 0)
        customs.Papers.removeAt(i);
    const int row = list->currentRow();
    {
        BusyScope scope(busy);
        // Removing the item under busy stops currentRowChanged from choosing a neighbour midway.
        delete list->takeItem(row);
    }
    if (list->count() > 0) {
        {
            BusyScope scope(busy);
            // The selection stays on the same row, or on the new last row. Deleting row 2 of 3
            // leaves two rows, so row min(2, 1) = 1 is selected.
            list->setCurrentRow(std::min(row, list->count() - 1));
        }
        SelectFormat();
    } else {
        QComboBox *combo = CategoryCombo(kind);
        {
            BusyScope scope(busy);
            // Once the last custom paper is gone, the trailing custom entry is dropped and the
            // flag cleared. The first standard category is then shown, or none.
            combo->removeItem(combo->count() - 1);
            HasCustom(kind) = false;
            combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
        }
        // This runs outside busy, so it refills the list and reselects. With no categories left,
        // ChooseShownPaper fails and ChooseNothing runs.
        CategoryChange(kind);
    }
    UpdateDeleteButton(kind);
}

bool TNewLayoutDialog::FormCloseQuery(int result)
{
    // Accepting always closes. Any other result closes only if OpenPaperStillThere agrees, given a
    // check of whether a custom id still exists under either kind.
    return result == QDialog::Accepted || OpenPaperStillThere(this, openPaperIndex, [this](int32_t id) {
               return customs.IndexOfId(id, PaperPostcard) >= 0 || customs.IndexOfId(id, PaperEnvelope) >= 0;
           });
}

void TNewLayoutDialog::done(int result)
{
    bool close = false;
    // If the guarded check does not complete, the dialog closes anyway rather than staying open.
    if (!RunGuarded([&] { close = FormCloseQuery(result); }) || close)
        QDialog::done(result);
}
