/*
 * Edits a custom label or card sheet against a base paper taken from the owning new-paper dialog.
 * Setting a base copies it into the paper being made and its stored sheet; showing turns these
 * into the ten displayed values, and every typed value runs ApplyLimits, which constrains all ten,
 * rescales the frames, rebuilds the stored sheet and refreshes the controls and preview. The busy
 * flag is raised while controls are set from code, so the change handlers return at once instead
 * of re-entering this chain; a base change drops the edits made so far.
 */
#include "designers/dialogs/CstmLbl.h"

#include "common/app/HandlerGuard.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/NumEdit.h"
#include "common/controls/PaintPanel.h"
#include "common/controls/UpDownEdit.h"
#include "common/ui/Hourglass.h"
#include "designers/dialogs/LblFmt.h"
#include "designers/dialogs/PaperDialogParts.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>

using namespace PaperDialogParts;

namespace {

const QColor PreviewGrey(128, 128, 128);

// A count typed: a whole number of 0 or more, above 32767 taken as 32767; nothing for any other text.
std::optional<qint64> CountFromText(const QString &text)
{
    // Examples: " 12 " gives 12 and "40000" gives 32767, while an empty text, "-3" and "1.5" give
    // nothing because a sign or point is not a digit.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    // A digit string too long for 64 bits fails to convert and is capped at 32767 as well.
    return ok ? std::min<qint64>(value, 32767) : 32767;
}

bool IsCount(int tag)
{
    // The two count values take whole numbers; every other value is a length in tenths with the
    // paper-size rule.
    return tag == ColumnsValue || tag == RowsValue;
}

} // namespace

TCustomLabelDialog::TCustomLabelDialog(TNewLabelDialog &owner) : QDialog(&owner), owner(owner)
{
    ui.setupUi(this);
    DialogConventions::install(this);
    ObjectDialogParts::HelpKey(this, &helpContext);
    for (int tag = 0; tag < LabelValueCount; ++tag) {
        TUpDownEdit *value = ui.values[tag];
        if (IsCount(tag)) {
            value->setTypedRule(CountFromText);
        } else {
            value->setTenths(true);
            value->setTypedRule(PaperSizeFromText);
        }
        // The tag is captured so one handler serves all ten values and knows which entry of values
        // to take.
        value->OnChange = [this, tag](TUpDownEdit *) { RunGuarded([this, tag] { ValueChange(tag); }); };
    }
    for (QComboBox *combo : {ui.cbxLblCategory, ui.cbxCrdCategory})
        connect(combo, &QComboBox::currentIndexChanged, this, Guarded(this, &TCustomLabelDialog::CategoryChange));
    for (QListWidget *list : {ui.lbLabel, ui.lbCard})
        connect(list, &QListWidget::currentRowChanged, this, Guarded(this, &TCustomLabelDialog::BaseChange));
    // toggled also fires for the button losing its check; reacting only to the checked one handles
    // each change once.
    for (QRadioButton *button : {ui.rbLblV, ui.rbLblH, ui.rbCrdWordV, ui.rbCrdWordH})
        connect(button, &QRadioButton::toggled, this, Guarded([this](bool checked) {
                    if (checked)
                        BaseChange();
                }));
    for (QRadioButton *button : {ui.rbCrdV, ui.rbCrdH})
        connect(button, &QRadioButton::toggled, this, Guarded([this](bool checked) {
                    if (checked)
                        rbCrdClick();
                }));
    ui.pnlCard->OnPaint = [this](TPaintPanel *, QPainter &painter, const QRect &rect) {
        RunGuarded([&] { pnlCardPaint(painter, rect); });
    };
}

// Callbacks and connections are cut first, so signals or paints raised while the child widgets are
// torn down no longer reach this dialog's members.
TCustomLabelDialog::~TCustomLabelDialog()
{
    ui.pnlCard->OnPaint = nullptr;
    for (TUpDownEdit *value : ui.values)
        value->OnChange = nullptr;
    for (QObject *control :
         std::initializer_list<QObject *>{ui.cbxLblCategory, ui.cbxCrdCategory, ui.lbLabel, ui.lbCard, ui.rbLblV,
                                          ui.rbLblH, ui.rbCrdWordV, ui.rbCrdWordH, ui.rbCrdV, ui.rbCrdH})
        control->disconnect(this);
}

