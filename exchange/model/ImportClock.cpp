/*
 * Keeps one replaceable clock in a function-local static; ImportNow uses it when set, else system
 * time.
 */
#include "exchange/model/ImportClock.h"

namespace {

std::function<QDateTime()> &Clock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

} // namespace

QDateTime ImportNow()
{
    return Clock() ? Clock()() : QDateTime::currentDateTime();
}

void SetImportClock(std::function<QDateTime()> clock)
{
    Clock() = std::move(clock);
}
