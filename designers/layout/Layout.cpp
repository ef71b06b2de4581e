/*
 * Sets up the address designer and asks for a new paper through the new-layout dialog. It turns
 * the layout by 180 degrees and repaints, and loads the sender into the recipient frames through
 * the record merger when one is prepared.
 */
#include "designers/layout/Layout.h"

#include "common/ui/AppSub.h"
#include "designers/core/LayoutTurn.h"
#include "designers/dialogs/LytFmt.h"

TLayoutForm *LayoutForm = nullptr;

TLayoutForm::TLayoutForm(QWidget *owner) : TDesignerWindow(DesignerKind::Address, owner)
{
    setObjectName(QStringLiteral("LayoutForm"));
}

std::optional<TNewPaperChoice> TLayoutForm::ChooseNewPaper(bool change)
{
    TNewLayoutDialog dialog(this);
    CenterForm(&dialog, this);
    dialog.SetChangeMode(change);
    dialog.SelectPaper(Document.DocumentOpen ? Document.PaperIndex : 0);
    // Sender data is preset only for an envelope whose print target is 2.
    if (Document.Paper.Kind() == PaperEnvelope && Document.PrintTarget == 2)
        dialog.SetSenderData(true);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return TNewPaperChoice{dialog.PaperIndex(), dialog.Paper(),       dialog.Sheet(),
                           dialog.NoBarcode(),  dialog.BarcodeSize(), dialog.GetSenderData()};
}

void TLayoutForm::TurnLayout180()
{
    TurnDocument180(Document);
    // The surface is repainted after the document is turned.
    RepaintSurface();
}

void TLayoutForm::LoadSenderToMainFrames()
{
    if (TRecordMerger *merger = PreparedMerger())
        merger->LoadSenderToMainFrames();
}
