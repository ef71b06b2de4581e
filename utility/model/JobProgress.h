// What a batch job of the utility knows of the progress bar it steps: the window hands in an
// adapter over its bar, which also repaints; tests hand in their own.
#pragma once

class IJobProgress
{
public:
    virtual ~IJobProgress() = default;
    // Range 0 to maximum, position 0.
    virtual void start(int maximum) = 0;
    // One more row done.
    virtual void step() = 0;
};
