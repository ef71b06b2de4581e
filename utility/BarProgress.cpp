/*
 * Advances a progress bar one value per step, pumping events after each change so it repaints
 * during the job.
 */
#include "utility/BarProgress.h"

#include "utility/model/LongWork.h"

#include <QProgressBar>

void TBarProgress::start(int maximum)
{
    bar->setRange(0, maximum);
    bar->setValue(0);
    LongWork::Pump();
}

void TBarProgress::step()
{
    bar->setValue(bar->value() + 1);
    LongWork::Pump();
}
