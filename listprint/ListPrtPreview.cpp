/*
 * Shows the list-print dialog's printout one page at a time in a window of its own. The dialog's
 * printer metrics give a sheet-sized QPicture, and RenderPage records the engine's page for
 * NowPage into it while a database transaction is held. pnlImagePaint then scales that picture
 * onto a panel whose size comes from the chosen zoom. sbxPreviewResize applies the zoom and
 * centres the panel in the scroll box, but only once the first show has set Ready, because fitting
 * needs the box's real size. The page buttons, the zoom combo and menu, and an event filter on
 * five controls drive paging, zoom, dragging and keyboard scrolling. The zoom and window bounds
 * are loaded on creation and saved on destruction.
 */
#include "listprint/ListPrtPreview.h"

#include "common/app/HandlerGuard.h"
#include "common/app/IniKeys.h"
#include "common/app/Settings.h"
#include "common/controls/PaintPanel.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "common/ui/AppSub.h"
#include "common/ui/HelpTopic.h"
#include "common/ui/Hourglass.h"
#include "common/ui/ModalRaise.h"
#include "common/ui/PrtInfo.h"
#include "common/ui/WindowSettings.h"
#include "common/units/Rounding.h"
#include "listprint/HandCursors.h"
#include "listprint/ListPageSource.h"
#include "listprint/ListPrt.h"
#include "listprint/model/ListRecordFetch.h"
#include "listprint/model/RecordsPerPage.h"
#include "platform/IniFile.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace {

// Settings-file section under which the window bounds and the zoom choice are stored.
const QString Section = QStringLiteral("LIST PRINT PREVIEW");
constexpr int HelpContext = 450;
constexpr int PageGap = 20;   // between the page and the scroll box's edges, screen pixels
constexpr int FitBorder = 44; // what the whole page leaves free of the scroll box's width and height
// Width of the status bar's middle panel, which shows the zoom percentage, before DPI scaling.
constexpr int ZoomPanelWidth = 90;

// The single Zoom setting bound to *zoom, with default 0 (the whole page) and the range 0 to
// ZoomChoiceCount - 1. The same list serves both loading and saving.
std::array<IniKey, 1> ZoomKeys(int *zoom)
{
    return {IniKey(Section, QStringLiteral("Zoom"), zoom, 0, IniRange, 0, ZoomChoiceCount - 1)};
}

} // namespace

TListPrintPreview::TListPrintPreview(TListPrint &owner) : QWidget(nullptr, Qt::Window), dialog(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    ui.setupUi(this);
    // Publishes this instance through the global ListPrintPreview. The destructor and FormClose
    // clear the global only while it still points here.
    ListPrintPreview = this;
    RaiseModalOnActivation(this);
    FormCreate();
}

TListPrintPreview::~TListPrintPreview()
{
    // Signal connections and event filters are cut before the members are torn down, so no handler
    // runs on a half-destroyed preview.
    for (QObject *control : std::initializer_list<QObject *>{ui.sbtnFirst, ui.sbtnPrior, ui.sbtnNext, ui.sbtnLast,
                                                             ui.cbxZoom, ui.btnClose, ui.zoomItems})
        disconnect(control, nullptr, this, nullptr);
    for (QObject *watched :
         std::initializer_list<QObject *>{ui.pnlTop, ui.sbxPreview, ui.sbxPreview->viewport(), ui.pnlImage, ui.cbxZoom})
        watched->removeEventFilter(this);
    // The paint callback captures this, so it is cleared before the members it reads go away.
    ui.pnlImage->OnPaint = nullptr;
    // Settings are saved while the window geometry and the zoom are still at hand.
    FormDestroy();
    if (ListPrintPreview == this)
        ListPrintPreview = nullptr;
}

