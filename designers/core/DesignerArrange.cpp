// Centring on the paper, equal spacing, alignment and size, the z-order commands, the default
// placement of the frames and the address designer's sender toggle.
#include "designers/core/DesignerWindow.h"

#include "designers/model/ArrangeCommands.h"

#include <QAction>

void TDesignerWindow::actRectPositionExecute(int tag)
{
    if (std::unique_ptr<TUndoDatas> action = CentreOnPaper(Document, tag))
        FinishEdit(std::move(action));
}

void TDesignerWindow::actEqualExecute(int tag)
{
    if (std::unique_ptr<TUndoDatas> action = SpaceEqually(Document, tag))
        FinishEdit(std::move(action));
}

void TDesignerWindow::actRectUniteExecute(int tag)
{
    if (std::unique_ptr<TUndoDatas> action = UniteWithPrimary(Document, tag))
        FinishEdit(std::move(action));
}

void TDesignerWindow::actZOrderExecute(int tag)
{
    if (std::unique_ptr<TUndoDatas> action = MoveInDrawingOrder(Document, tag)) {
        FinishEdit(std::move(action));
        return;
    }
    SetModifiedCaption();
    RepaintSurface();
}

void TDesignerWindow::actDefaultLayoutExecute()
{
    FinishEdit(RestoreDefaultPlacement(Document));
}

void TDesignerWindow::actSenderExecute()
{
    UndoList.Push(ToggleSender(Document, ui.actSender->isChecked()));
    UpdateFrameList();
    SyncFrameList();
    SetModifiedCaption();
    RepaintSurface();
}
