/*
 * Edits a custom postcard or envelope format against a base paper from the owning new-layout
 * dialog; only the paper's width and height change here. A base, chosen by list and direction
 * buttons, is copied into the paper being made; each size change rescales the frames from the base
 * and runs UpdateControls, which shows the size, reloads the background and rebuilds the preview
 * drawn by pnlCardPaint. The busy flag is raised while controls are set from code, so the list,
 * radio and category handlers return at once.
 */
#include "designers/dialogs/CstmLyt.h"

#include "common/app/HandlerGuard.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/PaintPanel.h"
#include "common/controls/UpDownEdit.h"
#include "common/ui/Hourglass.h"
#include "designers/dialogs/LytFmt.h"
#include "designers/dialogs/PaperDialogParts.h"
#include "designers/model/PaperFiles.h"
#include "designers/model/PaperLists.h"
#include "drawing/model/Stretch.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QStackedWidget>

#include <algorithm>

using namespace PaperDialogParts;

TCustomLayoutFormatDialog::TCustomLayoutFormatDialog(TNewLayoutDialog &owner) : QDialog(&owner), owner(owner)
{
    ui.setupUi(this);
    DialogConventions::install(this);
    ObjectDialogParts::HelpKey(this, &helpContext);

    for (QListWidget *list : {ui.lbPostCard, ui.lbEnvelope})
        connect(list, &QListWidget::currentRowChanged, this, Guarded(this, &TCustomLayoutFormatDialog::BaseChange));
    for (QRadioButton *button : {ui.rbPostCardV, ui.rbPostCardH, ui.rbEnvWordV, ui.rbEnvWordH})
        connect(button, &QRadioButton::toggled, this, Guarded([this](bool checked) {
                    if (checked)
                        BaseChange();
                }));
    for (QRadioButton *button : {ui.rbEnvCardV, ui.rbEnvCardH})
        connect(button, &QRadioButton::toggled, this, Guarded([this](bool checked) {
                    if (checked)
                        rbEnvCardClick();
                }));
    connect(ui.cbxEnvCategory, &QComboBox::currentIndexChanged, this,
            Guarded(this, &TCustomLayoutFormatDialog::cbxEnvCategoryChange));
    // Either size control rescales the frames from the base at once.
    for (TUpDownEdit *size : {ui.udPaperWidth, ui.udPaperHeight})
        size->OnChange = [this](TUpDownEdit *) { RunGuarded([this] { ScaleFrames(); }); };
    ui.pnlCard->OnPaint = [this](TPaintPanel *, QPainter &painter, const QRect &rect) {
        RunGuarded([&] { pnlCardPaint(painter, rect); });
    };
}

TCustomLayoutFormatDialog::~TCustomLayoutFormatDialog()
{
    // Callbacks and connections are cut first, so nothing calls back into this dialog while its
    // children are torn down.
    ui.pnlCard->OnPaint = nullptr;
    ui.udPaperWidth->OnChange = nullptr;
    ui.udPaperHeight->OnChange = nullptr;
    for (QObject *control :
         std::initializer_list<QObject *>{ui.lbPostCard, ui.lbEnvelope, ui.rbPostCardV, ui.rbPostCardH, ui.rbEnvWordV,
                                          ui.rbEnvWordH, ui.rbEnvCardV, ui.rbEnvCardH, ui.cbxEnvCategory})
        control->disconnect(this);
}

void TCustomLayoutFormatDialog::SelectName(QListWidget *list, const QString &name)
{
    const int row = RowOfText(list, name);
    // A name not in the list falls back to the first row.
    list->setCurrentRow(row >= 0 ? row : 0);
}

void TCustomLayoutFormatDialog::SetBasePaper(int32_t paperIndex)
{
    {
        BusyScope scope(busy);
        base = owner.GetPaperRecord(paperIndex);
        paper = base;
        baseIndex = paperIndex;
        QVector<TPaperFormat> papers;
        for (int n = 0; n < owner.PaperCount(); ++n)
            papers.append(owner.GetPaperRecord(n));
        const TDirectionChoice choice = AddressDirectionChoice(base.Kind(), base.Direction());
        if (base.Kind() == PaperEnvelope) {
            ui.pgcBase->setCurrentWidget(ui.tsEnvelope);
            helpContext = 142;
            // Envelopes are grouped by category; postcards come as one list of single postcards.
            FillCombo(ui.cbxEnvCategory, CategoryEntries(papers, PaperEnvelope));
            ui.cbxEnvCategory->setCurrentIndex(std::max(0, ui.cbxEnvCategory->findText(base.Category())));
            owner.FillPaperList(CurrentNumber(ui.cbxEnvCategory), ui.lbEnvelope);
            SelectName(ui.lbEnvelope, base.Name());
            (choice.Sideways ? ui.rbEnvCardH : ui.rbEnvCardV)->setChecked(true);
            (choice.HorizontalWriting ? ui.rbEnvWordH : ui.rbEnvWordV)->setChecked(true);
            // Vertical writing is offered only when the envelope is not sideways.
            ui.rbEnvWordV->setEnabled(!choice.Sideways);
        } else {
            ui.pgcBase->setCurrentWidget(ui.tsPostcard);
            helpContext = 141;
            FillList(ui.lbPostCard, SinglePostcardEntries(papers));
            SelectName(ui.lbPostCard, base.Name());
            (choice.HorizontalWriting ? ui.rbPostCardH : ui.rbPostCardV)->setChecked(true);
        }
    }
    // The controls and preview are filled at once, after the busy scope ends.
    UpdateControls();
}

void TCustomLayoutFormatDialog::SetCustomPaper(const TCustomPaper &record)
{
    // SetBasePaper fills the controls from the base; the custom paper then replaces the paper and
    // they are filled again from it.
    SetBasePaper(record.BaseIndex());
    paper = record.Paper();
    UpdateControls();
}

