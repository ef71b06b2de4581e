/*
 * Checks the two lookups that choose context-menu items and double-click settings from the
 * designer kind and an object's kind number. The constants give the kind numbers the cases pass.
 */
#include "designers/model/ObjectMenus.h"

#include "drawing/model/DrawKind.h"

#include <gtest/gtest.h>

namespace {

// -1 stands for a selection with no primary object. The other constants are TDrawKind values as
// ints, the form both lookups take.
constexpr int MenuNoPrimary = -1;
constexpr int MenuIllust = int(TDrawKind::Illustration);
constexpr int MenuWord = int(TDrawKind::Word);
constexpr int MenuFigure = int(TDrawKind::Figure);
constexpr int MenuQRCode = int(TDrawKind::QRCode);
constexpr int MenuBarcode = int(TDrawKind::Barcode);
constexpr int MenuAddress = int(TDrawKind::RecipientAddress);
constexpr int MenuAddition = int(TDrawKind::Addition);

TEST(PopupState, ItemsByPrimaryKindAndDesigner)
{
    using A = TSettingAction;
    struct Case
    {
        DesignerKind designer;
        int primary;
        quint8 source;
        TPopupState state; // frame items, illustration items, view settings, sender edit
    } const cases[] = {
        {DesignerKind::Address, MenuNoPrimary, 1, {true, false, A::None, true}},
        {DesignerKind::Address, MenuAddress, 1, {true, false, A::None, true}},
        {DesignerKind::Address, MenuBarcode, 1, {true, false, A::None, true}},
        {DesignerKind::Address, MenuIllust, 1, {false, true, A::IllustSet, true}},
        {DesignerKind::Address, MenuWord, 1, {false, false, A::WordSet, true}},
        {DesignerKind::Address, MenuFigure, 1, {false, false, A::FigureSet, true}},
        {DesignerKind::Address, MenuQRCode, 1, {false, false, A::QRCodeSet, true}},
        {DesignerKind::Label, MenuNoPrimary, 1, {true, false, A::None, false}},
        {DesignerKind::Label, MenuAddition, 2, {true, false, A::None, true}},
        {DesignerKind::Label, MenuIllust, 2, {false, true, A::IllustSet, true}},
        {DesignerKind::Card, MenuQRCode, 1, {false, false, A::QRCodeSet, false}},
    };
    // Frame items appear with no primary object and with data frames such as address, barcode and
    // addition. Free objects get their own settings action instead, and only an illustration adds
    // the illustration items. The sender-edit item is on in every Address case; in the Label cases
    // it is on only when the source is 2, and the Card case with source 1 has it off.
    for (const Case &c : cases)
        EXPECT_EQ(PopupState(c.designer, c.primary, c.source), c.state)
            << int(c.designer) << " primary " << c.primary << " source " << int(c.source);
}

TEST(DoubleClickAction, EachKindRunsItsSettings)
{
    using A = TSettingAction;
    struct Case
    {
        DesignerKind designer;
        int kind;
        TSettingAction action;
    } const cases[] = {
        {DesignerKind::Address, MenuBarcode, A::BarcodeSet},
        {DesignerKind::Label, MenuBarcode, A::AdditionSet},
        {DesignerKind::Address, MenuIllust, A::IllustSet},
        {DesignerKind::Label, MenuWord, A::WordSet},
        {DesignerKind::Address, MenuFigure, A::FigureSet},
        {DesignerKind::Card, MenuQRCode, A::QRCodeSet},
        {DesignerKind::Address, MenuAddress, A::Font},
        {DesignerKind::Label, MenuAddition, A::Font},
        {DesignerKind::Address, int(TDrawKind::SenderName), A::Font},
    };
    // A barcode opens the barcode settings in the Address designer but the addition settings in
    // the Label designer. Address, addition and sender-name frames open the font settings.
    for (const Case &c : cases)
        EXPECT_EQ(DoubleClickAction(c.designer, c.kind), c.action) << int(c.designer) << " kind " << c.kind;
}

} // namespace
