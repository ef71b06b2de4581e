// Showing and hiding data frames: a shown frame stands in the drawing order, a hidden one does not.
// The layout-detail dialog's shown flags of the split set, and the barcode and additional-information
// settings, which record what they change for undo.
#pragma once

#include <QString>

class TBarcodeRect;
class TAdditionRect;
class TDesignDocument;
class TDrawRect;
class TUndoDatas;

// Puts the frame on top of the drawing order with the document's zoom ratio when its Visible flag
// is set and it is not placed, or takes it out of the drawing order and the selection when the flag
// is clear and it is placed; true when it moved.
bool BringIntoLine(TDesignDocument &document, TDrawRect &frame);
// Brings the split set's frames into line: in the address designer the recipient's (the first nine)
// while the layout prints the recipient and the sender's while it prints the sender, in the label
// designer all of them; true when any moved.
bool BringSplitFramesIntoLine(TDesignDocument &document);

// The frames one settings action shows, so that the first replaces the selection and the next join it.
struct TShownFrames
{
    int Count = 0;
};
// Shows (when shown and not wasShown) the frame on top of the drawing order with the zoom ratio, the
// first of an action as the only selected object, each further one added and made primary; or hides
// it (when wasShown and not shown), out of the drawing order and the selection, the primary index
// following (-1 when the frame was primary).
void ShowHideDataFrame(TDesignDocument &document, TDrawRect &frame, bool shown, bool wasShown,
                       TShownFrames &shownFrames);

// Gives the barcode the shown flag and size, each change recorded in action (before and after);
// false when both were already so, and nothing is recorded.
bool ApplyBarcodeSetting(TDesignDocument &document, TUndoDatas &action, TBarcodeRect &barcode, bool shown,
                         int sizeIndex, TShownFrames &shownFrames);
// Gives an additional-information line the shown flag and item code, and for code 0 (a fixed text)
// the text as its value with an empty head; false when nothing differs (for another code the text is
// not looked at), and nothing is recorded.
bool ApplyAdditionSetting(TDesignDocument &document, TUndoDatas &action, TAdditionRect &line, bool shown, int itemCode,
                          const QString &text, TShownFrames &shownFrames);
