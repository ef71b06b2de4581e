// The designer's object actions of texts, figures, QR codes, the barcode, the additional information
// and fonts, and the surface's context menu.
#include "designers/core/DesignerWindow.h"

#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "designers/model/DocumentObjects.h"
#include "designers/model/FrameVisibility.h"
#include "designers/model/ObjectMenus.h"
#include "designers/model/ObjectPlacement.h"
#include "designers/model/ObjectSettings.h"
#include "designers/model/ObjectSteps.h"
#include "drawing/model/AdditionRect.h"
#include "drawing/model/BarRect.h"
#include "objectdialogs/AddInfo.h"
#include "objectdialogs/FgrSet.h"
#include "objectdialogs/LytFont.h"
#include "objectdialogs/QRCodeSet.h"
#include "objectdialogs/WordEdit.h"
#include "objectdialogs/WordSet.h"

#include <QAction>
#include <QMenu>

namespace {

// The object moved so that its top-left corner is (left, top), its size kept.
void MoveTopLeft(TDrawRect &object, qint32 left, qint32 top)
{
    // The rect is shifted by the gap between the wanted corner and its own. A rect whose corner is
    // at (10, 20), moved to (50, 50), is translated by (40, 30), so its width and height stay the
    // same.
    const DesignRectangle rect = object.GetDesignRect();
    object.SetDesignRect(rect.translated(left - rect.Left, top - rect.Top));
}

} // namespace

// For texts, figures and QR codes, tag 0 creates a new object and tag 1 edits the primary text,
// figure or QR code.
void TDesignerWindow::ConnectObjectActions()
{
    ConnectAction(ui.actWord, [this] { actWordExecute(0); });
    ConnectAction(ui.actWordEdit, [this] { actWordExecute(1); });
    ConnectAction(ui.actWordSet, [this] { actWordSetExecute(); });
    ConnectAction(ui.actFigure, [this] { actFigureExecute(0); });
    ConnectAction(ui.actFigureSet, [this] { actFigureExecute(1); });
    ConnectAction(ui.actQRCode, [this] { actQRCodeExecute(0); });
    ConnectAction(ui.actQRCodeSet, [this] { actQRCodeExecute(1); });
    ConnectAction(ui.actFont, [this] { actFontExecute(); });
    ConnectAction(ui.actBarcodeSet, [this] { actBarcodeSetExecute(); });
    ConnectAction(ui.actAdditionSet, [this] { actAdditionSetExecute(); });
    // The settings of the free objects check the primary object themselves.
    for (QAction *settings : {ui.actWordEdit, ui.actWordSet, ui.actFigureSet, ui.actQRCodeSet})
        settings->setEnabled(true);
    // Each time the menu opens, PopupMenuPopup decides which items show. The view-set item then
    // forwards to whichever settings action that pass stored, and does nothing if none was stored.
    connect(ui.PopupMenu, &QMenu::aboutToShow, this, Guarded(this, &TDesignerWindow::PopupMenuPopup));
    connect(ui.pmiViewSet, &QAction::triggered, this, Guarded([this] {
                if (viewSetAction)
                    viewSetAction->trigger();
            }));
}

