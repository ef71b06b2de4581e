// What the two bulk conversions share: the job over the current data folder's database in one
// transaction, and the table step that reads every row once and writes back only changed rows.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class IJobProgress;
class TDMQVDiner;

class TConvertJob
{
public:
    enum Result {
        Done = 0,       // the job ran; its counts are in RowCount, ChangeCount and FailedCount
        NoDatabase = 1, // the database cannot be opened (the opening has reported why)
        RolledBack = 2, // an error undid the whole job; ErrorText says which
    };

    virtual ~TConvertJob();

    void SetProgressBar(IJobProgress *bar) { ProgressBar = bar; }
    // Runs the job once: every changed row is committed together, or nothing when no row changed
    // or an error broke the job off.
    int Execute();

    int RowCount() const { return rowCount; }
    int ChangeCount() const { return changeCount; }
    // Rows that needed a change whose update the database refused, or that a step could not convert
    // without losing part of them; they stay as they were.
    int FailedCount() const { return failedCount; }
    QString ErrorText() const { return errorText; }

protected:
    // The tables whose rows the job reads, in the order of its steps.
    virtual QStringList Tables() const = 0;
    // Runs the table steps; each returns the rows it rewrote. Throws on errors that end the job.
    virtual int RunSteps(TDMQVDiner &dm) = 0;

    // One table step: runs the query (RecNo first, then `columns`), hands each row's values to
    // convert, and writes a row whose values then differ by the update, which names every column
    // and RecNo as parameters. Returns the rows rewritten.
    int ConvertTable(TDMQVDiner &dm, const QString &query, const QString &update, const QStringList &columns,
                     const std::function<void(QStringList &)> &convert);
    // A row the step leaves as it was because its conversion would lose part of it.
    void CountNotConverted() { ++failedCount; }

private:
    IJobProgress *ProgressBar = nullptr;
    int rowCount = 0;
    int changeCount = 0;
    int failedCount = 0;
    QString errorText;
};

// The message after a job that ran: the done text ("局番変換が終わりました  "), an empty line and the
// counts, with the rows that could not be written when there were any.
QString ConvertDoneText(const QString &doneText, const TConvertJob &job);
// The message after a job that an error rolled back, with the error's text.
QString ConvertRolledBackText(const TConvertJob &job);
