// The current printer as the layout objects see it: resolution and physical offsets. The program
// fills it from the print system when the printer choice changes; tests set it. Without a printer
// every printer-resolution step uses 96 dpi.
#pragma once

struct PrinterMetrics
{
    bool installed = false;
    int dpiX = 96;           // LOGPIXELSX
    int dpiY = 96;           // LOGPIXELSY
    int physicalOffsetX = 0; // printer pixels from the paper's edge to the printable area
    int physicalOffsetY = 0;
};

// The metrics in use; a default PrinterMetrics (no printer, 96 × 96) until set.
const PrinterMetrics &CurrentPrinter();
void SetCurrentPrinter(const PrinterMetrics &metrics);