// Maps a setting to the action that runs it. None gives null, and so does any value not listed,
// which hides the menu's view-set item.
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
    // The primary index counts into the selected list, so an index out of that range yields no
    // primary, and PopupState gets -1 as its kind.
    const TDrawRect *primary = Document.PrimaryIndex >= 0 && Document.PrimaryIndex < selected.size()
                                   ? selected[Document.PrimaryIndex]
                                   : nullptr;
    const TPopupState state = PopupState(Kind(), primary ? int(primary->GetKind()) : -1, Document.DataSource);
    const bool address = Document.isAddress();
    // The record editor's item stays hidden like its action.
    for (QAction *item : {ui.pmiFont, ui.pmiDetail, ui.pmiDataForm, ui.pmiBorder1, ui.pmiSenderEdit, ui.pmiBorder2})
        item->setVisible(state.FrameItems);
    // The sender and barcode items appear only on address designs and the addition item only on
    // other designs; all three also need the frame items.
    ui.pmiSender->setVisible(address && state.FrameItems);
    ui.pmiBarcode->setVisible(address && state.FrameItems);
    ui.pmiAddition->setVisible(!address && state.FrameItems);
    ui.pmiIllust->setVisible(state.IllustItems);
    ui.pmiIllustDef->setVisible(state.IllustItems);
    // The item copies only its action's enabled state, so it takes the text's visibility here.
    ui.pmiWordEdit->setVisible(state.ViewSet == TSettingAction::WordSet);

    // The action is kept for the view-set item's trigger handler. The item copies its text, tips
    // and enabled state so that it looks and behaves like the action it forwards to.
    viewSetAction = SettingsAction(state.ViewSet);
    ui.pmiViewSet->setVisible(viewSetAction != nullptr);
    if (viewSetAction) {
        ui.pmiViewSet->setText(viewSetAction->text());
        ui.pmiViewSet->setToolTip(viewSetAction->toolTip());
        ui.pmiViewSet->setStatusTip(viewSetAction->statusTip());
        ui.pmiViewSet->setEnabled(viewSetAction->isEnabled());
    }
    // On address designs this item keeps whatever enabled state it already had.
    if (!address)
        ui.pmiSenderEdit->setEnabled(state.SenderEditEnabled && ui.actSenderEdit->isEnabled());
}

// The return comes before any use of primary, so in edit mode (tag 1) it is never null below.
void TDesignerWindow::actWordExecute(int tag)
{
    auto *primary = dynamic_cast<TWordRect *>(::PrimaryObject(Document));
    if (tag == 1 && !primary)
        return;
    // A new text (tag 0) starts from the default text's direction; an edited one starts from its
    // own.
    const bool horizontal = tag == 0 ? Document.DefaultText.horizontal() : primary->horizontal();
    TWordEditDialog dialog(this);
    if (tag == 1) {
        dialog.SetLines(TextLines(*primary));
        dialog.SetFont(primary->font());
    }
    dialog.SetHorizontal(horizontal ? 1 : 0);
    if (RunObjectDialog(dialog) != QDialog::Accepted)
        return;
    const QStringList lines = dialog.Lines();
    const bool chosen = dialog.GetHorizontal();
    // Whatever the mode, the chosen direction becomes the default for later texts, and the
    // defaults are marked changed only when it differs.
    if (Document.DefaultText.horizontal() != chosen) {
        Document.DefaultText.SetHorizontal(chosen);
        Document.DefaultsChanged = true;
    }

    // The new text takes its lines from the dialog and its look from the default text, with the
    // chosen direction. It is fitted and snapped to the starting rect for that direction and added
    // to the free objects under one undo action.
    if (tag == 0) {
        auto action = std::make_unique<TUndoDatas>(0);
        auto text = std::make_unique<TWordRect>();
        SetTextLines(*text, lines);
        const TWordRect &defaults = Document.DefaultText;
        text->SetFont(defaults.font());
        text->SetHorizontal(chosen);
        text->SetAlignment(defaults.alignment());
        text->SetWordWrap(defaults.wordWrap());
        text->SetFontSizeIndex(defaults.fontSizeIndex());
        text->SetLineSpacing(defaults.lineSpacing());
        FitAndSnapNewObject(*text, NewTextRect(chosen));
        AddNewFreeObject(std::move(text), *action);
        FinishObjectAction(std::move(action));
        return;
    }

    // BeginObjectChange records the primary's state before the edit, and entry 0 receives its
    // state after it. If TurnText reports that the text turned, the rect is pulled back within
    // reach, because a turned text has a different extent.
    std::unique_ptr<TUndoDatas> action = BeginObjectChange(*primary);
    SetTextLines(*primary, lines);
    if (TurnText(*primary, chosen))
        primary->SetDesignRect(KeepReachable(primary->GetDesignRect()));
    primary->SetRatio(Document.ZoomRatio);
    RecordAfter(*action, 0, *primary);
    // The other selected texts take only the new direction, never the lines. Those already facing
    // that way are skipped, so they add no undo entries.
    for (TDrawRect *object : SelectedObjects(Document)) {
        auto *text = dynamic_cast<TWordRect *>(object);
        if (!text || text == primary || text->horizontal() == chosen)
            continue;
        const int entry = RecordBefore(Document, *action, *text);
        TurnText(*text, chosen);
        text->SetRatio(Document.ZoomRatio);
        RecordAfter(*action, entry, *text);
    }
    FinishObjectAction(std::move(action));
}

