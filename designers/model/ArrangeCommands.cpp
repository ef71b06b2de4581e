/*
 * Turns the arranging arithmetic into document edits with undo records. Each command changes the
 * selected objects, the drawing order or the current frame set, and returns a TUndoDatas action,
 * or nullptr where nothing is recorded. The rectangle commands go through TRectRecording: it
 * creates the action at the first object, storing the selection first. For each object it then
 * records the rectangle before, sets the new one and records the rectangle the object actually
 * took.
 */
#include "designers/model/ArrangeCommands.h"

#include "designers/model/Arrange.h"
#include "designers/model/DesignDocument.h"
#include "designers/model/DocumentObjects.h"
#include "designers/model/DocumentUndo.h"
#include "drawing/model/UndoList.h"

namespace {

// A rectangle action under construction: begun at its first object, with the selection before.
class TRectRecording
{
public:
    explicit TRectRecording(const TDesignDocument &document) : Document(document) {}

    // Records object's rectangle before and after it takes rect; true when it changed.
    bool Set(TDrawRect &object, const DesignRectangle &rect, qint32 z, qint32 frameIndex)
    {
        // The action is created lazily, so a command with no selected objects leaves it null.
        if (!Action) {
            Action = std::make_unique<TUndoDatas>(3);
            StoreSelection(Document, *Action, 0);
        }
        const DesignRectangle before = object.GetDesignRect();
        Action->AddRect(before, z, frameIndex, 0);
        object.SetDesignRect(rect);
        // The after rectangle is read back from the object, since it can differ from rect.
        Action->SetRectAfter(Action->Count() - 1, object.GetDesignRect(), 1);
        const bool changed = object.GetDesignRect() != before;
        Changed = Changed || changed;
        return changed;
    }

    std::unique_ptr<TUndoDatas> Action;
    bool Changed = false;

private:
    const TDesignDocument &Document;
};

qint32 SenderStart(const TDesignDocument &document)
{
    // This is the first frame index ToggleSender scans: 9 in a split layout, 4 otherwise.
    return document.SplitLayout ? 9 : 4;
}

} // namespace

std::unique_ptr<TUndoDatas> CentreOnPaper(TDesignDocument &document, int tag)
{
    TRectRecording recording(document);
    for (TDrawRect *object : SelectedObjects(document))
        recording.Set(*object,
                      CentredOnPaper(object->GetDesignRect(), tag, document.PaperPixelWidth, document.PaperPixelHeight),
                      document.ZIndexOf(object), -1);
    // nullptr is returned when no rectangle changed, even if objects were recorded.
    return recording.Changed ? std::move(recording.Action) : nullptr;
}

std::unique_ptr<TUndoDatas> SpaceEqually(TDesignDocument &document, int tag)
{
    const QList<TDrawRect *> selected = SelectedObjects(document);
    QList<DesignRectangle> rects;
    for (const TDrawRect *object : selected)
        rects.append(object->GetDesignRect());
    const QList<TSpacedRect> spaced = EqualSpacing(rects, tag, document.PaperPixelWidth, document.PaperPixelHeight);
    // Fewer than two selected objects give nothing to space.
    if (spaced.isEmpty())
        return nullptr;
    TRectRecording recording(document);
    for (const TSpacedRect &item : spaced) {
        // Index maps the sorted result back to the selection list.
        TDrawRect *object = selected[item.Index];
        recording.Set(*object, item.Rect, document.ZIndexOf(object), -1);
    }
    // Unlike CentreOnPaper, the action is returned without checking Changed.
    return std::move(recording.Action);
}

std::unique_ptr<TUndoDatas> UniteWithPrimary(TDesignDocument &document, int tag)
{
    const QList<TDrawRect *> selected = SelectedObjects(document);
    // PrimaryIndex indexes the selected list; out of range means no primary and no action.
    if (document.PrimaryIndex < 0 || document.PrimaryIndex >= selected.size())
        return nullptr;
    const TDrawRect *primary = selected[document.PrimaryIndex];
    const DesignRectangle p = primary->GetDesignRect();
    TRectRecording recording(document);
    for (TDrawRect *object : selected)
        if (object != primary)
            recording.Set(*object, UnitedRect(object->GetDesignRect(), p, tag), document.ZIndexOf(object), -1);
    return recording.Changed ? std::move(recording.Action) : nullptr;
}

