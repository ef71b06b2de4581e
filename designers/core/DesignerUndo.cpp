// Undo and redo, the undo callback that replays an action's entries on the document, and the
// finishing every recorded editing command shares.
#include "designers/core/DesignerWindow.h"

#include "common/ui/Hourglass.h"
#include "designers/model/DocumentUndo.h"

#include "common/ui/ActionHints.h"

#include <QAction>

// Connects the undo list's apply callback and the edit actions. Tagged groups share one handler,
// which reads the action's tag: actUndo and actRedo both reach actUndoExecute, which treats tag 1
// as redo.
void TDesignerWindow::ConnectEditActions()
{
    UndoList.OnApply = [this](TUndoList &list, quint8 kind, TUndoData &entry, quint8 which) {
        ApplyUndoData(list, kind, entry, which);
    };
    const auto connectTagged = [this](std::initializer_list<QAction *> actions, void (TDesignerWindow::*handler)(int),
                                      bool alwaysEnabled) {
        for (QAction *action : actions) {
            // The action pointer is captured so its tag is read each time the action fires.
            ConnectAction(action, [this, action, handler] { (this->*handler)(ActionTag(action)); });
            // Items of a submenu without a rule of their own: the submenu's rule decides.
            if (alwaysEnabled)
                action->setEnabled(true);
        }
    };
    connectTagged({ui.actUndo, ui.actRedo}, &TDesignerWindow::actUndoExecute, false);
    ConnectAction(ui.actCopy, [this] { actCopyExecute(); });
    ConnectAction(ui.actPaste, [this] { actPasteExecute(); });
    ConnectAction(ui.actDelete, [this] { actDeleteExecute(); });
    connectTagged({ui.actPaperCenterV, ui.actPaperCenterH, ui.actPaperCenter}, &TDesignerWindow::actRectPositionExecute,
                  true);
    connectTagged({ui.actEqualPaperH, ui.actEqualPaperV, ui.actEqualEndsH, ui.actEqualEndsV},
                  &TDesignerWindow::actEqualExecute, false);
    connectTagged({ui.actRectTop, ui.actRectBottom, ui.actRectRight, ui.actRectLeft, ui.actRectCenterV,
                   ui.actRectCenterH, ui.actRectCenter, ui.actRectWidth, ui.actRectHeight, ui.actRectSize},
                  &TDesignerWindow::actRectUniteExecute, true);
    connectTagged({ui.actTop, ui.actUp, ui.actDown, ui.actBottom}, &TDesignerWindow::actZOrderExecute, false);
    // The submenus open their items; the enabling table enables them from now on.
    for (QAction *submenu : {ui.actRectPos, ui.actRectUnite, ui.actZOrder})
        connectedActions.insert(submenu);
    ConnectAction(ui.actDefaultLayout, [this] { actDefaultLayoutExecute(); });
    // Only address documents connect actSender.
    if (Document.isAddress())
        ConnectAction(ui.actSender, [this] { actSenderExecute(); });
    ConnectAction(ui.actFormat, [this] { actFormatExecute(); });
}

void TDesignerWindow::actUndoExecute(int tag)
{
    // Undo and redo do nothing while the preview is shown.
    if (PreviewShown())
        return;
    const bool redo = tag == 1;
    // These are the same tests UpdateActions uses to enable the actions. With Count 3, undo passes
    // at position -1, 0 or 1 but not 2, and redo passes at any position from 0.
    if (redo ? UndoList.position() < 0 : UndoList.position() >= UndoList.Count() - 1)
        return;
    const HourglassCursor hourglass;
    // After Redo the redone action sits at position + 1; after Undo the undone one sits at
    // position.
    TUndoDatas *applied = nullptr;
    if (redo) {
        UndoList.Redo();
        applied = UndoList.Item(UndoList.position() + 1);
    } else {
        UndoList.Undo();
        applied = UndoList.Item(UndoList.position());
    }
    // UndoEffects collects what the replayed entries asked for. Reload is cleared only after the
    // reload and the selection have run.
    if (UndoEffects.Reload)
        ReloadRecordData();
    // Actions of kind 1 or lower rebuild the frame list before the selection is restored.
    if (applied->Kind <= 1)
        UpdateFrameList();
    // Redo restores selection slot 1, the one FinishEdit stores; undo restores slot 0.
    RestoreSelection(Document, *applied, redo ? 1 : 0);
    SyncFrameList();
    UndoEffects.Reload = false;
    SetModifiedCaption();
    RepaintSurface();
}

void TDesignerWindow::ApplyUndoData(TUndoList &, quint8 kind, TUndoData &entry, quint8 which)
{
    ApplyUndoEntry(Document, kind, entry, which, UndoEffects);
    // SenderShown is used once: the menu check follows it, and the reset stops the next entry from
    // applying it again.
    if (UndoEffects.SenderShown) {
        ui.actSender->setChecked(*UndoEffects.SenderShown);
        UndoEffects.SenderShown.reset();
    }
}

// Every recorded edit ends here. The selection after the edit goes into slot 1, and the list takes
// ownership of the action. The caption and surface follow.
void TDesignerWindow::FinishEdit(std::unique_ptr<TUndoDatas> action)
{
    StoreSelection(*action, 1);
    UndoList.Push(std::move(action));
    SetModifiedCaption();
    RepaintSurface();
}
