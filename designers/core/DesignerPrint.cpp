// The designers' print action, print loop and sheet preview, and the printer setup of the menu.
#include "designers/core/DesignerWindow.h"

#include "common/app/Folders.h"
#include "common/app/Peers.h"
#include "common/ui/AppSub.h"
#include "common/ui/Hourglass.h"
#include "common/ui/PrtInfo.h"
#include "designers/core/LayoutTurn.h"
#include "designers/core/PrinterArea.h"
#include "designers/dialogs/LytPrt.h"
#include "designers/model/LabelPaper.h"
#include "designers/model/PaperBinding.h"
#include "designers/model/PaperGeometry.h"
#include "drawing/model/MetafileEx.h"
#include "platform/MessageBox.h"
#include "platform/PrintSystem.h"
#include "platform/PrinterSetupDialog.h"

#include <QComboBox>
#include <QFrame>
#include <QMenuBar>
#include <QScopeGuard>
#include <QToolButton>

namespace {

// Every object of the document: both frame sets and the free objects.
template <class Visit>
void ForEachObject(TDesignDocument &document, Visit visit)
{
    // Both frame sets are visited only when the document has frames. The illustrations, texts,
    // figures and QR codes follow, in that order.
    if (document.hasFrames()) {
        for (const bool split : {false, true})
            for (const TFrame &frame : document.frames().Set(split))
                visit(*frame.Object);
    }
    for (const auto &object : document.Illusts)
        visit(*object);
    for (const auto &object : document.Words)
        visit(*object);
    for (const auto &object : document.Figures)
        visit(*object);
    for (const auto &object : document.QRCodes)
        visit(*object);
}

void SetIllustQuality(TDesignDocument &document, bool high)
{
    for (const auto &illust : document.Illusts)
        illust->SetHighQuality(high);
}

bool HasSheet(const TDesignDocument &document)
{
    // Sheet index 0 means there is no sheet of label cells. Only with another index do the cell
    // count and the sheet bounds apply.
    return document.Paper.SheetIndex() != 0;
}
} // namespace

TSheetGeometry TDesignerWindow::GetSheetGeometry(int dpiX, int dpiY) const
{
    return SheetGeometry(Document.Paper, Document.Sheet, dpiX, dpiY);
}

void TDesignerWindow::MergePrintRecord(qint32 recordNo)
{
    LoadCustomerData(recordNo);
}

TDesignerPrintHooks TDesignerWindow::PrintHooks()
{
    TDesignerPrintHooks hooks;
    // Each hook is set only when it is needed: record merging when the design takes customer
    // records, and turning when reverse printing was chosen.
    if (TakesCustomerRecords(Document))
        hooks.MergeRecord = [this](qint32 recordNo) { MergePrintRecord(recordNo); };
    if (PrintSettings.Reverse)
        hooks.TurnLayout = [this] { TurnDocument180(Document); };
    return hooks;
}

bool TDesignerWindow::NoPrintData() const
{
    // With no objects there is nothing to print. A design that takes records needs a non-empty
    // customer list; any other design depends on whether a sender can be printed.
    if (Document.ZOrder.isEmpty())
        return true;
    if (TakesCustomerRecords(Document)) {
        const IRecordList *list = Peers::CustomerList();
        return !list || list->Count() == 0;
    }
    return NoSenderToPrint();
}

