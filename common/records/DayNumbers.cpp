#include "common/records/DayNumbers.h"

#include <cmath>

namespace {

constexpr qint64 MsecsPerDay = 24LL * 60 * 60 * 1000;
// Far beyond any stored date, yet well inside qint64 milliseconds and QDate's range.
constexpr double LargestDay = 100000000.0;

const QDate &DayZero()
{
    static const QDate zero(1899, 12, 30);
    return zero;
}

// Whole days and milliseconds of the time; the time rounded to the millisecond may carry into
// the next day.
bool Split(double day, qint64 &days, qint64 &msecs)
{
    if (!std::isfinite(day) || std::fabs(day) > LargestDay)
        return false;
    const double whole = std::trunc(day);
    days = static_cast<qint64>(whole);
    msecs = std::llround(std::fabs(day - whole) * MsecsPerDay);
    if (msecs >= MsecsPerDay) {
        msecs -= MsecsPerDay;
        ++days;
    }
    return true;
}

} // namespace

QDate DayNumberToDate(double day)
{
    qint64 days = 0;
    qint64 msecs = 0;
    if (!Split(day, days, msecs))
        return {};
    return DayZero().addDays(days);
}

QDateTime DayNumberToDateTime(double day)
{
    qint64 days = 0;
    qint64 msecs = 0;
    if (!Split(day, days, msecs))
        return {};
    return QDateTime(DayZero().addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

double DateToDayNumber(const QDate &date)
{
    return date.isValid() ? static_cast<double>(DayZero().daysTo(date)) : 0.0;
}

double DateTimeToDayNumber(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return 0.0;
    const double days = DateToDayNumber(dateTime.date());
    const double time = static_cast<double>(dateTime.time().msecsSinceStartOfDay()) / MsecsPerDay;
    return days < 0 ? days - time : days + time;
}
