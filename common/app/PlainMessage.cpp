#include "common/app/PlainMessage.h"

#include "platform/MessageBox.h"
#include "common/app/ProductInfo.h"

void ShowPlainError(const QString &text)
{
    ShowMessageBox(MessageBoxRequest(ProductTitle(), text, MB_OK | MB_ICONERROR));
}
