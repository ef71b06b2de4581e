// Seams of the device dialogs to windows and libraries that later work builds; each is filled
// there and called here only through these names.
#pragma once

#include <QString>

// The hyphenated form of a telephone number (the dictionary's hyphenation library). Until that
// library is reached, the number is shown as given.
QString FormatTelNoSeam(const QString &number);

// Refreshes the open call-history list without keeping its top row; nothing while no list exists.
void RefreshRecvHisListSeam();
