// Scope of the connection's one transaction: started here, rolled back at the end unless committed.
#pragma once

#include "common/database/FbConnection.h"

// Readers let it roll back when it goes; writers call commit() when their work succeeded, so an
// error that leaves the routine rolls the work back.
class FbTransaction
{
public:
    explicit FbTransaction(FbConnection &connection) : conn(connection) { conn.startTransaction(); }
    ~FbTransaction()
    {
        if (conn.inTransaction()) {
            try {
                conn.rollback();
            } catch (...) {
                // The connection has already dropped the transaction; nothing is left to undo.
            }
        }
    }
    FbTransaction(const FbTransaction &) = delete;
    FbTransaction &operator=(const FbTransaction &) = delete;

    void commit() { conn.commit(); }
    void rollback() { conn.rollback(); }

private:
    FbConnection &conn;
};
