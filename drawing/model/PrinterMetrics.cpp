/*
 * Holds one process-wide PrinterMetrics, made on first use; CurrentPrinter reads it and
 * SetCurrentPrinter overwrites it with a copy.
 */
#include "drawing/model/PrinterMetrics.h"

namespace {

PrinterMetrics &Current()
{
    static PrinterMetrics metrics;
    return metrics;
}

} // namespace

const PrinterMetrics &CurrentPrinter()
{
    return Current();
}

void SetCurrentPrinter(const PrinterMetrics &metrics)
{
    Current() = metrics;
}
