// Start of a program window, shared by the two programs' entries.
#pragma once

#include <QString>

// Shows an empty main window titled `title` and runs the event loop; without a display it
// tells so on standard error and returns 0.
int RunProgramWindow(int argc, char *argv[], const QString &title);

// True, after telling so on standard error, when there is no window system to show windows on.
bool NoWindowSystem(int argc, char *argv[]);
