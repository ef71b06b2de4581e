/*
 * The steps that object actions share: finding the primary object, recording undo entries with a
 * before state (flag 0) and an after state (flag 1), taking a dialog's copy in place, and adding a
 * free object.
 */
#include "designers/model/ObjectSteps.h"

#include "designers/model/DesignDocument.h"
#include "designers/model/DocumentObjects.h"
#include "designers/model/ObjectPlacement.h"
#include "drawing/model/UndoList.h"

#include <limits>

TDrawRect *PrimaryObject(const TDesignDocument &document)
{
    const QList<TDrawRect *> selected = SelectedObjects(document);
    // PrimaryIndex indexes the list that SelectedObjects returns; a negative or too large index
    // gives nullptr.
    return document.PrimaryIndex >= 0 && document.PrimaryIndex < selected.size() ? selected[document.PrimaryIndex]
                                                                                 : nullptr;
}

void AssignKeepingTopLeft(TDrawRect &object, const TDrawRect &chosen, double zoomRatio, bool keepReachable)
{
    const DesignRectangle old = object.GetDesignRect();
    const DesignRectangle size = chosen.GetDesignRect();
    // The object's corner is taken before Assign and the rectangle is set after it, so only
    // chosen's size, not its position, ends up in the object.
    object.Assign(chosen);
    const DesignRectangle placed{old.Left, old.Top, old.Left + size.width(), old.Top + size.height()};
    object.SetDesignRect(keepReachable ? KeepReachable(placed) : placed);
    object.SetRatio(zoomRatio);
}

int RecordBefore(const TDesignDocument &document, TUndoDatas &action, const TDrawRect &object)
{
    action.AddObject(object, document.ZIndexOf(&object), KindListIndex(document, &object), 0);
    return action.Count() - 1;
}

void RecordAfter(TUndoDatas &action, int entry, const TDrawRect &object)
{
    action.SetObjectAfter(entry, object, 1);
}

TDrawRect *AddFreeObject(TDesignDocument &document, std::unique_ptr<TDrawRect> object, TUndoDatas &action,
                         bool onlySelected)
{
    TDrawRect *added = InsertFreeObject(document, std::move(object), std::numeric_limits<qint32>::max());
    if (!added)
        return nullptr;
    InsertIntoZOrder(document, 0, added);
    // Recorded after the z-order insertion and with only an after state, so the entry holds
    // z-order 0 and the object's list index.
    action.AddObject(*added, 0, KindListIndex(document, added), 1);
    if (onlySelected) {
        document.Selection = {0};
        document.PrimaryIndex = 0;
    } else {
        document.Selection.append(0);
    }
    return added;
}
