// The import of one older version's customers and calls into the open database: one routine for
// all 18 versions, the mapping driven by the version's layout group.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

class IJobProgress;
class ParadoxTable;
class TDMQVDiner;
enum class VersionGroup;

// What happens to a personal name too long for its columns (groups D to F): the option buttons'
// tags of the main window.
enum class LongNameRule { Company = 0, PersonalOnly = 1, PersonalAndCompany = 2 };

// One column of an insert and its value.
using ImportValue = std::variant<QString, qint64, QDate, QDateTime>;
using ImportRow = QList<QPair<QString, ImportValue>>;

// The customer row of the current source row, column by column in the group's order; RecNo is left
// to the caller.
ImportRow MapCustomer(VersionGroup group, const ParadoxTable &meibo, LongNameRule rule);
// The call row of the current source row without RecNo; none when its date and time are not valid
// (such a call is skipped).
std::optional<ImportRow> MapCall(VersionGroup group, const ParadoxTable &recvHis);

// " INSERT INTO <table> (<columns>) VALUES (<:columns>)" for the row's columns and RecNo.
QString ImportInsertText(const QString &table, const ImportRow &row);

// The note after a table whose memo file did not hold some memos (they were imported empty).
QString DamagedMemoText(int count);

class TImportOlder
{
public:
    TImportOlder(TDMQVDiner &dm, IJobProgress *progress);

    // Imports the tables of the version of that index from the folder: customers, then calls, each
    // table in a transaction of its own committed when it wrote a row. Throws the error that ended a
    // table (that table rolled back; customers committed before stay). Memos that the customers'
    // memo file did not hold are imported empty, with DamagedMemoText in a box afterwards.
    void Run(int versionIndex, const QString &sourceFolder, LongNameRule rule);

    int CsmImportCount = 0;
    int RecvImportCount = 0;

private:
    int importTable(ParadoxTable &table, const QString &target, const std::function<std::optional<ImportRow>()> &map);

    TDMQVDiner &dm;
    IJobProgress *progress;
};
