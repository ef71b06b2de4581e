/*
 * Maps an object's kind to its double-click action and to its context-menu state. Both use
 * FreeObjectSettings for free kinds, so the menu's view item runs the same dialog as a double
 * click.
 */
#include "designers/model/ObjectMenus.h"

#include "drawing/model/DrawKind.h"

namespace {

TSettingAction FreeObjectSettings(int kind)
{
    switch (TDrawKind(kind)) {
    case TDrawKind::Illustration:
        return TSettingAction::IllustSet;
    case TDrawKind::Word:
        return TSettingAction::WordSet;
    case TDrawKind::Figure:
        return TSettingAction::FigureSet;
    case TDrawKind::QRCode:
        return TSettingAction::QRCodeSet;
    default:
        break;
    }
    return TSettingAction::None;
}

} // namespace

TSettingAction DoubleClickAction(DesignerKind designer, int objectKind)
{
    // Free kinds are handled first; only other kinds reach the barcode test and the font fallback.
    if (IsFreeObjectKind(objectKind))
        return FreeObjectSettings(objectKind);
    if (objectKind == int(TDrawKind::Barcode))
        return designer == DesignerKind::Address ? TSettingAction::BarcodeSet : TSettingAction::AdditionSet;
    return TSettingAction::Font;
}

TPopupState PopupState(DesignerKind designer, int primaryKind, quint8 dataSource)
{
    TPopupState state;
    if (IsFreeObjectKind(primaryKind)) {
        state.FrameItems = false;
        state.ViewSet = FreeObjectSettings(primaryKind);
        state.IllustItems = primaryKind == int(TDrawKind::Illustration);
    }
    // The address designer keeps the default true; the others enable the item only for source 2.
    if (designer != DesignerKind::Address)
        state.SenderEditEnabled = dataSource == 2;
    return state;
}
