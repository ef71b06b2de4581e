// The hourglass cursor over the whole program for as long as the guard lives, also when the work
// inside ends with an exception. Guards nest: the previous cursor returns with each one.
#pragma once

#include <memory>
#include <utility>

class HourglassCursor
{
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor &) = delete;
    HourglassCursor &operator=(const HourglassCursor &) = delete;
};

// A window made under the hourglass (its making may read files and the database); it is shown
// afterwards with the normal cursor, so that the user works in it, and its own controls set the
// cursors they need.
template <class Window, class... Args>
std::unique_ptr<Window> MakeUnderHourglass(Args &&...args)
{
    const HourglassCursor hourglass;
    return std::make_unique<Window>(std::forward<Args>(args)...);
}
