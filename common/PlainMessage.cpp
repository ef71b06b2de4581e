/*
 * Shows a text in a box captioned with the product title, with an error icon and a single OK
 * button.
 */
#include "PlainMessage.h"

#include "MessageBox.h"
#include "ProductInfo.h"

void ShowPlainError(const QString &text)
{
    ShowMessageBox(MessageBoxRequest(ProductTitle(), text, MB_OK | MB_ICONERROR));
}
