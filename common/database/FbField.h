// One column of the current row, read in the type the caller asks for.
#pragma once

#include "common/database/FbError.h"

#include <ibase.h>

#include <QDate>
#include <QDateTime>
#include <QString>

// A NULL reads as 0, an empty text and an invalid date; a type that cannot give what is asked
// (a BLOB, a date from a number) throws FbError. Valid until the next fetch.
class FbField
{
public:
    explicit FbField(const XSQLVAR &var) : v(var) {}

    QString name() const { return QString::fromLatin1(v.aliasname, v.aliasname_length); }
    bool isNull() const { return (v.sqltype & 1) && *v.sqlind < 0; }

    // Numbers (scaled ones rounded), or the text's number (0 when it holds none).
    qint64 asInteger() const;
    double asDouble() const;
    // Texts as stored (CHAR keeps its padding); numbers and dates as text.
    QString asString() const;
    QDate asDate() const;
    QDateTime asDateTime() const;

private:
    short type() const { return static_cast<short>(v.sqltype & ~1); }
    FbError unsupported() const;

    const XSQLVAR &v;
};
