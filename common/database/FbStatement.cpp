/*
 * Runs SQL on the connection's shared transaction through the engine's DSQL calls and keeps up to
 * four texts, most recent first. setSql finds or adds an entry, rewriting named markers and
 * mapping each marker to a distinct parameter, and drops the oldest entry's handle once more than
 * four are kept. execute prepares the front entry on first use, binds each marker's parameter into
 * the input SQLDA, then opens a cursor or runs once depending on the statement type. Rows land in
 * one buffer that LayOutRow arranges, and FbField reads from it directly.
 */
#include "common/database/FbStatement.h"

#include "common/database/FbConnection.h"
#include "common/database/FbError.h"
#include "common/database/FbNamedParams.h"
#include "platform/Cp932.h"

#include <ibase.h>

#include <algorithm>
#include <cstdlib>

namespace {

struct SqldaFree
{
    void operator()(XSQLDA *p) const { std::free(p); }
};
using Sqlda = std::unique_ptr<XSQLDA, SqldaFree>;

} // namespace

// One text with its parameters and, once prepared, its engine handle and buffers.
struct FbStatement::Prepared
{
    QString text;
    bool paramCheck = true;
    QByteArray engineSql;
    std::vector<FbParam> params;     // one per distinct name
    std::vector<size_t> markerParam; // the parameter of each marker, in order
    isc_stmt_handle stmt = 0;
    int statementType = 0;
    Sqlda in;
    Sqlda out;
    QByteArray outBuffer;
};

namespace {

constexpr unsigned short Dialect = 3;
constexpr size_t PreparedTexts = 4;

XSQLDA *AllocateSqlda(int count)
{
    // At least one XSQLVAR is allocated, so a statement without columns or markers still gets an
    // SQLDA with sqln 1.
    const int n = count > 0 ? count : 1;
    auto *sqlda = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n)));
    if (!sqlda)
        throw std::bad_alloc();
    sqlda->version = SQLDA_VERSION1;
    sqlda->sqln = static_cast<ISC_SHORT>(n);
    return sqlda;
}

// Bytes an output column needs in the row buffer, rounded up to keep the next one aligned.
int StorageSize(const XSQLVAR &var)
{
    const int size = (var.sqltype & ~1) == SQL_VARYING ? var.sqllen + 2 : var.sqllen;
    // A VARYING adds its two-byte prefix and sizes round up to 8: a VARYING with sqllen 10 needs
    // 12 bytes and takes 16.
    return (size + 7) / 8 * 8;
}

// Points every output column at its place in one row buffer, with its NULL flag beside it.
void LayOutRow(XSQLDA &out, QByteArray &buffer)
{
    int size = 0;
    for (int i = 0; i < out.sqld; ++i)
        size += StorageSize(out.sqlvar[i]) + 8;
    buffer.fill('\0', size);
    char *p = buffer.data();
    for (int i = 0; i < out.sqld; ++i) {
        XSQLVAR &var = out.sqlvar[i];
        var.sqltype |= 1; // every column reports NULL through its flag
        var.sqldata = p;
        p += StorageSize(var);
        var.sqlind = reinterpret_cast<short *>(p);
        p += 8;
    }
}

} // namespace

FbStatement::FbStatement(FbConnection &connection) : conn(&connection)
{
    // Registering lets the connection close this statement's rows when the transaction ends and
    // release its handles on disconnect.
    conn->addStatement(this);
}

FbStatement::~FbStatement()
{
    if (conn) {
        release();
        conn->removeStatement(this);
    }
}

const QString &FbStatement::sql() const
{
    static const QString none;
    return recent.empty() ? none : recent.front()->text;
}

