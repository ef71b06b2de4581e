#include "designers/core/SurfaceEnables.h"

#include "drawing/model/DrawKind.h"

TEnables SurfaceEnables(const TEnableState &state)
{
    TEnables enables;
    const bool freeObject = IsFreeObjectKind(state.PrimaryKind);
    const bool primary = state.PrimaryKind >= 0;
    // The customer records feed the layout: the label designer's customer source; the address
    // designer's both sides, or the recipient alone on a paper with more than the four plain frames.
    const bool records = state.Address
                             ? state.PrintTarget == 0 || (state.PrintTarget == 1 && state.NormalFrameCount > 4)
                             : state.DataSource == 1;
    const bool list = state.Open && records && state.Rows > 0;
    enables.First = list && state.FirstSelectedRow > 0;
    // Without a selected row (-1) the next and the last rows are still ahead.
    enables.Last = list && state.FirstSelectedRow < state.Rows - 1;
    enables.EditData = list;
    if (state.Address) {
        enables.Sender = state.Open && state.PrintTarget != 2 && state.NormalFrameCount > 4;
        enables.BarcodeSet = state.Open && state.PrintTarget != 2 && !state.BarcodeDoesNotFit;
    } else {
        enables.SenderEdit = state.Open && state.DataSource == 2;
    }
    enables.Copy = state.Open && freeObject;
    enables.Paste = state.Open && state.ClipboardExists;
    enables.Font = state.PrimaryIsText;
    enables.RectPos = primary;
    enables.RectUnite = state.SelectionCount >= 2;
    enables.ZOrder = primary;
    enables.TopUp = primary && !state.TopmostSelected;
    enables.BottomDown = primary && !state.BottommostSelected;
    // Data frames can be deleted only from the split set, where each line has a frame of its own; the
    // label designer's additional lines and barcode always.
    const int lastSplitOnly = state.Address ? int(TDrawKind::Addition) : int(TDrawKind::Addition) - 1;
    if (primary)
        enables.Delete = state.PrimaryKind <= lastSplitOnly ? state.SplitCurrent : true;
    enables.DefaultLayout = state.Open && !freeObject;
    return enables;
}
