/*
 * Sets up the label designer and its card mode, and asks for a new paper through the new-label
 * dialog, sized to the current mode and data source. Loading the sender is handed to the record
 * merger when one is prepared.
 */
#include "designers/label/LabelLyt.h"

#include "common/ui/AppSub.h"
#include "designers/dialogs/LblFmt.h"

TLabelForm *LabelForm = nullptr;

TLabelForm::TLabelForm(QWidget *owner) : TDesignerWindow(DesignerKind::Label, owner)
{
    setObjectName(QStringLiteral("LabelForm"));
}

void TLabelForm::SetCardMode(bool card)
{
    // False returns at once, so the card mode is never undone here.
    if (!card)
        return;
    // Card mode sets the card kind and data source 2 before the texts and caption are refreshed
    // from the new kind.
    Document.Kind = DesignerKind::Card;
    Document.DataSource = 2;
    ui.setKindTexts(DesignerKind::Card);
    SetCaption();
}

std::optional<TNewPaperChoice> TLabelForm::ChooseNewPaper(bool change)
{
    TNewLabelDialog dialog(this);
    CenterForm(&dialog, this);
    // Mode 2, card mode, offers card sheets; otherwise label sheets are offered.
    dialog.SetPaperKind(Mode() == 2 ? PaperCardSheet : PaperLabelSheet);
    dialog.SetChangeMode(change);
    // Without an open document, the first paper is preselected.
    dialog.SelectPaper(Document.DocumentOpen ? Document.PaperIndex : 0);
    dialog.SetSenderData(Document.DataSource == 2);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return TNewPaperChoice{dialog.PaperIndex(),         dialog.Paper(),       dialog.Sheet(),
                           dialog.NoBarcode(),          dialog.BarcodeSize(), dialog.GetSenderData(),
                           dialog.GetWritingDirection()};
}

void TLabelForm::LoadSenderData()
{
    // When no merger is prepared, nothing is loaded.
    if (TRecordMerger *merger = PreparedMerger())
        merger->LoadLabelSenderData();
}
