// The import of an older version's tables (TImportOlder::Run, version 18: group A) against the raw ISC
// API doing the same work: the same Paradox tables read through the same reader and mapped by the
// same functions, then the same inserts prepared once, one transaction per table, keys from
// GetMaxRecNo. On 100 thousand customers and 100 thousand calls; before each side's round the
// destination tables are emptied, outside the timing.
//   bench_import_paradox [FOLDER [ROWS]]   keeps the written tables in FOLDER and reuses them next time
//                                          (pxlib's writer takes minutes for them); ROWS customers and
//                                          as many calls instead of 100 thousand
#include "bench/BenchDatabase.h"
#include "bench/BenchSupport.h"
#include "bench/RawIsc.h"
#include "common/database/DBInfo.h"
#include "common/database/FbDateTime.h"
#include "common/database/FbText.h"
#include "support/ParadoxFixture.h"
#include "utility/model/DMQVTesh.h"
#include "utility/model/ImportOlder.h"
#include "utility/model/VersionPasswords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace {

// Times TImportOlder against raw ISC inserts from the same Paradox source. main sets the sizes and
// the source folder, and WriteSource writes the tables once and marks them. prepareRaw prepares
// the raw statements from each table's first mapped row. Compare then runs importOurs and
// importRaw, calling emptyDestination before each round. A wrong count on either side sets failed,
// which turns the exit status to 1 after the figures are printed.
constexpr int Version18 = 0; // group A
// Both come from the ROWS argument in main, with a minimum of 1; they size the written tables and
// set the counts each side must reach.
int Customers = 100000;
int Calls = 100000;

QString SourceFolder;

// Every fifth customer is a company with its company names filled. Tel1 splits i into two
// four-digit groups, so i = 12345 gives 03-0001-2345.
QList<ParadoxRow> CustomerRows()
{
    QList<ParadoxRow> rows;
    rows.reserve(Customers);
    const QDateTime added(QDate(2004, 4, 1), QTime(10, 0));
    for (int i = 1; i <= Customers; ++i) {
        const bool company = i % 5 == 0;
        const QString n = QString::number(i);
        rows.append({{QStringLiteral("Tel1"),
                      QStringLiteral("03-%1-%2").arg(i / 10000, 4, 10, QChar(u'0')).arg(i % 10000, 4, 10, QChar(u'0'))},
                     {QStringLiteral("Tel2"), QStringLiteral("090-1234-") + n.right(4)},
                     {QStringLiteral("Pos"), QStringLiteral("1000001")},
                     {QStringLiteral("Tdfkn"), QStringLiteral("東京都")},
                     {QStringLiteral("Adrs1"), QStringLiteral("千代田区")},
                     {QStringLiteral("Adrs2"), QStringLiteral("千代田一丁目") + n + QStringLiteral("番")},
                     {QStringLiteral("Adrs3"), QStringLiteral("山田ビル３階")},
                     {QStringLiteral("JisCode"), QStringLiteral("13101")},
                     {QStringLiteral("Latitude"), qint64(128000000 + i)},
                     {QStringLiteral("Longitude"), qint64(503000000 + i)},
                     {QStringLiteral("PrivCorp"), company ? QStringLiteral("1") : QStringLiteral("0")},
                     {QStringLiteral("Rank"), QStringLiteral("Ａ")},
                     {QStringLiteral("CorpKanji"), company ? QStringLiteral("株式会社山田商店") + n : QString()},
                     {QStringLiteral("CorpKana"), company ? QStringLiteral("ヤマダショウテン") : QString()},
                     {QStringLiteral("NameKanji"), QStringLiteral("山田太郎")},
                     {QStringLiteral("NameKana"), QStringLiteral("ヤマダタロウ")},
                     {QStringLiteral("EMail"), QStringLiteral("taro") + n + QStringLiteral("@example.jp")},
                     {QStringLiteral("Memo1"), QStringLiteral("窓際の席")},
                     {QStringLiteral("Memo3"), QStringLiteral("辛さ控えめ")},
                     {QStringLiteral("Note"), QStringLiteral("駐車場あり")},
                     {QStringLiteral("AddDateTime"), added.addSecs(i)}});
    }
    return rows;
}

// For i = 12345 the telephone is 03-0023-0045, from 12345 % 10000 / 100 and 12345 % 100, so
// numbers repeat every 10,000 calls. Calls are a minute apart, and every third has Division 1.
QList<ParadoxRow> CallRows()
{
    QList<ParadoxRow> rows;
    rows.reserve(Calls);
    const QDateTime first(QDate(2004, 4, 1), QTime(11, 0));
    for (int i = 1; i <= Calls; ++i)
        rows.append(
            {{QStringLiteral("Tel"),
              QStringLiteral("03-%1-%2").arg(i % 10000 / 100, 4, 10, QChar(u'0')).arg(i % 100, 4, 10, QChar(u'0'))},
             {QStringLiteral("RecvDateTime"), first.addSecs(i * 60)},
             {QStringLiteral("Division"), i % 3 == 0 ? QStringLiteral("1") : QStringLiteral("0")}});
    return rows;
}

