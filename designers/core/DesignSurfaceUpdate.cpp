// The enable rules of the editing actions at idle moments, the grid button, the tool bars' spacers and
// the window's smallest size.
#include "designers/core/DesignerWindow.h"

#include "common/app/Peers.h"
#include "designers/core/SurfaceEnables.h"
#include "designers/model/ObjectClipboard.h"

#include <QAction>
#include <QFrame>
#include <QToolButton>

// Gathers the document's flags, the customer list's row count and selected row, the clipboard, the
// primary object and the selection into one TEnableState, then hands it to SurfaceEnables, which
// turns it into the enable flags. Where there is no customer list or no primary object, those
// fields keep what TEnableState starts with.
TEnables TDesignerWindow::SurfaceEnableState() const
{
    TEnableState state;
    state.Address = Document.isAddress();
    state.Open = Document.DocumentOpen;
    state.PrintTarget = Document.PrintTarget;
    state.DataSource = Document.DataSource;
    state.NormalFrameCount = Document.Paper.NormalFrameCount();
    if (const IRecordList *list = Peers::CustomerList()) {
        state.Rows = list->Count();
        state.FirstSelectedRow = list->SelectedIndex();
    }
    state.BarcodeDoesNotFit = Document.BarcodeDoesNotFit;
    state.ClipboardExists = ProgramClipboard().exists();
    if (const TDrawRect *primary = PrimaryObject()) {
        state.PrimaryKind = int(primary->GetKind());
        state.PrimaryIsText = dynamic_cast<const TMetaRect *>(primary) != nullptr;
    }
    state.SplitCurrent = Document.hasFrames() && Document.frames().currentIsSplit();
    state.SelectionCount = int(Document.Selection.size());
    // The check keeps size() - 1 from becoming -1 on an empty drawing order. With three objects, a
    // selection holding index 2 marks the bottommost as selected.
    if (!Document.ZOrder.isEmpty()) {
        state.TopmostSelected = Document.Selection.contains(0);
        state.BottommostSelected = Document.Selection.contains(qint32(Document.ZOrder.size() - 1));
    }
    return SurfaceEnables(state);
}

void TDesignerWindow::UpdateSurfaceActions()
{
    // The flags are computed once, then spread over the actions below.
    const TEnables enables = SurfaceEnableState();
    actMoveUpdate(enables);
    setEnabledIfConnected(ui.actEditData, enables.EditData);
    // Only the actions of this designer's kind are touched: the address designer has the sender
    // and barcode actions, and the other has the sender edit.
    if (Document.isAddress()) {
        setEnabledIfConnected(ui.actSender, enables.Sender);
        setEnabledIfConnected(ui.actBarcodeSet, enables.BarcodeSet);
    } else {
        setEnabledIfConnected(ui.actSenderEdit, enables.SenderEdit);
    }
    setEnabledIfConnected(ui.actCopy, enables.Copy);
    setEnabledIfConnected(ui.actPaste, enables.Paste);
    setEnabledIfConnected(ui.actFont, enables.Font);
    setEnabledIfConnected(ui.actRectPos, enables.RectPos);
    // All five actions share the RectUnite flag.
    for (QAction *action : {ui.actRectUnite, ui.actEqualEndsH, ui.actEqualEndsV, ui.actEqualPaperH, ui.actEqualPaperV})
        setEnabledIfConnected(action, enables.RectUnite);
    setEnabledIfConnected(ui.actZOrder, enables.ZOrder);
    // Top and Up share TopUp, while Bottom and Down share BottomDown.
    setEnabledIfConnected(ui.actTop, enables.TopUp);
    setEnabledIfConnected(ui.actUp, enables.TopUp);
    setEnabledIfConnected(ui.actBottom, enables.BottomDown);
    setEnabledIfConnected(ui.actDown, enables.BottomDown);
    setEnabledIfConnected(ui.actDelete, enables.Delete);
    setEnabledIfConnected(ui.actDefaultLayout, enables.DefaultLayout);
    actGridUpdate();
}

void TDesignerWindow::actMoveUpdate(const TEnables &enables)
{
    // First enables First and Prior, and Last enables Next and Last.
    setEnabledIfConnected(ui.actFirst, enables.First);
    setEnabledIfConnected(ui.actPrior, enables.First);
    setEnabledIfConnected(ui.actNext, enables.Last);
    setEnabledIfConnected(ui.actLast, enables.Last);
}

void TDesignerWindow::GridPopupMenuPopup()
{
    // The flag is read and cleared by actGridUpdate at the next idle update.
    Surface.GridMenuShown = true;
}

void TDesignerWindow::actGridUpdate()
{
    // This acts once after the drop-down was shown, and only while the grid is on; clearing the
    // flag makes later idle calls do nothing.
    if (!Surface.GridMenuShown || !ui.actGrid->isChecked())
        return;
    // The drop-down released the button: it shows the tick again.
    ui.tbtnGrid->setDown(false);
    ui.tbtnGrid->setChecked(true);
    Surface.GridMenuShown = false;
}

void TDesignerWindow::MainToolBarResize()
{
    // The view bar shows only when the spacer is at least as wide as the bar wants. For example, a
    // spacer of 120 against a hint of 150 hides it.
    ui.ViewToolBar->setVisible(ui.pnlSpacer->width() >= ui.ViewToolBar->sizeHint().width());
}

void TDesignerWindow::PreviewToolBarResize()
{
    ui.ViewToolBar2->setVisible(ui.pnlSpacer2->width() >= ui.ViewToolBar2->sizeHint().width());
}

void TDesignerWindow::WMGetMinMaxInfo()
{
    // The smallest width is 529 in the address designer and 498 in the other; the smallest height
    // is 500 in both.
    setMinimumSize(Document.isAddress() ? 529 : 498, 500);
}
