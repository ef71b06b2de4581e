// Dates as the records keep them: days since 30 December 1899, the time of day as the fraction.
// Before that day the whole part counts back and the fraction still counts the time forward
// (-1.25 is 29 December 1899, 6:00), as the stored values were always read.
#pragma once

#include <QDate>
#include <QDateTime>

// A date that was never entered: 14 August 1872.
constexpr double NotSetDate = -9999;

// The day of a day number (its time dropped); an invalid date for a value outside QDate's range.
QDate DayNumberToDate(double day);
// The date and time to the millisecond, in local time.
QDateTime DayNumberToDateTime(double day);

// An invalid date gives 0.
double DateToDayNumber(const QDate &date);
double DateTimeToDayNumber(const QDateTime &dateTime);
