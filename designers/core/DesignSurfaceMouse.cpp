// The design surface under the mouse: selecting by click and rubber band, the panel's own drag that
// moves and resizes the selected objects through outlines, the double click, the wheel, and the
// event hooks of the panel and the scroll box.
#include "designers/core/DesignerWindow.h"

#include "common/app/HandlerGuard.h"
#include "common/controls/LimitedScrollBox.h"
#include "common/controls/PaintPanel.h"
#include "designers/core/SurfaceGeometry.h"
#include "designers/core/SurfaceSelection.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Hands a control's events to a handler of the window; the handler's true ends the event there.
class TEventHook : public QObject
{
public:
    // The window is the QObject parent, so each hook is deleted with the window.
    TEventHook(QObject *parent, std::function<bool(QEvent *)> handler) : QObject(parent), Handler(std::move(handler)) {}

protected:
    // The watched object is ignored. Each handler treats every control it is installed on alike.
    bool eventFilter(QObject *, QEvent *event) override { return Handler(event); }

private:
    std::function<bool(QEvent *)> Handler;
};

bool IsResizeCursor(int cursor)
{
    // crSizeAll is not a resize cursor; it means a move.
    return cursor == crSizeWE || cursor == crSizeNWSE || cursor == crSizeNS || cursor == crSizeNESW;
}

// The TCursor of a Qt cursor shape the surface sets; the default for any other.
int CursorOfShape(Qt::CursorShape shape)
{
    // Maps the panel's current shape back to a TCursor, so a press reads the cursor that the last
    // move set.
    for (const int cursor : {int(crSizeAll), int(crSizeWE), int(crSizeNWSE), int(crSizeNS), int(crSizeNESW)})
        if (CursorShape(cursor) == shape)
            return cursor;
    return crDefault;
}

// The region of a rectangle's one-pixel outline.
QRegion OutlineRegion(const ViewRectangle &rect)
{
    // One pixel is added at the right and bottom, so the region covers the whole outline that
    // Outline draws, with a pixel to spare.
    return QRegion(Normalized(rect).toQRect().adjusted(0, 0, 1, 1));
}

} // namespace

// ---- Hooks --------------------------------------------------------------------------------------

void TDesignerWindow::InstallSurfaceHandlers()
{
    // Mouse tracking delivers moves without a button, so the cursor can change over handles.
    ui.pnlCard->setMouseTracking(true);
    ui.pnlCard->OnPaint = [this](TPaintPanel *, QPainter &painter, const QRect &) { pnlCardPaint(painter); };
    // The hooks are kept in members so RemoveSurfaceHandlers can take the same objects off again.
    cardHook = new TEventHook(this, [this](QEvent *event) { return CardWindowProc(event); });
    ui.pnlCard->installEventFilter(cardHook);
    // The wheel reaches the scroll box through its viewport; the box's own size decides the layout.
    previewHook = new TEventHook(this, [this](QEvent *event) { return PreviewWindowProc(event); });
    ui.sbxPreview->viewport()->installEventFilter(previewHook);
    // This hook watches the scroll box itself for Resize. Returning false lets the box resize as
    // usual.
    resizeHook = new TEventHook(this, [this](QEvent *event) {
        if (event->type() == QEvent::Resize)
            sbxPreviewResize();
        return false;
    });
    ui.sbxPreview->installEventFilter(resizeHook);
    toolBarHook = new TEventHook(this, [this](QEvent *event) {
        if (event->type() == QEvent::Resize) {
            MainToolBarResize();
            PreviewToolBarResize();
        }
        return false;
    });
    // One hook serves both spacers, and either one's resize lays out both toolbars.
    ui.pnlSpacer->installEventFilter(toolBarHook);
    ui.pnlSpacer2->installEventFilter(toolBarHook);
    for (QComboBox *combo : {ui.cbxRatio, ui.cbxRatio2})
        connect(combo, &QComboBox::activated, this, Guarded([this](int index) { cbxRatioClick(index); }));
    connect(ui.cbxViewRect, &QComboBox::activated, this, Guarded([this](int) { cbxViewRectClick(); }));
    connect(ui.GridPopupMenu, &QMenu::aboutToShow, this, [this] { GridPopupMenuPopup(); });
    WMGetMinMaxInfo();
}

void TDesignerWindow::RemoveSurfaceHandlers()
{
    ui.pnlCard->removeEventFilter(cardHook);
    ui.sbxPreview->viewport()->removeEventFilter(previewHook);
    ui.sbxPreview->removeEventFilter(resizeHook);
    ui.pnlSpacer->removeEventFilter(toolBarHook);
    ui.pnlSpacer2->removeEventFilter(toolBarHook);
    // Clearing OnPaint stops the panel from calling into the window.
    ui.pnlCard->OnPaint = nullptr;
}

