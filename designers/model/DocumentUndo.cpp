/*
 * Replays one recorded undo entry on a design document for side 0 (before) or side 1 (after), and
 * saves and restores the selection that an action stores for each side. ApplyUndoEntry dispatches
 * on the action kind and the entry's dynamic type. Its handlers read object records from the
 * entry's streams into new free objects or into existing data frames, rescale them to the zoom,
 * and keep the drawing order and selection consistent through the DocumentObjects helpers. In the
 * address designer the sender frame's visibility also sets PrintTarget, and what the window must
 * then do is returned in TUndoEffects.
 */
#include "designers/model/DocumentUndo.h"

#include "common/app/Folders.h"
#include "designers/model/DesignDocument.h"
#include "designers/model/DocumentObjects.h"
#include "drawing/model/DrawFactory.h"
#include "drawing/model/ObjectStream.h"
#include "drawing/model/UndoList.h"

namespace {

// Kind values up to Barcode count as data frames; every caller tests IsFreeObjectKind first.
bool IsFrameKind(quint8 kind)
{
    return kind <= quint8(TDrawKind::Barcode);
}

// The object is built and its record read before it is inserted, so a read that throws leaves the
// lists and the drawing order untouched while the unique_ptr frees the object.
void CreateFreeObjectFrom(TDesignDocument &document, TDrawRectUndoData &entry, quint8 which, quint8 kind)
{
    std::unique_ptr<TDrawRect> object = CreateFreeObject(kind);
    if (!object)
        return;
    if (auto *qrCode = dynamic_cast<TQRCodeRect *>(object.get()))
        qrCode->WorkFolder = SettingsFolder;
    entry.Stream(which)->ReadObject(*object);
    // The record holds stored geometry; SetRatio rescales it to the current zoom.
    object->SetRatio(document.ZoomRatio);
    TDrawRect *placed = InsertFreeObject(document, std::move(object), entry.KindListIndex);
    InsertIntoZOrder(document, entry.ZIndex, placed);
}

// Frames are never created or freed: the frame at the recorded index of the current set is
// refilled from the record and put back into the drawing order only when it is not already there.
void CreateFrameFrom(TDesignDocument &document, TDrawRectUndoData &entry, quint8 which, TUndoEffects &effects)
{
    TDrawRect *frame = CurrentFrameAt(document, entry.KindListIndex);
    if (!frame)
        return;
    entry.Stream(which)->ReadObject(*frame);
    frame->SetRatio(document.ZoomRatio);
    if (document.ZIndexOf(frame) < 0)
        InsertIntoZOrder(document, entry.ZIndex, frame);
    if (!document.isAddress())
        return;
    // A hidden sender frame was recorded shown; a deleted frame was recorded hidden.
    if (frame->visible()) {
        document.PrintTarget = 0;
        effects.SenderShown = true;
        effects.Reload = true;
    } else {
        frame->setVisible(true);
    }
}

// The frame is taken out of the drawing order. Outside the address designer it is only hidden;
// there the other side's record is read into it, and that stream's Position is reset to 0 so the
// entry can be replayed again.
void RemoveFrame(TDesignDocument &document, TDrawRectUndoData &entry, quint8 which, TUndoEffects &effects)
{
    TDrawRect *frame = CurrentFrameAt(document, entry.KindListIndex);
    if (!frame)
        return;
    RemoveFromZOrder(document, frame);
    if (!document.isAddress()) {
        frame->setVisible(false);
        return;
    }
    TUndoStream &other = *entry.Stream(1 - which);
    other.ReadObject(*frame);
    other.Position = 0;
    // A visible result marks the sender frame, recorded shown, which this side hides: PrintTarget
    // becomes 1 and the sender action is unticked.
    if (frame->visible()) {
        document.PrintTarget = 1;
        effects.SenderShown = false;
    }
}

void ApplyAddOrDelete(TDesignDocument &document, quint8 actionKind, TDrawRectUndoData &entry, quint8 which,
                      TUndoEffects &effects)
{
    // Adds create on side 1 and delete on side 0; deletes do the reverse: add with side 1 gives
    // (true == true), create.
    const bool create = (actionKind == 0) == (which == 1);
    const quint8 kind = entry.Kind(which);
    if (IsFreeObjectKind(kind)) {
        if (create) {
            CreateFreeObjectFrom(document, entry, which, kind);
        } else if (TDrawRect *object = FreeObjectAt(document, kind, entry.KindListIndex)) {
            RemoveFromZOrder(document, object);
            DeleteFreeObject(document, kind, entry.KindListIndex);
        }
    } else if (IsFrameKind(kind)) {
        if (create)
            CreateFrameFrom(document, entry, which, effects);
        else
            RemoveFrame(document, entry, which, effects);
    }
}

// A free object is found by its recorded drawing-order index and changed only when the object
// there has the recorded kind.
void ApplyChange(TDesignDocument &document, TDrawRectUndoData &entry, quint8 which, TUndoEffects &effects)
{
    const quint8 kind = entry.Kind(which);
    if (IsFreeObjectKind(kind)) {
        if (entry.ZIndex < 0 || entry.ZIndex >= document.ZOrder.size())
            return;
        TDrawRect *object = document.ZOrder[entry.ZIndex];
        if (quint8(object->GetKind()) != kind)
            return;
        entry.Stream(which)->ReadObject(*object);
        object->SetRatio(document.ZoomRatio);
        return;
    }
    if (!IsFrameKind(kind))
        return;
    TDrawRect *frame = CurrentFrameAt(document, entry.KindListIndex);
    if (!frame)
        return;
    const bool wasVisible = frame->visible();
    entry.Stream(which)->ReadObject(*frame);
    frame->SetRatio(document.ZoomRatio);
    // When the record changes visibility, a hidden frame leaves the drawing order and a shown one
    // goes back at its recorded index if not already placed.
    if (frame->visible() != wasVisible) {
        if (!frame->visible())
            RemoveFromZOrder(document, frame);
        else if (entry.ZIndex >= 0 && document.ZIndexOf(frame) < 0)
            InsertIntoZOrder(document, entry.ZIndex, frame);
    }
    if (kind == quint8(TDrawKind::Addition) || kind == quint8(TDrawKind::Barcode))
        effects.Reload = true;
}

// A non-negative ZIndex names an object in the drawing order (nothing when beyond it); otherwise
// FrameIndex names a frame of the current set.
void ApplyRect(TDesignDocument &document, const TRectUndoData &entry, quint8 which)
{
    TDrawRect *object = entry.ZIndex >= 0
                            ? (entry.ZIndex < document.ZOrder.size() ? document.ZOrder[entry.ZIndex] : nullptr)
                            : CurrentFrameAt(document, entry.FrameIndex);
    if (object)
        object->SetDesignRect(entry.GetRect(which));
}

} // namespace

