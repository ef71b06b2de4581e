/*
 * Runs the database work of the benchmark straight on the ISC C API: the constructor attaches,
 * prepares three fixed statements inside a transaction and rolls it back, and prepareQuery adds
 * numbered Query slots whose output descriptors point into buffers owned by each slot. Each call
 * binds its parameters into input XSQLVARs that point at memory the call keeps alive until execute
 * or fetch is done. Every call shares one status array, one attachment and one transaction handle,
 * so only one transaction can be open at a time: begin and commit or rollback must bracket
 * execute, executeProcedure and forEachRow, while the other calls open and end their own. Any
 * failing status becomes a std::runtime_error.
 */
#include "bench/RawIsc.h"

#include "common/database/FbDateTime.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

// Returns a zeroed descriptor with room for n variables, and for one when n is zero, so a
// statement with no columns still has a valid descriptor; callers release it with std::free.
XSQLDA *allocate(int n)
{
    auto *sqlda = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n > 0 ? n : 1)));
    sqlda->version = SQLDA_VERSION1;
    sqlda->sqln = static_cast<short>(n > 0 ? n : 1);
    return sqlda;
}

void check(const ISC_STATUS *status)
{
    // A status vector that starts with 1 and has a nonzero code in its second slot means the last
    // call failed; fb_interpret formats its first message into text, which the exception carries.
    if (status[0] == 1 && status[1] != 0) {
        char text[512];
        const ISC_STATUS *p = status;
        fb_interpret(text, sizeof text, &p);
        throw std::runtime_error(text);
    }
}

// Binds bytes as a nullable VARYING: a two-byte length followed by the text, so buffer must hold
// bytes.size() + 2 bytes and must outlive the execute that reads it.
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

// The input indicators point at these two shared values rather than at per-parameter storage, so a
// parameter is switched between value and NULL by repointing sqlind.
short notNull = 0;
short isNull = -1;

} // namespace

RawIsc::RawIsc(const QByteArray &databaseFile)
{
    // The parameter buffer is a version byte followed by tag, length, value items: the user name
    // (seven bytes) and the connection character set (nine bytes).
    const QByteArray dpb = QByteArray(1, isc_dpb_version1) + char(isc_dpb_user_name) + char(7) + "qvdiner" +
                           char(isc_dpb_lc_ctype) + char(9) + "SJIS_0208";
    isc_attach_database(status, 0, databaseFile.constData(), &db, static_cast<short>(dpb.size()), dpb.constData());
    check(status);
    // Preparing needs a transaction handle, so the fixed statements are prepared inside one that
    // is then rolled back.
    start();
    prepare(nextRecNo, "EXECUTE PROCEDURE GetMaxRecNo_RecvHis", 0, 1);
    prepare(insertCall,
            " INSERT INTO RecvHis (   RecNo, RecvDateTime, RecvWeek, Tel, NewRecv) VALUES (   ?, ?, ?, ?, ?)", 5, 0);
    prepare(count, " SELECT COUNT(RecNo) AS SearchCount FROM CsmMeibo   WHERE Tel1 = ? OR Tel2 = ? OR Tel3 = ?", 3, 1);
    end(false);
}

