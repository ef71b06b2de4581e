// The sample data of the address-conversion stand-ins: one CP932 text file per library in the data
// folder the caller names, one tab-separated row per line ("#" starts a comment line), matched by
// the longest first column that the address begins with.
#pragma once

#include "platform/Cp932.h"

#include <QString>
#include <QStringList>

#include <cstring>
#include <optional>

// The columns of the row whose first column is the longest prefix of the address; none when no row
// fits or the file cannot be read.
std::optional<QStringList> FindLongestPrefixRow(const char *dataFolder, const char *fileName, const QString &address);

// The zero-ended CP932 text of a record field.
template <std::size_t N>
QString GetCp932(const char (&field)[N])
{
    return Cp932::ToUnicode(field, static_cast<qsizetype>(strnlen(field, N)));
}

// Writes the text into a zero-ended field, cut at a character boundary.
template <std::size_t N>
void PutCp932(char (&field)[N], const QString &text)
{
    const QByteArray bytes = Cp932::Cut(Cp932::FromUnicode(text), static_cast<int>(N) - 1);
    std::memcpy(field, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    field[bytes.size()] = '\0';
}
