/*
 * Sets up the data module for the database benchmarks and runs their SQL on it. OpenBenchDatabase
 * must come first, since it sets the global folders and DMQVDiner that RunBlock and SettleTable
 * reach through SQLWork and Database.
 */
#include "bench/BenchDatabase.h"

#include "common/app/Folders.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "platform/EmbeddedFirebird.h"

#include <QTemporaryDir>

#include <cstdio>

bool OpenBenchDatabase(TDMQVDiner &dm, const QTemporaryDir &root)
{
    QString error;
    if (!EmbeddedFirebird::Prepare(QStringLiteral(QVD_PROGRAM_FOLDER), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    ProgramFolder = QStringLiteral(QVD_PROGRAM_FOLDER "/");
    SettingsFolder = root.path() + QStringLiteral("/");
    SetDataPath(root.path() + QStringLiteral("/data"));
    DMQVDiner = &dm;
    return dm.CreateComponents() && dm.OpenDatabase();
}

void RunBlock(const QString &sql)
{
    FbStatement &work = *DMQVDiner->SQLWork;
    FbTransaction transaction(*DMQVDiner->Database);
    // Parameter checking is off while the block runs, so its ":name" variables are not taken as
    // statement parameters, and it is turned back on for later statements.
    work.setParamCheck(false);
    work.setSql(sql);
    work.execute();
    work.setParamCheck(true);
    transaction.commit();
}

void SettleTable(const QString &table)
{
    FbStatement &work = *DMQVDiner->SQLWork;
    FbTransaction transaction(*DMQVDiner->Database);
    work.setSql(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    // The count is executed but not read, because the scan is what lets the engine settle the
    // table.
    work.execute();
}
