#include "platform/PrinterSetupDialog.h"

#include "platform/PrintSystem.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <memory>

namespace {

PrinterSetupResponder &Responder()
{
    static PrinterSetupResponder r;
    return r;
}

// On OK Qt's dialog gives a queue its default paper, whether or not the page setup was opened: the
// page in effect stays unless the user accepted a page setup for the printer chosen (changing the
// printer discards Qt's page setup). It is kept as far as the chosen printer offers it.
void KeepPageUnlessChosen(QPrintDialog *dialog, const PageSettings &before)
{
    const auto chosen = std::make_shared<bool>(false);
    if (auto *properties = dialog->findChild<QPushButton *>(QStringLiteral("properties")))
        QObject::connect(properties, &QPushButton::clicked, dialog, [dialog, chosen] {
            for (const QDialog *setup : dialog->findChildren<QDialog *>())
                *chosen = *chosen || setup->result() == QDialog::Accepted;
        });
    if (auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers")))
        QObject::connect(printers, &QComboBox::currentIndexChanged, dialog, [chosen] { *chosen = false; });
    QObject::connect(dialog, &QDialog::accepted, dialog, [before, chosen] {
        if (*chosen)
            return;
        PageSettings kept = PrintSystem::CurrentSettings();
        kept.Paper = before.Paper;
        kept.PaperWidth = before.PaperWidth;
        kept.PaperLength = before.PaperLength;
        kept.Orientation = before.Orientation;
        PrintSystem::ApplySettings(kept);
    });
}

bool ShowDialog(QWidget *parent, QPoint topLeft)
{
    const std::unique_ptr<QDialog> dialog(NewPrinterSetupDialog(parent));
    const QScreen *screen = QGuiApplication::screenAt(topLeft);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect work = screen->availableGeometry();
        const QSize size = dialog->frameSize();
        topLeft.setX(std::max(work.left(), std::min(topLeft.x(), work.right() - size.width() + 1)));
        topLeft.setY(std::max(work.top(), std::min(topLeft.y(), work.bottom() - size.height() + 1)));
    }
    dialog->move(topLeft);
    return dialog->exec() == QDialog::Accepted;
}

} // namespace

void SetPrinterSetupResponder(PrinterSetupResponder r)
{
    Responder() = std::move(r);
}

QDialog *NewPrinterSetupDialog(QWidget *parent)
{
    QPrinter &printer = PrintSystem::CurrentPrinter();
    const PageSettings before = PrintSystem::CurrentSettings();
    const bool pdfFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    const QString file = printer.outputFileName();
    auto *dialog = new QPrintDialog(&printer, parent);
    // Qt's dialog makes the printer its first queue as it is built, so that it would open on that
    // queue and keep it even when cancelled: the PDF file chosen stays the choice it opens on.
    if (pdfFile) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    }
    KeepPageUnlessChosen(dialog, before);
    // It only chooses the printer and its paper: nothing is printed on OK.
    dialog->setWindowTitle(QStringLiteral("プリンターの設定"));
    if (const auto *buttons = dialog->findChild<QDialogButtonBox *>())
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    dialog->adjustSize();
    return dialog;
}

bool ShowPrinterSetupDialog(QWidget *parent, QPoint topLeft)
{
    // Qt's dialog cannot open on a queue removed since it was chosen: it would put its own first
    // queue in its place, and keep it even when cancelled. The setup opens over the default printer
    // instead, and a cancel puts the chosen one back, for the caller to report it gone.
    std::unique_ptr<QPrinter> gone;
    if (!PrintSystem::CurrentPrinterName().isEmpty() && !PrintSystem::CurrentPrinterInstalled())
        gone = PrintSystem::TakeCurrentPrinter();
    const bool chosen = Responder() ? Responder()(topLeft) : ShowDialog(parent, topLeft);
    if (!chosen && gone)
        PrintSystem::RestorePrinter(std::move(gone));
    return chosen;
}
