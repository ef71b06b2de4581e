// The call-history list's reads and writes on the RecvHis table: the rows of a filter, the texts of
// one row, a call read back for the customer card, and the deletion of calls. Each runs in the
// connection's transaction of its own statement and ends it before it returns.
#pragma once

#include "common/records/RecvInfo.h"
#include "history/model/RecvHisCond.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <optional>

class FbStatement;

// "SELECT RecNo, RecvDateTime FROM RecvHis", the filter's clause, newest first.
QString RecNosSql(const TNarrowConditionRecvHis &cond);

struct RecvHisRows
{
    QList<qint32> recNos; // display order
    int markRow = -1;     // the row of the RecNo to mark, -1 when not among them
};
// The rows of the filter in a read transaction, rolled back also on error (FbError passes on).
RecvHisRows LoadRecNos(FbStatement &statement, const TNarrowConditionRecvHis &cond, qint32 markRecNo);

// Where a call stored after the rows of a filter were loaded goes among them, decided on that call
// alone, so that a new call costs the list one statement however many calls are stored.
enum class NewCallPlace {
    Outside, // the filter does not take the call (or it is gone): the rows stay as they are
    First,   // newer than the first row (or the first of no rows): it becomes row 0
    Unsure,  // not newer than the first row, or the first row is gone: only reading the rows again tells
};
// One statement in a read transaction, rolled back (FbError passes on). firstRecNo: the RecNo of the
// loaded row 0, nothing without rows.
NewCallPlace PlaceNewCall(FbStatement &statement, const TNarrowConditionRecvHis &cond, qint32 recNo,
                          std::optional<qint32> firstRecNo);

// "新規" for 0, "既存" for 1, empty for any other value of NewRecv.
QString NewRecvText(qint32 newRecv);

// The row statement: the call and the first matching customer's company and name.
extern const QString RecvHisRowSql;

// What the row statement gives for one call.
struct RecvHisRowData
{
    QDateTime RecvDateTime;
    QString Tel;
    qint32 NewRecv = 0;
    QString CorpKanji;
    QString NameKanji;
};
// The eight display texts of a row: No., date, time, weekday, number, kind, company, name.
QStringList RecvHisRowTexts(int row, const RecvHisRowData &data);
// Runs the row statement for one call (the caller holds the transaction); nothing when it is gone.
std::optional<RecvHisRowData> FetchRecvHisRow(FbStatement &statement, qint32 recNo);

// A stored call as the customer card takes it from the list: kind 0, the number trimmed and cut to
// 11, registered when some customer has the number now. Nothing when the call is gone; FbError on a
// database error. Read transactions, rolled back.
std::optional<TRecvInfo> ReadRecvHis(FbStatement &statement, qint32 recNo);

struct RecvHisDeletion
{
    int deleted = 0;
    QList<qint32> deletedRecNos;
};
// Deletes the calls in one transaction, committed at the end; a call whose statement fails is
// skipped. FbError when the transaction cannot be started or committed (it is then rolled back).
RecvHisDeletion DeleteRecvHis(FbStatement &statement, const QList<qint32> &recNos);
