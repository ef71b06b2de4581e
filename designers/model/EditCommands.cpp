/*
 * Copy, paste and delete for a TDesignDocument's selection. Copy only hands the selected objects
 * to the clipboard. Paste and delete change the z-order, the kind lists and the selection. Each of
 * them builds a TUndoDatas action that records every object it touched.
 */
#include "designers/model/EditCommands.h"

#include "designers/model/Arrange.h"
#include "designers/model/DesignDocument.h"
#include "designers/model/DocumentObjects.h"
#include "designers/model/DocumentUndo.h"
#include "designers/model/ObjectClipboard.h"
#include "designers/model/ObjectSteps.h"
#include "drawing/model/UndoList.h"

#include <algorithm>
#include <limits>

namespace {

// The data frames the delete command hides.
bool IsDeletableFrame(const TDesignDocument &document, const TDrawRect &frame)
{
    // Example: in a split layout every data frame qualifies, whatever its kind. Otherwise the
    // barcode always qualifies, and an Addition frame qualifies only outside the address designer.
    const TDrawKind kind = frame.GetKind();
    if (document.SplitLayout || kind == TDrawKind::Barcode)
        return true;
    return !document.isAddress() && kind == TDrawKind::Addition;
}

} // namespace

void CopySelection(const TDesignDocument &document, TObjectClipboard &clipboard)
{
    // Copies the pointers into a const list because Copy takes QList<const TDrawRect *>.
    QList<const TDrawRect *> objects;
    for (const TDrawRect *object : SelectedObjects(document))
        objects.append(object);
    clipboard.Copy(objects);
}

std::unique_ptr<TUndoDatas> PasteObjects(TDesignDocument &document, const TObjectClipboard &clipboard)
{
    // Clearing first means that after a successful paste only the pasted objects are selected. An
    // empty clipboard leaves the document with no selection and no primary.
    document.Selection.clear();
    document.PrimaryIndex = -1;
    std::vector<std::unique_ptr<TDrawRect>> objects = clipboard.Paste();
    if (objects.empty())
        return nullptr;

    QList<TDrawRect *> pasted;
    // Both minimums start at the largest qint32, so the first object always lowers them. Example:
    // rects at Left/Top (30, 40) and (10, 60) give (10, 40).
    qint32 minLeft = std::numeric_limits<qint32>::max();
    qint32 minTop = std::numeric_limits<qint32>::max();
    for (std::unique_ptr<TDrawRect> &object : objects) {
        // The ratio is set before the rect is read and the object inserted, so each object takes
        // the document's zoom.
        object->SetRatio(document.ZoomRatio);
        const DesignRectangle rect = object->GetDesignRect();
        minLeft = std::min(minLeft, rect.Left);
        minTop = std::min(minTop, rect.Top);
        // InsertFreeObject takes the object over and returns the inserted pointer, which leaves
        // the unique_ptr empty.
        pasted.append(InsertFreeObject(document, std::move(object), -1));
    }

    // Moving happens in a second pass because the group's minimum is known only after every object
    // has been read.
    auto action = std::make_unique<TUndoDatas>(0);
    for (TDrawRect *object : pasted) {
        // Each object gets the same offset from the minimum, so the group keeps its relative
        // layout.
        object->SetDesignRect(
            PastedRect(object->GetDesignRect(), minLeft, minTop, document.PaperPixelWidth, document.PaperPixelHeight));
        InsertIntoZOrder(document, 0, object);
        // The record stores z 0, the position the object had when it was inserted.
        action->AddObject(*object, 0, KindListIndex(document, object), 1);
    }
    SelectObjects(document, pasted);
    document.PrimaryIndex = 0;
    return action;
}

std::unique_ptr<TUndoDatas> DeleteSelection(TDesignDocument &document)
{
    // Without a primary object no action is built.
    if (!PrimaryObject(document))
        return nullptr;
    auto action = std::make_unique<TUndoDatas>(1);
    // The selection is stored before the loop, while it still lists every object that will be
    // removed.
    StoreSelection(document, *action, 0);
    bool deleted = false;
    // Walks the selection from its last entry to its first. Entries pointing outside the z-order
    // are skipped.
    for (qsizetype i = document.Selection.size() - 1; i >= 0; --i) {
        const qint32 z = document.Selection[i];
        if (z < 0 || z >= document.ZOrder.size())
            continue;
        TDrawRect *object = document.ZOrder[z];
        const quint8 kind = quint8(object->GetKind());
        if (IsFreeObjectKind(kind)) {
            // The list index is taken before the object is freed, because both the record and
            // DeleteFreeObject need it.
            const qint32 listIndex = KindListIndex(document, object);
            action->AddObject(*object, z, listIndex, 0);
            // The object leaves the z-order before it is freed.
            RemoveFromZOrder(document, object);
            DeleteFreeObject(document, kind, listIndex);
        } else if (IsDeletableFrame(document, *object)) {
            // The address designer's undo shows a frame again when its record says hidden; the label
            // designer's takes Visible from the record.
            if (document.isAddress())
                object->setVisible(false);
            action->AddObject(*object, z, KindListIndex(document, object), 0);
            // Hidden in both designers once it has been recorded. The frame itself stays in its
            // set.
            object->setVisible(false);
            RemoveFromZOrder(document, object);
        } else {
            // Any other frame is left as it is and does not count as deleted.
            continue;
        }
        deleted = true;
    }
    // Returning here drops the unused action.
    if (!deleted)
        return nullptr;
    // Example: primary 3 with 2 selection entries left becomes 1. With no entries left it becomes
    // -1.
    document.PrimaryIndex = std::min(document.PrimaryIndex, qint32(document.Selection.size()) - 1);
    return action;
}
