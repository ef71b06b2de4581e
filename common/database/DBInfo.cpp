/*
 * Builds and tears down the shared connection. CreateComponents makes the connection and
 * statements. OpenDatabase repairs an unfinished restore, creates a missing file with its schema,
 * connects and loads the input lists. CloseDatabase unloads and detaches, and FreeComponents
 * destroys everything. Statements and lists depend on the connection, so they are freed before it.
 */
#include "common/database/DBInfo.h"

#include "common/app/Folders.h"
#include "common/app/PlainMessage.h"
#include "common/app/RestoreJournal.h"
#include "common/database/DBSchema.h"
#include "common/database/DatabaseLogin.h"
#include "common/database/FbError.h"
#include "common/database/FbTransaction.h"
#include "platform/GroupFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The destructor clears this only when it points at the object being destroyed.
TDMQVDiner *DMQVDiner = nullptr;

namespace {

constexpr int PageSize = 4096;

QString RcText(std::intptr_t code)
{
    return QStringLiteral("RC = ") + QString::number(code) + QStringLiteral("  ");
}

// The box for an engine error while connecting or creating: the reinstall text when the engine
// is unavailable, else `failure` with the code. Called from a handler; other errors go on.
void ReportEngineError(const FbError &e, const QString &failure)
{
    if (!e.isEngineError())
        throw;
    if (e.engineCode() == FbError::UnavailableDatabase)
        ShowPlainError(
            QStringLiteral(
                "データベース環境が整っていません  \r\n「飲食店向けテブロ」を再インストールしてください  \r\n\r\n") +
            RcText(e.engineCode()));
    else
        ShowPlainError(failure + RcText(e.engineCode()));
}

const QString FbInitHint = QStringLiteral("インストールフォルダの中にある「FbInit」を実行して設定してください  ");

} // namespace

TDMQVDiner::TDMQVDiner(QObject *owner, Variant variant) : QObject(owner), variant(variant) {}

TDMQVDiner::~TDMQVDiner()
{
    FreeComponents();
    if (DMQVDiner == this)
        DMQVDiner = nullptr;
}

