// Copy, paste and delete of the design's objects; the clipboard is the program's own, shared by both
// designers.
#include "designers/core/DesignerWindow.h"

#include "designers/model/EditCommands.h"
#include "designers/model/ObjectClipboard.h"

void TDesignerWindow::actCopyExecute()
{
    if (PreviewShown())
        return;
    CopySelection(Document, ProgramClipboard());
}

void TDesignerWindow::actPasteExecute()
{
    if (PreviewShown())
        return;
    std::unique_ptr<TUndoDatas> action = PasteObjects(Document, ProgramClipboard());
    if (!action) {
        // The selection was emptied: nothing else changed.
        SyncFrameList();
        RepaintSurface();
        return;
    }
    UpdateFrameList();
    SyncFrameList();
    FinishEdit(std::move(action));
}

void TDesignerWindow::actDeleteExecute()
{
    std::unique_ptr<TUndoDatas> action = DeleteSelection(Document);
    if (!action)
        return;
    UndoList.Push(std::move(action));
    UpdateFrameList();
    SyncFrameList();
    SetModifiedCaption();
    RepaintSurface();
}
