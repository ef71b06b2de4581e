// The same database work as the layer does, written directly on the ISC C API, as the yardstick.
#pragma once

#include <ibase.h>

#include <QByteArray>
#include <QDateTime>

#include <vector>

class RawIsc
{
public:
    explicit RawIsc(const QByteArray &databaseFile);
    ~RawIsc();
    RawIsc(const RawIsc &) = delete;
    RawIsc &operator=(const RawIsc &) = delete;

    // Next record number in its own transaction (rolled back), then the insert in a new one.
    int storeCall(const QDateTime &when, const QByteArray &tel);
    // Customers whose Tel1, Tel2 or Tel3 is the number, in a transaction that is rolled back.
    int countByTel(const QByteArray &tel);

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
    Statement nextRecNo, insertCall, count;
};
