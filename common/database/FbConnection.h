// One database connection with its one shared transaction, on the engine's ISC C API.
#pragma once

#include <QList>
#include <QString>

class FbStatement;

// Who connects. Never logged or shown.
struct FbLogin
{
    QString user;
    QString password;
};

// Text travels as SJIS_0208 (CP932 bytes); new databases use dialect 3 and SJIS_0208 as their
// default character set. Every statement made on the connection runs in its transaction.
class FbConnection
{
public:
    explicit FbConnection(QString databaseName = {});
    ~FbConnection();
    FbConnection(const FbConnection &) = delete;
    FbConnection &operator=(const FbConnection &) = delete;

    const QString &databaseName() const { return fileName; }
    void setDatabaseName(const QString &name) { fileName = name; }

    // Attaches to the existing database. Throws FbError, also when the engine's environment is not the one
    // EmbeddedFirebird::Prepare set (nothing is attached then).
    void connect(const FbLogin &login);
    // Creates the database file and stays connected to it. Throws FbError, as connect does.
    void create(const FbLogin &login, int pageSize);
    // Rolls back an open transaction, releases the statements' handles and detaches; never throws.
    void disconnect();
    bool connected() const { return db != 0; }
    // Whether the database's path still names the file that was connected: false once that file
    // was deleted or replaced (the engine then writes into a file nobody will see again).
    bool fileStillInPlace() const;

    // The shared transaction, with the engine's default parameters. Starting it while it is open
    // is an error, as is committing or rolling back when it is not. Throw FbError.
    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return tr != 0; }

private:
    friend class FbStatement;
    // The engine's handles (FB_API_HANDLE, checked where the engine's header is seen).
    unsigned int *handle() { return &db; }
    unsigned int *transaction() { return &tr; }
    void addStatement(FbStatement *statement) { statements.append(statement); }
    void removeStatement(FbStatement *statement) { statements.removeOne(statement); }
    void attach(const FbLogin &login, bool createIt, int pageSize);
    void endTransaction(bool commitIt);

    QString fileName;
    // The connected file as the file system knows it: device and inode.
    unsigned long long fileDevice = 0;
    unsigned long long fileInode = 0;
    unsigned int db = 0;
    unsigned int tr = 0;
    QList<FbStatement *> statements;
};

// Shuts the embedded engine down (its threads and plugins) after the last connection closed, so that
// nothing of it runs while the process unloads its libraries. Call once, just before the process
// ends; false when the engine reported a failure.
bool ShutdownFbEngine();
