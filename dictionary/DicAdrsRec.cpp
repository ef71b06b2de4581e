/*
 * Moves text between the libraries' fixed-width CP932 char fields and Qt byte arrays and strings.
 * A read stops at the first NUL or at the field width and drops blanks and control bytes at both
 * ends. A write is cut one byte short of the width, so a terminating NUL always fits.
 */
#include "dictionary/DicAdrsRec.h"

#include "platform/Cp932.h"

#include <cstring>

QByteArray DicFieldBytes(const char *field, std::size_t width)
{
    // strnlen stops at the width, so an unterminated field is never read past its end.
    std::size_t end = strnlen(field, width);
    std::size_t begin = 0;
    // No trail byte of a double-byte character is a blank or a control character, so trimming
    // byte by byte never cuts one.
    while (begin < end && static_cast<unsigned char>(field[begin]) <= 0x20)
        ++begin;
    while (end > begin && static_cast<unsigned char>(field[end - 1]) <= 0x20)
        --end;
    return QByteArray(field + begin, static_cast<qsizetype>(end - begin));
}

QString DicFieldText(const char *field, std::size_t width)
{
    return Cp932::ToUnicode(DicFieldBytes(field, width));
}

void SetDicField(char *field, std::size_t width, const QByteArray &bytes)
{
    if (width == 0)
        return;
    // memcpy writes no terminator, so the bytes after the copy must already be zero; GetAddress
    // and GetResult reset their records before filling them.
    const QByteArray fitted = Cp932::Cut(bytes, static_cast<int>(width - 1));
    std::memcpy(field, fitted.constData(), static_cast<std::size_t>(fitted.size()));
}

QByteArray FormatPostCode(const QByteArray &code)
{
    // "1234567" becomes "123-4567" and "12345" becomes "123-45"; any other length is returned
    // unchanged.
    if (code.size() != 5 && code.size() != 7)
        return code;
    return code.left(3) + '-' + code.mid(3);
}

QString FormatPostCode(const QString &code)
{
    if (code.size() != 5 && code.size() != 7)
        return code;
    return code.left(3) + u'-' + code.mid(3);
}
