// The designers' undo history on a document: the selection an action keeps for each side, and the
// replay of one entry (the designer's undo callback without its window). What the window must do
// besides (the sender action's tick, the reload of the data) comes back as effects.
#pragma once

#include <QtGlobal>

#include <optional>

class TDesignDocument;
class TUndoData;
class TUndoDatas;

// Side which (0 before, 1 after) of the action gets the selection's z-order indexes in selection
// order and the primary index.
void StoreSelection(const TDesignDocument &document, TUndoDatas &action, int which);
// The selection becomes the action's stored one for side which: indexes outside the drawing order are
// skipped, and a primary index beyond what is left becomes the last entry (-1 when none is left).
void RestoreSelection(TDesignDocument &document, const TUndoDatas &action, int which);

// What a replay leaves to the designer window.
struct TUndoEffects
{
    // Restored data made the frames' contents stale: reload them, then clear this.
    bool Reload = false;
    // The address designer's sender action is to be ticked (true) or unticked (false).
    std::optional<bool> SenderShown;
};

// Replays one entry of an action of actionKind (0 add, 1 delete, 2 change, 3 rectangle, 4 z-order) for
// side which (0 before, 1 after). StreamVersion becomes CurrentStreamVersion first. Entries of another
// type than the kind carries, object kinds above 13, and indexes that name nothing are ignored. A
// record that does not read throws EObjectStreamError; a free object is placed only after its record
// was read.
void ApplyUndoEntry(TDesignDocument &document, quint8 actionKind, TUndoData &entry, quint8 which,
                    TUndoEffects &effects);
