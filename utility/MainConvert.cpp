// The main window's second tab: the bulk conversions of area codes and of addresses.
#include "utility/Main.h"

void TMainForm::bbtnConvertKykbnClick()
{
    if (IsMainAppRunning())
        return;
}

void TMainForm::bbtnConvertAdrsPosClick()
{
    if (IsMainAppRunning())
        return;
}
