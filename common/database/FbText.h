// Text as the database stores it: CP932 bytes the engine's SJIS_0208 character set can compare.
#pragma once

#include <QByteArray>
#include <QString>

namespace FbText {

// CP932 bytes of the text, with every IBM-extension code (0xFA40-0xFC4B) replaced by its NEC or
// JIS X 0208 equivalent: the engine stores IBM codes but cannot transliterate them, so a single
// such row would make every LIKE over its column fail. Both forms read back as the same text.
QByteArray Encode(const QString &text);

// The same replacement on bytes that are already CP932.
QByteArray ToComparableCodes(QByteArray bytes);

QString Decode(const char *bytes, qsizetype length);

} // namespace FbText
