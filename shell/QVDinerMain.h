// The main program's entry and the start-up helpers it uses.
#pragma once

#include <QString>

// Runs QVDiner: single instance, settings, splash, the menu window and its message loop.
// programFolder: where the libraries, the engine and the resources are; empty for the folder of
// the running program.
int QVDinerMain(int argc, char *argv[], const QString &programFolder = {});

// The invisible one-pixel window keeps a Windows task bar free of a second button; Linux desktops
// need none, so it is never made here.
constexpr bool IsWinVistaOrLater()
{
    return false;
}