std::unique_ptr<TUndoDatas> MoveInDrawingOrder(TDesignDocument &document, int tag)
{
    QList<bool> flags(document.ZOrder.size(), false);
    for (const qint32 z : document.Selection)
        if (z >= 0 && z < flags.size())
            flags[z] = true;
    const QList<TZMove> moves = ZOrderMoves(flags, tag);
    if (moves.isEmpty())
        return nullptr;
    auto action = std::make_unique<TUndoDatas>(4);
    StoreSelection(document, *action, 0);
    for (const TZMove &move : moves) {
        action->AddZOrder(move.NewIndex, move.OldIndex);
        // Each move applies to the order the previous one left, as ZOrderMoves produced them.
        MoveInZOrder(document, move.OldIndex, move.NewIndex);
    }
    return action;
}

std::unique_ptr<TUndoDatas> RestoreDefaultPlacement(TDesignDocument &document)
{
    auto action = std::make_unique<TUndoDatas>(3);
    StoreSelection(document, *action, 0);
    const QList<TDrawRect *> selected = SelectedObjects(document);
    const QList<TFrame> &set = document.frames().Current();
    const bool split = document.SplitLayout;
    const int defaults = split ? document.Paper.SplitFrameCount() : document.Paper.NormalFrameCount();
    // Only the first frames, up to the paper's default count for the layout, have a default
    // rectangle.
    for (qint32 i = 0; i < set.size() && i < defaults; ++i) {
        TDrawRect &frame = *set[i].Object;
        // An empty selection restores every default frame; otherwise only the selected ones.
        if (!selected.isEmpty() && !selected.contains(&frame))
            continue;
        const DesignRectangle before = frame.GetDesignRect();
        DesignRectangle target = split ? document.Paper.SplitFrame(i) : document.Paper.NormalFrame(i);
        if (frame.GetKind() == TDrawKind::Barcode)
            target = CentredIn(target, before.width(), before.height());
        action->AddRect(before, document.ZIndexOf(&frame), i, 0);
        frame.SetDesignRect(target);
        action->SetRectAfter(action->Count() - 1, frame.GetDesignRect(), 1);
    }
    return action;
}

std::unique_ptr<TUndoDatas> ToggleSender(TDesignDocument &document, bool shown)
{
    const QList<TFrame> &set = document.frames().Current();
    std::unique_ptr<TUndoDatas> action;
    if (shown) {
        // Showing turns print target 1 into 0; other values stay.
        if (document.PrintTarget == 1)
            document.PrintTarget = 0;
        action = std::make_unique<TUndoDatas>(0);
        qint32 j = 0;
        for (qint32 i = SenderStart(document); i < set.size(); ++i) {
            TDrawRect *frame = set[i].Object;
            // Hidden frames, and frames already in the drawing order, are skipped.
            if (!frame->visible() || document.ZIndexOf(frame) >= 0)
                continue;
            // j counts from 0, so the shown frames take the lowest indices in their frame order.
            InsertIntoZOrder(document, j, frame);
            // An inserted frame gets the document's current zoom ratio.
            frame->SetRatio(document.ZoomRatio);
            action->AddObject(*frame, j, i, 1);
            ++j;
        }
    } else {
        // Hiding turns print target 0 into 1; other values stay.
        if (document.PrintTarget == 0)
            document.PrintTarget = 1;
        action = std::make_unique<TUndoDatas>(1);
        for (qint32 i = SenderStart(document); i < set.size(); ++i) {
            TDrawRect *frame = set[i].Object;
            const qint32 z = document.ZIndexOf(frame);
            // Frames not in the drawing order have nothing to remove.
            if (z < 0)
                continue;
            // The z index is recorded before the frame is removed from the order.
            action->AddObject(*frame, z, i, 0);
            RemoveFromZOrder(document, frame);
        }
    }
    // The selection is cleared both when showing and when hiding, and the primary is reset to -1.
    document.Selection.clear();
    document.PrimaryIndex = -1;
    return action;
}