bool TDesignerWindow::CardWindowProc(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pnlCardMouseDown(static_cast<QMouseEvent *>(event));
        // Returning true means the panel never handles mouse events itself; the window does.
        return true;
    case QEvent::MouseButtonDblClick:
        // The second press of a double click: the flag first, so that the press itself is ignored.
        pnlCardDblClick();
        pnlCardMouseDown(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseMove:
        pnlCardMouseMove(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseButtonRelease:
        pnlCardMouseUp(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::ContextMenu:
        pnlCardContextPopup(static_cast<QContextMenuEvent *>(event));
        return true;
    case QEvent::Leave:
        ui.pnlCard->setCursor(CursorShape(crDefault));
        // Leave resets the cursor but still reaches the panel.
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Shift) {
            // Shift is tracked on both press and release. During a drag the outlines are
            // recomputed at the cursor straight away, without waiting for the mouse to move.
            Surface.ShiftHeld = event->type() == QEvent::KeyPress;
            if (Surface.Dragging)
                pnlCardDragOver(ui.pnlCard->mapFromGlobal(QCursor::pos()));
            return false;
        }
        if (event->type() == QEvent::KeyPress && Surface.Dragging && key->key() == Qt::Key_Escape) {
            // Escape ends the drag with the last outlines and must not close the window.
            FinishDrag();
            return true;
        }
        // Other keys go to pnlCardKeyDown on press only. Its false lets a key continue to the
        // panel.
        return event->type() == QEvent::KeyPress && pnlCardKeyDown(key);
    }
    default:
        return false;
    }
}

bool TDesignerWindow::PreviewWindowProc(QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    const auto *wheel = static_cast<QWheelEvent *>(event);
    QScrollBar *bar = nullptr;
    // The vertical bar takes the wheel when it is shown, and otherwise the horizontal one. For
    // example, one notch (120) with 3 wheel lines and a single step of 20 moves the bar back by
    // 60.
    if (ui.sbxPreview->verticalScrollBar()->isVisible())
        bar = ui.sbxPreview->verticalScrollBar();
    else if (ui.sbxPreview->horizontalScrollBar()->isVisible())
        bar = ui.sbxPreview->horizontalScrollBar();
    if (bar)
        bar->setValue(bar->value() -
                      (wheel->angleDelta().y() / 120) * QApplication::wheelScrollLines() * bar->singleStep());
    // The box would scroll once more by its own measure.
    return true;
}

// ---- Mouse --------------------------------------------------------------------------------------

void TDesignerWindow::pnlCardMouseDown(QMouseEvent *event)
{
    // DoubleClicked is set by the second press and makes this return, so that press neither
    // selects nor drags. The release then opens the settings.
    if (PreviewMetafile || Surface.DoubleClicked)
        return;
    Surface.ShiftHeld = event->modifiers() & Qt::ShiftModifier;
    if (!ui.pnlCard->hasFocus())
        ui.pnlCard->setFocus(Qt::MouseFocusReason);
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const QPoint point = event->position().toPoint();
    int cursor = CursorOfShape(ui.pnlCard->cursor().shape());

    // Only a press on empty space or under the move cursor selects. On a resize handle the
    // selection stays as it is.
    if (cursor == crDefault || cursor == crSizeAll) {
        qint32 hit = -1;
        for (qsizetype z = 0; z < Document.ZOrder.size() && hit < 0; ++z)
            if (Document.ZOrder[z]->PtInView(point.x(), point.y()))
                hit = qint32(z);
        // The frame combo goes to row 0 first, and SyncFrameList then sets it from the new primary
        // object.
        ui.cbxViewRect->setCurrentIndex(0);
        ClickSelect(Document.Selection, Document.PrimaryIndex, hit, ctrl);
        SyncFrameList();
        ui.pnlCard->update();
    }

    // Other buttons may select but never start a drag or a band.
    if (event->button() != Qt::LeftButton)
        return;
    Surface.PressPoint = point;
    // With no primary object or with Ctrl held, no drag is prepared. PressPoint still marks the
    // corner of a rubber band.
    if (Document.PrimaryIndex < 0 || ctrl)
        return;
    Surface.OutlinesShown = false;
    // A press that is not on a handle moves the selection.
    if (cursor == crDefault)
        cursor = crSizeAll;
    Surface.DragCursor = cursor;
    ui.pnlCard->setCursor(CursorShape(cursor));
    Surface.HZone = hzNone;
    Surface.VZone = hzNone;
    if (IsResizeCursor(cursor)) {
        for (const qint32 z : Document.Selection) {
            const quint16 hitZones = Document.ZOrder[z]->HitTest(point.x(), point.y());
            // HitTest packs the horizontal zone into the low byte and the vertical zone into the
            // high byte. The first selected object with both zones set supplies them.
            const int h = hitZones & 0xFF;
            const int v = hitZones >> 8;
            if (h != hzNone && v != hzNone) {
                Surface.HZone = h;
                Surface.VZone = v;
                break;
            }
        }
    }
    // The drag waits in DragPending until the mouse moves off PressPoint.
    Surface.DragPending = true;
}

