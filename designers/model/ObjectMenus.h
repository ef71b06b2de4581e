// Which settings a designer offers for an object: the action its double click runs and the state of
// the surface's context menu, by the kind of the primary object.
#pragma once

#include "designers/model/DesignerKinds.h"

// A designer's settings actions.
enum class TSettingAction { None, IllustSet, WordSet, FigureSet, QRCodeSet, BarcodeSet, AdditionSet, Font };

// The action a double click on an object of that kind (TDrawKind) runs: the free objects their own
// settings, the barcode the barcode settings (label designer: the additional information), any other
// data frame the font.
TSettingAction DoubleClickAction(DesignerKind designer, int objectKind);

// The context menu for a primary object of that kind (-1 none).
struct TPopupState
{
    // The font, detail, data-format, data, sender and barcode (additional-information) items with
    // their separators: hidden while a free object is primary.
    bool FrameItems = true;
    // The illustration items: only for an illustration.
    bool IllustItems = false;
    // The action the "表示の設定" item carries; None hides it (no free object primary).
    TSettingAction ViewSet = TSettingAction::None;
    // The label designer's sender item follows its source; always so elsewhere. (The record editor's
    // item stays hidden like its action.)
    bool SenderEditEnabled = true;

    bool operator==(const TPopupState &) const = default;
};
TPopupState PopupState(DesignerKind designer, int primaryKind, quint8 dataSource);
