// The design surface under the keyboard: Delete and the arrow keys that move or resize the selected
// objects, each press one undo action.
#include "designers/core/DesignerWindow.h"

#include "common/controls/PaintPanel.h"
#include "designers/core/SurfaceGeometry.h"

#include <QAction>
#include <QKeyEvent>

bool TDesignerWindow::pnlCardKeyDown(QKeyEvent *event)
{
    // Returning false lets the key go on. A metafile preview, or a surface with no primary object,
    // takes no keys.
    if (PreviewMetafile || !PrimaryObject())
        return false;
    if (event->key() == Qt::Key_Delete) {
        ui.actDelete->trigger();
        return true;
    }
    TArrowKey key;
    switch (event->key()) {
    case Qt::Key_Left:
        key = TArrowKey::Left;
        break;
    case Qt::Key_Up:
        key = TArrowKey::Up;
        break;
    case Qt::Key_Right:
        key = TArrowKey::Right;
        break;
    case Qt::Key_Down:
        key = TArrowKey::Down;
        break;
    default:
        return false;
    }
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // One undo action holds the selection before (slot 0), each object's rectangle before and
    // after, and the selection after (slot 1).
    auto action = std::make_unique<TUndoDatas>(quint8(3));
    StoreSelection(*action, 0);
    // The step is worked out once from the primary object and applied to every selected object.
    // With Ctrl it resizes instead of moves.
    const QPoint step = ArrowStep(key, ctrl, shift, PrimaryObject()->GetViewRect(), SnapPitch(), Document.ZoomRatio);
    for (const qint32 z : Document.Selection) {
        TDrawRect &object = *Document.ZOrder[z];
        const DesignRectangle before = object.GetDesignRect();
        action->AddRect(before, z, -1, 0);
        const DesignRectangle after = ctrl ? ArrowResized(before, step) : before.translated(step.x(), step.y());
        // KeepOnPaper may change the result for one object, so the after rectangle is read back
        // from the object rather than taken from after.
        object.SetDesignRect(KeepOnPaper(after, Document.PaperPixelWidth, Document.PaperPixelHeight));
        action->SetRectAfter(action->Count() - 1, object.GetDesignRect(), 1);
    }
    StoreSelection(*action, 1);
    UndoList.Push(std::move(action));
    // The title is marked first, then the cached page is rendered again on the next paint.
    SetModifiedCaption();
    RepaintSurface();
    return true;
}
