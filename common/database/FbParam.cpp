/*
 * Holds one parameter's value as engine bytes in its own SQL type, next to a NULL indicator. store
 * copies fixed-size values, setString builds a VARYING, and invalid dates become NULL. bind points
 * an XSQLVAR directly at these bytes.
 */
#include "common/database/FbParam.h"

#include "common/database/FbDateTime.h"
#include "common/database/FbError.h"
#include "common/database/FbText.h"

#include <ibase.h>

#include <cstring>
#include <limits>

namespace {

constexpr short CharacterSetSjis0208 = 5;
// With the two-byte length prefix, a text of at most 32765 bytes keeps the whole buffer within
// 32767 bytes, the range of a short.
constexpr qsizetype MaxTextBytes = std::numeric_limits<short>::max() - 2;

static_assert(sizeof(FbDateTime::Timestamp) == sizeof(ISC_TIMESTAMP) && sizeof(std::int32_t) == sizeof(ISC_DATE));

} // namespace

FbParam::FbParam(QString name) : paramName(std::move(name)), sqlType(SQL_LONG) {}

template <typename T>
void FbParam::store(short type, const T &value)
{
    sqlType = type;
    sqlSubtype = 0;
    data.resize(sizeof(T));
    std::memcpy(data.data(), &value, sizeof(T));
    nullFlag = 0;
}

void FbParam::setNull()
{
    // A NULL still needs a typed buffer for bind; a LONG zero serves, and the -1 flag marks it as
    // NULL.
    store<ISC_LONG>(SQL_LONG, 0);
    nullFlag = -1;
}

void FbParam::setInteger(qint64 value)
{
    store<ISC_INT64>(SQL_INT64, value);
}

void FbParam::setDouble(double value)
{
    store<double>(SQL_DOUBLE, value);
}

void FbParam::setString(const QString &text)
{
    const QByteArray bytes = FbText::Encode(text, paramName);
    if (bytes.size() > MaxTextBytes)
        throw FbError("parameter " + paramName.toStdString() + " is too long");
    const auto length = static_cast<short>(bytes.size());
    data.resize(sizeof length + bytes.size());
    std::memcpy(data.data(), &length, sizeof length);
    std::memcpy(data.data() + sizeof length, bytes.constData(), bytes.size());
    sqlType = SQL_VARYING;
    sqlSubtype = CharacterSetSjis0208;
    nullFlag = 0;
}

void FbParam::setDate(const QDate &date)
{
    if (!date.isValid()) {
        setNull();
        return;
    }
    store<std::int32_t>(SQL_TYPE_DATE, FbDateTime::ToIscDate(date));
}

void FbParam::setDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid()) {
        setNull();
        return;
    }
    store<FbDateTime::Timestamp>(SQL_TIMESTAMP, FbDateTime::ToIscTimestamp(dateTime));
}

void FbParam::bind(void *engineVar)
{
    XSQLVAR &var = *static_cast<XSQLVAR *>(engineVar);
    // The low bit declares the value nullable so that the engine reads nullFlag; scale stays 0
    // because numbers are bound as whole INT64 or DOUBLE values.
    var.sqltype = static_cast<short>(sqlType | 1);
    var.sqlsubtype = sqlSubtype;
    var.sqlscale = 0;
    // For a VARYING, sqllen counts only the text bytes and leaves out the length prefix.
    var.sqllen = static_cast<short>(sqlType == SQL_VARYING ? data.size() - 2 : data.size());
    var.sqldata = data.data();
    var.sqlind = &nullFlag;
}
