/*
 * Tests conversions between day numbers and QDate/QDateTime in both directions. In a day number
 * the whole part counts days from 1899-12-30 and the fraction is the time of day. The tests also
 * cover millisecond rounding that carries into the next day, and inputs that give no date at all.
 */
#include "common/records/DayNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct DayCase
{
    double day;
    QDateTime when;
};

TEST(DayNumbersTest, DayNumbersAndDateTimes)
{
    // For -1.25 the whole part -1 gives 1899-12-29 and the fraction .25 is counted forward from
    // that midnight, giving 06:00.
    const DayCase cases[] = {
        {0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {1, QDateTime(QDate(1899, 12, 31), QTime(0, 0))},
        {NotSetDate, QDateTime(QDate(1872, 8, 14), QTime(0, 0))},
        {45382.75, QDateTime(QDate(2024, 3, 31), QTime(18, 0))},
        // Before day 0 the fraction still counts the time forward.
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
        {-700.5, QDateTime(QDate(1898, 1, 29), QTime(12, 0))},
    };
    for (const DayCase &c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(DayNumberToDateTime(c.day), c.when);
        EXPECT_EQ(DayNumberToDate(c.day), c.when.date());
        EXPECT_DOUBLE_EQ(DateTimeToDayNumber(c.when), c.day);
        // The date-only conversion truncates toward zero, so -1.25 gives -1, the same day as
        // above.
        EXPECT_DOUBLE_EQ(DateToDayNumber(c.when.date()), std::trunc(c.day));
    }
}

TEST(DayNumbersTest, TimeRoundedToTheMillisecondCarriesIntoTheNextDay)
{
    // 45382.9999999999 is about 0.0000086 ms short of midnight, so rounding to the millisecond
    // gives a full day and carries into 2024-04-01.
    EXPECT_EQ(DayNumberToDateTime(45382.9999999999), QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
    EXPECT_EQ(DayNumberToDate(45382.9999999999), QDate(2024, 4, 1));
    // The whole part -1 with a fraction of almost 1 rounds up to a full day, landing on day 0
    // itself.
    EXPECT_EQ(DayNumberToDateTime(-1.9999999999), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
}

TEST(DayNumbersTest, ValuesWithoutADate)
{
    // NaN, infinity and 1e300 have no date. In the other direction, invalid dates convert to 0.0.
    for (const double day :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300}) {
        EXPECT_FALSE(DayNumberToDate(day).isValid());
        EXPECT_FALSE(DayNumberToDateTime(day).isValid());
    }
    EXPECT_EQ(DateToDayNumber(QDate()), 0.0);
    EXPECT_EQ(DateTimeToDayNumber(QDateTime()), 0.0);
}

} // namespace
