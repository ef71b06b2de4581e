#include "common/database/FbConnection.h"

#include "common/database/FbError.h"
#include "common/database/FbStatement.h"
#include "platform/EmbeddedFirebird.h"

#include <ibase.h>

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <type_traits>
#include <vector>

#include <sys/stat.h>

static_assert(std::is_same_v<isc_db_handle, unsigned int> && std::is_same_v<isc_tr_handle, unsigned int>);

namespace {

const QByteArray CharacterSet = QByteArrayLiteral("SJIS_0208");
constexpr int Dialect = 3;

// A database parameter block: a version byte, then items of a tag, a length and the value.
class ParameterBlock
{
public:
    ParameterBlock() { bytes.append(char(isc_dpb_version1)); }

    void addText(char tag, const QByteArray &value)
    {
        if (value.size() > 255)
            throw FbError("connection parameter too long");
        bytes.append(tag);
        bytes.append(char(value.size()));
        bytes.append(value);
    }

    void addNumber(char tag, int value)
    {
        bytes.append(tag);
        bytes.append(char(4));
        for (int i = 0; i < 4; ++i)
            bytes.append(char((value >> (8 * i)) & 0xFF));
    }

    const char *data() const { return bytes.constData(); }
    short size() const { return static_cast<short>(bytes.size()); }

private:
    QByteArray bytes;
};

// The engine opens its shared files (lock table, monitoring area) when a database is attached and
// detached, and retries the fstat behind that open for as long as errno reads EINTR, whatever
// fstat returned. A signal that interrupted an earlier call on this thread (SIGTERM while the event
// loop waits) leaves EINTR behind and the detach at shut-down would spin forever; so errno starts
// clean for these calls.
void ClearStaleErrno()
{
    errno = 0;
}

// The connections attached now, so that an exit() while one is attached detaches it (below).
std::vector<FbConnection *> &AttachedConnections()
{
    static std::vector<FbConnection *> attached;
    return attached;
}

// A library may end the process with exit() while the database is attached: the display's plugin
// does when the display goes away at a log-out, maybe just after a SIGTERM interrupted the event
// loop. The engine's own exit handler would then detach with that EINTR in errno and spin (the
// process never ends and keeps the database locked). Registered after the first attach, so run
// before the engine's, this one detaches what is still attached with errno clean and shuts the
// engine down; after an orderly end nothing is attached and it does nothing.
void DetachAtExit()
{
    std::vector<FbConnection *> &attached = AttachedConnections();
    if (attached.empty())
        return;
    while (!attached.empty())
        attached.back()->disconnect();
    ClearStaleErrno();
    ShutdownFbEngine();
}

void TrackAttached(FbConnection *connection)
{
    AttachedConnections().push_back(connection);
    // After the list exists, so that the list outlives the handler.
    [[maybe_unused]] static const bool registered = std::atexit(DetachAtExit) == 0;
}

void UntrackAttached(FbConnection *connection)
{
    std::vector<FbConnection *> &attached = AttachedConnections();
    attached.erase(std::remove(attached.begin(), attached.end(), connection), attached.end());
}

} // namespace

FbConnection::FbConnection(QString databaseName) : fileName(std::move(databaseName)) {}

FbConnection::~FbConnection()
{
    disconnect();
    for (FbStatement *statement : std::as_const(statements))
        statement->connectionGone();
}

void FbConnection::connect(const FbLogin &login)
{
    attach(login, false, 0);
}

void FbConnection::create(const FbLogin &login, int pageSize)
{
    attach(login, true, pageSize);
}

void FbConnection::attach(const FbLogin &login, bool createIt, int pageSize)
{
    if (db != 0)
        throw FbError("the database is already connected");
    // On its defaults the engine would keep its locks and read its settings in folders every user shares.
    if (!EmbeddedFirebird::Prepared())
        throw FbError("データベースエンジンの準備ができていないため、データベースを開けません");
    ParameterBlock dpb;
    dpb.addText(isc_dpb_user_name, login.user.toUtf8());
    dpb.addText(isc_dpb_password, login.password.toUtf8());
    dpb.addText(isc_dpb_lc_ctype, CharacterSet);
    if (createIt) {
        dpb.addNumber(isc_dpb_page_size, pageSize);
        dpb.addNumber(isc_dpb_sql_dialect, Dialect);
        dpb.addText(isc_dpb_set_db_charset, CharacterSet);
    }
    const QByteArray path = QFile::encodeName(fileName);
    ISC_STATUS_ARRAY status{};
    ClearStaleErrno();
    if (createIt)
        isc_create_database(status, 0, path.constData(), &db, dpb.size(), dpb.data(), 0);
    else
        isc_attach_database(status, 0, path.constData(), &db, dpb.size(), dpb.data());
    if (status[0] == 1 && status[1] != 0)
        db = 0;
    FbError::check(status);
    TrackAttached(this);
    struct stat file
    {};
    fileDevice = fileInode = 0;
    if (::stat(path.constData(), &file) == 0) {
        fileDevice = file.st_dev;
        fileInode = file.st_ino;
    }
}

bool FbConnection::fileStillInPlace() const
{
    if (db != 0 && fileInode == 0)
        return true; // the path could not be looked at when it was connected: nothing to compare
    struct stat file
    {};
    return db != 0 && ::stat(QFile::encodeName(fileName).constData(), &file) == 0 && file.st_dev == fileDevice &&
           file.st_ino == fileInode;
}

void FbConnection::disconnect()
{
    if (db == 0)
        return;
    ISC_STATUS_ARRAY status{};
    if (tr != 0) {
        for (FbStatement *statement : std::as_const(statements))
            statement->transactionEnded();
        isc_rollback_transaction(status, &tr);
        tr = 0;
    }
    for (FbStatement *statement : std::as_const(statements))
        statement->release();
    ClearStaleErrno();
    isc_detach_database(status, &db);
    db = 0;
    UntrackAttached(this);
}

void FbConnection::startTransaction()
{
    if (db == 0)
        throw FbError("the database is not connected");
    if (tr != 0)
        throw FbError("the transaction is already active");
    ISC_STATUS_ARRAY status{};
    isc_start_transaction(status, &tr, 1, &db, 0, nullptr);
    FbError::check(status);
}

void FbConnection::commit()
{
    endTransaction(true);
}

void FbConnection::rollback()
{
    endTransaction(false);
}

void FbConnection::endTransaction(bool commitIt)
{
    if (tr == 0)
        throw FbError("the transaction is not active");
    for (FbStatement *statement : std::as_const(statements))
        statement->transactionEnded();
    ISC_STATUS_ARRAY status{};
    if (commitIt)
        isc_commit_transaction(status, &tr);
    else
        isc_rollback_transaction(status, &tr);
    // A failed commit keeps the transaction for the caller's rollback; a failed rollback leaves
    // nothing to retry.
    if (!commitIt)
        tr = 0;
    FbError::check(status);
}

bool ShutdownFbEngine()
{
    // Bounded, so that an engine thread that hangs cannot keep the program from ending.
    constexpr unsigned TimeoutMs = 10000;
    return fb_shutdown(TimeoutMs, fb_shutrsn_app_stopped) == 0;
}
