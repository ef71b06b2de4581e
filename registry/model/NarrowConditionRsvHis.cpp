/*
 * Builds the SQL clauses of a reservation filter over the reservation history columns, in a fixed
 * order, and serves them to the owning statement. The constructor takes a clause only for each
 * bound the filter gives. text joins the clauses and bind fills their parameters, so an owner
 * writes the text into its where and then binds. keepExactMatches runs the shared second pass with
 * the filter's clauses and mode.
 */
#include "registry/model/NarrowConditionRsvHis.h"

#include "common/database/FbStatement.h"
#include "common/records/DayNumbers.h"

namespace {

QueryClause RangeClause(const char *column, const char *low, const char *high, qint32 lowValue, qint32 highValue)
{
    // Both ends are inclusive. Example: Persons 2 to 4 gives "(Persons >= :MinPersons AND Persons
    // <= :MaxPersons)".
    return {QStringLiteral("(%1 >= :%2 AND %1 <= :%3)")
                .arg(QString::fromLatin1(column), QString::fromLatin1(low), QString::fromLatin1(high)),
            [low, high, lowValue, highValue](FbStatement &s) {
                BindInteger(s, low, lowValue);
                BindInteger(s, high, highValue);
            },
            {}};
}

} // namespace

// andMode is kept even for an inactive filter, but then no clause is taken, so text is empty and
// bind does nothing.
TRsvHisClauseList::TRsvHisClauseList(const TNarrowConditionRsvHis &c) : andMode(c.AndMode)
{
    if (!c.Active)
        return;
    // The end is exclusive: it is the day after the last day, at 00:00.
    if (c.BeginRsvDate > 0 && c.EndRsvDate > 0) {
        const double begin = c.BeginRsvDate;
        const double end = c.EndRsvDate;
        clauses.push_back({QStringLiteral("(RsvDateTime >= :BeginRsvDate AND RsvDateTime < :EndRsvDate)"),
                           [begin, end](FbStatement &s) {
                               s.param(QStringLiteral("BeginRsvDate")).setDateTime(DayNumberToDateTime(begin));
                               s.param(QStringLiteral("EndRsvDate")).setDateTime(DayNumberToDateTime(end));
                           },
                           {}});
    }
    if (c.BeforeCheck > 0) {
        // Filter value 1 is bound as 0 and 2 as 1.
        const qint32 check = c.BeforeCheck - 1;
        clauses.push_back({QStringLiteral("(BeforeCheck = :BeforeCheck)"),
                           [check](FbStatement &s) { BindInteger(s, "BeforeCheck", check); },
                           {}});
    }
    // A bound of 0 on either side means it is not given.
    if (c.MinPersons > 0 && c.MaxPersons > 0)
        clauses.push_back(RangeClause("Persons", "MinPersons", "MaxPersons", c.MinPersons, c.MaxPersons));
    // Unlike the customer search, Menu here is a prefix LIKE, so it can feed the exact pass.
    if (!c.Menu.isEmpty())
        clauses.push_back(PrefixClause("Menu", "Menu", c.Menu));
    if (c.MinPrice > 0 && c.MaxPrice > 0)
        clauses.push_back(RangeClause("Price", "MinPrice", "MaxPrice", c.MinPrice, c.MaxPrice));
    if (!c.Memo1.isEmpty())
        clauses.push_back(PrefixClause("Memo1", "Memo1", c.Memo1));
    if (!c.Memo2.isEmpty())
        clauses.push_back(PrefixClause("Memo2", "Memo2", c.Memo2));
}

QString TRsvHisClauseList::text() const
{
    return JoinClauses(clauses, andMode ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
}

void TRsvHisClauseList::bind(FbStatement &statement) const
{
    for (const QueryClause &clause : clauses)
        clause.bind(statement);
}

QList<qint32> TRsvHisClauseList::keepExactMatches(FbStatement &statement, const QList<qint32> &recNos,
                                                  const QString &fromWhere,
                                                  const std::function<void(FbStatement &)> &bindWhere) const
{
    // fromWhere should hold the where built from text; the clauses are used again only to choose
    // the loose ones and to write the OR-mode test.
    return KeepExactMatches(statement, recNos, fromWhere, bindWhere, andMode, clauses);
}
