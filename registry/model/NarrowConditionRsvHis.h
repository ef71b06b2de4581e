// The reservation filter of the reservation list and of the customer card's history panel, and
// the clause list an owner adds to its statement.
#pragma once

#include "registry/model/QueryClause.h"

#include <QList>
#include <QString>

#include <vector>

class FbStatement;

// Held by its owner for the life of the window, never stored. A new record is the cleared one:
// every field zero or empty, AND mode. Dates are day numbers (common/records/DayNumbers.h); 0
// marks an unset date, persons or price bound.
struct TNarrowConditionRsvHis
{
    bool Active = false;
    double BeginRsvDate = 0; // the first day at 00:00
    double EndRsvDate = 0;   // the day after the last day at 00:00
    qint32 BeforeCheck = 0;  // 0 any, 1 not confirmed ("0"), 2 confirmed ("1")
    qint32 MinPersons = 0;
    qint32 MaxPersons = 0;
    QString Menu = {}; // prefix of the dish-menu text
    qint32 MinPrice = 0;
    qint32 MaxPrice = 0;
    QString Memo1 = {}; // prefix, at most MemoBytes
    QString Memo2 = {};
    bool AndMode = true;

    // Byte limits of the texts in CP932.
    static constexpr int MenuBytes = 50;
    static constexpr int MemoBytes = 100;
};

// The clauses a filter writes, in their fixed order; none for an inactive filter.
class TRsvHisClauseList
{
public:
    explicit TRsvHisClauseList(const TNarrowConditionRsvHis &cond);

    bool isEmpty() const { return clauses.empty(); }
    // The clauses joined by " AND " or " OR "; empty when none was taken.
    QString text() const;
    // Binds by name exactly the parameters of the clauses taken.
    void bind(FbStatement &statement) const;
    // The second pass of a LIKE pattern with characters outside JIS X 0208: the RecNos among
    // recNos whose rows of fromWhere (bound by bindWhere) hold exactly (QueryClause.h).
    QList<qint32> keepExactMatches(FbStatement &statement, const QList<qint32> &recNos, const QString &fromWhere,
                                   const std::function<void(FbStatement &)> &bindWhere) const;

private:
    std::vector<QueryClause> clauses;
    bool andMode = true;
};
