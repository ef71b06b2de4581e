/*
 * Wraps one Firebird DSQL statement on a connection. setSql rewrites ":Name" markers to positional
 * ones and maps each marker to a distinct named parameter; prepare allocates the engine handle and
 * the input and output descriptor areas; execute binds the parameters and then either opens a
 * cursor or runs the statement once. describeOutput points every output column into one buffer,
 * and each fetch fills that buffer. The statement registers with its connection, which reaches it
 * through transactionEnded and connectionGone; release drops the engine handle only while that
 * connection is still connected.
 */
#include "FbStatement.h"

#include "Cp932.h"
#include "FbConnection.h"
#include "FbError.h"
#include "FbNamedParams.h"

namespace {

constexpr unsigned short Dialect = 3;

// A count of zero or less still gets one variable slot. calloc zeroes every field the engine fills
// in later, and an allocation failure is thrown as std::bad_alloc, as new would throw it.
XSQLDA *allocateSqlda(int count)
{
    const int n = count > 0 ? count : 1;
    auto *sqlda = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n)));
    if (!sqlda)
        throw std::bad_alloc();
    sqlda->version = SQLDA_VERSION1;
    sqlda->sqln = static_cast<ISC_SHORT>(n);
    return sqlda;
}

// Bytes an output column needs in the row buffer.
int storageSize(const XSQLVAR &var)
{
    // The low bit of sqltype is the nullable flag, so it is masked off before comparing. A VARCHAR
    // value carries a two-byte length before its text, so a column with sqllen 10 takes 12 bytes.
    return (var.sqltype & ~1) == SQL_VARYING ? var.sqllen + 2 : var.sqllen;
}

} // namespace

FbStatement::FbStatement(FbConnection &connection) : conn(&connection)
{
    conn->addStatement(this);
}

FbStatement::~FbStatement()
{
    if (conn) {
        release();
        conn->removeStatement(this);
    }
}

void FbStatement::setSql(const QString &sql)
{
    // Same text, already prepared: the engine statement is kept, any open cursor is closed and
    // every parameter is set to null, so running the text again skips preparation.
    if (sql == text && prepared) {
        close();
        for (FbParam &p : params)
            p.setNull();
        return;
    }
    // New text: the old handle is dropped and both parameter tables are rebuilt from nothing.
    release();
    text = sql;
    params.clear();
    markerParam.clear();
    // With checking off, the text reaches the engine unchanged apart from its conversion to CP932,
    // and the statement has no parameters.
    if (!paramCheck) {
        engineSql = Cp932::fromUnicode(sql);
        return;
    }
    FbNamedParams rewritten = RewriteNamedParams(sql);
    engineSql = rewritten.sql;
    // Markers are matched to parameters by exact name. For ":A, :B, :A" this gives params A and B
    // and markerParam 0, 1, 0, so one parameter feeds two markers.
    for (const QString &name : std::as_const(rewritten.names)) {
        size_t index = 0;
        while (index < params.size() && params[index].name() != name)
            ++index;
        if (index == params.size())
            params.emplace_back(name);
        markerParam.push_back(index);
    }
}

void FbStatement::setParamCheck(bool check)
{
    if (check == paramCheck)
        return;
    paramCheck = check;
    // Clearing text and prepared forces setSql down the full rebuild path; with the same text it
    // would only reset the parameters.
    const QString sql = text;
    text.clear();
    prepared = false;
    setSql(sql);
}

FbParam &FbStatement::param(const QString &name)
{
    for (FbParam &p : params)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return p;
    throw FbError("the statement has no parameter " + name.toStdString());
}

void FbStatement::requireConnection() const
{
    if (!conn || !conn->connected())
        throw FbError("the database is not connected");
    if (!conn->inTransaction())
        throw FbError("the transaction is not active");
}

void FbStatement::prepare()
{
    ISC_STATUS_ARRAY status{};
    if (stmt == 0) {
        isc_dsql_allocate_statement(status, conn->handle(), &stmt);
        FbError::check(status);
    }
    // The output area starts with 20 slots. When prepare reports more columns than that (sqld >
    // sqln), the area is reallocated to the exact count and described again.
    out.reset(allocateSqlda(20));
    isc_dsql_prepare(status, conn->transaction(), &stmt, 0, engineSql.constData(), Dialect, out.get());
    FbError::check(status);
    if (out->sqld > out->sqln) {
        out.reset(allocateSqlda(out->sqld));
        isc_dsql_describe(status, &stmt, Dialect, out.get());
        FbError::check(status);
    }
    // The input area is sized to the marker count, and the engine must describe exactly that many
    // inputs; any other count means the rewritten markers and the text disagree.
    in.reset(allocateSqlda(static_cast<int>(markerParam.size())));
    isc_dsql_describe_bind(status, &stmt, Dialect, in.get());
    FbError::check(status);
    if (in->sqld != static_cast<int>(markerParam.size()))
        throw FbError("the statement's parameters do not match its text");

    // The info reply is an item byte, then a two-byte little-endian length, then a value of that
    // length; isc_vax_integer decodes both numbers.
    const char item = isc_info_sql_stmt_type;
    char info[16] = {};
    isc_dsql_sql_info(status, &stmt, 1, &item, sizeof info, info);
    FbError::check(status);
    const auto length = static_cast<short>(isc_vax_integer(info + 1, 2));
    statementType = static_cast<int>(isc_vax_integer(info + 3, length));
    // Column storage can be laid out only once the final output area exists.
    describeOutput();
    prepared = true;
}

