#include "common/app/PlainMessage.h"

#include "common/app/ProductInfo.h"
#include "platform/MessageBox.h"

void ShowPlainError(const QString &text)
{
    ShowMessageBox(MessageBoxRequest(ProductTitle(), text, MB_OK | MB_ICONERROR));
}

void ShowPlainMessage(const QString &text)
{
    ShowMessageBox(MessageBoxRequest(ProductTitle(), text, MB_OK));
}
