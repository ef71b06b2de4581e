// Start of a program, shared by the two programs' entries.
#pragma once

// True, after telling so on standard error, when there is no window system to show windows on.
bool NoWindowSystem(int argc, char *argv[]);

// The program's hint (tool tip) timings: shown after pauseMs, hidden after hidePauseMs, and shown
// after shortPauseMs when the pointer moves on from a hint that is shown.
void InstallHintTimings(int pauseMs, int hidePauseMs, int shortPauseMs);
