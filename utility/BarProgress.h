// A progress bar of a window as the batch jobs step it: one step per row, the windows repainted
// now and then while the job runs on the window thread.
#pragma once

#include "utility/model/JobProgress.h"

class QProgressBar;

class TBarProgress : public IJobProgress
{
public:
    explicit TBarProgress(QProgressBar *bar) : bar(bar) {}

    void start(int maximum) override;
    void step() override;

private:
    QProgressBar *bar;
};
