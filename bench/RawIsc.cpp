#include "bench/RawIsc.h"

#include "common/database/FbDateTime.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

XSQLDA *allocate(int n)
{
    auto *sqlda = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n > 0 ? n : 1)));
    sqlda->version = SQLDA_VERSION1;
    sqlda->sqln = static_cast<short>(n > 0 ? n : 1);
    return sqlda;
}

void check(const ISC_STATUS *status)
{
    if (status[0] == 1 && status[1] != 0) {
        char text[512];
        const ISC_STATUS *p = status;
        fb_interpret(text, sizeof text, &p);
        throw std::runtime_error(text);
    }
}

void setText(XSQLVAR &var, char *buffer, const QByteArray &bytes)
{
    const auto length = static_cast<short>(bytes.size());
    std::memcpy(buffer, &length, 2);
    std::memcpy(buffer + 2, bytes.constData(), bytes.size());
    var.sqltype = SQL_VARYING + 1;
    var.sqlsubtype = 5;
    var.sqllen = length;
    var.sqldata = buffer;
}

short notNull = 0;

} // namespace

RawIsc::RawIsc(const QByteArray &databaseFile)
{
    const QByteArray dpb = QByteArray(1, isc_dpb_version1) + char(isc_dpb_user_name) + char(7) + "qvdiner" +
                           char(isc_dpb_lc_ctype) + char(9) + "SJIS_0208";
    isc_attach_database(status, 0, databaseFile.constData(), &db, static_cast<short>(dpb.size()), dpb.constData());
    check(status);
    start();
    prepare(nextRecNo, "EXECUTE PROCEDURE GetMaxRecNo_RecvHis", 0, 1);
    prepare(insertCall,
            " INSERT INTO RecvHis (   RecNo, RecvDateTime, RecvWeek, Tel, NewRecv) VALUES (   ?, ?, ?, ?, ?)", 5, 0);
    prepare(count, " SELECT COUNT(RecNo) AS SearchCount FROM CsmMeibo   WHERE Tel1 = ? OR Tel2 = ? OR Tel3 = ?", 3, 1);
    end(false);
}

RawIsc::~RawIsc()
{
    for (Statement *s : {&nextRecNo, &insertCall, &count}) {
        isc_dsql_free_statement(status, &s->handle, DSQL_drop);
        std::free(s->in);
        std::free(s->out);
    }
    isc_detach_database(status, &db);
}

void RawIsc::prepare(Statement &s, const char *sql, int inputs, int outputs)
{
    isc_dsql_allocate_statement(status, &db, &s.handle);
    check(status);
    s.in = allocate(inputs);
    s.out = allocate(outputs);
    isc_dsql_prepare(status, &tr, &s.handle, 0, sql, 3, s.out);
    check(status);
    for (int i = 0; i < inputs; ++i)
        s.in->sqlvar[i].sqlind = &notNull;
    s.in->sqld = static_cast<short>(inputs);
}

void RawIsc::start()
{
    isc_start_transaction(status, &tr, 1, &db, 0, nullptr);
    check(status);
}

void RawIsc::end(bool commitIt)
{
    if (commitIt)
        isc_commit_transaction(status, &tr);
    else
        isc_rollback_transaction(status, &tr);
    check(status);
}

int RawIsc::storeCall(const QDateTime &when, const QByteArray &tel)
{
    ISC_LONG recNo = 0;
    short recNoNull = 0;
    nextRecNo.out->sqlvar[0].sqldata = reinterpret_cast<char *>(&recNo);
    nextRecNo.out->sqlvar[0].sqlind = &recNoNull;
    start();
    isc_dsql_execute2(status, &tr, &nextRecNo.handle, 3, nullptr, nextRecNo.out);
    check(status);
    end(false);

    const FbDateTime::Timestamp ours = FbDateTime::toIscTimestamp(when);
    ISC_TIMESTAMP stamp{static_cast<ISC_DATE>(ours.date), static_cast<ISC_TIME>(ours.time)};
    short week = static_cast<short>(when.date().dayOfWeek() % 7 + 1);
    char telBuffer[64];
    char newRecvBuffer[8];
    XSQLVAR *v = insertCall.in->sqlvar;
    v[0].sqltype = SQL_LONG + 1;
    v[0].sqllen = 4;
    v[0].sqldata = reinterpret_cast<char *>(&recNo);
    v[1].sqltype = SQL_TIMESTAMP + 1;
    v[1].sqllen = sizeof stamp;
    v[1].sqldata = reinterpret_cast<char *>(&stamp);
    v[2].sqltype = SQL_SHORT + 1;
    v[2].sqllen = 2;
    v[2].sqldata = reinterpret_cast<char *>(&week);
    setText(v[3], telBuffer, tel);
    setText(v[4], newRecvBuffer, QByteArray("0"));
    start();
    isc_dsql_execute(status, &tr, &insertCall.handle, 3, insertCall.in);
    check(status);
    end(true);
    return recNo;
}

int RawIsc::countByTel(const QByteArray &tel)
{
    char telBuffer[64];
    for (int i = 0; i < 3; ++i)
        setText(count.in->sqlvar[i], telBuffer, tel);
    ISC_INT64 result = 0;
    short resultNull = 0;
    count.out->sqlvar[0].sqltype = SQL_INT64 + 1;
    count.out->sqlvar[0].sqldata = reinterpret_cast<char *>(&result);
    count.out->sqlvar[0].sqlind = &resultNull;
    start();
    isc_dsql_execute(status, &tr, &count.handle, 3, count.in);
    check(status);
    isc_dsql_fetch(status, &count.handle, 3, count.out);
    check(status);
    isc_dsql_free_statement(status, &count.handle, DSQL_close);
    end(false);
    return static_cast<int>(result);
}