RawIsc::~RawIsc()
{
    // Statements are dropped and their descriptors freed before the detach, because the handles
    // belong to the attachment.
    for (auto &q : queries) {
        isc_dsql_free_statement(status, &q->s.handle, DSQL_drop);
        std::free(q->s.in);
        std::free(q->s.out);
    }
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
    // Preparing fills s.out with the described result columns; the inputs are never described, so
    // each caller sets their types before executing.
    isc_dsql_prepare(status, &tr, &s.handle, 0, sql, 3, s.out);
    check(status);
    // Every input starts as not NULL and sqld is set by hand to the number of markers the caller
    // gave.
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

int RawIsc::storeCall(const QDateTime &when, const QByteArray &tel, const QByteArray &newRecv)
{
    ISC_LONG recNo = 0;
    short recNoNull = 0;
    // The procedure's single output is read straight into recNo, overriding the buffer the
    // description would need.
    nextRecNo.out->sqlvar[0].sqldata = reinterpret_cast<char *>(&recNo);
    nextRecNo.out->sqlvar[0].sqlind = &recNoNull;
    start();
    isc_dsql_execute2(status, &tr, &nextRecNo.handle, 3, nullptr, nextRecNo.out);
    check(status);
    // The number is only read, so its transaction is rolled back; the insert then runs and commits
    // in a transaction of its own.
    end(false);

    const FbDateTime::Timestamp ours = FbDateTime::ToIscTimestamp(when);
    ISC_TIMESTAMP stamp{static_cast<ISC_DATE>(ours.date), static_cast<ISC_TIME>(ours.time)};
    // Qt counts Monday as 1 through Sunday as 7; taking it modulo 7 and adding 1 gives Sunday 1,
    // Monday 2 and Saturday 7 (for example 7 % 7 + 1 = 1).
    short week = static_cast<short>(when.date().dayOfWeek() % 7 + 1);
    char telBuffer[64];
    char newRecvBuffer[8];
    // All five inputs point at locals in this frame, which stay alive until the execute below has
    // read them.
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
    setText(v[4], newRecvBuffer, newRecv);
    start();
    isc_dsql_execute(status, &tr, &insertCall.handle, 3, insertCall.in);
    check(status);
    end(true);
    // The value returned by the procedure is itself the RecNo inserted and given back.
    return recNo;
}

int RawIsc::countByTel(const QByteArray &tel)
{
    char telBuffer[64];
    // All three Tel comparisons bind the same number and so share one buffer.
    for (int i = 0; i < 3; ++i)
        setText(count.in->sqlvar[i], telBuffer, tel);
    ISC_INT64 result = 0;
    short resultNull = 0;
    // The count is always read as a 64-bit integer, whatever type the engine described.
    count.out->sqlvar[0].sqltype = SQL_INT64 + 1;
    count.out->sqlvar[0].sqldata = reinterpret_cast<char *>(&result);
    count.out->sqlvar[0].sqlind = &resultNull;
    start();
    isc_dsql_execute(status, &tr, &count.handle, 3, count.in);
    check(status);
    isc_dsql_fetch(status, &count.handle, 3, count.out);
    check(status);
    // Closing the cursor lets the same prepared statement be executed again on the next call.
    isc_dsql_free_statement(status, &count.handle, DSQL_close);
    end(false);
    return static_cast<int>(result);
}

int RawIsc::prepareQuery(const QByteArray &sql)
{
    auto q = std::make_unique<Query>();
    start();
    isc_dsql_allocate_statement(status, &db, &q->s.handle);
    check(status);
    q->s.out = allocate(1);
    isc_dsql_prepare(status, &tr, &q->s.handle, 0, sql.constData(), 3, q->s.out);
    check(status);
    // The first prepare describes at most one column; when sqld reports more, the descriptor is
    // reallocated to that size and described again.
    if (q->s.out->sqld > q->s.out->sqln) {
        const int n = q->s.out->sqld;
        std::free(q->s.out);
        q->s.out = allocate(n);
        isc_dsql_describe(status, &q->s.handle, 1, q->s.out);
        check(status);
    }
    // The number of inputs is taken from the count of '?' characters in the text, because bind
    // needs it and the inputs are never described.
    q->inputs = static_cast<int>(sql.count('?'));
    q->s.in = allocate(q->inputs);
    q->s.in->sqld = static_cast<short>(q->inputs);
    end(false);

    XSQLDA *out = q->s.out;
    std::vector<int> offsets;
    int size = 0;
    for (int i = 0; i < out->sqld; ++i) {
        const int type = out->sqlvar[i].sqltype & ~1;
        const int length = out->sqlvar[i].sqllen + (type == SQL_VARYING ? 2 : 0);
        offsets.push_back(size);
        // Each column gets a slot of its length, plus 2 for a VARYING length prefix, rounded up to
        // 8 bytes: an INTEGER (4) takes 8 and a VARCHAR(10) (12) takes 16, giving offsets 0 and 8.
        size += (length + 7) / 8 * 8;
    }
    // sqldata and sqlind point into out and nulls, so neither may be resized once this loop has
    // run.
    q->out = QByteArray(size > 0 ? size : 8, '\0');
    q->nulls.assign(static_cast<size_t>(out->sqld), 0);
    for (int i = 0; i < out->sqld; ++i) {
        out->sqlvar[i].sqldata = q->out.data() + offsets[static_cast<size_t>(i)];
        out->sqlvar[i].sqlind = &q->nulls[static_cast<size_t>(i)];
    }
    queries.push_back(std::move(q));
    // The query's index in queries is the number that every later call takes.
    return static_cast<int>(queries.size()) - 1;
}

void RawIsc::bind(Query &q, const std::vector<Param> &params, std::vector<QByteArray> &buffers)
{
    // params must hold at least q.inputs entries; each input points into params or into buffers,
    // so the caller keeps both alive until the statement has run.
    buffers.resize(params.size());
    for (int i = 0; i < q.inputs; ++i) {
        XSQLVAR &var = q.s.in->sqlvar[i];
        const Param &p = params[static_cast<size_t>(i)];
        var.sqlind = &notNull;
        // A NULL still needs a type, so it is bound as an empty VARYING with the NULL indicator.
        if (p.kind == Param::Kind::Null) {
            var.sqlind = &isNull;
            buffers[static_cast<size_t>(i)] = QByteArray(2, '\0');
            setText(var, buffers[static_cast<size_t>(i)].data(), {});
        } else if (p.kind == Param::Kind::Date) {
            var.sqltype = SQL_TYPE_DATE + 1;
            var.sqllen = sizeof(ISC_DATE);
            // A date parameter points at the date half of stamp, so the caller fills stamp for
            // both Date and Timestamp.
            var.sqldata = reinterpret_cast<char *>(const_cast<ISC_DATE *>(&p.stamp.timestamp_date));
        } else if (p.kind == Param::Kind::Timestamp) {
            var.sqltype = SQL_TIMESTAMP + 1;
            var.sqllen = sizeof(ISC_TIMESTAMP);
            var.sqldata = reinterpret_cast<char *>(const_cast<ISC_TIMESTAMP *>(&p.stamp));
        } else if (p.isText) {
            buffers[static_cast<size_t>(i)] = QByteArray(p.text.size() + 2, '\0');
            setText(var, buffers[static_cast<size_t>(i)].data(), p.text);
        } else {
            // A plain parameter is bound as a 32-bit integer that points at number.
            var.sqltype = SQL_LONG + 1;
            var.sqllen = 4;
            var.sqlsubtype = 0;
            var.sqlscale = 0;
            var.sqldata = reinterpret_cast<char *>(const_cast<qint32 *>(&p.number));
        }
    }
}

int RawIsc::fetchAll(Query &q, std::vector<qint32> *firstColumn)
{
    int rows = 0;
    // A fetch returns 0 for each row and a nonzero code at the end or on error; check then tells
    // the two apart.
    while (isc_dsql_fetch(status, &q.s.handle, 3, q.s.out) == 0) {
        ++rows;
        if (firstColumn) {
            qint32 value = 0;
            // The first column is copied as four bytes whatever its described type.
            std::memcpy(&value, q.s.out->sqlvar[0].sqldata, sizeof value);
            firstColumn->push_back(value);
        }
    }
    check(status);
    // Closing the cursor after the last row lets the statement be executed again.
    isc_dsql_free_statement(status, &q.s.handle, DSQL_close);
    return rows;
}

std::vector<qint32> RawIsc::selectFirstColumn(int query, const std::vector<Param> &params)
{
    Query &q = *queries[static_cast<size_t>(query)];
    std::vector<QByteArray> buffers;
    bind(q, params, buffers);
    std::vector<qint32> result;
    start();
    // A query without markers is executed with no input descriptor.
    isc_dsql_execute(status, &tr, &q.s.handle, 3, q.inputs > 0 ? q.s.in : nullptr);
    check(status);
    fetchAll(q, &result);
    end(false);
    return result;
}

int RawIsc::fetchEach(int query, const std::vector<qint32> &keys)
{
    Query &q = *queries[static_cast<size_t>(query)];
    int found = 0;
    for (const qint32 key : keys) {
        // The statement reads the key from the parameter itself: it lives until the fetch is done.
        const std::vector<Param> params{Param{key, {}, false}};
        std::vector<QByteArray> buffers;
        bind(q, params, buffers);
        start();
        // The single key is bound as the integer parameter for each run.
        isc_dsql_execute(status, &tr, &q.s.handle, 3, q.s.in);
        check(status);
        found += fetchAll(q, nullptr);
        end(false);
    }
    return found;
}

void RawIsc::execute(int query, const std::vector<Param> &params)
{
    Query &q = *queries[static_cast<size_t>(query)];
    std::vector<QByteArray> buffers;
    bind(q, params, buffers);
    // Runs in the transaction that begin opened; nothing here commits it.
    isc_dsql_execute(status, &tr, &q.s.handle, 3, q.inputs > 0 ? q.s.in : nullptr);
    check(status);
}

void RawIsc::executeProcedure(int query)
{
    Query &q = *queries[static_cast<size_t>(query)];
    // The procedure's outputs land in the query's own buffers, where integerAt reads them.
    isc_dsql_execute2(status, &tr, &q.s.handle, 3, nullptr, q.s.out);
    check(status);
}

void RawIsc::forEachRow(int query, const std::function<void()> &row, const std::vector<Param> &params)
{
    Query &q = *queries[static_cast<size_t>(query)];
    std::vector<QByteArray> buffers;
    bind(q, params, buffers);
    isc_dsql_execute(status, &tr, &q.s.handle, 3, q.inputs > 0 ? q.s.in : nullptr);
    check(status);
    // Each fetch overwrites the query's buffers, so row must read the values before it returns.
    while (isc_dsql_fetch(status, &q.s.handle, 3, q.s.out) == 0)
        row();
    check(status);
    isc_dsql_free_statement(status, &q.s.handle, DSQL_close);
}

qint64 RawIsc::integerAt(int query, int column) const
{
    const XSQLVAR &var = queries[static_cast<size_t>(query)]->s.out->sqlvar[column];
    // The width is chosen by the described type with the nullable bit masked off: SMALLINT reads 2
    // bytes, INTEGER 4 and anything else 8. The NULL indicator is not consulted; isNullAt does
    // that.
    switch (var.sqltype & ~1) {
    case SQL_SHORT: {
        short value = 0;
        std::memcpy(&value, var.sqldata, sizeof value);
        return value;
    }
    case SQL_LONG: {
        ISC_LONG value = 0;
        std::memcpy(&value, var.sqldata, sizeof value);
        return value;
    }
    default: {
        ISC_INT64 value = 0;
        std::memcpy(&value, var.sqldata, sizeof value);
        return value;
    }
    }
}

QByteArray RawIsc::textAt(int query, int column) const
{
    const XSQLVAR &var = queries[static_cast<size_t>(query)]->s.out->sqlvar[column];
    if (*var.sqlind < 0)
        return {};
    // VARCHAR data starts with its two-byte length; CHAR returns all sqllen bytes, padding
    // included.
    if ((var.sqltype & ~1) == SQL_VARYING) {
        short length = 0;
        std::memcpy(&length, var.sqldata, sizeof length);
        return QByteArray(var.sqldata + 2, length);
    }
    return QByteArray(var.sqldata, var.sqllen);
}

ISC_DATE RawIsc::dateAt(int query, int column) const
{
    ISC_DATE value = 0;
    // The raw engine day number is copied out without checking for NULL.
    std::memcpy(&value, queries[static_cast<size_t>(query)]->s.out->sqlvar[column].sqldata, sizeof value);
    return value;
}

int RawIsc::columnIndex(int query, const QByteArray &name) const
{
    const XSQLDA *out = queries[static_cast<size_t>(query)]->s.out;
    for (int i = 0; i < out->sqld; ++i)
        if (QByteArray(out->sqlvar[i].aliasname, out->sqlvar[i].aliasname_length) == name)
            return i;
    return -1;
}

bool RawIsc::isNullAt(int query, int column) const
{
    return *queries[static_cast<size_t>(query)]->s.out->sqlvar[column].sqlind < 0;
}

QByteArray RawIsc::plan(int query)
{
    const char item = isc_info_sql_get_plan;
    char buffer[4096] = {};
    isc_dsql_sql_info(status, &queries.at(static_cast<size_t>(query))->s.handle, 1, &item, sizeof buffer, buffer);
    check(status);
    if (buffer[0] != isc_info_sql_get_plan)
        return {};
    // The answer holds the item byte, a two-byte length in the engine's byte order, then the plan
    // text; the length is clipped to the buffer, so a 40-byte plan yields bytes 3 to 42.
    const int length = static_cast<int>(isc_vax_integer(buffer + 1, 2));
    return QByteArray(buffer + 3, std::min<int>(length, static_cast<int>(sizeof buffer) - 3)).trimmed();
}
