// The design surface: the page picture and what is drawn over it, the zoom and the panel's place in
// the scroll box, and the selection kept in undo actions.
#include "designers/core/DesignerWindow.h"

#include "common/controls/LimitedScrollBox.h"
#include "common/controls/PaintPanel.h"
#include "common/ui/AppSub.h"
#include "common/ui/Hourglass.h"
#include "common/ui/PrtInfo.h"
#include "designers/core/SurfaceGeometry.h"
#include "drawing/model/Stretch.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>

namespace {

const QColor Silver(192, 192, 192);
const QColor Yellow(255, 255, 0);
const QColor HandleGrey(128, 128, 128);

// A rectangle's outline on the pixels from left to right − 1 and top to bottom − 1.
void Outline(QPainter &painter, const ViewRectangle &rect)
{
    // A one-pixel pen drawRect covers width + 1 pixels, so width − 1 keeps the outline inside the
    // rectangle. For example, Left 10 and Right 20 are drawn on pixels 10 to 19.
    const ViewRectangle r = Normalized(rect);
    painter.drawRect(r.Left, r.Top, r.width() - 1, r.height() - 1);
}

QPen XorPen(const QColor &colour, Qt::PenStyle style)
{
    QPen pen(colour, 1, style);
    // A cosmetic pen stays one device pixel wide under any painter transform.
    pen.setCosmetic(true);
    return pen;
}

// The printer's physical page in 96-dpi pixels.
QSize ScreenPixels(const TPrinterInfo &printer)
{
    // A scale of zero or less gives 0 instead of a division by it. For example, PhysicalWidth 4960
    // with ScaleX 6.25 gives RoundOff(793.6) = 794.
    const auto pixels = [](int length, double factor) { return factor > 0 ? int(RoundOff(length / factor)) : 0; };
    return {pixels(printer.PhysicalWidth, printer.ScaleX), pixels(printer.PhysicalHeight, printer.ScaleY)};
}

} // namespace

// ---- Painting -----------------------------------------------------------------------------------

void TDesignerWindow::RepaintSurface()
{
    // Only marks the cached page stale. The next paint renders it again before drawing it.
    Surface.PageValid = false;
    ui.pnlCard->update();
}

void TDesignerWindow::RenderSurfacePage()
{
    const QSize size = ui.pnlCard->size();
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // On an envelope whose PrintTarget is 2 or 3, the resampled background is left out.
    const bool envelopeSide =
        Document.Paper.Kind() == PaperEnvelope && (Document.PrintTarget == 2 || Document.PrintTarget == 3);
    if (Document.isAddress() && !Document.BackgroundWork.isNull() && !envelopeSide)
        painter.drawImage(QRect(QPoint(0, 0), size), Document.BackgroundWork);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    // ZOrder index 0 is drawn last, so it lies on top. The mouse hit test also searches upward
    // from 0, so a click picks the topmost object.
    for (qsizetype i = Document.ZOrder.size() - 1; i >= 0; --i)
        Document.ZOrder[i]->Draw(painter, 0, 0);
    if (ui.actGrid->isChecked() && GridPitchPx > 0) {
        painter.setPen(QPen(Silver, 3, Qt::SolidLine, Qt::RoundCap));
        QList<QLine> dots;
        // Each one-pixel line drawn with a 3-pixel round-capped pen paints one dot. Both edges are
        // included, so there are (columns + 1) × (rows + 1) dots.
        dots.reserve((GridColumns + 1) * (GridRows + 1));
        for (int c = 0; c <= GridColumns; ++c)
            for (int r = 0; r <= GridRows; ++r)
                dots.append(QLine(c * GridPitchPx, r * GridPitchPx, c * GridPitchPx + 1, r * GridPitchPx));
        painter.drawLines(dots);
    }
    painter.end();
    // Selection marks are not part of the cached page. A changed selection therefore needs only
    // update(), not a new render.
    Surface.Page = QPixmap::fromImage(page);
    Surface.PageValid = true;
}

