// The data utility's entry.
#pragma once

#include <QString>

// Runs QVDinerUtil: single instance, the installation check, the main window and its message loop.
// programFolder: where the main program and the engine are; empty for the folder of the running
// program.
int QVDinerUtilMain(int argc, char *argv[], const QString &programFolder = {});
