// The letters a telephony library delivers in place of a number that is not available, and the
// texts every window, print and export shows for them.
#pragma once

#include <QString>

// "匿名着信" for P, "表示圏外" for O, "公衆電話" for C, "契約条件" for S, "特殊電話番号" for $; an empty
// text for any other first character (a number to be shown as such).
QString NoNumberReasonText(const QString &number);