void FbStatement::describeOutput()
{
    // Each column's value is rounded up to a multiple of 8 bytes, and 8 more bytes follow for its
    // short null indicator, so every pointer stays 8-byte aligned. For example, a VARCHAR(10)
    // column takes 16 + 8 = 24 bytes.
    int size = 0;
    for (int i = 0; i < out->sqld; ++i)
        size += (storageSize(out->sqlvar[i]) + 7) / 8 * 8 + 8; // value and null flag, aligned
    outBuffer.fill('\0', size);
    char *p = outBuffer.data();
    for (int i = 0; i < out->sqld; ++i) {
        XSQLVAR &var = out->sqlvar[i];
        var.sqltype |= 1; // every column reports NULL through its flag
        var.sqldata = p;
        p += (storageSize(var) + 7) / 8 * 8;
        var.sqlind = reinterpret_cast<short *>(p);
        p += 8;
    }
}

void FbStatement::bindParams()
{
    // Marker i takes its value from params[markerParam[i]], in marker order.
    for (size_t i = 0; i < markerParam.size(); ++i)
        params[markerParam[i]].bind(in->sqlvar[i]);
}

void FbStatement::execute()
{
    requireConnection();
    if (!prepared)
        prepare();
    // A cursor left open by an earlier run is closed before the parameters are bound again.
    close();
    bindParams();
    ISC_STATUS_ARRAY status{};
    switch (statementType) {
    // A select fetches its first row at once, so atEnd already holds the right answer when execute
    // returns.
    case isc_info_sql_stmt_select:
    case isc_info_sql_stmt_select_for_upd:
        isc_dsql_execute(status, conn->transaction(), &stmt, Dialect, in.get());
        FbError::check(status);
        cursorOpen = true;
        fetchRow();
        break;
    // A procedure returns at most one row, through execute2. With no output columns there is no
    // row, so eof is set.
    case isc_info_sql_stmt_exec_procedure:
        isc_dsql_execute2(status, conn->transaction(), &stmt, Dialect, in.get(), out->sqld > 0 ? out.get() : nullptr);
        FbError::check(status);
        eof = out->sqld == 0;
        break;
    default:
        // Any other statement yields no rows.
        isc_dsql_execute(status, conn->transaction(), &stmt, Dialect, in.get());
        FbError::check(status);
        eof = true;
        break;
    }
}

void FbStatement::fetchRow()
{
    ISC_STATUS_ARRAY status{};
    const ISC_STATUS result = isc_dsql_fetch(status, &stmt, Dialect, out.get());
    // Status 100 from a fetch means there are no more rows; it is recorded as eof and not raised
    // as an error.
    if (result == 100) {
        eof = true;
        return;
    }
    eof = false;
    FbError::check(status);
}

bool FbStatement::next()
{
    // next does nothing after the last row, or when no cursor is open.
    if (eof || !cursorOpen)
        return false;
    fetchRow();
    return !eof;
}

void FbStatement::close()
{
    // DSQL_close closes only the cursor and keeps the prepared statement. eof is set in every
    // case, so atEnd reads true until the next execute.
    if (cursorOpen) {
        ISC_STATUS_ARRAY status{};
        isc_dsql_free_statement(status, &stmt, DSQL_close);
        cursorOpen = false;
    }
    eof = true;
}

FbField FbStatement::field(int index) const
{
    if (!out || index < 0 || index >= out->sqld)
        throw FbError("no column " + std::to_string(index));
    return FbField(out->sqlvar[index]);
}

FbField FbStatement::field(const QString &name) const
{
    // Columns are matched by alias name without regard to case, and the first match wins.
    for (int i = 0; i < fieldCount(); ++i) {
        const XSQLVAR &var = out->sqlvar[i];
        if (name.compare(QLatin1StringView(var.aliasname, var.aliasname_length), Qt::CaseInsensitive) == 0)
            return FbField(var);
    }
    throw FbError("no column " + name.toStdString());
}

void FbStatement::transactionEnded()
{
    // The connection calls this when its transaction ends, because the rows of a cursor cannot
    // outlive that transaction.
    close();
}

void FbStatement::release()
{
    close();
    // The engine handle is freed only while the connection exists and is connected; otherwise it
    // is simply forgotten. In both cases the next execute prepares again.
    if (stmt != 0 && conn && conn->connected()) {
        ISC_STATUS_ARRAY status{};
        isc_dsql_free_statement(status, &stmt, DSQL_drop);
    }
    stmt = 0;
    prepared = false;
}
