// A prepared statement on a connection's shared transaction, with named parameters.
#pragma once

#include "common/database/FbField.h"
#include "common/database/FbParam.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class FbConnection;

// Use: setSql, param(...).set..., execute, then read field(...) while !atEnd() and next().
// The statement runs in the connection's transaction, which the caller starts and ends
// (FbTransaction); ending it closes the statement's rows. The last few texts stay prepared, so a
// routine that switches between the same texts (next number, then insert) prepares each once;
// setting a text again only clears its parameters.
class FbStatement
{
public:
    explicit FbStatement(FbConnection &connection);
    ~FbStatement();
    FbStatement(const FbStatement &) = delete;
    FbStatement &operator=(const FbStatement &) = delete;

    FbConnection *connection() const { return conn; }

    void setSql(const QString &sql);
    const QString &sql() const;
    // Off: ":Name" is left in the text (procedure bodies use it for their variables). Applies to
    // the texts set afterwards.
    void setParamCheck(bool check) { paramCheck = check; }

    // Every marker of that name (case-insensitive); throws FbError for a name the text lacks.
    FbParam &param(const QString &name);
    // The parameter of the text's index-th distinct name, counted from 0 in the order the names
    // first appear (no search by name); throws FbError past the last one.
    FbParam &paramAt(size_t index);

    // Prepares when needed and runs. A SELECT fetches its first row, EXECUTE PROCEDURE its output
    // row. Throws FbError; the transaction stays open for the caller to roll back.
    void execute();
    bool atEnd() const { return eof; }
    // Fetches the next row; false at the end.
    bool next();
    // Closes the rows of a SELECT.
    void close();
    // The rows the last execute() inserted, updated or deleted; 0 before any. Throws FbError.
    qint64 rowsAffected();

    int fieldCount() const;
    FbField field(int index) const;
    // Throws FbError for a name the result lacks.
    FbField field(const QString &name) const;

private:
    friend class FbConnection;
    // One text with its parameters and, once prepared, its engine handle and buffers.
    struct Prepared;

    void transactionEnded() { close(); }
    void release();
    void connectionGone() { conn = nullptr; }
    void drop(Prepared &p);
    void prepare(Prepared &p);
    void requireConnection() const;
    void fetchRow();

    FbConnection *conn;
    bool paramCheck = true;
    std::vector<std::unique_ptr<Prepared>> recent; // the current text first
    bool cursorOpen = false;
    bool eof = true;
};
