/*
 * Builds the gallery entries for the designers' paper dialogs: the new-layout and new-label
 * choosers on shipped papers chosen by index, and the custom layout and label dialogs. The custom
 * envelope comes from shipped record 4. For the chooser variant it is saved to the custom papers
 * before the chooser is made. The custom dialogs take an owner chooser by reference, and that
 * owner is created next to the dialog and deleted after it.
 */
#include "tools/gallery/GalleryPaperDialogs.h"

#include "designers/dialogs/CstmLbl.h"
#include "designers/dialogs/CstmLyt.h"
#include "designers/dialogs/LblFmt.h"
#include "designers/dialogs/LytFmt.h"
#include "designers/model/PaperFiles.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Record 4 of the shipped papers, 長形３号 upright with vertical writing, made 10 mm wider.
TCustomPaper CustomEnvelope()
{
    const TStandardPapers standard = LoadStandardPapers();
    const int base = 4;
    // The paper is copied from the shipped list and scaled against a second, untouched copy of the
    // same record. The new width is 1300 tenths of a millimetre, the paper keeps its own height,
    // and the address designer's fixed frames are used.
    TPaperFormat paper = standard.Papers.value(base);
    ScaleFrames(paper, standard.Papers.value(base), TenthMm(1300), paper.Height(), AddressFixedFrames(0));
    TCustomPaper custom = NewCustomPaper(paper, base, QStringLiteral("社用封筒"));
    // The id is fixed at 1, so every call yields the same custom paper.
    custom.SetId(1);
    return custom;
}

void WriteCustomEnvelope()
{
    TCustomPapers customs;
    // The list is built from this one envelope before it is saved.
    customs.Append(CustomEnvelope());
    customs.Save();
}

QWidget *NewLayout(int32_t paperIndex, bool sender = false)
{
    auto *dialog = new TNewLayoutDialog(nullptr);
    dialog->SelectPaper(paperIndex);
    dialog->SetSenderData(sender);
    return dialog;
}

QWidget *CustomEnvelopeChoice()
{
    WriteCustomEnvelope();
    // The envelope is written before the chooser exists. The chooser then opens with paper index
    // -1 and sender data on.
    return NewLayout(-1, true);
}

// The custom dialog needs its owner, which goes with it.
QWidget *CustomLayout(bool envelope)
{
    auto *owner = new TNewLayoutDialog(nullptr);
    auto *dialog = new TCustomLayoutFormatDialog(*owner);
    // deleteLater on destroyed keeps the owner alive as long as the dialog that refers to it, then
    // frees it.
    QObject::connect(dialog, &QObject::destroyed, owner, &QObject::deleteLater);
    if (envelope) {
        dialog->SetCustomPaper(CustomEnvelope());
        dialog->ui.edName->setText(QStringLiteral("社用封筒（大）"));
    } else {
        dialog->SetBasePaper(0);
    }
    return dialog;
}

QWidget *NewLabel(uint8_t kind, int32_t paperIndex)
{
    auto *dialog = new TNewLabelDialog(nullptr);
    dialog->SetPaperKind(kind);
    dialog->SelectPaper(paperIndex);
    return dialog;
}

// Twenty-one upright labels fill the sheet's width: no left margin and no gap can be set.
QWidget *CustomLabel()
{
    auto *owner = new TNewLabelDialog(nullptr);
    // The owner's kind is set before the custom dialog is built on it.
    owner->SetPaperKind(PaperLabelSheet);
    auto *dialog = new TCustomLabelDialog(*owner);
    QObject::connect(dialog, &QObject::destroyed, owner, &QObject::deleteLater);
    // Base paper 15 is loaded before the name is typed in.
    dialog->SetBasePaper(15);
    dialog->ui.edName->setText(QStringLiteral("宛名ラベル２１面"));
    return dialog;
}

} // namespace

QList<GalleryWindow> PaperDialogWindows()
{
    return {
        {QStringLiteral("TNewLayoutDialog"), [] { return NewLayout(0); }},
        {QStringLiteral("TNewLayoutDialog.Sheet"), [] { return NewLayout(2); }},
        {QStringLiteral("TNewLayoutDialog.Envelope"), [] { return NewLayout(6); }},
        {QStringLiteral("TNewLayoutDialog.CustomEnvelope"), CustomEnvelopeChoice},
        {QStringLiteral("TCustomLayoutFormatDialog"), [] { return CustomLayout(false); }},
        {QStringLiteral("TCustomLayoutFormatDialog.Envelope"), [] { return CustomLayout(true); }},
        {QStringLiteral("TNewLabelDialog"), [] { return NewLabel(PaperLabelSheet, 0); }},
        {QStringLiteral("TNewLabelDialog.Sideways"), [] { return NewLabel(PaperLabelSheet, 14); }},
        {QStringLiteral("TNewLabelDialog.Card"), [] { return NewLabel(PaperCardSheet, 19); }},
        {QStringLiteral("TCustomLabelDialog"), CustomLabel},
    };
}
