// The clock of text imports: today's date for fixed texts and registration dates, and the date
// from which the 0720 rewrite holds. Tests set it.
#pragma once

#include <QDateTime>

#include <functional>

QDateTime ImportNow();
// An empty function gives the system's clock back.
void SetImportClock(std::function<QDateTime()> clock);
