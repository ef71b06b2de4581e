/*
 * Splits a line at a full-width space. With one space it splits there, and with several at the
 * space nearest the middle. The split is undone when either part is under three characters.
 */
#include "drawing/model/CompanyBreak.h"

namespace {

constexpr char16_t Separator = u'　';

} // namespace

bool BreakAtMiddleSpace(QString &First, QString &Second)
{
    const qsizetype firstSeparator = First.indexOf(Separator);
    if (firstSeparator < 0)
        return false;
    const QString text = First;
    Second = text.mid(firstSeparator + 1);
    if (!Second.contains(Separator)) {
        First = text.left(firstSeparator);
    } else {
        // Positions count from 1, as the middle m does.
        const qsizetype length = text.size();
        // For 10 characters m = 6, the sixth character. If that is not a space, the nearest spaces
        // before and after are compared, and a tie goes to the one before.
        const qsizetype m = length / 2 + 1;
        qsizetype split = m;
        if (text[m - 1] != Separator) {
            const qsizetype before = text.lastIndexOf(Separator, m - 2) + 1; // 0 when none
            qsizetype after = text.indexOf(Separator, m) + 1;
            if (after == 0)
                after = length;
            split = m - before <= after - m ? before : after;
        }
        // The space at position split is dropped from both parts.
        First = text.left(split - 1);
        Second = text.mid(split);
    }
    if (First.size() < 3 || Second.size() < 3) {
        First = text;
        Second.clear();
        return false;
    }
    return true;
}