void TCustomLabelDialog::SetBasePaper(int32_t paperIndex)
{
    {
        // Busy for the whole setup: filling the combo and list and checking the radio buttons
        // would otherwise each run CategoryChange or BaseChange halfway through.
        BusyScope scope(busy);
        base = owner.GetPaperRecord(paperIndex);
        baseIndex = paperIndex;
        paper = base;
        // The paper's sheet index is one above the owner's sheet record index.
        sheet = owner.GetSheetRecord(base.SheetIndex() - 1);
        helpContext = 241;
        QVector<TPaperFormat> papers;
        for (int n = 0; n < owner.PaperCount(); ++n)
            papers.append(owner.GetPaperRecord(n));
        QComboBox *combo = IsCard() ? ui.cbxCrdCategory : ui.cbxLblCategory;
        QListWidget *list = IsCard() ? ui.lbCard : ui.lbLabel;
        ui.pgcBase->setCurrentWidget(IsCard() ? ui.tsCard : ui.tsLabel);
        FillCombo(combo, LabelCategoryEntries(papers, base.Kind()));
        // A category not in the combo (findText gives -1) falls back to the first item; a name not
        // in the list likewise falls back to row 0.
        combo->setCurrentIndex(std::max(0, combo->findText(base.Category())));
        owner.FillPaperList(CurrentNumber(combo), list);
        const int row = RowOfText(list, base.Name());
        list->setCurrentRow(row >= 0 ? row : 0);
        const TLabelDirectionChoice choice = LabelDirectionChoice(base.Kind(), base.Direction());
        if (IsCard()) {
            (choice.Sideways ? ui.rbCrdH : ui.rbCrdV)->setChecked(true);
            (choice.VerticalWriting ? ui.rbCrdWordV : ui.rbCrdWordH)->setChecked(true);
            // Vertical writing is offered only for a sideways card; the values are not shown here
            // but wait for showEvent.
            ui.rbCrdWordV->setEnabled(choice.Sideways);
        } else {
            (choice.Sideways ? ui.rbLblH : ui.rbLblV)->setChecked(true);
        }
    }
}

void TCustomLabelDialog::SetCustomPaper(const TCustomPaper &record)
{
    // SetBasePaper resets paper and sheet to the base's; the custom paper then replaces the paper,
    // and its own sheet comes only with a later SetSheet.
    SetBasePaper(record.BaseIndex());
    paper = record.Paper();
}

void TCustomLabelDialog::SetSheet(const TSheetLayout &stored)
{
    sheet = stored;
}

void TCustomLabelDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The limits wait until here: a custom paper larger than its base's sheet comes with a sheet of
    // its own, and limits taken from the base's sheet would cut it down.
    if (!event->spontaneous())
        RunGuarded([this] { ShowPaper(); });
}

void TCustomLabelDialog::ShowPaper()
{
    // A sideways paper's stored sheet is turned to the shown orientation first, so the ten values
    // match what is displayed.
    values = DisplayedValues(DisplayedSheet(sheet, Sideways(), paper.Height()), paper.Width(), paper.Height());
    ApplyLimits();
}

void TCustomLabelDialog::GetCustomPaper(TCustomPaper &record, TSheetLayout &stored) const
{
    record = NewCustomPaper(paper, baseIndex, ui.edName->text());
    record.SetWritingFlag(CustomWritingFlag(base));
    stored = sheet;
}

void TCustomLabelDialog::CategoryChange()
{
    if (busy)
        return;
    {
        BusyScope scope(busy);
        // Refilling the list under busy keeps its row change from calling BaseChange mid-fill;
        // BaseChange then runs once, for row 0, after the scope ends.
        QComboBox *combo = IsCard() ? ui.cbxCrdCategory : ui.cbxLblCategory;
        QListWidget *list = IsCard() ? ui.lbCard : ui.lbLabel;
        owner.FillPaperList(CurrentNumber(combo), list);
        list->setCurrentRow(0);
    }
    BaseChange();
}

void TCustomLabelDialog::rbCrdClick()
{
    if (busy)
        return;
    {
        BusyScope scope(busy);
        FollowWritingSide(ui.rbCrdH, ui.rbCrdV, ui.rbCrdWordV, ui.rbCrdWordH);
    }
    BaseChange();
}

void TCustomLabelDialog::BaseChange()
{
    if (busy)
        return;
    const QListWidget *list = IsCard() ? ui.lbCard : ui.lbLabel;
    // An empty list has no current item and leaves the base as it is.
    if (!list->currentItem())
        return;
    const TLabelDirectionChoice choice = IsCard()
                                             ? TLabelDirectionChoice{ui.rbCrdH->isChecked(), ui.rbCrdWordV->isChecked()}
                                             : TLabelDirectionChoice{ui.rbLblH->isChecked(), false};
    const int32_t index = LabelPaperIndex(base.Kind(), CurrentNumber(list), choice);
    // The current base, an index outside the owner's papers or a paper of another kind changes
    // nothing; otherwise the edits are dropped and the new base's paper and sheet are shown.
    if (index == baseIndex || index < 0 || index >= owner.PaperCount() ||
        owner.GetPaperRecord(index).Kind() != base.Kind())
        return;
    base = owner.GetPaperRecord(index);
    baseIndex = index;
    paper = base;
    sheet = owner.GetSheetRecord(base.SheetIndex() - 1);
    ShowPaper();
}