void TDesignerWindow::actWordSetExecute()
{
    auto *primary = dynamic_cast<TWordRect *>(::PrimaryObject(Document));
    if (!primary)
        return;
    // The dialog works on a setup of the primary and hands back a preview object; nothing changes
    // unless it is accepted.
    TWordSettingDialog dialog(this);
    dialog.Setup(*primary);
    if (RunObjectDialog(dialog) != QDialog::Accepted)
        return;
    std::unique_ptr<TUndoDatas> action = BeginObjectChange(*primary);
    // The preview is copied into the primary while its top-left corner is kept. The primary's
    // settings then become the defaults for new texts, whether or not they changed.
    AssignKeepingTopLeft(*primary, dialog.PreviewObject(), Document.ZoomRatio, true);
    TakeTextDefaults(Document.DefaultText, *primary);
    Document.DefaultsChanged = true;
    RecordAfter(*action, 0, *primary);
    // After the primary, each other selected object that takes text settings copies them from the
    // primary. Each gets its own before and after entries in the same undo action.
    for (TDrawRect *object : SelectedObjects(Document)) {
        if (object == primary || !TakesTextSettings(*object))
            continue;
        const int entry = RecordBefore(Document, *action, *object);
        TakeTextSettings(*object, *primary);
        object->SetRatio(Document.ZoomRatio);
        RecordAfter(*action, entry, *object);
    }
    FinishObjectAction(std::move(action));
}

void TDesignerWindow::actFigureExecute(int tag)
{
    auto *primary = dynamic_cast<TFigureRect *>(::PrimaryObject(Document));
    if (tag == 1 && !primary)
        return;
    // A new figure starts at the starting figure rect with the default figure settings, so the
    // dialog opens showing them.
    std::unique_ptr<TFigureRect> created;
    if (tag == 0) {
        created = std::make_unique<TFigureRect>();
        created->SetDesignRect(NewFigureRect());
        TakeFigureSettings(*created, Document.DefaultFigure);
    }
    TFigureSettingDialog dialog(this);
    dialog.Setup(created ? *created : *primary);
    if (RunObjectDialog(dialog) != QDialog::Accepted)
        return;
    const TFigureRect &chosen = dialog.PreviewObject();
    // On acceptance, the chosen settings become the defaults in both modes.
    TakeFigureSettings(Document.DefaultFigure, chosen);
    Document.DefaultsChanged = true;

    // The new figure takes the preview's settings and is then fitted and snapped again to the
    // starting rect before it is added.
    if (created) {
        auto action = std::make_unique<TUndoDatas>(0);
        created->Assign(chosen);
        FitAndSnapNewObject(*created, NewFigureRect());
        AddNewFreeObject(std::move(created), *action);
        FinishObjectAction(std::move(action));
        return;
    }
    std::unique_ptr<TUndoDatas> action = BeginObjectChange(*primary);
    AssignKeepingTopLeft(*primary, chosen, Document.ZoomRatio, false);
    RecordAfter(*action, 0, *primary);
    // Other selected figures copy the primary only after it has taken the dialog's result, so they
    // all get the chosen look.
    for (TDrawRect *object : SelectedObjects(Document)) {
        auto *figure = dynamic_cast<TFigureRect *>(object);
        if (!figure || figure == primary)
            continue;
        const int entry = RecordBefore(Document, *action, *figure);
        TakeFigureSettings(*figure, *primary);
        RecordAfter(*action, entry, *figure);
    }
    FinishObjectAction(std::move(action));
}

