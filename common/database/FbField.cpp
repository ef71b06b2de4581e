/*
 * Reads one output column of the current row from the engine's XSQLVAR, whose data and NULL flag
 * sit in FbStatement's row buffer. Each accessor first checks the NULL indicator, then decodes
 * sqldata by the column's SQL type, scaling exact numbers by ten to the power sqlscale. The
 * accessors lean on each other for conversions: asInteger falls back on asDouble, and asString on
 * asDate, asDateTime, asInteger or asDouble. Any type none of them handles throws the error that
 * unsupported builds.
 */
#include "common/database/FbField.h"

#include "common/database/FbDateTime.h"
#include "common/database/FbError.h"
#include "common/database/FbText.h"

#include <ibase.h>

#include <cmath>
#include <cstring>

namespace {

// memcpy reads the value from the raw row bytes without relying on their alignment or type.
template <typename T>
T ReadAs(const char *data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

// The engine's column description behind a field.
const XSQLVAR &Var(const void *column)
{
    return *static_cast<const XSQLVAR *>(column);
}

static_assert(sizeof(FbDateTime::Timestamp) == sizeof(ISC_TIMESTAMP) && sizeof(std::int32_t) == sizeof(ISC_DATE));

} // namespace

QString FbField::name() const
{
    const XSQLVAR &v = Var(column);
    return QString::fromLatin1(v.aliasname, v.aliasname_length);
}

bool FbField::isNull() const
{
    const XSQLVAR &v = Var(column);
    // Only a column whose sqltype has the low bit set carries an indicator; a negative indicator
    // there means NULL.
    return (v.sqltype & 1) && *v.sqlind < 0;
}

short FbField::type() const
{
    return static_cast<short>(Var(column).sqltype & ~1);
}

double FbField::asDouble() const
{
    const XSQLVAR &v = Var(column);
    if (isNull())
        return 0;
    // Exact numbers store an integer with a scale of 0 or less: for NUMERIC(9,2) sqlscale is -2,
    // so a stored 12345 reads as 123.45.
    const double scale = std::pow(10.0, v.sqlscale);
    switch (type()) {
    case SQL_SHORT:
        return ReadAs<short>(v.sqldata) * scale;
    case SQL_LONG:
        return ReadAs<ISC_LONG>(v.sqldata) * scale;
    case SQL_INT64:
        return static_cast<double>(ReadAs<ISC_INT64>(v.sqldata)) * scale;
    case SQL_FLOAT:
        return ReadAs<float>(v.sqldata);
    case SQL_DOUBLE:
        return ReadAs<double>(v.sqldata);
    case SQL_TEXT:
    case SQL_VARYING:
        return asString().trimmed().toDouble();
    default:
        throw unsupported();
    }
}

qint64 FbField::asInteger() const
{
    const XSQLVAR &v = Var(column);
    if (isNull())
        return 0;
    // Only unscaled integers and texts are read directly; scaled numbers and floats go through
    // asDouble and llround, so 123.45 gives 123 and 2.5 gives 3.
    if (v.sqlscale == 0) {
        switch (type()) {
        case SQL_SHORT:
            return ReadAs<short>(v.sqldata);
        case SQL_LONG:
            return ReadAs<ISC_LONG>(v.sqldata);
        case SQL_INT64:
            return ReadAs<ISC_INT64>(v.sqldata);
        case SQL_TEXT:
        case SQL_VARYING:
            return asString().trimmed().toLongLong();
        default:
            break;
        }
    }
    return std::llround(asDouble());
}

QString FbField::asString() const
{
    const XSQLVAR &v = Var(column);
    if (isNull())
        return {};
    switch (type()) {
    case SQL_TEXT:
        return FbText::Decode(v.sqldata, v.sqllen);
    case SQL_VARYING:
        // A VARYING value starts with its two-byte length, followed by that many bytes.
        return FbText::Decode(v.sqldata + 2, ReadAs<short>(v.sqldata));
    case SQL_TYPE_DATE:
        return asDate().toString(QStringLiteral("yyyy/MM/dd"));
    case SQL_TIMESTAMP:
        return asDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return QString::number(asDouble(), 'g', 15);
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // A scaled number keeps exactly -sqlscale decimals, so 12345 at scale -2 prints as 123.45.
        return v.sqlscale == 0 ? QString::number(asInteger()) : QString::number(asDouble(), 'f', -v.sqlscale);
    default:
        throw unsupported();
    }
}

QDate FbField::asDate() const
{
    const XSQLVAR &v = Var(column);
    if (isNull())
        return {};
    if (type() == SQL_TYPE_DATE)
        return FbDateTime::FromIscDate(ReadAs<std::int32_t>(v.sqldata));
    return asDateTime().date();
}

QDateTime FbField::asDateTime() const
{
    const XSQLVAR &v = Var(column);
    if (isNull())
        return {};
    if (type() == SQL_TIMESTAMP)
        return FbDateTime::FromIscTimestamp(ReadAs<FbDateTime::Timestamp>(v.sqldata));
    // A DATE column widens to the start of its day.
    if (type() == SQL_TYPE_DATE)
        return QDateTime(asDate(), QTime(0, 0));
    throw unsupported();
}

FbError FbField::unsupported() const
{
    return FbError("column " + name().toStdString() + " cannot be read in the type asked for");
}