// The order matters. Settings come first so the combo shows the saved zoom, then the sheet, page
// count and first page, then the signals and event filters.
void TListPrintPreview::FormCreate()
{
    Ready = false;
    setMinimumSize(520, 260);
    LoadFormSettings();
    {
        // Keeps the combo's signals quiet while the saved choice is shown.
        const QSignalBlocker blocker(ui.cbxZoom);
        ui.cbxZoom->setCurrentIndex(ZoomChosen);
    }
    // -1 makes the first sbxPreviewResize apply ZoomChosen whatever its value.
    ZoomApplied = -1;
    PageSize = dialog.PrinterInfo->GetPageSize();
    PreparePage();
    // RecordsPerPage is raised to at least 1 before it is passed on.
    PageCount = PageCountOf(dialog.DataCount, std::max(dialog.RecordsPerPage, 1));
    NowPage = PageCount > 0 ? 1 : 0;
    UpdatePageButtons();
    RenderPage();

    handOpen = HandOpenCursor();
    handCatch = HandCatchCursor();
    ui.pnlImage->setCursor(handOpen);
    // The rectangle argument is ignored because the whole sheet is painted each time.
    ui.pnlImage->OnPaint = [this](TPaintPanel *, QPainter &painter, const QRect &) { pnlImagePaint(painter); };

    // Each button's tag (0 first, 1 prior, 2 next, 3 last, set in setupUi) is what
    // sbtnPageMoveClick switches on.
    for (QToolButton *button : {ui.sbtnFirst, ui.sbtnPrior, ui.sbtnNext, ui.sbtnLast}) {
        const int tag = button->property("tag").toInt();
        connect(button, &QToolButton::clicked, this, Guarded([this, tag] { sbtnPageMoveClick(tag); }));
    }
    // activated fires only on a user choice, not on setCurrentIndex, so pmiZoomClick calls
    // cbxZoomClick itself.
    connect(ui.cbxZoom, &QComboBox::activated, this, Guarded(this, &TListPrintPreview::cbxZoomClick));
    // Each menu action's data holds its zoom index.
    connect(ui.zoomItems, &QActionGroup::triggered, this,
            Guarded([this](QAction *item) { pmiZoomClick(item->data().toInt()); }));
    connect(ui.btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [] { ShowHelpTopic(HelpContext); });
    // The filter handles resizes, keys, the wheel and the mouse for these five objects. The
    // destructor removes the same list.
    for (QObject *watched :
         std::initializer_list<QObject *>{ui.pnlTop, ui.sbxPreview, ui.sbxPreview->viewport(), ui.pnlImage, ui.cbxZoom})
        watched->installEventFilter(this);
}

void TListPrintPreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // FormShow runs on the first show only; later shows keep the state already set.
    if (!shown) {
        shown = true;
        RunGuarded([this] { FormShow(); });
    }
}

void TListPrintPreview::FormShow()
{
    // The dialog's preview button shows its closing caption while the preview is open, and
    // FormClose restores it.
    dialog.ui.btnPreview->setText(QStringLiteral("プレビューを閉じる"));
    // Ready must be set before the resize calls, or sbxPreviewResize returns at once.
    Ready = true;
    pnlTopResize();
    sbxPreviewResize();
}

void TListPrintPreview::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // Runs for the close button, for Escape and for the window's own close alike.
    RunGuarded([this] { FormClose(); });
}

void TListPrintPreview::FormClose()
{
    dialog.ui.btnPreview->setText(QStringLiteral("プレビューを開く"));
    if (ListPrintPreview == this)
        ListPrintPreview = nullptr;
}

void TListPrintPreview::ClosePreview()
{
    close();
    delete this;
}

void TListPrintPreview::FormDestroy()
{
    RunGuarded([this] { SaveFormSettings(); });
}

void TListPrintPreview::LoadFormSettings()
{
    // Reads the window bounds, defaulting to 800 by 572, and the zoom choice into ZoomChosen.
    const IniFile ini(SettingsFileName());
    LoadWindowBounds(this, ini, Section, QSize(800, 572));
    LoadIniKeys(ini, ZoomKeys(&ZoomChosen));
}

void TListPrintPreview::SaveFormSettings()
{
    IniFile ini(SettingsFileName(), IniFile::WriteMode::Deferred);
    SaveWindowBounds(this, ini, Section, true);
    // The applied zoom is saved when there is one, otherwise the loaded choice. A preview that was
    // never shown therefore keeps the stored value.
    int zoom = ZoomApplied >= 0 ? ZoomApplied : ZoomChosen;
    SaveIniKeys(ini, ZoomKeys(&zoom));
    ini.UpdateFile();
}

// ---- the page ---------------------------------------------------------------------------------

void TListPrintPreview::PreparePage()
{
    const TPrinterInfo &printer = *dialog.PrinterInfo;
    PageImage = QPicture();
    // The sheet's bounding rectangle is in printer pixels. RenderPage copies it, and pnlImagePaint
    // scales from it.
    PageImage.setBoundingRect(QRect(0, 0, printer.PhysicalWidth, printer.PhysicalHeight));
    // The printer's own margins on each side, so that the page lies on the sheet as it is printed.
    PrintRect =
        QRect(QPoint(printer.OffsetX, printer.OffsetY), QPoint(printer.PhysicalWidth - printer.MarginRight - 1,
                                                               printer.PhysicalHeight - printer.MarginBottom - 1));
}

