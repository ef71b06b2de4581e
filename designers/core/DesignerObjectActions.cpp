// The designer's object actions of texts, figures, QR codes, the barcode, the additional information
// and fonts, and the surface's context menu.
#include "designers/core/DesignerWindow.h"

#include "common/app/HandlerGuard.h"
#include "designers/model/DocumentObjects.h"
#include "designers/model/ObjectMenus.h"

#include <QAction>
#include <QMenu>

void TDesignerWindow::ConnectObjectActions()
{
    connect(ui.PopupMenu, &QMenu::aboutToShow, this, Guarded(this, &TDesignerWindow::PopupMenuPopup));
    connect(ui.pmiViewSet, &QAction::triggered, this, [this] {
        if (viewSetAction)
            viewSetAction->trigger();
    });
}

QAction *TDesignerWindow::SettingsAction(TSettingAction setting) const
{
    switch (setting) {
    case TSettingAction::IllustSet:
        return ui.actIllustSet;
    case TSettingAction::WordSet:
        return ui.actWordSet;
    case TSettingAction::FigureSet:
        return ui.actFigureSet;
    case TSettingAction::QRCodeSet:
        return ui.actQRCodeSet;
    case TSettingAction::BarcodeSet:
        return ui.actBarcodeSet;
    case TSettingAction::AdditionSet:
        return ui.actAdditionSet;
    case TSettingAction::Font:
        return ui.actFont;
    case TSettingAction::None:
        break;
    }
    return nullptr;
}

void TDesignerWindow::PopupMenuPopup()
{
    const QList<TDrawRect *> selected = SelectedObjects(Document);
    const TDrawRect *primary = Document.PrimaryIndex >= 0 && Document.PrimaryIndex < selected.size()
                                   ? selected[Document.PrimaryIndex]
                                   : nullptr;
    const TPopupState state = PopupState(Kind(), primary ? int(primary->GetKind()) : -1, Document.DataSource);
    const bool address = Document.isAddress();
    // The record editor's item stays hidden like its action.
    for (QAction *item : {ui.pmiFont, ui.pmiDetail, ui.pmiDataForm, ui.pmiBorder1, ui.pmiSenderEdit, ui.pmiBorder2})
        item->setVisible(state.FrameItems);
    ui.pmiSender->setVisible(address && state.FrameItems);
    ui.pmiBarcode->setVisible(address && state.FrameItems);
    ui.pmiAddition->setVisible(!address && state.FrameItems);
    ui.pmiIllust->setVisible(state.IllustItems);
    ui.pmiIllustDef->setVisible(state.IllustItems);

    viewSetAction = SettingsAction(state.ViewSet);
    ui.pmiViewSet->setVisible(viewSetAction != nullptr);
    if (viewSetAction) {
        ui.pmiViewSet->setText(viewSetAction->text());
        ui.pmiViewSet->setToolTip(viewSetAction->toolTip());
        ui.pmiViewSet->setStatusTip(viewSetAction->statusTip());
        ui.pmiViewSet->setEnabled(viewSetAction->isEnabled());
    }
    if (!address)
        ui.pmiSenderEdit->setEnabled(state.SenderEditEnabled && ui.actSenderEdit->isEnabled());
}