void TCustomLabelDialog::ValueChange(int tag)
{
    if (busy)
        return;
    // Only the changed entry is taken from its control; ApplyLimits then works on all ten
    // together.
    values[tag] = ui.values[tag]->value();
    ApplyLimits();
}

void TCustomLabelDialog::ApplyLimits()
{
    // The global ApplyLimits returns the values brought within bounds, with each value's minimum,
    // maximum and whether it may change.
    const TLabelLimits limits = ::ApplyLimits(values);
    values = limits.Values;
    {
        BusyScope scope(busy);
        for (int tag = 0; tag < LabelValueCount; ++tag) {
            TUpDownEdit *value = ui.values[tag];
            // A maximum below the minimum is raised to it, so the range is never inverted: minimum
            // 50 and maximum 30 give 50 to 50.
            value->setRange(limits.Minimum[tag], std::max(limits.Minimum[tag], limits.Maximum[tag]));
            value->upButton()->setEnabled(limits.Enabled[tag]);
            value->downButton()->setEnabled(limits.Enabled[tag]);
            value->edit()->setReadOnly(!limits.Enabled[tag]);
            // A value that cannot change shows the button face, as a disabled control would.
            QPalette look = palette();
            if (!limits.Enabled[tag])
                look.setColor(QPalette::Base, look.color(QPalette::Button));
            value->edit()->setPalette(look);
        }
    }
    // The label size drives the rescaling of the paper's frames from the base, and the label
    // height is also used to turn the sheet back to its stored form.
    const TenthMm labelWidth(values[LabelWidthValue]);
    const TenthMm labelHeight(values[LabelHeightValue]);
    ::ScaleFrames(paper, base, labelWidth, labelHeight, LabelFixedFrames(base));
    sheet = StoredSheet(SheetOfValues(values), Sideways(), labelHeight);
    UpdateControls();
}

void TCustomLabelDialog::UpdateControls()
{
    {
        // Setting the values under busy keeps ValueChange from running ApplyLimits again for each
        // control.
        BusyScope scope(busy);
        for (int tag = 0; tag < LabelValueCount; ++tag)
            ui.values[tag]->setValue(values[tag]);
    }
    // The barcode check uses the paper's length along the base's longer side, its width when the
    // base is wider or square, else its height; cards never hide the barcode.
    const TenthMm length = base.Width() >= base.Height() ? paper.Width() : paper.Height();
    noBarcode = !IsCard() && BarcodeFitFor(length).NoBarcode;
    UpdatePreview();
}

void TCustomLabelDialog::UpdatePreview()
{
    HourglassCursor hourglass;
    preview = LabelSheetPreview(paper, sheet, ui.pnlPreview->size());
    // An empty preview hides the card panel and gives it an empty geometry.
    ui.pnlCard->setGeometry(preview.IsEmpty() ? QRect() : preview.Panel);
    ui.pnlCard->setVisible(!preview.IsEmpty());
    ui.pnlCard->update();
}

void TCustomLabelDialog::pnlCardPaint(QPainter &painter, const QRect &)
{
    const QRect all(QPoint(0, 0), ui.pnlCard->size());
    painter.fillRect(all, Qt::white);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    // Rectangles shrink by one pixel because a one-pixel outline covers one pixel past the right
    // and bottom of its rect; this keeps the outlines inside.
    painter.drawRect(all.adjusted(0, 0, -1, -1));
    painter.setPen(PreviewGrey);
    for (int r = 0; r < preview.Rows; ++r)
        for (int c = 0; c < preview.Columns; ++c)
            painter.drawRect(preview.CellRect(c, r).adjusted(0, 0, -1, -1));
    // The barcode is the label sets' last frame.
    const int hidden = noBarcode ? int(preview.Frames.size()) - 1 : -1;
    // hidden is -1 when the barcode fits, which matches no frame, so every frame is drawn.
    painter.setPen(Qt::blue);
    for (int i = 0; i < preview.Frames.size(); ++i)
        if (i != hidden)
            painter.drawRect(preview.Frames[i].adjusted(0, 0, -1, -1));
}

bool TCustomLabelDialog::FormCloseQuery(int result)
{
    // Cancel or any other result closes at once; OK closes only when the name passes, checked
    // against the owner's custom papers of the same kind.
    return result != QDialog::Accepted || CustomPaperNameAccepted(this, ui.edName, [this](const QString &name) {
               return owner.CustomPaperNameExists(name, paper.Kind());
           });
}

void TCustomLabelDialog::done(int result)
{
    bool close = false;
    // When RunGuarded returns false the dialog closes with the result as well; only a completed
    // check answering false keeps it open.
    if (!RunGuarded([&] { close = FormCloseQuery(result); }) || close)
        QDialog::done(result);
}
