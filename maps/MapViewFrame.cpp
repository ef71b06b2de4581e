/*
 * Builds the shared frame of a map window: a vertical layout with a top panel of tool buttons, and
 * below it the map control the window adds. The buttons' clicks go through Guarded to the window's
 * handlers. Printing asks for a printer, takes the window's picture and prints it at its on-screen
 * size. The overlay is a child of the map control that follows its size and paints through a
 * callback the window gives.
 */
#include "maps/MapViewFrame.h"

#include "common/app/HandlerGuard.h"
#include "common/app/ProductInfo.h"
#include "common/ui/AppSub.h"
#include "common/ui/ButtonGlyphs.h"
#include "common/ui/HelpTopic.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"
#include "platform/PrintSystem.h"
#include "platform/PrinterSetupDialog.h"

#include <QAction>
#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QToolButton>

namespace {

QToolButton *SpeedButton(QWidget *form, QBoxLayout *panel, const QString &name, const QString &hint,
                         const QString &glyph)
{
    auto *button = new QToolButton(form);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(ButtonGlyph(glyph));
    button->setAutoRaise(true);
    // No focus, so clicking a button leaves the keyboard focus on the map.
    button->setFocusPolicy(Qt::NoFocus);
    panel->addWidget(button);
    return button;
}

} // namespace

TMapViewButtons AddMapViewButtons(QDialog *form, QBoxLayout *panel, const QString &glyphPrefix)
{
    TMapViewButtons b;
    panel->addSpacing(ScaleDpi(8));
    b.sbtnClip = SpeedButton(form, panel, QStringLiteral("sbtnClip"), QStringLiteral("範囲選択"),
                             glyphPrefix + QStringLiteral("_CLIP"));
    b.sbtnClip->setCheckable(true);
    b.actCopy = new QAction(form);
    b.actCopy->setObjectName(QStringLiteral("actCopy"));
    b.actCopy->setToolTip(QStringLiteral("コピー"));
    // Ctrl+C lives on an action added to the form with a window context, so it works wherever the
    // focus is in the window. The copy button triggers the same action, so one handler serves
    // both.
    b.actCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    b.actCopy->setShortcutContext(Qt::WindowShortcut);
    b.actCopy->setIcon(ButtonGlyph(glyphPrefix + QStringLiteral("_COPY")));
    form->addAction(b.actCopy);
    b.sbtnCopy = SpeedButton(form, panel, QStringLiteral("sbtnCopy"), QStringLiteral("コピー"),
                             glyphPrefix + QStringLiteral("_COPY"));
    QObject::connect(b.sbtnCopy, &QToolButton::clicked, b.actCopy, &QAction::trigger);
    b.sbtnPrint = SpeedButton(form, panel, QStringLiteral("sbtnPrint"), QStringLiteral("印刷"),
                              glyphPrefix + QStringLiteral("_PRINT"));
    b.sbtnExit = SpeedButton(form, panel, QStringLiteral("sbtnExit"), QStringLiteral("閉じる"),
                             glyphPrefix + QStringLiteral("_EXIT"));
    // The stretch keeps the buttons packed against what comes before them.
    panel->addStretch();
    return b;
}

TMapViewForm::TMapViewForm(QWidget *owner, const QString &name, const QString &caption, const QString &printTitle)
    : QDialog(owner), printTitle(printTitle)
{
    setObjectName(name);
    setWindowTitle(caption);
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    resize(ScaleDpi(640), ScaleDpi(480));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The panel goes into the layout first, so a map added later by addMap lies below it.
    panel = new QHBoxLayout;
    panel->setContentsMargins(ScaleDpi(4), ScaleDpi(2), ScaleDpi(4), ScaleDpi(2));
    panel->setSpacing(ScaleDpi(4)); // a caption stands apart from its combo (the frame's own spacing is 0)
    layout->addLayout(panel);
}

void TMapViewForm::addButtons(const QString &glyphPrefix)
{
    buttons = AddMapViewButtons(this, panel, glyphPrefix);
    connect(buttons.sbtnClip, &QToolButton::clicked, this, Guarded(this, &TMapViewForm::sbtnClipClick));
    connect(buttons.actCopy, &QAction::triggered, this, Guarded(this, &TMapViewForm::actCopyExecute));
    connect(buttons.sbtnPrint, &QToolButton::clicked, this, Guarded(this, &TMapViewForm::sbtnPrintClick));
    connect(buttons.sbtnExit, &QToolButton::clicked, this, Guarded(this, &TMapViewForm::sbtnExitClick));
}

void TMapViewForm::sbtnPrintClick()
{
    if (!ChooseMapPrinter(this))
        return;
    bool printed = false;
    {
        // The hourglass ends with this block, before the report box appears.
        const HourglassCursor hourglass;
        printed = PrintMapImage(takeMapPicture(), printTitle);
    }
    // Nothing is reported when the printer could not be opened.
    if (printed)
        ReportMapPrinted();
}

void TMapViewForm::sbtnExitClick()
{
    reject();
}

void TMapViewForm::addMap(QWidget *map)
{
    // This relies on the constructor's vertical layout; the stretch factor 1 gives the map all the
    // height the panel leaves.
    static_cast<QVBoxLayout *>(layout())->addWidget(map, 1);
}

void TMapViewForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(HelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMapViewForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Positions only on the first show; later shows leave the map where it is.
    if (!positioned) {
        positioned = true;
        MoveToTarget();
    }
}

void TMapViewForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Resizes made before the window is visible, such as the constructor's own, do not touch the
    // selection.
    if (isVisible())
        removeSelection();
}

TMapOverlay::TMapOverlay(QWidget *control, std::function<void(QPainter &)> paint)
    : QWidget(control), paint(std::move(paint))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(control->rect());
    // The filter on the control lets the overlay follow each resize of it.
    control->installEventFilter(this);
    // Raised above the control's children made before it, so its drawing stays on top.
    raise();
}

bool TMapOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void TMapOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter);
}

bool ChooseMapPrinter(QWidget *form)
{
    if (PrintSystem::Printers().isEmpty()) {
        MessageBoxPos(nullptr, QStringLiteral("プリンターがインストールされていません"), ProductTitle(),
                      MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
        return false;
    }
    return ShowPrinterSetupDialog(form, form->frameGeometry().topLeft() + QPoint(15, 15));
}

bool PrintMapImage(const QImage &image, const QString &documentTitle)
{
    QPrinter &printer = PrintSystem::CurrentPrinter();
    printer.setDocName(documentTitle);
    // Full page puts the origin at the paper's corner, not at the printable area's.
    printer.setFullPage(true);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double screenDpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    // Without a screen, 96 dpi is assumed.
    const double screenDpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Scaling by printer dpi over screen dpi keeps the on-screen size: 640 pixels at 96 dpi on a
    // 600 dpi printer become 4000 dots, about 6.67 inches.
    const QRectF target(0, 0, image.width() * printer.logicalDpiX() / screenDpiX,
                        image.height() * printer.logicalDpiY() / screenDpiY);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    // end() finishes the job, and its result is what the caller sees.
    return painter.end();
}

void ReportMapPrinted()
{
    ShowMessageBox(MessageBoxRequest(ProductTitle(), QStringLiteral("印刷しました"), MB_OK | MB_ICONINFORMATION));
}