// Writes the tables unless the folder holds them from an earlier run that finished writing them (a
// run broken off while writing leaves no mark, and its tables are written again).
bool WriteSource()
{
    // The mark holds the number of rows written.
    QFile done(SourceFolder + QStringLiteral("written"));
    // The tables are reused only when the mark's count equals Customers, so a different ROWS value
    // writes them again.
    if (done.open(QIODevice::ReadOnly) && done.readAll().toInt() == Customers)
        return true;
    done.close();
    QDir().mkpath(SourceFolder);
    std::printf("writing %d customers and %d calls into %s (minutes) ...\n", Customers, Calls,
                qPrintable(SourceFolder));
    std::fflush(stdout);
    // Removing the mark first means only a write that gets through both tables recreates it.
    done.remove();
    // Calls are written before customers. && stops at the first failure, so no mark is written and
    // false is returned.
    return WriteRecvHisTable(SourceFolder, Version18, CallRows()) &&
           WriteMeiboTable(SourceFolder, Version18, CustomerRows()) && done.open(QIODevice::WriteOnly) &&
           done.write(QByteArray::number(Customers)) > 0;
}

// Runs as the comparison's prepare step, so the deletes are not timed.
void emptyDestination()
{
    for (const QString &table : {QStringLiteral("CsmMeibo"), QStringLiteral("RecvHis")}) {
        RunBlock(QStringLiteral("DELETE FROM ") + table);
        SettleTable(table);
    }
}

bool failed = false;

void importOurs()
{
    TImportOlder import(*DMQVDiner, nullptr);
    import.Run(Version18, SourceFolder, LongNameRule::Company);
    // Both counts must equal the generated sizes; a mismatch marks failure, but the timing goes
    // on.
    if (import.CsmImportCount != Customers || import.RecvImportCount != Calls) {
        std::fprintf(stderr, "ours: %d customers, %d calls\n", import.CsmImportCount, import.RecvImportCount);
        failed = true;
    }
}

// The raw side's statements for one table: the next key and the insert with "?" for the row's
// columns, RecNo first.
struct RawTable
{
    // Handles from prepareQuery, -1 until PrepareRawTable fills them; columns keeps the first
    // row's column names, against which the width of later rows is checked.
    int nextRecNo = -1;
    int insert = -1;
    QStringList columns;
};

std::unique_ptr<RawIsc> raw;
RawTable rawCustomers, rawCalls;

std::vector<RawIsc::Param> RawParams(qint32 recNo, const ImportRow &row)
{
    // RecNo comes first to match the statement. The values follow in the row's own order, which is
    // the placeholder order PrepareRawTable built from the first row.
    std::vector<RawIsc::Param> params{{recNo, {}, false}};
    for (const auto &[column, value] : row) {
        RawIsc::Param param;
        if (const auto *text = std::get_if<QString>(&value)) {
            param.text = FbText::Encode(*text);
            param.isText = true;
        } else if (const auto *integer = std::get_if<qint64>(&value)) {
            // Integers are bound as 32-bit numbers; a Latitude near 128000000 fits.
            param.number = static_cast<qint32>(*integer);
        } else if (const auto *date = std::get_if<QDate>(&value)) {
            param.kind = RawIsc::Param::Kind::Date;
            param.stamp.timestamp_date = FbDateTime::ToIscDate(*date);
        } else {
            // Any value that is not text, an integer or a date is taken as a QDateTime.
            const FbDateTime::Timestamp stamp = FbDateTime::ToIscTimestamp(std::get<QDateTime>(value));
            param.kind = RawIsc::Param::Kind::Timestamp;
            param.stamp = {stamp.date, stamp.time};
        }
        params.push_back(std::move(param));
    }
    return params;
}

QStringList Columns(const ImportRow &row)
{
    QStringList columns;
    for (const auto &column : row)
        columns << column.first;
    return columns;
}

// Prepares a table's statements from the mapping of its first row.
RawTable PrepareRawTable(const QString &target, const ImportRow &first)
{
    RawTable t;
    t.nextRecNo = raw->prepareQuery("EXECUTE PROCEDURE GetMaxRecNo_" + target.toLatin1());
    // Each named parameter, such as :Tel1, becomes ?, so values bind by position.
    t.insert = raw->prepareQuery(ImportInsertText(target, first)
                                     .replace(QRegularExpression(QStringLiteral(":\\w+")), QStringLiteral("?"))
                                     .toLatin1());
    t.columns = Columns(first);
    return t;
}