void FbStatement::setSql(const QString &sql)
{
    // Any open cursor belongs to the current front entry, so it is closed before the list is
    // reordered.
    close();
    // An entry matches only when paramCheck is also the same, because that setting changes the
    // text sent to the engine.
    const auto found = std::find_if(recent.begin(), recent.end(),
                                    [&](const auto &p) { return p->text == sql && p->paramCheck == paramCheck; });
    if (found != recent.end()) {
        // Moving a found entry to the front keeps its engine handle, so the text is not prepared
        // again; its parameters go back to NULL, as a new text's would be.
        std::rotate(recent.begin(), found, found + 1);
        for (FbParam &param : recent.front()->params)
            param.setNull();
        return;
    }
    auto p = std::make_unique<Prepared>();
    p->text = sql;
    p->paramCheck = paramCheck;
    if (paramCheck) {
        FbNamedParams rewritten = RewriteNamedParams(sql);
        p->engineSql = rewritten.sql;
        for (const QString &name : std::as_const(rewritten.names)) {
            size_t index = 0;
            // Repeated names share one FbParam: "WHERE X = :A OR Y = :A" gives names A, A, a
            // single parameter, and markerParam 0, 0.
            while (index < p->params.size() && p->params[index].name() != name)
                ++index;
            if (index == p->params.size())
                p->params.emplace_back(name);
            p->markerParam.push_back(index);
        }
    } else {
        p->engineSql = Cp932::FromUnicode(sql);
    }
    recent.insert(recent.begin(), std::move(p));
    // Once there are more than four texts, the oldest loses both its engine handle and its entry.
    if (recent.size() > PreparedTexts) {
        drop(*recent.back());
        recent.pop_back();
    }
}

FbParam &FbStatement::param(const QString &name)
{
    if (!recent.empty())
        for (FbParam &p : recent.front()->params)
            if (p.name().compare(name, Qt::CaseInsensitive) == 0)
                return p;
    throw FbError("the statement has no parameter " + name.toStdString());
}

FbParam &FbStatement::paramAt(size_t index)
{
    if (recent.empty() || index >= recent.front()->params.size())
        throw FbError("the statement has no parameter number " + std::to_string(index));
    return recent.front()->params[index];
}

void FbStatement::requireConnection() const
{
    if (!conn || !conn->connected())
        throw FbError("the database is not connected");
    if (!conn->inTransaction())
        throw FbError("the transaction is not active");
}

void FbStatement::prepare(Prepared &p)
{
    ISC_STATUS_ARRAY status{};
    // A handle left over from an earlier failed prepare is reused rather than allocated again.
    if (p.stmt == 0) {
        isc_dsql_allocate_statement(status, conn->handle(), &p.stmt);
        FbError::check(status);
    }
    // The output SQLDA starts with room for 20 columns; when the engine reports more in sqld, it
    // is reallocated at that size and described again.
    p.out.reset(AllocateSqlda(20));
    isc_dsql_prepare(status, conn->transaction(), &p.stmt, 0, p.engineSql.constData(), Dialect, p.out.get());
    FbError::check(status);
    if (p.out->sqld > p.out->sqln) {
        p.out.reset(AllocateSqlda(p.out->sqld));
        isc_dsql_describe(status, &p.stmt, Dialect, p.out.get());
        FbError::check(status);
    }
    p.in.reset(AllocateSqlda(static_cast<int>(p.markerParam.size())));
    isc_dsql_describe_bind(status, &p.stmt, Dialect, p.in.get());
    FbError::check(status);
    // The engine must see exactly the markers that the rewrite produced; with paramCheck off, it
    // must see none.
    if (p.in->sqld != static_cast<int>(p.markerParam.size()))
        throw FbError("the statement's parameters do not match its text");

    const char item = isc_info_sql_stmt_type;
    char info[16] = {};
    isc_dsql_sql_info(status, &p.stmt, 1, &item, sizeof info, info);
    FbError::check(status);
    // The info reply holds the item code, a two-byte little-endian length, and then the statement
    // type in that many bytes.
    const auto length = static_cast<short>(isc_vax_integer(info + 1, 2));
    p.statementType = static_cast<int>(isc_vax_integer(info + 3, length));
    LayOutRow(*p.out, p.outBuffer);
}

