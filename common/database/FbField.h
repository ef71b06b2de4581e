// One column of the current row, read in the type the caller asks for.
#pragma once

#include "common/database/FbError.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// A NULL reads as 0, an empty text and an invalid date; a type that cannot give what is asked
// (a BLOB, a date from a number) throws FbError. Valid until the next fetch.
class FbField
{
public:
    QString name() const;
    bool isNull() const;

    // Numbers (scaled ones rounded), or the text's number (0 when it holds none).
    qint64 asInteger() const;
    double asDouble() const;
    // Texts as stored (CHAR keeps its padding); numbers and dates as text.
    QString asString() const;
    QDate asDate() const;
    QDateTime asDateTime() const;

private:
    friend class FbStatement;
    // engineColumn: the engine's column description (XSQLVAR) of the current row.
    explicit FbField(const void *engineColumn) : column(engineColumn) {}

    short type() const;
    FbError unsupported() const;

    const void *column;
};
