/*
 * Fills a SYSTEMTIME from the current UTC clock. Qt numbers weekdays from 1 (Monday) to 7
 * (Sunday), so the modulo turns Sunday's 7 into 0 and leaves Monday at 1.
 */
#include "platform/SystemTime.h"

#include <QDateTime>

void GetSystemTime(SYSTEMTIME *time)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDate date = now.date();
    const QTime clock = now.time();
    *time = SYSTEMTIME{static_cast<std::uint16_t>(date.year()),          static_cast<std::uint16_t>(date.month()),
                       static_cast<std::uint16_t>(date.dayOfWeek() % 7), static_cast<std::uint16_t>(date.day()),
                       static_cast<std::uint16_t>(clock.hour()),         static_cast<std::uint16_t>(clock.minute()),
                       static_cast<std::uint16_t>(clock.second()),       static_cast<std::uint16_t>(clock.msec())};
}
