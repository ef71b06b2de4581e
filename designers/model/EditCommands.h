// Copy, paste and delete on a document. Paste and delete return the undo action they recorded
// (nullptr when nothing changed); the designer window pushes it and finishes the command.
#pragma once

#include <memory>

class TDesignDocument;
class TObjectClipboard;
class TUndoDatas;

// The selected free objects, in selection order, become the clipboard's contents; selected data
// frames are left out, so a selection of data frames only leaves it empty.
void CopySelection(const TDesignDocument &document, TObjectClipboard &clipboard);

// Empties the selection and adds the clipboard's objects: appended to their kinds' lists, the group
// moved so that its smallest Left and Top land on (0, 0) and kept on the paper, each inserted at
// z-order 0 (the last ends on top), all selected in clipboard order with the first primary. The add
// action holds each one's after state at z-order 0 and its list index; the selection is not stored.
std::unique_ptr<TUndoDatas> PasteObjects(TDesignDocument &document, const TObjectClipboard &clipboard);

// Deletes the deletable selected objects, last selected first: free objects are freed; the barcode
// (the label designer's additional lines too), or any data frame of a split layout, is hidden and
// stays in its set. Other frames stay selected; the primary index becomes min(primary, count − 1).
// The delete action holds each one's before state (a hidden frame's taken after Visible was cleared
// in the address designer, before in the label designer) and the selection before. Nothing without a
// primary object or when nothing could be deleted.
std::unique_ptr<TUndoDatas> DeleteSelection(TDesignDocument &document);
