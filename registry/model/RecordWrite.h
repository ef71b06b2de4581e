// One customer or reservation row written through a statement of the data module: the column list
// and its parameters built once, the row numbered by the table's key procedure.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class FbStatement;
class TDMQVDiner;

// Inserts a row numbered by the table's GetMaxRecNo_ procedure (RecNo is bound here) and returns its
// number. bind sets the parameter of every other column, each named after its column. Commits, or
// throws FbError with nothing written.
qint32 InsertRecord(TDMQVDiner &dm, FbStatement &q, const QString &table, const QStringList &columns,
                    const std::function<void()> &bind);

// Sets the columns of the row recNo; bind as for InsertRecord.
void UpdateRecord(TDMQVDiner &dm, FbStatement &q, const QString &table, const QStringList &columns, qint32 recNo,
                  const std::function<void()> &bind);
