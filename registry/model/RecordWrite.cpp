/*
 * Builds INSERT and UPDATE statements for a table from a column list and runs them on the caller's
 * statement, each parameter named after its column. InsertRecord first asks the table's
 * GetMaxRecNo_ procedure for a record number in a transaction that is never committed, then writes
 * under that number in a second transaction; UpdateRecord only writes. Both go through Write,
 * which binds RecNo, lets the caller's bind callback set every other parameter, executes and
 * commits. An exception from any step skips the commit, leaving the guard to end the transaction
 * uncommitted.
 */
#include "registry/model/RecordWrite.h"

#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"

namespace {

// Run on the statement and rolled back: the procedure hands out the number itself.
qint32 NextRecNo(TDMQVDiner &dm, FbStatement &q, const QString &table)
{
    FbTransaction transaction(*dm.Database);
    q.setSql(QStringLiteral("EXECUTE PROCEDURE GetMaxRecNo_") + table);
    q.execute();
    return static_cast<qint32>(q.field(QStringLiteral("MaxRecNo")).asInteger());
}

void Write(TDMQVDiner &dm, FbStatement &q, const QString &sql, qint32 recNo, const std::function<void()> &bind)
{
    q.setSql(sql);
    FbTransaction transaction(*dm.Database);
    q.param(QStringLiteral("RecNo")).setInteger(recNo);
    bind();
    q.execute();
    transaction.commit();
}

} // namespace

qint32 InsertRecord(TDMQVDiner &dm, FbStatement &q, const QString &table, const QStringList &columns,
                    const std::function<void()> &bind)
{
    const qint32 recNo = NextRecNo(dm, q, table);
    // RecNo leads both lists, so columns {"A","B"} give "(RecNo,A,B)" and "(:RecNo,:A,:B)".
    const QStringList all = QStringList{QStringLiteral("RecNo")} + columns;
    QStringList params;
    for (const QString &column : all)
        params << u':' + column;
    Write(dm, q, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, all.join(u','), params.join(u',')), recNo,
          bind);
    return recNo;
}

void UpdateRecord(TDMQVDiner &dm, FbStatement &q, const QString &table, const QStringList &columns, qint32 recNo,
                  const std::function<void()> &bind)
{
    QStringList assignments;
    for (const QString &column : columns)
        assignments << column + QStringLiteral(" = :") + column;
    Write(dm, q,
          QStringLiteral("UPDATE %1 SET %2 WHERE RecNo = :RecNo").arg(table, assignments.join(QStringLiteral(", "))),
          recNo, bind);
}