// Builds the engine from the dialog and gives it the page number and total. It finds NowPage's
// first record among the chosen rows, draws that one page into a fresh picture, and then lets the
// picture replace PageImage.
void TListPrintPreview::RenderPage()
{
    const TLayoutItems items = dialog.Layouts[dialog.Source];
    TListPrintEngine engine = ListEngine(dialog);
    engine.Mode = {PrintRect.topLeft(), true, true};
    engine.PageNo = NowPage;
    engine.PageTotal = PageCount;
    const TChoiceRows choice = ChoiceRows(dialog);

    QPicture page;
    // The fresh picture gets the blank sheet's bounds so the paint scale stays the same.
    page.setBoundingRect(PageImage.boundingRect());
    QPainter painter(&page);
    // The transaction lives until this method returns, across every fetch of the page.
    FbTransaction transaction(*DMQVDiner->Database);
    TListRecordFetch fetch(*DMQVDiner->SQLRecvHis, dialog.Source, items, dialog.Layout.IgnoreTdfkn);
    TDialogRows rows(dialog, fetch);
    // Without a page only the header is drawn.
    int row = NowPage > 0 ? engine.FirstRowOfPage(choice.First, choice.Last, rows) : choice.Last + 1;
    engine.PrintPage(painter, row, choice.Last, rows);
    // The painter is ended before the picture is copied so the recording is complete.
    painter.end();
    PageImage = page;
}

// Repeats FormCreate's page steps. Then it scrolls back to the top left, places the panel again
// and repaints, since the page count and first page may have changed.
void TListPrintPreview::RefreshPreview()
{
    PreparePage();
    PageCount = PageCountOf(dialog.DataCount, std::max(dialog.RecordsPerPage, 1));
    NowPage = PageCount > 0 ? 1 : 0;
    UpdatePageButtons();
    RenderPage();
    scrollTo(0, 0);
    sbxPreviewResize();
    ui.pnlImage->update();
}

// 3 of 5 enables all four buttons, and 5 of 5 only First and Prior. With 0 of 0 or 1 of 1, none is
// enabled.
void TListPrintPreview::UpdatePageButtons()
{
    ui.sbtnFirst->setEnabled(NowPage > 1);
    ui.sbtnPrior->setEnabled(NowPage > 1);
    ui.sbtnNext->setEnabled(NowPage < PageCount);
    ui.sbtnLast->setEnabled(NowPage < PageCount);
    ui.lblNowPage->setText(QString::number(NowPage));
    ui.lblTotalPage->setText(QString::number(PageCount));
}

// Prior and Next rely on UpdatePageButtons having disabled them at the ends, which keeps NowPage
// within 1 to PageCount.
void TListPrintPreview::sbtnPageMoveClick(int tag)
{
    switch (tag) {
    case 0:
        NowPage = 1;
        break;
    case 1:
        --NowPage;
        break;
    case 2:
        ++NowPage;
        break;
    default:
        NowPage = PageCount;
        break;
    }
    UpdatePageButtons();
    RenderPage();
    ui.pnlImage->update();
}

void TListPrintPreview::pnlImagePaint(QPainter &painter)
{
    const QRect panel = ui.pnlImage->rect();
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::NoBrush);
    // Drawing with a one-pixel pen covers one pixel past the rectangle, so -1 keeps the right and
    // bottom lines inside the panel.
    painter.drawRect(panel.adjusted(0, 0, -1, -1));
    const QRect sheet = PageImage.boundingRect();
    if (sheet.isEmpty())
        return;
    // The picture plays back in its own units of 1/96 inch; the sheet's printer pixels fill the panel.
    QPaintDevice *device = painter.device();
    // QPicture plays back scaled from its own DPI to the device's, so the sheet spans
    // sheet.width() * unitsX device units. Dividing the panel width by that fills the panel
    // exactly. For example, with both at 96 dpi, a 4960-pixel sheet on a 620-pixel panel scales by
    // 0.125.
    const qreal unitsX = qreal(device->logicalDpiX()) / PageImage.logicalDpiX();
    const qreal unitsY = qreal(device->logicalDpiY()) / PageImage.logicalDpiY();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(panel.width() / (sheet.width() * unitsX), panel.height() / (sheet.height() * unitsY));
    painter.drawPicture(0, 0, PageImage);
    painter.restore();
}

// ---- zoom and placement -----------------------------------------------------------------------

