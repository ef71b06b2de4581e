// The text export: the header and record lines of the chosen records, in code page 932 with CR LF,
// and the destination written in one step.
#pragma once

#include "exchange/model/ExportItems.h"
#include "exchange/model/ExportSettings.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class FbStatement;
class IRecordList;
class TDMQVDiner;

struct TExportRequest
{
    int Source = 0;
    // The output columns in order, each the item indexes written one after the other.
    QList<QList<int>> Columns;
    // The source's item names as the dialog lists them, by item index.
    QStringList ItemNames;
    TExportOptions Options;
    int DataSelect = dsList;
    // Rows counted from 1, for dsRange.
    int RangeBegin = 0;
    int RangeEnd = 0;
};

struct TExportResult
{
    int Written = 0;
    // Records with a character that code page 932 lacks, written as "?".
    int LossyRecords = 0;
};

// The output columns of an entry list: a new column at each entry that starts one, the concatenated
// entries added to the column before them.
QList<QList<int>> ExportColumns(const TExportItems &items);

// The rows of the picker that the request covers, in display order.
QList<int> ExportRows(const IRecordList &picker, const TExportRequest &request);

class TExportWriter
{
public:
    TExportWriter(TDMQVDiner &dm, const TExportRequest &request);

    // Runs after every written record (the progress bar).
    std::function<void()> OnProgress;

    // Appends the header (with its option) and one line per record of the request's rows that can
    // be fetched, in one transaction that is rolled back at the end. A record that is gone or fails
    // is skipped; an error of the transaction itself passes on as FbError.
    TExportResult WriteRecords(const IRecordList &picker, QByteArray &output);

    // The item names without half-width and ideographic spaces, "," between columns and "＋"
    // between the items of one column.
    QString BuildHeaderLine() const;
    // Fetches the record and builds its line (without the line end); false when it is gone.
    bool BuildRecordLine(qint32 recNo, QString &line);
    // The item's value from the fetched record.
    QString FormatItemValue(int item) const;

private:
    int column(const char *name) const;
    void resolveColumns();

    TDMQVDiner &dm;
    TExportRequest request;
    FbStatement &statement;
    std::span<const TExportItemRule> rules;
    // The result column of every item, once the statement ran.
    std::vector<int> itemColumns;
    int personsColumn = -1;
    int customerColumn = -1;
    int jointOwnerColumns[6] = {-1, -1, -1, -1, -1, -1};
};

// The destination's new bytes: the old file's followed by the lines when appending. Throws
// EAppError (the file and the system's reason) when the old file cannot be read.
QByteArray ExportStartBytes(const QString &fileName, bool append);
// Replaces the destination in one step; a full disk or any write error leaves the old file whole
// and throws EAppError with the file and the system's reason. mode: as WriteFileAtomically takes it.
void WriteExportFile(const QString &fileName, const QByteArray &bytes, unsigned mode = 0);

// The completion message of a run over dataCount records.
QString ExportCompletionText(int dataCount, const TExportResult &result);
