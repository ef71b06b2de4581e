// The wizard's print page: offsets, flap, counts and the printer.
#include "designers/dialogs/LytPrt.h"

#include "common/app/ProductInfo.h"
#include "common/controls/UpDownEdit.h"
#include "common/ui/AppSub.h"
#include "common/ui/MsgBoxPos.h"
#include "designers/core/PrtUtils.h"
#include "designers/model/PaperFormat.h"
#include "platform/PrintSystem.h"
#include "platform/PrinterSetupDialog.h"

#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

void TLayoutPrintDialog::scbChange()
{
    ui.lblVert->setText(VertOffsetText(ui.scbVert->value()));
    ui.lblHorz->setText(HorzOffsetText(ui.scbHorz->value()));
    CheckPrintableArea();
}

void TLayoutPrintDialog::udFlapChange()
{
    CheckPrintableArea();
}

void TLayoutPrintDialog::udCountChange(TUpDownEdit *Sender)
{
    if (Sender == ui.udCopy)
        setPrinterCopies(ui.udCopy->value());
    UpdatePaperCount();
}

void TLayoutPrintDialog::bbtnPrintersClick()
{
    if (!ShowPrinterSetupDialog(this, ui.bbtnPrinters->mapToGlobal(QPoint(0, ui.bbtnPrinters->height()))))
        return;
    const int copies = std::clamp(PrintSystem::CurrentPrinter().copyCount(), ui.udCopy->low(), ui.udCopy->high());
    if (ui.udCopy->value() != copies) {
        ui.udCopy->setValue(copies);
        UpdatePaperCount();
    }
    takePrinter();
}

// The printer now current is the one the designer prints with, on the design's paper as the
// designer sets it after the wizard: the boxes name what will print.
void TLayoutPrintDialog::takePrinter()
{
    if (DesignPaper)
        SetPrinterPaper(0, DesignPaper->Orientation, DesignPaper->Width, DesignPaper->Height);
    showPrinter();
    PrinterChanged = true;
    CheckPrintableArea();
}

// A chosen printer that the print system no longer has (a queue removed while the program ran) is
// never shown as empty boxes nor printed to: the default printer takes its place and the user is
// told. True when it was gone.
bool TLayoutPrintDialog::replaceGonePrinter()
{
    const QString gone = PrintSystem::CurrentPrinterName();
    if (gone.isEmpty() || PrintSystem::CurrentPrinterInstalled())
        return false;
    if (!PrintSystem::SelectPrinter(-1)) {
        showPrinter();
        MessageBoxPos(this, QStringLiteral("プリンターがインストールされていません  "), ProductTitle(),
                      MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
        return true;
    }
    setPrinterCopies(ui.udCopy->value());
    takePrinter();
    MessageBoxPos(this,
                  QStringLiteral("プリンター「%1」が見つかりません  \r\n通常使うプリンター「%2」に切り替えました  ")
                      .arg(gone, PrintSystem::CurrentPrinterName()),
                  ProductTitle(), MB_OK | MB_ICONWARNING, MBP_CENTER_OWNER);
    return true;
}