void TDesignerWindow::DrawSelectionMarks(QPainter &painter)
{
    for (qsizetype i = 0; i < Document.Selection.size(); ++i) {
        const qint32 z = Document.Selection[i];
        // Selection entries outside ZOrder are skipped rather than drawn.
        if (z < 0 || z >= Document.ZOrder.size())
            continue;
        const TDrawRect &object = *Document.ZOrder[z];
        const bool primary = i == Document.PrimaryIndex;
        const ViewRectangle rect = object.GetViewRect();
        // XOR makes the outline show on white and on dark objects alike.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(XorPen(Yellow, primary ? Qt::SolidLine : Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        Outline(painter, rect);
        // Normal composition is restored so the handles are painted opaque.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // Barcodes and QR codes keep their size: hollow handles say they cannot be resized.
        const bool fixedSize = object.GetKind() == TDrawKind::Barcode || object.GetKind() == TDrawKind::QRCode;
        for (const QRect &square : HandleSquares(rect)) {
            if (fixedSize) {
                painter.setPen(QPen(Qt::black, 1));
                painter.drawRect(square.adjusted(0, 0, -1, -1));
            } else {
                painter.fillRect(square, primary ? QColor(Qt::black) : HandleGrey);
            }
        }
    }
}

void TDesignerWindow::pnlCardPaint(QPainter &painter)
{
    // Nothing is painted during a print job or a layout pass. The scope guard in sbxPreviewResize
    // repaints once Busy is cleared.
    if (PrintJobRunning || Surface.Busy)
        return;
    if (PreviewMetafile) {
        // The metafile is drawn on the paper size times the zoom, rounded half to even.
        const QRect page(0, 0, int(RoundHalfEven(Document.PaperPixelWidth * Document.ZoomRatio)),
                         int(RoundHalfEven(Document.PaperPixelHeight * Document.ZoomRatio)));
        PreviewMetafile->Draw(painter, page);
    } else {
        // The page is rendered again when it is stale or when the panel's size has changed since
        // the last render.
        if (!Surface.PageValid || Surface.Page.size() != ui.pnlCard->size())
            RenderSurfacePage();
        painter.drawPixmap(0, 0, Surface.Page);
        DrawSelectionMarks(painter);
    }
    if (ui.actPrintRange->isChecked() && PrinterChoice) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setPen(XorPen(Silver, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        Outline(painter, Surface.PrintableView);
    }
    // Drag and rubber-band outlines are XOR-drawn last, over the selection marks, and never over a
    // metafile preview.
    if (Surface.OutlinesShown && !PreviewMetafile) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(XorPen(Qt::white, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        for (const ViewRectangle &outline : Surface.Outlines)
            Outline(painter, outline);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// ---- Zoom and layout ----------------------------------------------------------------------------

int TDesignerWindow::TickedZoomItem() const
{
    // Returns the first checked zoom menu item, or −1 when none is checked.
    for (int item = 0; item < DesignerZoomCount; ++item)
        if (ui.mmiRatioItems[size_t(item)]->isChecked())
            return item;
    return -1;
}

int TDesignerWindow::SnapPitch() const
{
    // 0 turns snapping off. This happens when there is no grid level or when the adjust action is
    // unchecked.
    return GridLevel != 0 && ui.actAdjustGrid->isChecked() ? GridPitch(GridLevel) : 0;
}

void TDesignerWindow::sbxPreviewResize()
{
    if (!Document.DocumentOpen) {
        // Width 0 hides the zoom panel of the status bar while no document is open.
        ui.StatusBarPanels[1]->setFixedWidth(0);
        return;
    }
    if (Surface.Busy)
        return;
    // Busy stops nested layouts and makes painting skip. The scope guard clears it and repaints on
    // every exit, including the early return for an invalid layout.
    Surface.Busy = true;
    const auto done = qScopeGuard([this] {
        Surface.Busy = false;
        RepaintSurface();
    });

    const int zoomItem = TickedZoomItem();
    Surface.LaidOutZoomItem = zoomItem;
    TSurfaceInput input;
    input.Box = ui.sbxPreview->size();
    input.Chosen = ZoomChoiceValue(zoomItem);
    input.Ratio = Document.ZoomRatio;
    input.Page = QSize(Document.PaperPixelWidth, Document.PaperPixelHeight);
    // A metafile preview is laid out on the printer's physical page rather than on the paper size.
    if (PreviewMetafile && PrinterChoice)
        input.Page = ScreenPixels(*PrinterChoice);
    input.Spacer = ui.bvSpacer->size();
    input.FitToWindow = ui.mmiPaperSize->isChecked();
    input.HBarHeight = ui.sbxPreview->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Both bars take the style's scroll-bar extent.
    input.VBarWidth = input.HBarHeight;
    const TSurfaceLayout layout = LayoutSurface(input);
    if (!layout.Valid)
        return;
    // The ratio is stored before anything else uses it, because painting, the grid and the objects
    // read Document.ZoomRatio.
    Document.ZoomRatio = layout.Ratio;

    ui.StatusBarPanels[1]->setFixedWidth(ScaleDpi(90));
    // The text panel takes what remains after the 90-unit zoom panel and 16 units more, never less
    // than 0.
    ui.StatusBarPanels[0]->setFixedWidth(std::max(0, ui.StatusBar->width() - ScaleDpi(90) - ScaleDpi(16)));
    ui.StatusBarPanels[1]->setText(ZoomStatusText(layout.Ratio));

    // Grid counts are recomputed only while the grid is shown.
    if (ui.actGrid->isChecked()) {
        GridPitchPx = GridPitch(GridLevel);
        const QSize count = GridCount(layout.Outer, GridPitchPx);
        GridColumns = count.width();
        GridRows = count.height();
    }
    if (!PreviewMetafile) {
        for (TDrawRect *object : Document.ZOrder) {
            // Each object receives the new ratio and is updated, so its view rectangle matches the
            // zoom.
            object->SetRatio(layout.Ratio);
            object->Update(false);
        }
    }
    Surface.PrintableView = TruncatedView(Document.PrintableRect, layout.Ratio);

    // The scroll box shows exactly the bars the layout needs; the content takes the spacer where it
    // needs a bar and the available room elsewhere, so that the offsets centre the spacer.
    ui.sbxPreview->setHorizontalScrollBarPolicy(layout.Needs.Horizontal ? Qt::ScrollBarAlwaysOn
                                                                        : Qt::ScrollBarAlwaysOff);
    ui.sbxPreview->setVerticalScrollBarPolicy(layout.Needs.Vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const QSize content(layout.Needs.Horizontal ? layout.Outer.width() : std::max(layout.Needs.Width, 0),
                        layout.Needs.Vertical ? layout.Outer.height() : std::max(layout.Needs.Height, 0));
    ui.sbxPreview->widget()->resize(content);
    const QRect spacer(layout.Offset, layout.Outer);
    ui.bvSpacer->setGeometry(spacer);
    // The card panel sits inside the spacer, SurfaceMargin in from each side.
    const QRect panel = spacer.adjusted(SurfaceMargin, SurfaceMargin, -SurfaceMargin, -SurfaceMargin);
    ui.pnlCard->setGeometry(panel);
    if (!panel.isEmpty()) {
        if (!ui.pnlCard->isVisible())
            ui.pnlCard->show();
        // The address background is resampled to the panel's size once per layout, so painting
        // only draws the prepared image.
        if (Document.isAddress() && !PreviewMetafile && !Document.BackgroundBitmap.isNull()) {
            QImage source = Document.BackgroundBitmap.convertToFormat(QImage::Format_RGB888);
            Document.BackgroundWork = QImage(panel.size(), QImage::Format_RGB888);
            Document.BackgroundWork.fill(Qt::white);
            ResampleBitmap(source, &Document.BackgroundWork, panel.width(), panel.height(), 0);
        }
    }
}

void TDesignerWindow::cbxRatioClick(int index)
{
    // An index already laid out does nothing, so activating the same zoom again keeps the scroll
    // position.
    if (index < 0 || index >= DesignerZoomCount || index == Surface.LaidOutZoomItem)
        return;
    HourglassCursor hourglass;
    // The checked menu item is what TickedZoomItem reads during the layout. Both combos are set to
    // the same index.
    ui.mmiRatioItems[size_t(index)]->setChecked(true);
    ui.cbxRatio->setCurrentIndex(index);
    ui.cbxRatio2->setCurrentIndex(index);
    // The view returns to the top-left corner before the new layout.
    ui.sbxPreview->horizontalScrollBar()->setValue(0);
    ui.sbxPreview->verticalScrollBar()->setValue(0);
    sbxPreviewResize();
}

// ---- Undo ---------------------------------------------------------------------------------------

void TDesignerWindow::StoreSelection(TUndoDatas &action, int which)
{
    // which picks the action's before slot (0) or after slot (1), as the key and drag code pass
    // them.
    action.SetSelectionCount(which, int(Document.Selection.size()));
    for (qsizetype i = 0; i < Document.Selection.size(); ++i)
        action.SetSelection(which, int(i), Document.Selection[i]);
    action.SetPrimary(which, Document.PrimaryIndex);
}

void TDesignerWindow::SetModifiedCaption()
{
    Document.Modified = true;
    // The title shows the change only when the document has a file path.
    if (!Document.FilePath.isEmpty())
        setWindowTitle(WindowCaption(Kind(), true, Document.FilePath) + QStringLiteral(" (更新)"));
}
