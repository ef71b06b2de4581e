// The same database work as the layer does, written directly on the ISC C API, as the yardstick.
#pragma once

#include <ibase.h>

#include <QByteArray>
#include <QDateTime>

#include <functional>
#include <memory>
#include <vector>

class RawIsc
{
public:
    explicit RawIsc(const QByteArray &databaseFile);
    ~RawIsc();
    RawIsc(const RawIsc &) = delete;
    RawIsc &operator=(const RawIsc &) = delete;

    // Next record number in its own transaction (rolled back), then the insert in a new one.
    int storeCall(const QDateTime &when, const QByteArray &tel, const QByteArray &newRecv);
    // Customers whose Tel1, Tel2 or Tel3 is the number, in a transaction that is rolled back.
    int countByTel(const QByteArray &tel);

    // A parameter of a query: an integer, or a text in CP932; or, by kind, a date, a timestamp
    // (both in stamp) or NULL.
    struct Param
    {
        qint32 number = 0;
        QByteArray text;
        bool isText = false;
        enum class Kind { Plain, Date, Timestamp, Null } kind = Kind::Plain;
        ISC_TIMESTAMP stamp{};
    };
    // Prepares a query with "?" markers once; gives its number for the calls below.
    int prepareQuery(const QByteArray &sql);
    // Runs the query in a transaction that is rolled back, reads every column of every row, and
    // gives the first column of each row as an integer.
    std::vector<qint32> selectFirstColumn(int query, const std::vector<Param> &params);
    // Runs the query once per key (its one integer parameter), each in a transaction of its own
    // that is rolled back, reading every column; gives the number of rows found.
    int fetchEach(int query, const std::vector<qint32> &keys);
    // The engine's plan of a prepared query.
    QByteArray plan(int query);

    // One transaction that the caller opens and ends around any number of the calls below (prepare
    // outside it: preparing runs a transaction of its own).
    void begin() { start(); }
    void commit() { end(true); }
    void rollback() { end(false); }
    // Runs a prepared statement (an insert or update) with its parameters in the open transaction.
    void execute(int query, const std::vector<Param> &params);
    // Runs a prepared EXECUTE PROCEDURE in the open transaction; its outputs read through integerAt.
    void executeProcedure(int query);
    // Runs a prepared query with its parameters in the open transaction and calls row for each row
    // fetched; row reads the current row through integerAt, textAt, dateAt and isNullAt.
    void forEachRow(int query, const std::function<void()> &row, const std::vector<Param> &params = {});
    qint64 integerAt(int query, int column) const;
    QByteArray textAt(int query, int column) const; // CP932 bytes; empty for NULL
    ISC_DATE dateAt(int query, int column) const;   // a DATE column
    bool isNullAt(int query, int column) const;
    // The result column of that name (as the engine gives it, upper case); -1 when none.
    int columnIndex(int query, const QByteArray &name) const;

private:
    struct Statement
    {
        isc_stmt_handle handle = 0;
        XSQLDA *in = nullptr;
        XSQLDA *out = nullptr;
    };
    void prepare(Statement &s, const char *sql, int inputs, int outputs);
    void start();
    void end(bool commitIt);

    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // A query with buffers for every output column.
    struct Query
    {
        Statement s;
        QByteArray out;
        std::vector<short> nulls;
        int inputs = 0;
    };
    void bind(Query &q, const std::vector<Param> &params, std::vector<QByteArray> &buffers);
    int fetchAll(Query &q, std::vector<qint32> *firstColumn);

    Statement nextRecNo, insertCall, count;
    std::vector<std::unique_ptr<Query>> queries;
};
