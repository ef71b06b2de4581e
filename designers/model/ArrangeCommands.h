// The arranging commands on a document: centring on the paper, equal spacing, alignment and size,
// the z-order commands, the default placement of the frames and the address designer's sender
// toggle. Each returns the undo action it recorded, with the selection before stored; nullptr when
// the command has nothing to record. The designer window pushes it and finishes the command.
#pragma once

#include <memory>

class TDesignDocument;
class TUndoDatas;

// Tag 0 vertically, 1 horizontally, 2 both, every selected object; nullptr when none moved.
std::unique_ptr<TUndoDatas> CentreOnPaper(TDesignDocument &document, int tag);
// Tags 0-3 of EqualSpacing over the selected objects; nullptr with fewer than two.
std::unique_ptr<TUndoDatas> SpaceEqually(TDesignDocument &document, int tag);
// Tags 0-9 of UnitedRect: every selected object but the primary one against it; nullptr when none
// changed.
std::unique_ptr<TUndoDatas> UniteWithPrimary(TDesignDocument &document, int tag);
// Tag 0 to the top, 1 one up, 2 one down, 3 to the bottom; the selection follows its objects.
// nullptr when nothing moved.
std::unique_ptr<TUndoDatas> MoveInDrawingOrder(TDesignDocument &document, int tag);
// The frames of the current set (every one with nothing selected, else the selected ones), in set
// order, at the paper's default rectangles of the set the layout uses; the barcode centred in its
// own. Always an action, also an empty one.
std::unique_ptr<TUndoDatas> RestoreDefaultPlacement(TDesignDocument &document);
// The address designer's sender frames shown (an add action, each inserted from z-order 0 on in set
// order) or hidden (a delete action); PrintTarget follows (0 shown, 1 hidden, only from 1 or 0) and
// the selection becomes empty. No selection is stored. Always an action, also an empty one.
std::unique_ptr<TUndoDatas> ToggleSender(TDesignDocument &document, bool shown);
