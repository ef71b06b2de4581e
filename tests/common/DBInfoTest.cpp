// The data module on a fresh data folder: creation, schema, record numbers, cascades, opening.
#include "DatabaseFixture.h"
#include "Folders.h"
#include "IniFile.h"
#include "MessageBoxRecorder.h"

#include <QFile>
#include <QFileInfo>

namespace {

using DataModule = DatabaseFixture;

// Runs the table's stored procedure GetMaxRecNo_<table> in a transaction that ends when the
// function returns, and reads its MaxRecNo column.
qint64 nextRecNo(FbStatement &statement, const QString &table)
{
    FbTransaction transaction(*statement.connection());
    statement.setSql(QStringLiteral("EXECUTE PROCEDURE GetMaxRecNo_") + table);
    statement.execute();
    return statement.field(QStringLiteral("MaxRecNo")).asInteger();
}

TEST_F(DataModule, NewDataFolderCreatesTheDatabaseAndNumbersFromOne)
{
    EXPECT_TRUE(QFileInfo::exists(DBFolder + QStringLiteral("QVDiner.fdb")));
    for (const char *table : {"CsmMeibo", "RsvHis", "RecvHis", "Sender"})
        EXPECT_EQ(nextRecNo(*dm->SQLRecvHis, QString::fromLatin1(table)), 1) << table;

    // After a row with RecNo 7, the procedure yields 8, one past the largest number in use.
    exec(QStringLiteral("INSERT INTO RecvHis (RecNo, RecvDateTime, RecvWeek) VALUES (7, CURRENT_TIMESTAMP, 1)"));
    EXPECT_EQ(nextRecNo(*dm->SQLRecvHis, QStringLiteral("RecvHis")), 8);
    // Each helper's transaction has ended by now, so none stays open on the connection.
    EXPECT_FALSE(db().inTransaction());
}

} // namespace