void prepareRaw(const QString &databaseFile)
{
    raw = std::make_unique<RawIsc>(QFile::encodeName(databaseFile));
    // Each source table is opened only long enough to map its first row. MapCall's result is
    // dereferenced, so the first call row must map to a row.
    TDMQVTesh module(Version18);
    const VersionGroup group = VersionGroupOf(Version18);
    module.OpenMeibo(SourceFolder);
    module.Meibo()->first();
    rawCustomers =
        PrepareRawTable(QStringLiteral("CsmMeibo"), MapCustomer(group, *module.Meibo(), LongNameRule::Company));
    module.OpenRecvHis(SourceFolder);
    module.RecvHis()->first();
    rawCalls = PrepareRawTable(QStringLiteral("RecvHis"), *MapCall(group, *module.RecvHis()));
}

int importRawTable(ParadoxTable &table, const RawTable &t, const std::function<std::optional<ImportRow>()> &map)
{
    table.first();
    raw->begin();
    // The key procedure runs inside the same transaction as the inserts. Its first output is the
    // first row's key, and each inserted row takes the next.
    raw->executeProcedure(t.nextRecNo);
    auto recNo = static_cast<qint32>(raw->integerAt(t.nextRecNo, 0));
    int count = 0;
    for (; !table.eof(); table.next()) {
        const std::optional<ImportRow> row = map();
        // Rows the mapping turns down are skipped and not counted.
        if (!row)
            continue;
        // A row with a different column count would not fit the prepared insert, so the import
        // stops with an exception.
        if (row->size() != t.columns.size())
            throw std::runtime_error("a row with other columns");
        raw->execute(t.insert, RawParams(recNo, *row));
        ++recNo;
        ++count;
    }
    // A table with no inserted rows is rolled back instead of committed.
    if (count > 0)
        raw->commit();
    else
        raw->rollback();
    return count;
}

void importRaw()
{
    const VersionGroup group = VersionGroupOf(Version18);
    TDMQVTesh module(Version18);
    int total = 0;
    // Record counts are read from both tables first and kept from being optimised away.
    if (module.OpenRecvHis(SourceFolder))
        total += module.RecvHis()->recordCount();
    module.CloseRecvHis();
    if (module.OpenMeibo(SourceFolder))
        total += module.Meibo()->recordCount();
    module.CloseMeibo();
    benchmark::DoNotOptimize(total);
    module.OpenMeibo(SourceFolder);
    ParadoxTable &meibo = *module.Meibo();
    // MapCustomer always yields a row, wrapped to fit importRawTable; calls go through MapCall,
    // which may yield none.
    const int customers = importRawTable(meibo, rawCustomers, [&] {
        return std::optional<ImportRow>(MapCustomer(group, meibo, LongNameRule::Company));
    });
    module.CloseMeibo();
    module.OpenRecvHis(SourceFolder);
    ParadoxTable &recvHis = *module.RecvHis();
    const int calls = importRawTable(recvHis, rawCalls, [&] { return MapCall(group, recvHis); });
    module.CloseRecvHis();
    // After both tables, the counts are checked against the generated sizes.
    if (customers != Customers || calls != Calls) {
        std::fprintf(stderr, "raw: %d customers, %d calls\n", customers, calls);
        failed = true;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    // The trailing slash is needed because file names such as written are appended directly.
    // Without FOLDER, the tables go into the temporary directory and are written again on every
    // run.
    SourceFolder =
        (argc > 1 ? QDir(QString::fromLocal8Bit(argv[1])).absolutePath() : root.path() + QStringLiteral("/old")) +
        QStringLiteral("/");
    if (argc > 2) {
        // A ROWS value that is unreadable or below 1 becomes 1.
        Customers = std::max(1, QByteArray(argv[2]).toInt());
        Calls = Customers;
    }
    TDMQVDiner dm;
    if (!OpenBenchDatabase(dm, root))
        return 1;
    if (!WriteSource()) {
        std::fprintf(stderr, "the Paradox tables could not be written\n");
        return 1;
    }
    // Prepared only after the tables exist, because their first rows decide the statements.
    prepareRaw(dm.Database->databaseName());

    PrintComparisonHeader();
    BenchComparison import{QStringLiteral("import of version 18, %1 customers and as many calls").arg(Customers),
                           importOurs, importRaw};
    import.rounds = 3;
    import.batch = 1;
    import.prepare = emptyDestination;
    // Ours may take at most 1.3 times the raw time.
    PrintComparison(Compare(import), 1.3);
    // The raw connection is released before the global is cleared and dm is destroyed.
    raw.reset();
    DMQVDiner = nullptr;
    if (failed)
        std::printf("FAILED: a side did not import every row\n");
    return failed ? 1 : 0;
}
