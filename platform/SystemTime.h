// The Windows SYSTEMTIME record, handed to outside libraries that want the current time.
#pragma once

#include <cstdint>

struct SYSTEMTIME
{
    std::uint16_t wYear;
    std::uint16_t wMonth;
    std::uint16_t wDayOfWeek; // 0 Sunday
    std::uint16_t wDay;
    std::uint16_t wHour;
    std::uint16_t wMinute;
    std::uint16_t wSecond;
    std::uint16_t wMilliseconds;
};
static_assert(sizeof(SYSTEMTIME) == 16);

// The current time in UTC.
void GetSystemTime(SYSTEMTIME *time);
