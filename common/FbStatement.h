// A prepared statement on a connection's shared transaction, with named parameters.
#pragma once

#include "FbField.h"
#include "FbParam.h"

#include <ibase.h>

#include <QByteArray>
#include <QString>

#include <cstdlib>
#include <memory>
#include <vector>

class FbConnection;

// Use: setSql, param(...).set..., execute, then read field(...) while !atEnd() and next().
// The statement runs in the connection's transaction, which the caller starts and ends
// (FbTransaction); ending it closes the statement's rows. Setting the same text again keeps the
// prepared statement and only clears the parameters.
class FbStatement
{
public:
    explicit FbStatement(FbConnection &connection);
    ~FbStatement();
    FbStatement(const FbStatement &) = delete;
    FbStatement &operator=(const FbStatement &) = delete;

    FbConnection *connection() const { return conn; }

    void setSql(const QString &sql);
    const QString &sql() const { return text; }
    // Off: ":Name" is left in the text (procedure bodies use it for their variables).
    void setParamCheck(bool check);

    // Every marker of that name (case-insensitive); throws FbError for a name the text lacks.
    FbParam &param(const QString &name);

    // Prepares when needed and runs. A SELECT fetches its first row, EXECUTE PROCEDURE its output
    // row. Throws FbError; the transaction stays open for the caller to roll back.
    void execute();
    bool atEnd() const { return eof; }
    // Fetches the next row; false at the end.
    bool next();
    // Closes the rows of a SELECT.
    void close();

    int fieldCount() const { return out ? out->sqld : 0; }
    FbField field(int index) const;
    // Throws FbError for a name the result lacks.
    FbField field(const QString &name) const;

private:
    friend class FbConnection;
    struct SqldaFree
    {
        void operator()(XSQLDA *p) const { std::free(p); }
    };
    using Sqlda = std::unique_ptr<XSQLDA, SqldaFree>;

    void transactionEnded();
    void release();
    void connectionGone() { conn = nullptr; }
    void prepare();
    void describeOutput();
    void bindParams();
    void fetchRow();
    void requireConnection() const;

    FbConnection *conn;
    QString text;
    bool paramCheck = true;
    QByteArray engineSql;
    std::vector<FbParam> params;     // one per distinct name
    std::vector<size_t> markerParam; // the parameter of each marker, in order
    isc_stmt_handle stmt = 0;
    bool prepared = false;
    int statementType = 0;
    Sqlda in;
    Sqlda out;
    QByteArray outBuffer;
    bool cursorOpen = false;
    bool eof = true;
};
