/*
 * Moves the data-format settings between the dialog's controls and a TLayoutDetail. SetDataFormat
 * loads the detail's check flags, three-way radio codes and honorific texts into the controls.
 * GetDataFormat writes the controls back field by field at the detail's offsets. The two helpers
 * map each radio triple to codes 0, 1 and 2. SetPaperKind disables the controls that do not apply
 * to the paper and chooses the help context.
 */
#include "objectdialogs/DataFrm.h"

#include "common/controls/DialogConventions.h"
#include "drawing/model/LayoutDetail.h"
#include "objectdialogs/ObjectDialogParts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Code 0 to the first button, 1 to the second, any other to the third.
void CheckByCode(int32_t code, QRadioButton *first, QRadioButton *second, QRadioButton *third)
{
    (code == 0 ? first : code == 1 ? second : third)->setChecked(true);
}

// Any state other than the first two buttons checked gives 2. So a stored code such as 5 shows as
// the third button and comes back as 2.
int32_t CodeOf(const QRadioButton *first, const QRadioButton *second)
{
    return first->isChecked() ? 0 : second->isChecked() ? 1 : 2;
}

} // namespace

TDataFormDialog::TDataFormDialog(QWidget *owner) : QDialog(owner)
{
    ui.setupUi(this);
    DialogConventions::install(this);
    ObjectDialogParts::HelpKey(this, &helpContext);
}

void TDataFormDialog::SetDataFormat(const TLayoutDetail &detail)
{
    ui.ckbTdfkn->setChecked(detail.HidePrefecture());
    ui.ckbVertNumeral->setChecked(detail.VerticalNumerals());
    ui.ckbChineseNumeral->setChecked(detail.KanjiNumerals());
    ui.ckbConnect->setChecked(detail.HyphenToNo());
    CheckByCode(detail.CompanyNotation(), ui.rbNone, ui.rbOmittion, ui.rbFull);
    CheckByCode(detail.PostalMark(), ui.rbPosNone, ui.rbPosMark, ui.rbPosHyphen);
    CheckByCode(detail.SenderPostalMark(), ui.rbSenderPosNone, ui.rbSenderPosMark, ui.rbSenderPosHyphen);
    ui.edHonorific->setText(detail.Honorific());
    ui.edCorpHonorific->setText(detail.CorpHonorific());
    ui.edPostHonorific->setText(detail.PostHonorific());
    ui.edSenderHonorific->setText(detail.SenderHonorific());
}

void TDataFormDialog::GetDataFormat(TLayoutDetail &detail) const
{
    using D = TLayoutDetail;
    // The check boxes go in as single bytes and the radio choices as 32-bit codes.
    detail.SetByteAt(D::HidePrefectureAt, ui.ckbTdfkn->isChecked());
    detail.SetByteAt(D::VerticalNumeralsAt, ui.ckbVertNumeral->isChecked());
    detail.SetByteAt(D::KanjiNumeralsAt, ui.ckbChineseNumeral->isChecked());
    detail.SetByteAt(D::HyphenToNoAt, ui.ckbConnect->isChecked());
    detail.SetInt32At(D::CompanyNotationAt, CodeOf(ui.rbNone, ui.rbOmittion));
    detail.SetInt32At(D::PostalMarkAt, CodeOf(ui.rbPosNone, ui.rbPosMark));
    detail.SetInt32At(D::SenderPostalMarkAt, CodeOf(ui.rbSenderPosNone, ui.rbSenderPosMark));
    detail.SetStringAt(D::HonorificAt, ui.edHonorific->text());
    detail.SetStringAt(D::CorpHonorificAt, ui.edCorpHonorific->text());
    detail.SetStringAt(D::PostHonorificAt, ui.edPostHonorific->text());
    detail.SetStringAt(D::SenderHonorificAt, ui.edSenderHonorific->text());
}

void TDataFormDialog::SetPaperKind(int kind)
{
    if (kind == 2 || kind == 3) {
        // Disabled controls still hold values, and GetDataFormat writes them back unchanged.
        for (QWidget *control :
             {static_cast<QWidget *>(ui.lblSenderPos), static_cast<QWidget *>(ui.rbSenderPosNone),
              static_cast<QWidget *>(ui.rbSenderPosMark), static_cast<QWidget *>(ui.rbSenderPosHyphen)})
            control->setEnabled(false);
        // Disabling the group box also disables every label and edit inside it.
        if (kind == 3)
            ui.gbxHonorific->setEnabled(false); // its labels and edits with it
        // Label and card papers use help context 260; every other kind uses 160.
        helpContext = 260;
    } else {
        helpContext = 160;
    }
}
