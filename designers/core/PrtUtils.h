// Forcing the current printer onto the paper and orientation of a design, and reporting the paper it
// has. The printer's page settings stand in for the driver's device mode.
#pragma once

#include "platform/PrintSystem.h"

#include <QString>

// The current printer's names and page settings while they are read or changed.
struct TPrinterDevModeAccess
{
    QString Device;
    QString Driver;
    QString Port;
    PageSettings DevMode;
};

// Fills the record from the current printer.
void LockPrinterDevMode(TPrinterDevModeAccess &access);
// With writeBack the record's page settings are applied to the current printer.
void UnlockPrinterDevMode(TPrinterDevModeAccess &access, bool writeBack);

// Sets the orientation (1 portrait, 2 landscape) and the paper: the given code when listed, else the
// listed paper of exactly width × height (0.1 mm), else that size as a custom paper when the printer
// takes it (a refused custom size falls back to the printer's first paper). A printer offering none
// of these keeps its paper.
void SetPrinterPaper(int paperCode, int orientation, int width, int height);

// The printer name (only when the printer lists papers), the current paper's name (only when listed)
// and the orientation (1 portrait, 2 landscape).
void GetPrinterPaper(QString &printerName, QString &paperName, int &orientation);
