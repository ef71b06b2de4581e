// The engine's DATE and TIMESTAMP values and Qt dates, in local time as the program keeps them.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdint>

namespace FbDateTime {

// The engine's DATE counts days from 17 November 1858 (Julian day 2400001); its TIME counts
// 1/10000 s. Timestamp has the layout of the engine's TIMESTAMP (checked where the engine's header
// is seen).
constexpr qint64 JulianDayOfDayZero = 2400001;

struct Timestamp
{
    std::int32_t date;
    std::uint32_t time;
};

inline std::int32_t ToIscDate(const QDate &date)
{
    return static_cast<std::int32_t>(date.toJulianDay() - JulianDayOfDayZero);
}

inline QDate FromIscDate(std::int32_t date)
{
    return QDate::fromJulianDay(date + JulianDayOfDayZero);
}

inline Timestamp ToIscTimestamp(const QDateTime &dateTime)
{
    return {ToIscDate(dateTime.date()), static_cast<std::uint32_t>(dateTime.time().msecsSinceStartOfDay() * 10)};
}

inline QDateTime FromIscTimestamp(const Timestamp &stamp)
{
    return QDateTime(FromIscDate(stamp.date), QTime::fromMSecsSinceStartOfDay(static_cast<int>(stamp.time / 10)));
}

} // namespace FbDateTime
