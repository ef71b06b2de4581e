// Breaking a long company line in two at a full-width space near its middle, for the company lines
// and the company layout of the name object.
#pragma once

#include <QString>

// Splits First at the full-width space nearest its middle into First and Second. True when both parts
// hold at least three characters; otherwise First is left whole (Second empty) and the result is False.
bool BreakAtMiddleSpace(QString &First, QString &Second);
