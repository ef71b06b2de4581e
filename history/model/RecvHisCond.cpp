/*
 * Turns the call-history filter into SQL. BuildWhere writes the clause text, and SetParams binds
 * values for the same clauses. Both test the same conditions, so each placeholder BuildWhere
 * writes gets a value. Weekdays go into the text as numbers and are not bound.
 */
#include "history/model/RecvHisCond.h"

#include "common/database/FbStatement.h"

#include <QStringList>

namespace {

bool HasDates(const TNarrowConditionRecvHis &cond)
{
    return cond.BeginDate.isValid() && cond.EndDate.isValid();
}

bool HasWeeks(const TNarrowConditionRecvHis &cond)
{
    // No bits and all seven bits both add no weekday clause.
    return cond.Weeks > 0 && cond.Weeks < AllWeeks;
}

} // namespace

QString BuildWhere(const TNarrowConditionRecvHis &cond)
{
    if (!cond.Active)
        return {};
    QStringList clauses;
    if (HasDates(cond))
        clauses << QStringLiteral("(RecvDateTime >= :BeginDate AND RecvDateTime < :EndDate)");
    if (HasWeeks(cond)) {
        QStringList days;
        for (int bit = 0; bit < 7; ++bit)
            if (cond.Weeks & (1 << bit))
                days << QString::number(bit + 1);
        clauses << QStringLiteral("RecvWeek IN (") + days.join(QStringLiteral(", ")) + u')';
    }
    if (!cond.Tel.isEmpty())
        clauses << QStringLiteral("(Tel LIKE :Tel || '%')");
    if (cond.NewRecv > 0)
        clauses << QStringLiteral("(NewRecv = :NewRecv)");
    if (clauses.isEmpty())
        return {};
    return QStringLiteral(" WHERE (") + clauses.join(cond.AndMode ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) +
           u')';
}

void SetParams(FbStatement &statement, const TNarrowConditionRecvHis &cond)
{
    if (!cond.Active)
        return;
    if (HasDates(cond)) {
        statement.param(QStringLiteral("BeginDate")).setDateTime(cond.BeginDate);
        statement.param(QStringLiteral("EndDate")).setDateTime(cond.EndDate);
    }
    if (!cond.Tel.isEmpty())
        statement.param(QStringLiteral("Tel")).setString(cond.Tel);
    if (cond.NewRecv > 0)
        statement.param(QStringLiteral("NewRecv")).setInteger(cond.NewRecv - 1);
}
