// Long work on the window thread (copies, conversions, an import): while a LongWork lives the
// utility's windows refuse to close, and Pump lets them repaint, holding the user's input back.
#pragma once

class LongWork
{
public:
    LongWork();
    ~LongWork();
    LongWork(const LongWork &) = delete;
    LongWork &operator=(const LongWork &) = delete;

    // True while any work runs.
    static bool IsRunning();
    // Handles pending paint and timer events, at most every 100 ms; user input waits for the end.
    static void Pump();
};