void TDesignerWindow::actQRCodeExecute(int tag)
{
    auto *primary = dynamic_cast<TQRCodeRect *>(::PrimaryObject(Document));
    if (tag == 1 && !primary)
        return;
    std::unique_ptr<TQRCodeRect> created;
    if (tag == 0) {
        created = std::make_unique<TQRCodeRect>();
        // The new code's work folder is the settings folder.
        created->WorkFolder = SettingsFolder;
    }
    TQRCodeSettingDialog dialog(this);
    dialog.Setup(created ? *created : *primary);
    if (RunObjectDialog(dialog) != QDialog::Accepted)
        return;

    if (created) {
        auto action = std::make_unique<TUndoDatas>(0);
        created->Assign(dialog.PreviewObject());
        // A new code is placed at (50, 50) and updated, and its size follows its content. If its
        // right or bottom edge then passes the paper's pixel size, it goes to (0, 0). Example: a
        // code 200 px wide on paper 220 px wide has its right edge at 250, which is past 220, so
        // it moves.
        MoveTopLeft(*created, 50, 50);
        created->Update(false);
        const DesignRectangle placed = created->GetDesignRect();
        if (placed.Right > Document.PaperPixelWidth || placed.Bottom > Document.PaperPixelHeight)
            MoveTopLeft(*created, 0, 0);
        created->SetRatio(Document.ZoomRatio);
        SnapNewObjectTopLeft(*created);
        AddNewFreeObject(std::move(created), *action);
        FinishObjectAction(std::move(action));
        return;
    }
    std::unique_ptr<TUndoDatas> action = BeginObjectChange(*primary);
    // Its size follows its content.
    AssignKeepingTopLeft(*primary, dialog.PreviewObject(), Document.ZoomRatio, false);
    RecordAfter(*action, 0, *primary);
    // The other selected codes copy only the primary's look.
    for (TDrawRect *object : SelectedObjects(Document)) {
        auto *code = dynamic_cast<TQRCodeRect *>(object);
        if (!code || code == primary)
            continue;
        const int entry = RecordBefore(Document, *action, *code);
        TakeQRCodeLook(*code, *primary);
        RecordAfter(*action, entry, *code);
    }
    FinishObjectAction(std::move(action));
}

void TDesignerWindow::actFontExecute()
{
    TDrawRect *primary = ::PrimaryObject(Document);
    // Any TMetaRect primary works here, including frames as well as free texts.
    auto *text = dynamic_cast<TMetaRect *>(primary);
    if (!text)
        return;
    TLayoutFontDialog dialog(this);
    dialog.SetFont(text->font());
    if (RunObjectDialog(dialog) != QDialog::Accepted)
        return;
    const TFont font = dialog.GetFont();
    // The undo action is built here: the selection goes into entry 0, and the primary is added
    // with its z-index and its place in the kind list.
    auto action = std::make_unique<TUndoDatas>(2);
    StoreSelection(*action, 0);
    // A free text has no place in the frame set.
    const bool freeText = dynamic_cast<TWordRect *>(primary) != nullptr;
    action->AddObject(*primary, Document.ZIndexOf(primary), freeText ? -1 : KindListIndex(Document, primary), 0);
    text->SetFont(font);
    RecordAfter(*action, 0, *primary);
    // FontTargets picks the further objects, using the dialog's apply-to-all choice. Each target
    // is cast to TMetaRect without a check, so every object it returns must carry a font.
    for (TDrawRect *target : FontTargets(Document, primary, dialog.GetApplyToAll())) {
        const int entry = RecordBefore(Document, *action, *target);
        static_cast<TMetaRect *>(target)->SetFont(font);
        RecordAfter(*action, entry, *target);
    }
    FinishObjectAction(std::move(action));
}

