// The data module: the connection to QVDiner.fdb, its shared statements, and the database's
// creation with its schema.
#pragma once

#include "common/database/FbConnection.h"
#include "common/database/FbStatement.h"
#include "common/records/HisInfo.h"
#include "common/records/NumberedPair.h"

#include <QObject>

#include <array>
#include <memory>

// Every statement runs in the connection's one transaction: a routine starts it (FbTransaction),
// a reader ends it with a rollback, a writer commits or rolls back on error, and whatever is
// still open when the routine ends is rolled back. Batch work commits once.
class TDMQVDiner : public QObject
{
public:
    // The data utility's module asks nothing of the engine's configuration and fails silently on
    // an input list it cannot read; the main program's reports that list.
    enum class Variant { MainProgram, Utility };

    explicit TDMQVDiner(QObject *owner = nullptr, Variant variant = Variant::MainProgram);
    ~TDMQVDiner() override;

    // The embedded engine's firebird.conf (in the program folder's Fb folder) names that folder
    // as its RootDirectory; otherwise an error box and false.
    bool CheckFbConf();
    // The connection (DBFolder + "QVDiner.fdb") and the statements. A failure frees what was
    // made and returns false; OpenDatabase then reports it.
    bool CreateComponents();
    // Creates the database when the file is missing, then connects and loads the nine input lists;
    // reports its own failures. A list that cannot be loaded closes the connection again.
    bool OpenDatabase();
    void CloseDatabase();
    void FreeComponents();
    bool CreateDatabase();
    bool CreateSchema();

    std::unique_ptr<FbConnection> Database;
    std::unique_ptr<FbStatement> SQLCsmMeibo;
    std::unique_ptr<FbStatement> SQLRsvHis;
    std::unique_ptr<FbStatement> SQLRecvHis;
    std::unique_ptr<FbStatement> SQLSender;
    std::unique_ptr<FbStatement> SQLWork;
    std::unique_ptr<FbStatement> SQLWork2;
    std::array<std::unique_ptr<FbStatement>, 2> SQLWork3;

    // The input-history lists, loaded by OpenDatabase.
    std::unique_ptr<THistoryData> HisRank;
    std::unique_ptr<THistoryData> HisDptmnt;
    std::unique_ptr<THistoryData> HisPost;
    NumberedPair<std::unique_ptr<THistoryData>> HisCsmMemo;
    std::unique_ptr<THistoryData> HisPurpose;
    std::unique_ptr<THistoryData> HisDishMenu;
    NumberedPair<std::unique_ptr<THistoryData>> HisRsvMemo;

private:
    bool loadHistoryList(THistoryData &list) const;
    // The nine lists in the order of HistoryListDefs.
    std::array<std::unique_ptr<THistoryData> *, 9> historyLists();

    Variant variant;
};

extern TDMQVDiner *DMQVDiner;