void TListPrintPreview::sbxPreviewResize()
{
    // Before the first show the box has no real size, so nothing is placed until FormShow calls
    // this.
    if (!Ready)
        return;
    QScrollArea *box = ui.sbxPreview;
    // Choice 0 fits the page to the box, so it is recomputed on every call. Other choices are
    // recomputed only when they change.
    if (ZoomApplied == 0 || ZoomApplied != ZoomChosen) {
        ZoomApplied = ZoomChosen;
        double factor = 0;
        if (ZoomChosen > 0)
            factor = logicalDpiX() / 96.0 * ZoomPercents[ZoomChosen] / 100.0;
        else if (!PageSize.isEmpty())
            factor = std::max(0.0, std::min(double(box->width() - FitBorder) / PageSize.width(),
                                            double(box->height() - FitBorder) / PageSize.height()));
        ui.pnlImage->resize(int(RoundOff(PageSize.width() * factor)), int(RoundOff(PageSize.height() * factor)));
        // The percentage includes the DPI, so 100% at 144 dpi reads 150%.
        ui.stbPanels[1]->setText(QString::asprintf("  表示： %d%%", int(RoundOff(factor * 100))));
    }
    scrollTo(0, 0);

    // The client area the page is centred in: less the scroll bars the page will need.
    const QSize image = ui.pnlImage->size();
    QSize client = box->maximumViewportSize();
    const int bar = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box);
    // A bar's width comes off the viewport only where the page overflows. A horizontal bar can
    // make the page too tall, and a vertical bar too wide, hence wide is checked again after tall.
    bool wide = image.width() + 2 * PageGap > client.width();
    const bool tall = image.height() + 2 * PageGap > client.height() - (wide ? bar : 0);
    wide = wide || (tall && image.width() + 2 * PageGap > client.width() - bar);
    client -= QSize(tall ? bar : 0, wide ? bar : 0);
    // The page is centred in what is left, but never nearer than PageGap to the top or left. A
    // 300-wide client and a 200-wide page give x 50; a 230-wide client gives 20 rather than 15.
    const QPoint place(std::max(PageGap, (client.width() - image.width()) / 2),
                       std::max(PageGap, (client.height() - image.height()) / 2));
    ui.pnlImage->move(place);
    // The spacer reaches PageGap past the page's bottom right, and the content is sized to enclose
    // it, so the scroll range keeps a gap after the page too.
    ui.pnlSpacer->setGeometry(QRect(place, image + QSize(PageGap, PageGap)));
    ui.sbxContent->resize(ui.pnlSpacer->geometry().right() + 1, ui.pnlSpacer->geometry().bottom() + 1);

    const int zoomWidth = ScaleDpi(ZoomPanelWidth);
    // The status bar splits into a filler, the zoom panel and a right part of 16 scaled pixels.
    // With a status bar narrower than those two, the filler is 0 wide.
    const int first = std::max(0, ui.stbPreview->width() - zoomWidth - ScaleDpi(16));
    const int height = ui.stbPreview->height();
    ui.stbPanels[0]->setGeometry(0, 0, first, height);
    ui.stbPanels[1]->setGeometry(first, 0, zoomWidth, height);
    ui.stbPanels[2]->setGeometry(first + zoomWidth, 0, std::max(0, ui.stbPreview->width() - first - zoomWidth), height);
}

void TListPrintPreview::scrollTo(int x, int y)
{
    ui.sbxPreview->horizontalScrollBar()->setValue(x);
    ui.sbxPreview->verticalScrollBar()->setValue(y);
}

void TListPrintPreview::cbxZoomClick()
{
    const int chosen = ui.cbxZoom->currentIndex();
    // A repeated choice is ignored, and so is the -1 of an empty combo.
    if (chosen == ZoomChosen || chosen < 0)
        return;
    ZoomChosen = chosen;
    scrollTo(0, 0);
    sbxPreviewResize();
}

void TListPrintPreview::cbxZoomKeyPress()
{
    // Return or Enter in the combo moves the focus on, and the filter consumes the key.
    ui.btnClose->setFocus();
}

void TListPrintPreview::pmiZoomClick(int tag)
{
    // Menu and combo share indices, so the menu choice is shown in the combo and then handled as
    // if it had been chosen there.
    ui.cbxZoom->setCurrentIndex(tag);
    cbxZoomClick();
}

void TListPrintPreview::pnlTopResize()
{
    // Lays out the close button, the combo and the label right to left, starting 16 scaled pixels
    // inside the panel's right edge. Each control keeps its own y.
    const int right = ui.pnlTop->width() - ScaleDpi(16);
    ui.btnClose->move(right - ui.btnClose->width(), ui.btnClose->y());
    ui.cbxZoom->move(ui.btnClose->x() - ScaleDpi(16) - ui.cbxZoom->width(), ui.cbxZoom->y());
    ui.lblZoom->move(ui.cbxZoom->x() - ScaleDpi(8) - ui.lblZoom->width(), ui.lblZoom->y());
}

