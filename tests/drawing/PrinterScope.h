// Sets the current printer's metrics for one test and puts the previous ones back.
#pragma once

#include "drawing/model/PrinterMetrics.h"

class PrinterScope
{
public:
    explicit PrinterScope(const PrinterMetrics &metrics = {}) : saved(CurrentPrinter()) { SetCurrentPrinter(metrics); }
    ~PrinterScope() { SetCurrentPrinter(saved); }
    PrinterScope(const PrinterScope &) = delete;
    PrinterScope &operator=(const PrinterScope &) = delete;

private:
    PrinterMetrics saved;
};
