/*
 * Edits one TFont, sampleFont, through the font list, the bold and italic boxes and the colour
 * button; every change redraws the sample panel from it. The constructor fills the list and
 * converts a default font. SetFont replaces sampleFont, and showEvent selects its face in the list
 * and sets the style boxes. While it does so the settingUp flag is raised, so the signals those
 * changes fire do not write back into the font. GetFont returns the edited font, and GetApplyToAll
 * reports the all-frames box, which starts checked.
 */
#include "objectdialogs/LytFont.h"

#include "common/app/HandlerGuard.h"
#include "common/controls/DialogConventions.h"
#include "common/controls/PaintPanel.h"
#include "common/text/FontHelpers.h"
#include "common/ui/AppSub.h"
#include "drawing/model/DrawColor.h"
#include "objectdialogs/ColorPick.h"
#include "objectdialogs/FontChoice.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The sample is drawn at 15 points, whatever size the font had.
constexpr int SamplePoints = 15;

} // namespace

TLayoutFontDialog::TLayoutFontDialog(QWidget *owner) : QDialog(owner)
{
    form.setupUi(this);
    FontChoice::FillFontList(form.lbFonts);
    form.ckbAll->setChecked(true);
    // Until SetFont is called, the sample uses the default font converted to the same form.
    sampleFont = FontChoice::HorizontalFont(sampleFont, SamplePoints);

    connect(form.lbFonts, &QListWidget::currentRowChanged, this, Guarded(this, &TLayoutFontDialog::lbFontsClick));
    for (QCheckBox *box : {form.ckbBold, form.ckbItalic})
        connect(box, &QCheckBox::toggled, this, Guarded(this, &TLayoutFontDialog::FontStyleClick));
    connect(form.bbtnFontColor, &QPushButton::clicked, this, Guarded(this, &TLayoutFontDialog::bbtnFontColorClick));

    DialogConventions::install(this);
    // Enter in the font list moves on like Enter in the other controls.
    DialogConventions::setEnterRoute(form.lbFonts, [] { return false; });
    ObjectDialogParts::HelpKey(this, &HelpContext);
    CenterForm(this, owner);
}

void TLayoutFontDialog::SetFont(const TFont &Font)
{
    sampleFont = FontChoice::HorizontalFont(Font, SamplePoints);
    ShowSample();
}

bool TLayoutFontDialog::GetApplyToAll() const
{
    return form.ckbAll->isChecked();
}

void TLayoutFontDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on every show, so the list and boxes reflect the font given to SetFont before that
    // show.
    SelectFontInList();
    form.lbFonts->setFocus();
}

void TLayoutFontDialog::SelectFontInList()
{
    // Selecting the row and checking the boxes fire currentRowChanged and toggled. Without this
    // flag, lbFontsClick would overwrite the name and charset from the row, and FontStyleClick
    // would rebuild the style from boxes that are only half set.
    settingUp = true;
    FontChoice::SelectFont(form.lbFonts, sampleFont.Name);
    form.lblCharSet->setText(FontChoice::CharsetCaption(sampleFont.Charset));
    form.ckbBold->setChecked(sampleFont.Style & FONT_BOLD);
    form.ckbItalic->setChecked(sampleFont.Style & FONT_ITALIC);
    settingUp = false;
    // The sample is redrawn once, after all the controls hold the font.
    ShowSample();
}

void TLayoutFontDialog::lbFontsClick()
{
    const int row = form.lbFonts->currentRow();
    // currentRow is -1 when the list has no current item, and then nothing changes.
    if (settingUp || row < 0)
        return;
    sampleFont.Name = form.lbFonts->item(row)->text();
    // The charset comes from the chosen row, not from the previous font.
    sampleFont.Charset = FontChoice::RowCharset(form.lbFonts, row);
    form.lblCharSet->setText(FontChoice::CharsetCaption(sampleFont.Charset));
    ShowSample();
}

void TLayoutFontDialog::FontStyleClick()
{
    if (settingUp)
        return;
    sampleFont.Style = FontChoice::StyleWith(sampleFont.Style, form.ckbBold->isChecked(), form.ckbItalic->isChecked());
    ShowSample();
}

void TLayoutFontDialog::bbtnFontColorClick()
{
    qint32 color = sampleFont.Color;
    // If the colour picker is cancelled, the font and sample keep their colour.
    if (!PickColor(this, color, CustomColorUse::Shared))
        return;
    sampleFont.Color = color;
    ShowSample();
}

void TLayoutFontDialog::ShowSample()
{
    form.pnlSample->setFont(FontChoice::ScreenFont(sampleFont));
    form.pnlSample->setText(FontChoice::SampleText(sampleFont.Charset));
    QColor color = ColorFromTColor(sampleFont.Color);
    // A colour that cannot be converted is shown as black, both on the sample and on the colour
    // panel.
    if (!color.isValid())
        color = Qt::black;
    QPalette palette = form.pnlSample->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Window, Qt::white);
    form.pnlSample->setPalette(palette);
    form.pnlFontColor->SetColor(color);
}
