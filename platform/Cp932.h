// Code page 932 (Windows Japanese) text: conversion, byte lengths and cuts that never split a character.
#pragma once

#include <QByteArray>
#include <QString>

namespace Cp932 {

// True for the first byte of a double-byte character (0x81-0x9F, 0xE0-0xFC).
constexpr bool IsLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Length in bytes of the character starting at data[pos]: 1, or 2 for a lead byte followed by
// any byte. A lead byte at the very end counts as one byte.
int CharLength(const QByteArray &data, int pos);

// Encodes to CP932. Characters that have no CP932 form become "?"; *ok (when given) tells
// whether every character was encoded.
QByteArray FromUnicode(const QString &text, bool *ok = nullptr);

// Decodes CP932 bytes. Bytes that do not form a CP932 character become U+FFFD, one per byte;
// *ok (when given) tells whether everything decoded cleanly.
QString ToUnicode(const QByteArray &bytes, bool *ok = nullptr);
QString ToUnicode(const char *bytes, qsizetype length, bool *ok = nullptr);

// Number of bytes of the text once encoded.
int ByteLength(const QString &text);

// The longest prefix of at most maxBytes bytes that ends on a character boundary.
QByteArray Cut(const QByteArray &bytes, int maxBytes);
QString Cut(const QString &text, int maxBytes);

} // namespace Cp932