void TCustomLayoutFormatDialog::GetCustomPaper(TCustomPaper &record) const
{
    TPaperFormat made = paper;
    // A paper resized away from its base drops the background name, as the background is drawn
    // only at the base size.
    if (!AtBaseSize())
        made.SetBackgroundName(QString());
    record = NewCustomPaper(made, baseIndex, ui.edName->text());
}

bool TCustomLayoutFormatDialog::AtBaseSize() const
{
    return paper.Width() == base.Width() && paper.Height() == base.Height();
}

void TCustomLayoutFormatDialog::BaseChange()
{
    if (busy)
        return;
    // The shown page decides between envelope and postcard; a postcard is never sideways in the
    // lookup.
    const bool envelope = ui.pgcBase->currentWidget() == ui.tsEnvelope;
    const QListWidget *list = envelope ? ui.lbEnvelope : ui.lbPostCard;
    if (!list->currentItem())
        return;
    const TDirectionChoice choice = envelope ? TDirectionChoice{ui.rbEnvWordH->isChecked(), ui.rbEnvCardH->isChecked()}
                                             : TDirectionChoice{ui.rbPostCardH->isChecked(), false};
    const int32_t index = AddressPaperIndex(envelope ? PaperEnvelope : PaperPostcard, CurrentNumber(list), choice);
    // The current base or an index outside the owner's papers changes nothing; otherwise any
    // resizing is dropped for the new base.
    if (index == baseIndex || index < 0 || index >= owner.PaperCount())
        return;
    base = owner.GetPaperRecord(index);
    paper = base;
    baseIndex = index;
    UpdateControls();
}

void TCustomLayoutFormatDialog::cbxEnvCategoryChange()
{
    if (busy)
        return;
    {
        // The list is refilled under busy so its row change waits; BaseChange then runs once, for
        // row 0.
        BusyScope scope(busy);
        owner.FillPaperList(CurrentNumber(ui.cbxEnvCategory), ui.lbEnvelope);
        ui.lbEnvelope->setCurrentRow(0);
    }
    BaseChange();
}

void TCustomLayoutFormatDialog::rbEnvCardClick()
{
    if (busy)
        return;
    {
        BusyScope scope(busy);
        // The writing buttons are adjusted to the new envelope direction before the base is looked
        // up again.
        FollowWritingSide(ui.rbEnvCardV, ui.rbEnvCardH, ui.rbEnvWordV, ui.rbEnvWordH);
    }
    BaseChange();
}

void TCustomLayoutFormatDialog::UpdateControls()
{
    {
        BusyScope scope(busy);
        // The size is clamped only for display; paper keeps its own width and height even outside
        // the controls' range.
        ui.udPaperWidth->setValue(std::clamp(paper.Width().value(), ui.udPaperWidth->low(), ui.udPaperWidth->high()));
        ui.udPaperHeight->setValue(
            std::clamp(paper.Height().value(), ui.udPaperHeight->low(), ui.udPaperHeight->high()));
    }
    // The barcode fit and the background are worked out again on every update, size changes
    // included.
    noBarcode = AddressBarcodeFit(paper).NoBarcode;
    background = LoadPaperBackground(paper);
    UpdatePreview();
}

// The frames are rescaled from the base's size to the sizes in the two controls, in tenths of a
// millimetre, with the fixed frames for the base's direction.
void TCustomLayoutFormatDialog::ScaleFrames()
{
    ::ScaleFrames(paper, base, TenthMm(ui.udPaperWidth->value()), TenthMm(ui.udPaperHeight->value()),
                  AddressFixedFrames(base.Direction()));
    UpdateControls();
}

void TCustomLayoutFormatDialog::UpdatePreview()
{
    HourglassCursor hourglass;
    preview = CustomPaperPreview(paper, ui.pnlPreview->size());
    ui.pnlCard->setGeometry(preview.Panel);
    ui.pnlCard->setVisible(!preview.IsEmpty());
    // The old resampled image is cleared first, so none is drawn when there is no background or
    // the preview is empty; otherwise a copy is resampled to the panel size.
    working = QImage();
    if (!background.isNull() && !preview.IsEmpty()) {
        working = background;
        ResampleBitmap(working, nullptr, preview.Panel.width(), preview.Panel.height(), 2);
    }
    ui.pnlCard->update();
}

void TCustomLayoutFormatDialog::pnlCardPaint(QPainter &painter, const QRect &)
{
    const QRect all(QPoint(0, 0), ui.pnlCard->size());
    painter.fillRect(all, Qt::white);
    // The background shows only at the base size, matching GetCustomPaper, which drops its name
    // otherwise.
    if (!working.isNull() && AtBaseSize())
        painter.drawImage(all, working); // without smoothing, as the painter is set up
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    painter.drawRect(all.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::blue);
    for (int i = 0; i < preview.Frames.size(); ++i)
        if (i != TPaperFormat::NormalBarcode || !noBarcode)
            painter.drawRect(preview.Frames[i].adjusted(0, 0, -1, -1));
}

bool TCustomLayoutFormatDialog::FormCloseQuery(int result)
{
    // Cancel closes at once; OK closes only with a name that passes, checked against the owner's
    // custom papers of this kind.
    return result != QDialog::Accepted || CustomPaperNameAccepted(this, ui.edName, [this](const QString &name) {
               return owner.CustomPaperNameExists(name, paper.Kind());
           });
}

void TCustomLayoutFormatDialog::done(int result)
{
    bool close = false;
    // A false from RunGuarded closes with the result as well; only a completed check answering
    // false keeps the dialog open.
    if (!RunGuarded([&] { close = FormCloseQuery(result); }) || close)
        QDialog::done(result);
}
