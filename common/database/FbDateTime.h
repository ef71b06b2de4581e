// The engine's DATE and TIMESTAMP values and Qt dates, in local time as the program keeps them.
#pragma once

#include <ibase.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace FbDateTime {

// ISC_DATE counts days from 17 November 1858 (Julian day 2400001); ISC_TIME counts 1/10000 s.
constexpr qint64 JulianDayOfDayZero = 2400001;

inline ISC_DATE toIscDate(const QDate &date)
{
    return static_cast<ISC_DATE>(date.toJulianDay() - JulianDayOfDayZero);
}

inline QDate fromIscDate(ISC_DATE date)
{
    return QDate::fromJulianDay(date + JulianDayOfDayZero);
}

inline ISC_TIMESTAMP toIscTimestamp(const QDateTime &dateTime)
{
    return {toIscDate(dateTime.date()), static_cast<ISC_TIME>(dateTime.time().msecsSinceStartOfDay() * 10)};
}

inline QDateTime fromIscTimestamp(const ISC_TIMESTAMP &stamp)
{
    return QDateTime(fromIscDate(stamp.timestamp_date), QTime::fromMSecsSinceStartOfDay(stamp.timestamp_time / 10));
}

} // namespace FbDateTime
