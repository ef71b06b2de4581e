#include "platform/PrinterSetupDialog.h"

#include "platform/PrintSystem.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPrintDialog>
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

} // namespace

void SetPrinterSetupResponder(PrinterSetupResponder r)
{
    Responder() = std::move(r);
}

QDialog *NewPrinterSetupDialog(QWidget *parent)
{
    auto *dialog = new QPrintDialog(&PrintSystem::CurrentPrinter(), parent);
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
    if (Responder())
        return Responder()(topLeft);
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
