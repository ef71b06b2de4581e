/*
 * Runs a bulk conversion over the data folder's database. Execute opens the database, counts the
 * rows of every table in Tables to size the progress bar, and calls the subclass's RunSteps inside
 * one transaction. It commits only when some row was rewritten. Each step calls ConvertTable,
 * which reads every row, lets the subclass's function change the values and writes back the rows
 * that differ.
 */
#include "utility/model/ConvertJob.h"

#include "common/database/DBInfo.h"
#include "common/database/FbError.h"
#include "common/database/FbTransaction.h"
#include "utility/model/JobProgress.h"

#include <exception>
#include <vector>

TConvertJob::~TConvertJob() = default;

int TConvertJob::Execute()
{
    // Counts start from zero on each run, so the same job object can run again.
    rowCount = 0;
    changeCount = 0;
    failedCount = 0;
    errorText.clear();

    TDMQVDiner dm(nullptr, TDMQVDiner::Variant::Utility);
    // A failed creation or opening still goes through the closing and freeing steps.
    if (!dm.CreateComponents() || !dm.OpenDatabase()) {
        dm.CloseDatabase();
        dm.FreeComponents();
        return NoDatabase;
    }
    int result = Done;
    try {
        FbTransaction transaction(*dm.Database);
        FbStatement &count = *dm.SQLWork;
        for (const QString &table : Tables()) {
            // Counting before the steps gives the bar its total: 30 CsmMeibo rows and 5 Sender
            // rows start it at 35.
            count.setSql(QStringLiteral("SELECT COUNT(RecNo) AS SearchCount FROM ") + table);
            count.execute();
            rowCount += static_cast<int>(count.field(QStringLiteral("SearchCount")).asInteger());
            count.close();
        }
        if (ProgressBar)
            ProgressBar->start(rowCount);
        changeCount = RunSteps(dm);
        // With no rewritten row the transaction is not committed, even when some rows counted as
        // failed.
        if (changeCount > 0)
            transaction.commit();
    } catch (const std::exception &e) {
        // The transaction's guard has rolled everything back.
        errorText = QString::fromUtf8(e.what());
        changeCount = 0;
        failedCount = 0;
        result = RolledBack;
    }
    dm.CloseDatabase();
    dm.FreeComponents();
    return result;
}

int TConvertJob::ConvertTable(TDMQVDiner &dm, const QString &query, const QString &update, const QStringList &columns,
                              const std::function<void(QStringList &)> &convert)
{
    // Reading and writing use two different statements, so the update runs while the read is still
    // open.
    FbStatement &rows = *dm.SQLRecvHis;
    FbStatement &write = *dm.SQLCsmMeibo;
    write.setSql(update);
    rows.setSql(query);
    int rewritten = 0;
    for (rows.execute(); !rows.atEnd(); rows.next()) {
        const qint64 recNo = rows.field(QStringLiteral("RecNo")).asInteger();
        QStringList stored;
        std::vector<bool> nulls;
        for (const QString &column : columns) {
            const FbField field = rows.field(column);
            stored << field.asString();
            nulls.push_back(field.isNull());
        }
        QStringList values = stored;
        convert(values);
        // Only a row whose values the function changed is written; rows left equal to what was
        // read never reach the update.
        if (values != stored) {
            try {
                for (qsizetype i = 0; i < columns.size(); ++i) {
                    // An untouched empty column keeps its NULL.
                    if (nulls[static_cast<std::size_t>(i)] && values[i].isEmpty())
                        write.param(columns[i]).setNull();
                    else
                        write.param(columns[i]).setString(values[i]);
                }
                write.param(QStringLiteral("RecNo")).setInteger(recNo);
                write.execute();
                ++rewritten;
            } catch (const FbError &) {
                // The engine refused this row alone (a value too long for its column): it stays.
                ++failedCount;
            }
        }
        // The bar steps once per row read, written or not, so it ends at the total Execute gave it
        // for this table's share.
        if (ProgressBar)
            ProgressBar->step();
    }
    rows.close();
    return rewritten;
}

QString ConvertDoneText(const QString &doneText, const TConvertJob &job)
{
    QString text = doneText + QStringLiteral("\r\n\r\n  処理件数 = ") + QString::number(job.RowCount()) +
                   QStringLiteral(" 件  \r\n  変換件数 = ") + QString::number(job.ChangeCount()) +
                   QStringLiteral(" 件  ");
    // The line of rows that could not be converted appears only when there were any.
    if (job.FailedCount() > 0)
        text += QStringLiteral("\r\n  変換できなかった件数 = ") + QString::number(job.FailedCount()) +
                QStringLiteral(" 件  ");
    return text;
}

QString ConvertRolledBackText(const TConvertJob &job)
{
    return QStringLiteral("変換中にエラーが発生したため  \r\n変換を取り消しました  \r\n\r\n") + job.ErrorText();
}
