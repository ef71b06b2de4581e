// The printer setup dialog: the user chooses the current printer of the print system and its page
// settings, or cancels.
#pragma once

#include <QPoint>

#include <functional>

class QDialog;
class QWidget;

// The dialog over the current printer, captioned as a set-up and not yet shown.
QDialog *NewPrinterSetupDialog(QWidget *parent);

// Shows the dialog with its top-left corner at the screen point (kept inside the work area); true
// when the user confirmed, leaving the choice in PrintSystem::CurrentPrinter(). A cancel leaves the
// current printer as it was, one no longer installed included.
bool ShowPrinterSetupDialog(QWidget *parent, QPoint topLeft);

// Tests: while a responder is installed, it answers in place of the dialog (given the point).
using PrinterSetupResponder = std::function<bool(QPoint)>;
void SetPrinterSetupResponder(PrinterSetupResponder responder);