bool TDMQVDiner::CheckFbConf()
{
    QFile file(ProgramFolder + QStringLiteral("Fb/firebird.conf"));
    if (!file.exists()) {
        ShowPlainError(QStringLiteral("データベースの設定ファイルが見つかりません  \r\n") + FbInitHint);
        return false;
    }
    const QString engineFolder = ProgramFolder + QStringLiteral("Fb/");
    if (file.open(QIODevice::ReadOnly)) {
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            const qsizetype equals = line.indexOf(u'=');
            // Lines that do not start with RootDirectory, or that have no "=", are skipped. The
            // first matching value wins, and a RootDirectory naming another folder does not end
            // the search.
            if (!line.startsWith(QStringLiteral("RootDirectory")) || equals < 0)
                continue;
            // A value without its final separator, or written in another case, still matches the
            // engine folder.
            const QString value = WithTrailingSeparator(line.mid(equals + 1).trimmed());
            if (value.compare(engineFolder, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    // Also reached when the file exists but cannot be opened.
    ShowPlainError(QStringLiteral("データベースの設定が正しくありません  \r\n") + FbInitHint);
    return false;
}

bool TDMQVDiner::CreateComponents()
{
    try {
        // The connection comes first because each statement is made on it; after a throw part way,
        // FreeComponents resets whatever was made.
        Database = std::make_unique<FbConnection>(DBFolder + QStringLiteral("QVDiner.fdb"));
        for (auto *statement :
             {&SQLCsmMeibo, &SQLRsvHis, &SQLRecvHis, &SQLSender, &SQLWork, &SQLWork2, &SQLWork3[0], &SQLWork3[1]})
            *statement = std::make_unique<FbStatement>(*Database);
        const auto lists = historyLists();
        // Element i of the lists is built from HistoryListDefs[i], so the two orders must agree.
        for (std::size_t i = 0; i < lists.size(); ++i)
            *lists[i] = CreateHistoryList(HistoryListDefs[i]);
        return true;
    } catch (const std::exception &) {
        FreeComponents();
        return false;
    }
}

bool TDMQVDiner::OpenDatabase()
{
    if (!Database) {
        ShowPlainError(QStringLiteral("データベースが開けませんでした  "));
        return false;
    }
    // A restore that ended half-way is repaired first: the engine must never make a fresh, empty
    // database where the old one is only set aside.
    if (RecoverUnfinishedRestore(DataPath) == RestoreRecovery::Unrepaired) {
        ShowPlainError(UnrepairedRestoreText(DataPath));
        return false;
    }
    // CreateDatabase runs only for a missing file and leaves the connection detached, so the
    // connect below follows in either case.
    if (!QFileInfo::exists(Database->databaseName()) && !CreateDatabase())
        return false;
    try {
        Database->connect(ReadDatabaseLogin());
    } catch (const FbError &e) {
        ReportEngineError(e, QStringLiteral("データベースが開けませんでした  \r\n"));
        return false;
    }
    for (std::unique_ptr<THistoryData> *list : historyLists())
        if (!loadHistoryList(**list)) {
            // The first list that fails stops the loop; CloseDatabase then unloads every list that
            // was made, loaded or not, and detaches.
            CloseDatabase();
            return false;
        }
    return true;
}

bool TDMQVDiner::loadHistoryList(THistoryData &list) const
{
    if (variant == Variant::MainProgram)
        return LoadHistoryListReporting(list);
    // The utility catches only EHistoryDataError; any other exception goes on to the caller.
    try {
        return list.Load();
    } catch (const EHistoryDataError &) {
        return false;
    }
}

void TDMQVDiner::CloseDatabase()
{
    for (std::unique_ptr<THistoryData> *list : historyLists())
        if (*list)
            (*list)->Unload();
    if (Database)
        Database->disconnect();
}

void TDMQVDiner::FreeComponents()
{
    for (std::unique_ptr<THistoryData> *list : historyLists())
        list->reset();
    // The statements are reset in reverse order of creation and before the connection, which each
    // of them was made on.
    for (auto *statement :
         {&SQLWork3[1], &SQLWork3[0], &SQLWork2, &SQLWork, &SQLSender, &SQLRecvHis, &SQLRsvHis, &SQLCsmMeibo})
        statement->reset();
    Database.reset();
}

std::array<std::unique_ptr<THistoryData> *, 9> TDMQVDiner::historyLists()
{
    return {&HisRank,    &HisDptmnt,   &HisPost,       &HisCsmMemo[1], &HisCsmMemo[2],
            &HisPurpose, &HisDishMenu, &HisRsvMemo[1], &HisRsvMemo[2]};
}

bool TDMQVDiner::CreateDatabase()
{
    const QString fileName = Database->databaseName();
    // The folder is made first so the engine has somewhere to write the file.
    CreateFolderPath(QFileInfo(fileName).absolutePath());
    try {
        Database->create(ReadDatabaseLogin(), PageSize);
    } catch (const FbError &e) {
        ReportEngineError(e, QStringLiteral("データベースが作成できませんでした  \r\n\r\n"));
        return false;
    }
    const bool schemaCreated = CreateSchema();
    // Detached whether or not the schema was made, so a failed file can be removed and
    // OpenDatabase connects afresh.
    Database->disconnect();
    if (!schemaCreated) {
        QFile::remove(fileName);
        return false;
    }
    return true;
}

bool TDMQVDiner::CreateSchema()
{
    bool created = false;
    SQLWork->setParamCheck(false);
    try {
        // All statements run in one transaction, so the schema is committed whole or not at all.
        FbTransaction transaction(*Database);
        for (const QString &sql : SchemaStatements()) {
            SQLWork->setSql(sql);
            SQLWork->execute();
        }
        transaction.commit();
        created = true;
    } catch (const std::exception &) {
        // The guard has rolled the schema back; the caller deletes the file.
    }
    // Also reached on failure, since the catch above swallows the error.
    SQLWork->setParamCheck(true);
    return created;
}