void TDesignerWindow::actPrintExecute()
{
    // The preview's page stands in for the design until it is closed.
    if (PreviewMetafile)
        return;
    // The settings are reset on each run. Closing the preview reads Reverse to turn the design
    // back before it calls this method, so that order matters.
    PrintSettings = {};
    if (NoPrintData()) {
        Box(QStringLiteral("印刷するデータがありません  "), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (PrintSystem::Printers().isEmpty()) {
        Box(QStringLiteral("プリンターがインストールされていません  "), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // This runs before the resolution is read, because PrinterChoice is dereferenced just after
    // and is null until a printer has been taken.
    TakeLatePrinter();
    const bool takesRecords = TakesCustomerRecords(Document);
    const QPoint dpi(PrinterChoice->DpiX, PrinterChoice->DpiY);
    TLayoutPrintDialog wizard(this, Peers::CustomerList());
    wizard.SetNeedsData(takesRecords);
    wizard.SetPaperKind(Document.Paper.Kind());
    wizard.SetLabelCells(HasSheet(Document) ? Document.Sheet.Columns * Document.Sheet.Rows : 1);
    wizard.SetDesignPaper(PrinterPaperRequest(Document));
    // The bounds start empty and the first rect is taken as it is; later rects widen them. For
    // example, (0, 0, 100, 50) and (20, 30, 200, 40) give (0, 0, 200, 50).
    DesignRectangle bounds;
    for (const TDrawRect *object : Document.ZOrder) {
        const DesignRectangle r = object->GetDesignRect();
        bounds = bounds.isEmpty() ? r
                                  : DesignRectangle{std::min(bounds.Left, r.Left), std::min(bounds.Top, r.Top),
                                                    std::max(bounds.Right, r.Right), std::max(bounds.Bottom, r.Bottom)};
    }
    if (HasSheet(Document)) {
        // With a sheet, the design's bounds are mapped onto the sheet at 96 dpi.
        PreviewSheet = GetSheetGeometry(96, 96);
        bounds = SheetBoundingRect(bounds, PreviewSheet);
    }
    wizard.SetBoundingRect(bounds);
    wizard.SetReturnFromPreview(ReturnFromPreview);
    // The return-from-preview flag is passed to the wizard only once.
    ReturnFromPreview = false;
    CenterForm(&wizard, this);
    const bool ok = wizard.exec() == QDialog::Accepted;
    if (ok) {
        if (takesRecords)
            PrintSettings.DataList = wizard.GetDataList();
        int x = 0, y = 0;
        wizard.GetOffset(x, y);
        PrintSettings.Offset = QPoint(x, y);
        if (Document.Paper.Kind() == PaperEnvelope) {
            PrintSettings.Flap = wizard.GetFlap();
            PrintSettings.Reverse = wizard.GetReverse();
        }
        PrintSettings.LabelStart = wizard.GetLabelStart();
        PrintSettings.LabelCount = wizard.GetLabelCount();
        PrintSettings.LimitedPrinter = wizard.GetLimitedPrinter();
        PrintSettings.PreviewRequest = wizard.GetPreviewRequest();
    }
    // A printer change made in the wizard is applied even when the wizard is cancelled, and it is
    // compared with the resolution read before the wizard opened.
    if (wizard.GetPrinterChanged())
        TakePrinterChange(dpi);
    if (!ok)
        return;
    if (PrintSettings.PreviewRequest) {
        StartPreview();
        return;
    }
    PrintLayout();
}

void TDesignerWindow::TakePrinterChange(QPoint dpiBefore)
{
    UpdatePrinterArea(Document, PrinterChoice.get());
    // Objects are measured again only when the resolution differs; the printer area is updated in
    // any case.
    if (QPoint(PrinterChoice->DpiX, PrinterChoice->DpiY) != dpiBefore)
        ForEachObject(Document, [](TDrawRect &object) { object.Update(true); });
    RepaintSurface();
}

// A printer installed after the designer opened becomes its choice before the wizard or the setup
// shows it: the saved or default printer, set to the design's paper, and every object measured at
// its resolution instead of the screen's.
void TDesignerWindow::TakeLatePrinter()
{
    if (PrinterChoice)
        return;
    PrinterChoice = std::make_unique<TPrinterInfo>(SettingsFolder + QString::fromLatin1(KindInfo().PrinterFile));
    // An empty point as the resolution before means any nonzero printer resolution differs from
    // it, so every object is measured at the new printer's resolution.
    TakePrinterChange(QPoint());
}

void TDesignerWindow::PrintLayout()
{
    RepaintSurface();
    TDesignerPrintHooks hooks = PrintHooks();
    hooks.RestoreRecords = [this] { ReloadRecordData(); };
    // The surface paints nothing while the job changes the objects; afterwards the designer comes
    // to the front with the design as it was.
    PrintJobRunning = true;
    // The guard restores the surface and the window however PrintDesign ends.
    const auto finish = qScopeGuard([this] {
        PrintJobRunning = false;
        raise();
        activateWindow();
        RepaintSurface();
    });
    PrintDesign(Document, PrintSettings, QString::fromUtf8(KindInfo().Title), hooks);
}

void TDesignerWindow::StartPreview()
{
    HideDesignPanel();
    Surface.Busy = true;
    ui.MainMenu->hide();
    ui.MainToolBar->hide();
    ui.CommandToolBar->hide();
    Surface.Busy = false;
    if (ui.cbxRatio2->currentIndex() < 0)
        ui.cbxRatio2->setCurrentIndex(ui.cbxRatio->currentIndex());
    // The zoom menu follows the preview's zoom box, which takes the design's zoom when it has no
    // choice of its own.
    if (const int item = ui.cbxRatio2->currentIndex(); item >= 0 && item < DesignerZoomCount)
        ui.mmiRatioItems[size_t(item)]->setChecked(true);
    ui.PreviewToolBar->show();
    // The design is turned before rendering so that the preview shows it as reverse printing lays
    // it out.
    if (PrintSettings.Reverse)
        TurnDocument180(Document);
    const TSheetLayout shown = DisplayedSheet(Document.Sheet, IsSidewaysSheet(Document.Paper), Document.Paper.Height());
    PreviewMetafile = std::make_unique<TMetafileEx>();
    const QSize page(PaperPixels(shown.SheetWidth), PaperPixels(shown.SheetHeight));
    Document.PaperPixelWidth = page.width();
    Document.PaperPixelHeight = page.height();
    PreviewSheet = GetSheetGeometry(96, 96);
    // The page count comes from the job and the 96 dpi sheet. Next is enabled only when there is
    // more than one page, and the preview opens on page 0.
    PreviewPageCount = ::PreviewPageCount(PreviewJob(PrintSettings, TakesCustomerRecords(Document)), PreviewSheet);
    ui.tbtnNextPreview->setEnabled(PreviewPageCount > 1);
    ui.tbtnPriorPreview->setEnabled(false);
    // Every object is set to ratio 1 and illustrations to high quality before the first page is
    // rendered.
    ForEachObject(Document, [](TDrawRect &object) { object.SetRatio(1.0); });
    SetIllustQuality(Document, true);
    RenderPreviewPage(0);
    Document.PrintableRect = PrinterChoiceArea(Document, PrinterChoice.get(), false);
    Document.ZoomRatio = 0;
    sbxPreviewResize();
}

void TDesignerWindow::RenderPreviewPage(qint64 page)
{
    ::RenderPreviewPage(*PreviewMetafile, QSize(Document.PaperPixelWidth, Document.PaperPixelHeight), Document,
                        PrintSettings, PreviewSheet, page, PrintHooks());
    PreviewPage = page;
}

void TDesignerWindow::TurnPreviewPage(int step)
{
    const qint64 page = PreviewPage + step;
    // Pages outside 0 to count-1 are ignored. With 3 pages, Next on page 2 asks for page 3, so
    // nothing happens.
    if (!PreviewMetafile || page < 0 || page >= PreviewPageCount)
        return;
    {
        const HourglassCursor hourglass;
        RenderPreviewPage(page);
    }
    ui.tbtnNextPreview->setEnabled(PreviewPage < PreviewPageCount - 1);
    ui.tbtnPriorPreview->setEnabled(PreviewPage > 0);
    RepaintSurface();
}

void TDesignerWindow::tbtnPriorPreviewClick()
{
    TurnPreviewPage(-1);
}

void TDesignerWindow::tbtnNextPreviewClick()
{
    TurnPreviewPage(1);
}

// Undoes what StartPreview changed: illustration quality, paper pixel size, the reverse turn and
// the printable rect. It then reopens the print wizard marked as a return from the preview.
void TDesignerWindow::tbtnPreviewCloseClick()
{
    if (!PreviewMetafile)
        return;
    HideDesignPanel();
    PreviewMetafile.reset();
    ReloadRecordData();
    Surface.Busy = true;
    ui.PreviewToolBar->hide();
    ui.MainMenu->show();
    ui.CommandToolBar->show();
    ui.MainToolBar->show();
    Surface.Busy = false;
    if (const int item = ui.cbxRatio->currentIndex(); item >= 0 && item < DesignerZoomCount)
        ui.mmiRatioItems[size_t(item)]->setChecked(true);
    SetIllustQuality(Document, false);
    Document.PaperPixelWidth = PaperPixels(Document.Paper.Width());
    Document.PaperPixelHeight = PaperPixels(Document.Paper.Height());
    if (PrintSettings.Reverse)
        TurnDocument180(Document);
    Document.PrintableRect = PrinterChoiceArea(Document, PrinterChoice.get(), true);
    Document.ZoomRatio = 0;
    sbxPreviewResize();
    ReturnFromPreview = true;
    actPrintExecute();
}

void TDesignerWindow::actPrintSetExecute()
{
    if (PreviewMetafile)
        return;
    if (PrintSystem::Printers().isEmpty()) {
        // With no printers installed, the whole paper counts as printable.
        Document.PrintableRect = {0, 0, Document.PaperPixelWidth, Document.PaperPixelHeight};
        return;
    }
    TakeLatePrinter();
    const QPoint dpi(PrinterChoice->DpiX, PrinterChoice->DpiY);
    // The setup dialog opens 15 px right of and below the window's top-left corner, in screen
    // coordinates.
    if (!ShowPrinterSetupDialog(this, mapToGlobal(QPoint(15, 15))))
        return;
    RepaintSurface();
    const HourglassCursor hourglass;
    TakePrinterChange(dpi);
}