void TDesignerWindow::pnlCardMouseMove(QMouseEvent *event)
{
    if (PreviewMetafile || Surface.DoubleClicked)
        return;
    const QPoint point = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton) {
        if (Surface.Dragging) {
            pnlCardDragOver(point);
            return;
        }
        if (Surface.DragPending) {
            // The drag begins after a movement of one pixel.
            if (point != Surface.PressPoint) {
                Surface.DragPending = false;
                Surface.Dragging = true;
                pnlCardDragOver(point);
            }
            return;
        }
        // (−1, −1) means no press point, so the band starts where the mouse is.
        if (Surface.PressPoint == QPoint(-1, -1))
            Surface.PressPoint = point;
        // Only the old band and the new band are repainted, not the whole panel.
        QRegion changed;
        if (Surface.OutlinesShown && !Surface.Outlines.isEmpty())
            changed += OutlineRegion(Surface.Outlines.first());
        const ViewRectangle band{Surface.PressPoint.x(), Surface.PressPoint.y(), point.x(), point.y()};
        Surface.Outlines = {band};
        Surface.OutlinesShown = true;
        changed += OutlineRegion(band);
        ui.pnlCard->update(changed);
        return;
    }
    // Without a button pressed, no primary object gives the default cursor.
    if (Document.PrimaryIndex < 0) {
        ui.pnlCard->setCursor(CursorShape(crDefault));
        return;
    }
    // With Ctrl held the cursor is left as it is, so the next press selects rather than resizes.
    if (event->modifiers() & Qt::ControlModifier)
        return;
    int cursor = crDefault;
    // The first selected object that offers a cursor at this point decides it.
    for (const qint32 z : Document.Selection) {
        cursor = Document.ZOrder[z]->GetCursor(point.x(), point.y());
        if (cursor != crDefault)
            break;
    }
    ui.pnlCard->setCursor(CursorShape(cursor));
}

void TDesignerWindow::pnlCardMouseUp(QMouseEvent *)
{
    if (PreviewMetafile)
        return;
    // Release ends a drag, or applies a rubber band, or opens settings after a double click, in
    // that order of precedence.
    if (Surface.Dragging) {
        FinishDrag();
    } else if (Surface.OutlinesShown) {
        const ViewRectangle band = Normalized(Surface.Outlines.first());
        QList<qint32> hits;
        // Objects are gathered from the back of ZOrder upward. Any overlap with the band counts,
        // not only containment.
        for (qsizetype z = Document.ZOrder.size() - 1; z >= 0; --z) {
            const ViewRectangle r = Document.ZOrder[z]->GetViewRect();
            if (QRect(band.toQRect()).intersects(r.toQRect()))
                hits.append(qint32(z));
        }
        BandSelect(Document.Selection, Document.PrimaryIndex, hits);
        SyncFrameList();
        Surface.OutlinesShown = false;
        Surface.Outlines.clear();
        Surface.PressPoint = QPoint(-1, -1);
        ui.pnlCard->update();
    } else if (Surface.DoubleClicked && Document.PrimaryIndex >= 0) {
        OpenPrimarySettings();
    }
    Surface.DragPending = false;
    Surface.DoubleClicked = false;
}

void TDesignerWindow::OpenPrimarySettings()
{
    // DoubleClickAction picks the settings action for the window kind and object kind. A null
    // action does nothing.
    if (const TDrawRect *primary = PrimaryObject())
        if (QAction *action = SettingsAction(DoubleClickAction(Kind(), int(primary->GetKind()))))
            action->trigger();
}

void TDesignerWindow::pnlCardDblClick()
{
    if (!PreviewMetafile)
        Surface.DoubleClicked = true;
}

void TDesignerWindow::pnlCardContextPopup(QContextMenuEvent *event)
{
    if (PreviewMetafile)
        return;
    ui.PopupMenu->popup(event->globalPos());
}

// ---- Dragging -----------------------------------------------------------------------------------

void TDesignerWindow::pnlCardDragOver(QPoint point)
{
    if (PreviewMetafile || !Surface.Dragging)
        return;
    // The returned region is empty when no outline moved, and then no repaint is asked for.
    const QRegion changed = DragOutlines(point);
    if (!changed.isEmpty())
        ui.pnlCard->update(changed);
}

