// The steps every object action of a designer shares, on the document: recording an object's change
// in an undo action, and adding a new free object. The designer window adds the frame list, the
// actions' state, the caption and the painting.
#pragma once

#include <memory>

class TDesignDocument;
class TDrawRect;
class TUndoDatas;

// The primary selected object; nullptr when nothing is selected.
TDrawRect *PrimaryObject(const TDesignDocument &document);

// Appends an entry with the object's state before the change (its z-order index and its index in its
// kind's list or the current frame set) and returns the entry's index for RecordAfter.
int RecordBefore(const TDesignDocument &document, TUndoDatas &action, const TDrawRect &object);
// The object's state after the change into entry `entry`.
void RecordAfter(TUndoDatas &action, int entry, const TDrawRect &object);

// The object takes a copy of the dialog's object (Assign) and its size, keeping its own top-left
// corner, and the zoom ratio. keepReachable: a right or bottom edge that ends below 0 brings the left
// or top edge to 0 (size kept), so that the object can still be reached on the surface.
void AssignKeepingTopLeft(TDrawRect &object, const TDrawRect &chosen, double zoomRatio, bool keepReachable);

// Adds a free object (its rectangles and zoom already set): appended to its kind's list, inserted at
// the top of the drawing order and recorded in the add action with its state after (z-order 0, its list index).
// onlySelected: it becomes the only selected object and the primary one; otherwise it is appended to
// the selection and the primary index stays the caller's. Nullptr (the object freed) for an object
// that is no free object.
TDrawRect *AddFreeObject(TDesignDocument &document, std::unique_ptr<TDrawRect> object, TUndoDatas &action,
                         bool onlySelected);