void FbStatement::execute()
{
    requireConnection();
    if (recent.empty())
        throw FbError("the statement has no text");
    Prepared &p = *recent.front();
    // A statementType of 0 means not prepared yet or dropped, since the engine's statement types
    // start at 1.
    if (p.statementType == 0)
        prepare(p);
    close();
    // Parameters are bound on every execute because each XSQLVAR points into an FbParam's buffer,
    // which a later set call may reallocate.
    for (size_t i = 0; i < p.markerParam.size(); ++i)
        p.params[p.markerParam[i]].bind(&p.in->sqlvar[i]);
    ISC_STATUS_ARRAY status{};
    switch (p.statementType) {
    case isc_info_sql_stmt_select:
    case isc_info_sql_stmt_select_for_upd:
        isc_dsql_execute(status, conn->transaction(), &p.stmt, Dialect, p.in.get());
        FbError::check(status);
        cursorOpen = true;
        // A SELECT fetches its first row straight away, so atEnd() is already true for an empty
        // result.
        fetchRow();
        break;
    case isc_info_sql_stmt_exec_procedure:
        // An EXECUTE PROCEDURE writes its single output row directly into the row buffer; a
        // procedure without outputs has no row, so atEnd() is true.
        isc_dsql_execute2(status, conn->transaction(), &p.stmt, Dialect, p.in.get(),
                          p.out->sqld > 0 ? p.out.get() : nullptr);
        FbError::check(status);
        eof = p.out->sqld == 0;
        break;
    default:
        isc_dsql_execute(status, conn->transaction(), &p.stmt, Dialect, p.in.get());
        FbError::check(status);
        eof = true;
        break;
    }
}

void FbStatement::fetchRow()
{
    ISC_STATUS_ARRAY status{};
    Prepared &p = *recent.front();
    // The fetch returns 100 when no row is left; that end is not an error, so the status is only
    // checked otherwise.
    if (isc_dsql_fetch(status, &p.stmt, Dialect, p.out.get()) == 100) {
        eof = true;
        return;
    }
    eof = false;
    FbError::check(status);
}

bool FbStatement::next()
{
    // A procedure's single output row has no cursor: the next row is the end of the result.
    if (!cursorOpen)
        eof = true;
    if (eof)
        return false;
    fetchRow();
    return !eof;
}

void FbStatement::close()
{
    if (cursorOpen) {
        ISC_STATUS_ARRAY status{};
        // DSQL_close ends the cursor but keeps the prepared handle for the next execute.
        isc_dsql_free_statement(status, &recent.front()->stmt, DSQL_close);
        cursorOpen = false;
    }
    eof = true;
}

qint64 FbStatement::rowsAffected()
{
    requireConnection();
    if (recent.empty() || recent.front()->stmt == 0)
        return 0;
    const char item = isc_info_sql_records;
    char info[64] = {};
    ISC_STATUS_ARRAY status{};
    isc_dsql_sql_info(status, &recent.front()->stmt, 1, &item, sizeof info, info);
    FbError::check(status);
    if (info[0] != isc_info_sql_records)
        return 0;
    // After the item's own length come counters, each a code, a two-byte length and its value.
    const char *p = info + 3;
    const char *const end = info + sizeof info;
    qint64 rows = 0;
    while (p + 3 <= end && *p != isc_info_end) {
        const char code = *p;
        const auto length = static_cast<short>(isc_vax_integer(p + 1, 2));
        p += 3;
        if (length < 0 || p + length > end)
            break;
        // Only the insert, update and delete counters are added up; any other counter in the reply
        // is skipped.
        if (code == isc_info_req_insert_count || code == isc_info_req_update_count || code == isc_info_req_delete_count)
            rows += isc_vax_integer(p, length);
        p += length;
    }
    return rows;
}

int FbStatement::fieldCount() const
{
    return recent.empty() || !recent.front()->out ? 0 : recent.front()->out->sqld;
}

FbField FbStatement::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw FbError("no column " + std::to_string(index));
    return FbField(&recent.front()->out->sqlvar[index]);
}

FbField FbStatement::field(const QString &name) const
{
    for (int i = 0; i < fieldCount(); ++i) {
        const XSQLVAR &var = recent.front()->out->sqlvar[i];
        if (name.compare(QLatin1StringView(var.aliasname, var.aliasname_length), Qt::CaseInsensitive) == 0)
            return FbField(&var);
    }
    throw FbError("no column " + name.toStdString());
}

void FbStatement::drop(Prepared &p)
{
    // Freeing a handle needs a live connection; without one, only the entry's state is reset, so
    // the text is prepared again on its next execute.
    if (p.stmt != 0 && conn && conn->connected()) {
        ISC_STATUS_ARRAY status{};
        isc_dsql_free_statement(status, &p.stmt, DSQL_drop);
    }
    p.stmt = 0;
    p.statementType = 0;
}

void FbStatement::release()
{
    close();
    for (const auto &p : recent)
        drop(*p);
}