void TDesignerWindow::actBarcodeSetExecute()
{
    // Only the barcode of the set in use (split or normal) is edited; with no barcode there, the
    // action does nothing.
    auto *barcode = Document.frames().FindAs<TBarcodeRect>(Document.SplitLayout, {TFrameRole::Barcode});
    if (!barcode)
        return;
    TAdditionInfoDialog dialog(this);
    dialog.SetPaperKind(Document.Paper.Kind());
    dialog.SetBarcode(barcode->visible());
    dialog.SetBarcodeSize(barcode->sizeIndex());
    dialog.SetMaxBarcodeSize(Document.BarcodeFitSize);
    if (RunObjectDialog(dialog) != QDialog::Accepted)
        return;
    auto action = std::make_unique<TUndoDatas>(2);
    StoreSelection(*action, 0);
    TShownFrames shown;
    // When ApplyBarcodeSetting returns false, the action is dropped without reloading or recording
    // anything.
    if (!ApplyBarcodeSetting(Document, *action, *barcode, dialog.GetBarcode(), dialog.GetBarcodeSize(), shown))
        return;
    // After a change the record data is loaded again: the sender into the main frames when they
    // hold the sender, otherwise customer data with -1.
    if (TRecordMerger *merger = PreparedMerger()) {
        if (merger->SenderInMainFrames())
            merger->LoadSenderToMainFrames();
        else
            merger->LoadCustomerData(-1);
    }
    FinishFrameSettings(std::move(action));
}

void TDesignerWindow::actAdditionSetExecute()
{
    const bool split = Document.SplitLayout;
    QList<TAdditionRect *> lines;
    // Lines missing from the set are skipped, so dialog row i maps to lines[i] rather than to
    // contact line i whenever a line is missing.
    for (int line = 0; line < 4; ++line)
        if (auto *frame = Document.frames().FindAs<TAdditionRect>(split, {TFrameRole::Addition, false, line}))
            lines.append(frame);
    // Only the label designer edits its barcode here.
    auto *barcode = Document.Kind == DesignerKind::Label
                        ? Document.frames().FindAs<TBarcodeRect>(split, {TFrameRole::Barcode})
                        : nullptr;
    TAdditionInfoDialog dialog(this);
    dialog.SetPaperKind(Document.Paper.Kind());
    dialog.FillItemKinds(Document.DataSource);
    for (int i = 0; i < lines.size(); ++i) {
        dialog.SetItemChecked(i, lines[i]->visible());
        dialog.SetItemKind(i, lines[i]->itemKind());
        // Only items of kind 0 carry their own text into the dialog.
        if (lines[i]->itemKind() == 0)
            dialog.SetItemText(i, lines[i]->value());
    }
    if (barcode) {
        dialog.SetBarcode(barcode->visible());
        dialog.SetBarcodeSize(barcode->sizeIndex());
    }
    // The barcode choice is open only on label sheets, and there only when the barcode fits; every
    // other paper has it disabled.
    if (Document.Paper.Kind() == PaperLabelSheet) {
        dialog.DisableBarcode(Document.BarcodeDoesNotFit);
        dialog.SetMaxBarcodeSize(Document.BarcodeFitSize);
    } else {
        dialog.DisableBarcode(true);
    }
    if (RunObjectDialog(dialog) != QDialog::Accepted)
        return;
    auto action = std::make_unique<TUndoDatas>(2);
    StoreSelection(*action, 0);
    TShownFrames shown;
    bool changed = false;
    // The |= applies every line even after one has already reported a change. If nothing changed
    // at all, the method returns before reloading and before recording undo.
    for (int i = 0; i < lines.size(); ++i)
        changed |= ApplyAdditionSetting(Document, *action, *lines[i], dialog.GetItemChecked(i), dialog.GetItemKind(i),
                                        dialog.GetItemText(i), shown);
    if (barcode)
        changed |=
            ApplyBarcodeSetting(Document, *action, *barcode, dialog.GetBarcode(), dialog.GetBarcodeSize(), shown);
    if (!changed)
        return;
    // The label designer's reload: by its data source.
    ReloadRecordData();
    FinishFrameSettings(std::move(action));
}

// The frame list is rebuilt and synced before the undo action is finished, so the list shows the
// frames' new visibility.
void TDesignerWindow::FinishFrameSettings(std::unique_ptr<TUndoDatas> action)
{
    UpdateFrameList();
    SyncFrameList();
    FinishObjectAction(std::move(action));
}