// ---- mouse and keys ---------------------------------------------------------------------------

void TListPrintPreview::PreviewClick()
{
    // A press on the page or the empty box gives the box the focus, so the arrow and page keys
    // scroll it.
    ui.sbxPreview->setFocus();
}

void TListPrintPreview::pnlImageMouseDown(QMouseEvent *event)
{
    PreviewClick();
    if (event->button() == Qt::RightButton) {
        // Ticks the current zoom in the exclusive group before the menu opens at the pointer.
        ui.pmiZoomItems[ZoomChosen]->setChecked(true);
        ui.pmZoom->popup(event->globalPosition().toPoint());
    } else if (event->button() == Qt::LeftButton) {
        pnlImageStartDrag(event->position().toPoint());
    }
}

void TListPrintPreview::pnlImageStartDrag(QPoint imagePoint)
{
    dragging = true;
    // Stored in the panel's coordinates, like every later drag point.
    dragStart = imagePoint;
    ui.pnlImage->setCursor(handCatch);
}

void TListPrintPreview::pnlImageDragOver(QPoint imagePoint)
{
    // The image point grabbed stays under the pointer, as far as the scroll range allows.
    for (QScrollBar *bar : {ui.sbxPreview->horizontalScrollBar(), ui.sbxPreview->verticalScrollBar()}) {
        const bool horizontal = bar->orientation() == Qt::Horizontal;
        // The panel moves as the view scrolls, so this difference is the scroll still needed to
        // bring the grabbed point back under the pointer. Grabbing at x 400 and moving to 380
        // scrolls 20 to the right.
        const int moved = horizontal ? dragStart.x() - imagePoint.x() : dragStart.y() - imagePoint.y();
        bar->setValue(std::clamp(bar->value() + moved, 0, bar->maximum()));
    }
}

bool TListPrintPreview::scrollBoxKey(QEvent *event)
{
    QScrollBar *vertical = ui.sbxPreview->verticalScrollBar();
    // Returns true only when it scrolled, so the filter consumes the event. Without the focus or a
    // visible vertical bar, the event goes on unchanged.
    if (!ui.sbxPreview->hasFocus() || !vertical->isVisible())
        return false;
    int step = 0;
    if (event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        // A notch reports 120. With three wheel lines and a single step of 20, a notch up gives
        // -60, while a delta under 120 gives 0.
        step = -wheel->angleDelta().y() / 120 * QApplication::wheelScrollLines() * vertical->singleStep();
    } else {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_PageUp:
            step = -ui.sbxPreview->viewport()->height();
            break;
        case Qt::Key_PageDown:
            step = ui.sbxPreview->viewport()->height();
            break;
        case Qt::Key_Up:
            step = -vertical->singleStep();
            break;
        case Qt::Key_Down:
            step = vertical->singleStep();
            break;
        default:
            return false;
        }
    }
    // QScrollBar::setValue keeps the value within its range, so the steps need no bounds.
    vertical->setValue(vertical->value() + step);
    return true;
}

// Passes every event on, except keys and wheel turns used for scrolling and Return or Enter in the
// combo.
bool TListPrintPreview::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == ui.sbxPreview)
            RunGuarded([this] { sbxPreviewResize(); });
        else if (watched == ui.pnlTop)
            pnlTopResize();
        break;
    case QEvent::KeyPress:
        if (watched == ui.sbxPreview && scrollBoxKey(event))
            return true;
        if (watched == ui.cbxZoom) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                cbxZoomKeyPress();
                return true;
            }
        }
        break;
    case QEvent::Wheel:
        if (watched == ui.sbxPreview->viewport() && scrollBoxKey(event))
            return true;
        break;
    case QEvent::MouseButtonPress:
        if (watched == ui.pnlImage)
            pnlImageMouseDown(static_cast<QMouseEvent *>(event));
        else if (watched == ui.sbxPreview->viewport())
            PreviewClick();
        break;
    case QEvent::MouseMove:
        if (watched == ui.pnlImage && dragging)
            pnlImageDragOver(static_cast<QMouseEvent *>(event)->position().toPoint());
        break;
    case QEvent::MouseButtonRelease:
        // Only the left button ends a drag, matching the left press that began it.
        if (watched == ui.pnlImage && dragging && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            dragging = false;
            ui.pnlImage->setCursor(handOpen);
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
