/*
 * Keeps data frames' presence in the drawing order in step with their shown flags. PlaceOnTop and
 * TakeOut are the only two moves: BringIntoLine picks one from the frame's flag, and
 * BringSplitFramesIntoLine applies it to the split set, filtered by designer and print target. The
 * two Apply functions first record the frame's before state in the undo action and then show or
 * hide it through ShowHideDataFrame. After that they change its flags and record the after state
 * at the same entry. One TShownFrames is shared across an action, so that only the first frame
 * shown clears the selection.
 */
#include "designers/model/FrameVisibility.h"

#include "designers/model/DesignDocument.h"
#include "designers/model/DocumentObjects.h"
#include "drawing/model/AdditionRect.h"
#include "drawing/model/BarRect.h"
#include "drawing/model/UndoList.h"

namespace {

// The split set's recipient frames of the address designer: postal code, three address lines,
// company, department, post, name and barcode.
constexpr int RecipientSplitFrames = 9;

void PlaceOnTop(TDesignDocument &document, TDrawRect &frame)
{
    InsertIntoZOrder(document, 0, &frame);
    frame.SetRatio(document.ZoomRatio);
}

// Out of the drawing order and the selection; the primary index follows the selection.
void TakeOut(TDesignDocument &document, const TDrawRect &frame)
{
    // Read before the removal, while the frame still stands in the drawing order. It is the
    // frame's position in the selection list, or -1 when it is not selected, and in that case the
    // primary index is left as it is.
    const qint32 selected = qint32(document.Selection.indexOf(document.ZIndexOf(&frame)));
    if (!RemoveFromZOrder(document, &frame) || selected < 0)
        return;
    // Example: the primary index is 3 and the removed frame was at selection position 1, so the
    // primary index becomes 2; had the frame been at position 3, it would become -1.
    if (document.PrimaryIndex == selected)
        document.PrimaryIndex = -1;
    else if (document.PrimaryIndex > selected)
        --document.PrimaryIndex;
}

// Records the frame's before state: at the top when it is about to be shown, else where it stands.
int RecordBefore(const TDesignDocument &document, TUndoDatas &action, const TDrawRect &frame, bool shown)
{
    // The entry is the action's count before adding, which is the index SetObjectAfter later fills
    // with the after state.
    const int entry = action.Count();
    // A hidden frame that is about to be shown is recorded at z 0, the place PlaceOnTop will
    // insert it.
    const qint32 z = shown && !frame.visible() ? 0 : document.ZIndexOf(&frame);
    action.AddObject(frame, z, KindListIndex(document, &frame), 0);
    return entry;
}

} // namespace

bool BringIntoLine(TDesignDocument &document, TDrawRect &frame)
{
    const bool placed = document.ZIndexOf(&frame) >= 0;
    if (frame.visible() == placed)
        return false;
    if (frame.visible())
        PlaceOnTop(document, frame);
    else
        TakeOut(document, frame);
    return true;
}

bool BringSplitFramesIntoLine(TDesignDocument &document)
{
    bool moved = false;
    const QList<TFrame> &set = document.frames().Split();
    for (int i = 0; i < set.size(); ++i) {
        // Example: in the address designer with PrintTarget 1, frame 9 is not a recipient frame
        // and needs target 2, so it is skipped. Frame 8 is taken, and with PrintTarget 0 or in the
        // label designer every frame is taken.
        const bool recipient = i < RecipientSplitFrames;
        const bool takes =
            !document.isAddress() || document.PrintTarget == 0 || document.PrintTarget == (recipient ? 1 : 2);
        if (takes && BringIntoLine(document, *set[i].Object))
            moved = true;
    }
    return moved;
}

void ShowHideDataFrame(TDesignDocument &document, TDrawRect &frame, bool shown, bool wasShown,
                       TShownFrames &shownFrames)
{
    if (shown == wasShown)
        return;
    if (!shown) {
        TakeOut(document, frame);
        return;
    }
    if (document.ZIndexOf(&frame) < 0)
        PlaceOnTop(document, frame);
    // Count rises with every frame shown in the action; only the first finds 0 and clears the
    // selection.
    if (shownFrames.Count++ == 0)
        document.Selection.clear();
    // Removing 0 first keeps the top entry in the selection once, at its end, where the primary
    // index then points.
    document.Selection.removeAll(0);
    document.Selection.append(0);
    document.PrimaryIndex = qint32(document.Selection.size()) - 1;
}

bool ApplyBarcodeSetting(TDesignDocument &document, TUndoDatas &action, TBarcodeRect &barcode, bool shown,
                         int sizeIndex, TShownFrames &shownFrames)
{
    if (shown == barcode.visible() && sizeIndex == barcode.sizeIndex())
        return false;
    const int entry = RecordBefore(document, action, barcode, shown);
    // This runs before setVisible, so it still receives the old flag as wasShown.
    ShowHideDataFrame(document, barcode, shown, barcode.visible(), shownFrames);
    barcode.setVisible(shown);
    barcode.SetSizeIndex(quint8(sizeIndex));
    action.SetObjectAfter(entry, barcode, 1);
    return true;
}

bool ApplyAdditionSetting(TDesignDocument &document, TUndoDatas &action, TAdditionRect &line, bool shown, int itemCode,
                          const QString &text, TShownFrames &shownFrames)
{
    // Example: shown and item code are unchanged at 3 while the text differs; this still returns
    // false, because the text is only compared for code 0.
    if (shown == line.visible() && itemCode == line.itemKind() && (itemCode != 0 || text == line.value()))
        return false;
    const int entry = RecordBefore(document, action, line, shown);
    ShowHideDataFrame(document, line, shown, line.visible(), shownFrames);
    line.setVisible(shown);
    line.SetItemKind(quint8(itemCode));
    if (itemCode == 0) {
        line.SetHead(QString());
        line.SetValue(text);
    }
    action.SetObjectAfter(entry, line, 1);
    return true;
}
