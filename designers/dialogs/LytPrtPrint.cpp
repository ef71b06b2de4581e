// The wizard's print page: offsets, flap, counts and the printer.
#include "designers/dialogs/LytPrt.h"

#include "common/controls/UpDownEdit.h"
#include "common/ui/AppSub.h"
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
    showPrinter();
    const int copies = std::clamp(PrintSystem::CurrentPrinter().copyCount(), ui.udCopy->low(), ui.udCopy->high());
    if (ui.udCopy->value() != copies) {
        ui.udCopy->setValue(copies);
        UpdatePaperCount();
    }
    PrinterChanged = true;
    CheckPrintableArea();
}
