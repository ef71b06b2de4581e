// The one-byte kind of a layout object, as documents and the clipboard store it.
#pragma once

#include <QtGlobal>

enum class TDrawKind : quint8 {
    RecipientPostCode = 0,
    RecipientAddress = 1,
    RecipientName = 2, // name block or company line
    // 3 is never produced
    SenderPostCode = 4,
    SenderAddress = 5,
    SenderName = 6,
    // 7 is never produced
    Addition = 8,
    Barcode = 9,
    // The free objects, which the user adds, copies and deletes.
    Illustration = 10,
    Word = 11,
    Figure = 12,
    QRCode = 13,
};

constexpr bool IsFreeObjectKind(int kind)
{
    return kind >= int(TDrawKind::Illustration) && kind <= int(TDrawKind::QRCode);
}