void StoreSelection(const TDesignDocument &document, TUndoDatas &action, int which)
{
    action.SetSelectionCount(which, int(document.Selection.size()));
    for (int i = 0; i < document.Selection.size(); ++i)
        action.SetSelection(which, i, document.Selection[i]);
    action.SetPrimary(which, document.PrimaryIndex);
}

void RestoreSelection(TDesignDocument &document, const TUndoDatas &action, int which)
{
    document.Selection.clear();
    for (int i = 0; i < action.SelectionCount(which); ++i) {
        const qint32 z = action.GetSelection(which, i);
        if (z >= 0 && z < document.ZOrder.size())
            document.Selection.append(z);
    }
    // A primary index beyond what is left becomes the last entry: primary 3 with two entries left
    // gives 1, and with none left gives -1.
    document.PrimaryIndex = std::min(action.GetPrimary(which), qint32(document.Selection.size()) - 1);
}

void ApplyUndoEntry(TDesignDocument &document, quint8 actionKind, TUndoData &entry, quint8 which, TUndoEffects &effects)
{
    // Records are read with the current stream version, whatever version a document read has set,
    // even for entries that end up ignored.
    StreamVersion = CurrentStreamVersion;
    if (which > 1)
        return;
    switch (actionKind) {
    case 0:
    case 1:
        if (auto *object = dynamic_cast<TDrawRectUndoData *>(&entry))
            ApplyAddOrDelete(document, actionKind, *object, which, effects);
        break;
    case 2:
        if (auto *object = dynamic_cast<TDrawRectUndoData *>(&entry))
            ApplyChange(document, *object, which, effects);
        break;
    case 3:
        if (auto *rect = dynamic_cast<TRectUndoData *>(&entry))
            ApplyRect(document, *rect, which);
        break;
    case 4:
        // Side 0 moves the item back from NewIndex to OldIndex; side 1 repeats the move.
        if (auto *move = dynamic_cast<TZOrderUndoData *>(&entry)) {
            if (which == 0)
                MoveInZOrder(document, move->NewIndex, move->OldIndex);
            else
                MoveInZOrder(document, move->OldIndex, move->NewIndex);
        }
        break;
    default:
        break;
    }
}