QRegion TDesignerWindow::DragOutlines(QPoint point)
{
    // The outlines shown before this call are kept to work out what must be repainted.
    const QList<ViewRectangle> previous = Surface.OutlinesShown ? Surface.Outlines : QList<ViewRectangle>();
    QList<ViewRectangle> rects;
    for (const qint32 z : Document.Selection)
        rects.append(Document.ZOrder[z]->GetViewRect());
    if (rects.isEmpty())
        return {};
    const QPoint delta = point - Surface.PressPoint;
    // Under any other cursor the outlines stay as they were, or start as the objects' rectangles.
    QList<ViewRectangle> outlines = Surface.OutlinesShown ? Surface.Outlines : rects;
    if (Surface.DragCursor == crSizeAll) {
        const TDrawRect *primary = PrimaryObject();
        // The offset is snapped against the primary object's rectangle and applied to every
        // object, so the selection keeps its arrangement.
        const QPoint d =
            MoveDelta(primary ? primary->GetViewRect() : rects.first(), delta, SnapPitch(), Surface.ShiftHeld);
        outlines.clear();
        for (const ViewRectangle &r : rects)
            outlines.append(r.translated(d.x(), d.y()));
    } else if (IsResizeCursor(Surface.DragCursor)) {
        outlines = ResizeOutlines(rects, Surface.HZone, Surface.VZone, delta, SnapPitch(), Surface.ShiftHeld);
    }
    // Only what changed is painted again: the outlines that moved, where they were and where they are.
    QRegion changed;
    // Outlines pair with Selection by index; an outline equal to its previous one costs no
    // repaint.
    for (qsizetype i = 0; i < outlines.size(); ++i) {
        if (i < previous.size() && previous[i] == outlines[i])
            continue;
        if (i < previous.size())
            changed += OutlineRegion(previous[i]);
        changed += OutlineRegion(outlines[i]);
    }
    Surface.Outlines = outlines;
    Surface.OutlinesShown = true;
    return changed;
}

void TDesignerWindow::FinishDrag()
{
    // Both flags are cleared first. A release after Escape then finds no drag, and pnlCardEndDrag
    // has already cleared the outlines.
    Surface.Dragging = false;
    Surface.DragPending = false;
    pnlCardEndDrag();
    ui.pnlCard->setCursor(CursorShape(crDefault));
}

void TDesignerWindow::pnlCardEndDrag()
{
    // A drag without outlines records no undo action.
    if (PreviewMetafile || !Surface.OutlinesShown)
        return;
    const double ratio = Document.ZoomRatio;
    auto action = std::make_unique<TUndoDatas>(quint8(3));
    StoreSelection(*action, 0);
    // Both lists bound i, so a selection that grew during the drag keeps its extra objects in
    // place.
    for (qsizetype i = 0; i < Document.Selection.size() && i < Surface.Outlines.size(); ++i) {
        const qint32 z = Document.Selection[i];
        TDrawRect &object = *Document.ZOrder[z];
        const ViewRectangle outline = DroppedOutline(Surface.Outlines[i], ratio);
        const DesignRectangle before = object.GetDesignRect();
        action->AddRect(before, z, -1, 0);
        const ViewRectangle view = object.GetViewRect();
        if (outline.width() == view.width() && outline.height() == view.height()) {
            // A pure move keeps the design size exactly, however often it is repeated.
            const QPoint step = DesignMoveStep(outline, view, ratio);
            object.SetDesignRect(before.translated(step.x(), step.y()));
        } else {
            // A changed size sets the outline itself as the object's view rectangle.
            object.SetViewRect(outline);
        }
        // KeepOnPaper applies to both cases, and the after rectangle is read back from the object.
        object.SetDesignRect(KeepOnPaper(object.GetDesignRect(), Document.PaperPixelWidth, Document.PaperPixelHeight));
        action->SetRectAfter(action->Count() - 1, object.GetDesignRect(), 1);
    }
    StoreSelection(*action, 1);
    UndoList.Push(std::move(action));
    RepaintSurface();
    SetModifiedCaption();
    Surface.OutlinesShown = false;
    Surface.Outlines.clear();
    // PressPoint returns to (−1, −1), meaning no press.
    Surface.PressPoint = QPoint(-1, -1);
}

TDrawRect *TDesignerWindow::PrimaryObject() const
{
    const qint32 primary = Document.PrimaryIndex;
    // PrimaryIndex indexes Selection, not ZOrder. Both steps are range-checked, so an index out of
    // range gives null.
    if (primary < 0 || primary >= Document.Selection.size())
        return nullptr;
    const qint32 z = Document.Selection[primary];
    return z >= 0 && z < Document.ZOrder.size() ? Document.ZOrder[z] : nullptr;
}
