/*
 * Runs one statement per requested record number and turns the row it finds into one formatted
 * text per layout item. StatementFields lets FormatItemValue read the statement's current row by
 * column name through IRecordFields. FetchRecord sets the SQL on its first call, then binds RecNo,
 * executes, reads and closes the statement before it returns a result.
 */
#include "listprint/model/ListRecordFetch.h"

#include "common/database/FbStatement.h"
#include "listprint/model/ItemValue.h"

#include <exception>

namespace {

// Holds only a reference to the statement, so it is built inside FetchRecord after a row is found
// and is dropped before the statement closes.
class StatementFields : public IRecordFields
{
public:
    explicit StatementFields(const FbStatement &statement) : q(statement) {}
    bool isNull(const QString &column) const override { return q.field(column).isNull(); }
    QString text(const QString &column) const override { return q.field(column).asString(); }
    qint64 integer(const QString &column) const override { return q.field(column).asInteger(); }
    QDateTime dateTime(const QString &column) const override { return q.field(column).asDateTime(); }

private:
    const FbStatement &q;
};

} // namespace

TListRecordFetch::TListRecordFetch(FbStatement &statement, int source, const TLayoutItems &items, bool ignoreTdfkn)
    : statement(statement), source(source), items(items), ignoreTdfkn(ignoreTdfkn)
{}

bool TListRecordFetch::FetchRecord(qint32 recNo, QStringList &values)
{
    try {
        // Prepared once per job.
        if (!prepared) {
            statement.setSql(ListFetchStatement(source));
            prepared = true;
        }
        statement.param(QStringLiteral("RecNo")).setInteger(recNo);
        statement.execute();
        // If no row has this number, the statement is still closed, so the next call can execute
        // it again, and the caller skips the row.
        if (statement.atEnd()) {
            statement.close();
            return false;
        }
        const StatementFields fields(statement);
        // The caller's list is cleared only once a row exists, so a missing record leaves it as it
        // was.
        values.clear();
        values.reserve(items.size());
        for (const TLayoutItem &item : items)
            values.append(FormatItemValue(source, item.ItemNo, fields, ignoreTdfkn));
        statement.close();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
