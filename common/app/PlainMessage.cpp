/*
 * Each box takes the current running title as caption and differs from the others only in the icon
 * flag passed with MB_OK.
 */
#include "common/app/PlainMessage.h"

#include "common/app/ProductInfo.h"
#include "platform/MessageBox.h"

void ShowPlainError(const QString &text)
{
    ShowMessageBox(MessageBoxRequest(RunningProductTitle(), text, MB_OK | MB_ICONERROR));
}

void ShowPlainInformation(const QString &text)
{
    ShowMessageBox(MessageBoxRequest(RunningProductTitle(), text, MB_OK | MB_ICONINFORMATION));
}

void ShowPlainMessage(const QString &text)
{
    ShowMessageBox(MessageBoxRequest(RunningProductTitle(), text, MB_OK));
}
