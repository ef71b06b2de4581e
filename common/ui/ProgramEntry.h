// Start of a program, shared by the two programs' entries.
#pragma once

// True, after telling so on standard error, when there is no window system to show windows on.
bool NoWindowSystem(int argc, char *argv[]);

// What every window of a program shares, whatever the machine's locale: the program's font (the
// Windows face names mapped to installed faces), Qt's own texts (file, print and edit menus,
// calendars) in Japanese, Enter on a focused button pressing it, and a focus frame that shows on
// the focused button however the focus got there. Call once, right after the QApplication exists.
void PrepareProgramWindows();

// The program's hint (tool tip) timings: shown after pauseMs, hidden after hidePauseMs, and shown
// after shortPauseMs when the pointer moves on from a hint that is shown.
void InstallHintTimings(int pauseMs, int hidePauseMs, int shortPauseMs);
