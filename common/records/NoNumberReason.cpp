/*
 * Turns a delivered number into the text shown in its place, judging only by its first character.
 */
#include "common/records/NoNumberReason.h"

QString NoNumberReasonText(const QString &number)
{
    if (number.isEmpty())
        return {};
    // "P12" reads as "P", and a leading digit gives an empty text.
    switch (number.front().unicode()) {
    case u'P':
        return QStringLiteral("匿名着信");
    case u'O':
        return QStringLiteral("表示圏外");
    case u'C':
        return QStringLiteral("公衆電話");
    case u'S':
        return QStringLiteral("契約条件");
    case u'$':
        return QStringLiteral("特殊電話番号");
    default:
        return {};
    }
}
