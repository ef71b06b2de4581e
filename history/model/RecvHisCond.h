// The call-history filter: which calls the list shows, and the WHERE clause and parameters that
// select them.
#pragma once

#include <QDateTime>
#include <QString>

class FbStatement;

struct TNarrowConditionRecvHis
{
    bool Active = false; // a filter is set; when false every other field is ignored
    QDateTime BeginDate; // first day at 00:00; invalid: no date range
    QDateTime EndDate;   // the day after the last day at 00:00 (exclusive); invalid: no date range
    qint32 Weeks = 0;    // weekday bits: 1 Sunday ... 64 Saturday (RecvWeek = bit index + 1)
    QString Tel;         // number prefix, digits only, at most 11; empty: no number condition
    qint32 NewRecv = 0;  // 0 any call, 1 new, 2 existing
    bool AndMode = true; // clauses joined by AND, else by OR
};

// Every weekday bit set: as good as no weekday condition.
constexpr qint32 AllWeeks = 127;

// The filter as cleared: nothing set, AND.
inline TNarrowConditionRecvHis ClearedCondition()
{
    return TNarrowConditionRecvHis{};
}

// " WHERE (...)" with the clauses the filter takes, joined by its conjunction; empty when the filter
// is inactive or takes no clause.
QString BuildWhere(const TNarrowConditionRecvHis &cond);
// Binds the parameters of the clauses BuildWhere took (the statement text must hold them).
void SetParams(FbStatement &statement, const TNarrowConditionRecvHis &cond);
