// Text as the database stores it: CP932 bytes the engine's SJIS_0208 character set can compare.
#pragma once

#include "common/database/FbError.h"

#include <QByteArray>
#include <QString>

// A text parameter with a character that has no CP932 form: stored, it would read back as "?".
class EUnencodableText : public FbError
{
public:
    EUnencodableText(const QString &parameter, const QString &character);

    QString parameter() const { return name; }
    QString character() const { return bad; }

private:
    QString name;
    QString bad;
};

namespace FbText {

// CP932 bytes of the text, with every IBM-extension code (0xFA40-0xFC4B) replaced by its NEC or
// JIS X 0208 equivalent: the engine stores IBM codes but cannot transliterate them, so a single
// such row would make every LIKE over its column fail. Both forms read back as the same text.
// A character without a CP932 form throws EUnencodableText naming `parameter`: nothing is ever
// stored as "?".
QByteArray Encode(const QString &text, const QString &parameter = {});

// The same replacement on bytes that are already CP932.
QByteArray ToComparableCodes(QByteArray bytes);

QString Decode(const char *bytes, qsizetype length);

} // namespace FbText
