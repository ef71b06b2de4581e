// The hourglass cursor over the whole program for as long as the guard lives, also when the work
// inside ends with an exception. Guards nest: the previous cursor returns with each one.
#pragma once

class HourglassCursor
{
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor &) = delete;
    HourglassCursor &operator=(const HourglassCursor &) = delete;
};
