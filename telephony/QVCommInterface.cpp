#include "telephony/QVCommInterface.h"

#include <cstring>

QByteArray CommMessageText(const TCommMessage &message)
{
    if (!message.Text || message.Length <= 0)
        return {};
    // The library's Length is not trusted past the zero that ends its text.
    const void *end = std::memchr(message.Text, 0, static_cast<std::size_t>(message.Length));
    const auto length = end ? static_cast<const char *>(end) - message.Text : message.Length;
    return QByteArray(message.Text, static_cast<qsizetype>(length));
}
