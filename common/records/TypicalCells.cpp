/*
 * Gives each column type its typical cell, which sets the column's least width.
 */
#include "common/records/TypicalCells.h"

QString MeiboTypicalCell(int type)
{
    if (type >= 1 && type <= 4)
        return QString::fromUtf16(TypicalCell::Telephone);
    if (type == 5)
        return QString::fromUtf16(TypicalCell::PostalCode);
    // Every third type from 18 to 33 is a birth date: 18, 21, 24, 27, 30 and 33.
    const bool birth = type >= 18 && type <= 33 && (type - 18) % 3 == 0;
    if (birth || type == 41)
        return QString::fromUtf16(TypicalCell::Date);
    return {};
}

QString RsvHisTypicalCell(int type)
{
    if (type == 1 || type == 2)
        return QString::fromUtf16(TypicalCell::DateTime);
    if (type == 15)
        return QString::fromUtf16(TypicalCell::Telephone);
    return {};
}
