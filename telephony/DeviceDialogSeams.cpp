/*
 * Numbers are returned as given, and the refresh does nothing.
 */
#include "telephony/DeviceDialogSeams.h"

QString FormatTelNoSeam(const QString &number)
{
    return number;
}

void RefreshRecvHisListSeam() {}
