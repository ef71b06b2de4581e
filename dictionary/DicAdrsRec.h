// The address records the dictionary searches build for their callers, and the text helpers for the
// fixed-width Shift-JIS fields of the library records. Each text field is zero-terminated and holds
// at most its width less one byte.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// TPosSearch::GetAddress and TAdrsSearch::GetAddress.
struct TDicAdrsRec
{
    char PostCode[9]; // "123-4567"
    char PrefKana[9];
    char Pref[9];
    char CityKana[37];
    char City[37];
    char TownKana[101];
    char Town[101];
    char LargeKana[61];
    char LargeName[61];
    char JisCode[6];
    char TownCode[7];
    std::int32_t Latitude; // milliseconds of arc, Tokyo datum; 0 when not asked for or not found
    std::int32_t Longitude;
};

// TKykbnSearch::GetAddress.
struct TKykbnAdrsRec
{
    char Tel[14]; // hyphenated
    char PostCode[9];
    char PrefKana[9];
    char Pref[9];
    char CityKana[37];
    char City[37];
    char TownKana[101];
    char Town[101];
    char JisCode[6];
    char TownCode[7];
    std::int32_t Latitude;
    std::int32_t Longitude;
};

// TContinualAdrsSearch::GetResult.
struct TConAdrsRec
{
    char PostCode[9];
    char PrefKana[9];
    char Pref[9];
    char CityKana[37];
    char City[37];
    char TownKana[101];
    char Town[101];
    char JisCode[6];
    char TownCode[7];
    std::int32_t Latitude;
    std::int32_t Longitude;
};

// The bytes of a fixed-width field up to its width or its first zero, trimmed of blanks and control
// characters at both ends.
QByteArray DicFieldBytes(const char *field, std::size_t width);
template <std::size_t N>
QByteArray DicFieldBytes(const char (&field)[N])
{
    return DicFieldBytes(field, N);
}

// The same, decoded from code page 932.
QString DicFieldText(const char *field, std::size_t width);
template <std::size_t N>
QString DicFieldText(const char (&field)[N])
{
    return DicFieldText(field, N);
}

// Writes the bytes into a field that is zero-filled already: at most width - 1 of them, cut so that
// no double-byte character is split; the rest stays zero.
void SetDicField(char *field, std::size_t width, const QByteArray &bytes);
template <std::size_t N>
void SetDicField(char (&field)[N], const QByteArray &bytes)
{
    SetDicField(field, N, bytes);
}

// A postal code of 5 or 7 characters as its first three, "-" and the rest; others unchanged.
QByteArray FormatPostCode(const QByteArray &code);
QString FormatPostCode(const QString &code);
