// The steps every object action of the designer shares: the dialog, the recording of a change, the
// finish, the adding of a new free object and the fitting and snapping of its rectangle.
#include "designers/core/DesignerWindow.h"

#include "common/ui/AppSub.h"
#include "designers/model/ObjectPlacement.h"
#include "designers/model/ObjectSteps.h"

int TDesignerWindow::RunObjectDialog(QDialog &dialog)
{
    CenterForm(&dialog, this);
    return dialog.exec();
}

std::unique_ptr<TUndoDatas> TDesignerWindow::BeginObjectChange(const TDrawRect &object)
{
    auto action = std::make_unique<TUndoDatas>(2);
    StoreSelection(*action, 0);
    RecordBefore(Document, *action, object);
    return action;
}

void TDesignerWindow::FinishObjectAction(std::unique_ptr<TUndoDatas> action)
{
    StoreSelection(*action, 1);
    UndoList.Push(std::move(action));
    SetModifiedCaption();
    RepaintSurface();
}

TDrawRect *TDesignerWindow::AddNewFreeObject(std::unique_ptr<TDrawRect> object, TUndoDatas &action)
{
    TDrawRect *added = AddFreeObject(Document, std::move(object), action, true);
    if (added) {
        UpdateFrameList();
        SyncFrameList();
    }
    return added;
}

void TDesignerWindow::FitAndSnapNewObject(TDrawRect &object, const DesignRectangle &start)
{
    object.SetDesignRect(FitIntoPaper(start, Document.PaperPixelWidth, Document.PaperPixelHeight));
    object.SetRatio(Document.ZoomRatio);
    if (const int pitch = SnapPitch())
        object.SetViewRect(SnapOutwardToGrid(object.GetViewRect(), pitch));
}

void TDesignerWindow::SnapNewObjectTopLeft(TDrawRect &object)
{
    if (const int pitch = SnapPitch())
        object.SetViewRect(SnapTopLeftToGrid(object.GetViewRect(), pitch));
}
