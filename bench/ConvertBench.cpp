// The bulk conversion of telephone numbers (TConvertKykbn::Execute) against the raw ISC API doing the
// same work in one transaction: the row counts, the four tables' selects, the same conversion of each
// number and a prepared update of each changed row. On 100 thousand customers with four numbers
// (every second customer's to convert), 100 thousand calls and 10 thousand reservations (half of
// them to convert). Before each side's round the old numbers are put back, outside the timing.
#include "bench/BenchDatabase.h"
#include "bench/BenchSupport.h"
#include "bench/RawIsc.h"
#include "common/database/DBInfo.h"
#include "common/database/FbText.h"
#include "utility/model/ConvertKykbn.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int Customers = 100000;
constexpr int Calls = 100000;
constexpr int Reservations = 10000;
constexpr int Senders = 10;
// Every second row of each table holds numbers to convert.
constexpr int ExpectedChanges = Customers / 2 + Calls / 2 + Reservations / 2 + Senders / 2;

// The numbers of a row by its RecNo ("{r}"): the old form on even rows, current numbers on odd ones.
QString Number(const char *old, const char *current)
{
    return QStringLiteral("IIF(MOD({r}, 2) = 0, %1, %2)").arg(QLatin1String(old), QLatin1String(current));
}

// The expressions with the block's variable or with the row's column.
QString InBlock(const QString &expressions)
{
    return QString(expressions).replace(QStringLiteral("{r}"), QStringLiteral(":r"));
}

const QString Tel1 = Number("'010' || LPAD({r}, 7, '0')", "'0311' || LPAD({r}, 6, '0')");
const QString Tel2 = Number("'06' || LPAD({r}, 7, '0')", "'090' || LPAD({r}, 8, '0')");
const QString Tel3 = Number("'050' || LPAD({r}, 7, '0')", "NULL");
const QString Fax = Number("'0720' || LPAD({r}, 6, '0')", "'045' || LPAD({r}, 7, '0')");
const QString CallTel = Number("'040' || LPAD({r}, 7, '0')", "'0311' || LPAD({r}, 6, '0')");
const QString Contact = Number("'080' || LPAD({r}, 7, '0')", "NULL");

void fill()
{
    RunBlock(QStringLiteral("EXECUTE BLOCK AS DECLARE r INTEGER = 0; BEGIN WHILE (r < %1) DO BEGIN r = r + 1; "
                            "INSERT INTO CsmMeibo (RecNo, Tel1, Tel2, Tel3, Fax) VALUES (:r, %2, %3, %4, %5); END END")
                 .arg(Customers)
                 .arg(InBlock(Tel1), InBlock(Tel2), InBlock(Tel3), InBlock(Fax)));
    RunBlock(QStringLiteral("EXECUTE BLOCK AS DECLARE r INTEGER = 0; BEGIN WHILE (r < %1) DO BEGIN r = r + 1; "
                            "INSERT INTO RecvHis (RecNo, RecvDateTime, RecvWeek, Tel) "
                            "VALUES (:r, DATEADD(-:r MINUTE TO CURRENT_TIMESTAMP), 1, %2); END END")
                 .arg(Calls)
                 .arg(InBlock(CallTel)));
    RunBlock(QStringLiteral("EXECUTE BLOCK AS DECLARE r INTEGER = 0; BEGIN WHILE (r < %1) DO BEGIN r = r + 1; "
                            "INSERT INTO RsvHis (RecNo, MeiboRecNo, Tel, AcptDateTime, RsvDateTime, Contact) "
                            "VALUES (:r, :r, %2, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, %3); END END")
                 .arg(Reservations)
                 .arg(InBlock(Tel2), InBlock(Contact)));
    RunBlock(QStringLiteral("EXECUTE BLOCK AS DECLARE r INTEGER = 0; BEGIN WHILE (r < %1) DO BEGIN r = r + 1; "
                            "INSERT INTO Sender (RecNo, Tel, Fax, Mobile) VALUES (:r, %2, %3, %4); END END")
                 .arg(Senders)
                 .arg(InBlock(Tel2), InBlock(Fax), InBlock(Tel1)));
}

// Puts the old numbers back on the even rows and lets the engine clean up the versions before the
// next side reads them.
void restoreOldNumbers()
{
    const QString even = QStringLiteral(" WHERE MOD(RecNo, 2) = 0");
    const auto update = [&even](const QString &table, const QString &assignments) {
        RunBlock(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                 QString(assignments).replace(QStringLiteral("{r}"), QStringLiteral("RecNo")) + even);
        SettleTable(table);
    };
    update(QStringLiteral("CsmMeibo"),
           QStringLiteral("Tel1 = %1, Tel2 = %2, Tel3 = %3, Fax = %4").arg(Tel1, Tel2, Tel3, Fax));
    update(QStringLiteral("RecvHis"), QStringLiteral("Tel = %1").arg(CallTel));
    update(QStringLiteral("RsvHis"), QStringLiteral("Tel = %1, Contact = %2").arg(Tel2, Contact));
    update(QStringLiteral("Sender"), QStringLiteral("Tel = %1, Fax = %2, Mobile = %3").arg(Tel2, Fax, Tel1));
}

bool failed = false;

void convertOurs()
{
    TConvertKykbn job;
    const int result = job.Execute();
    if (result != TConvertJob::Done || job.ChangeCount() != ExpectedChanges || job.FailedCount() != 0) {
        std::fprintf(stderr, "ours: result %d, %d changed, %d failed: %s\n", result, job.ChangeCount(),
                     job.FailedCount(), qPrintable(job.ErrorText()));
        failed = true;
    }
}

// The raw side's statements for one table: its count, its select (RecNo first) and its update (the
// columns, then RecNo).
struct RawTable
{
    int count;
    int select;
    int update;
    int columns;
};

std::unique_ptr<RawIsc> raw;
std::vector<RawTable> rawTables;

void prepareRaw(const QString &databaseFile)
{
    raw = std::make_unique<RawIsc>(QFile::encodeName(databaseFile));
    const struct
    {
        const char *table;
        QStringList columns;
    } tables[] = {{"CsmMeibo", {"Tel1", "Tel2", "Tel3", "Fax"}},
                  {"RsvHis", {"Tel", "Contact"}},
                  {"RecvHis", {"Tel"}},
                  {"Sender", {"Tel", "Fax", "Mobile"}}};
    for (const auto &t : tables) {
        const QByteArray table(t.table);
        const QByteArray columns = t.columns.join(QStringLiteral(", ")).toLatin1();
        const QByteArray assignments = t.columns.join(QStringLiteral(" = ?, ")).toLatin1() + " = ?";
        rawTables.push_back({raw->prepareQuery("SELECT COUNT(RecNo) AS SearchCount FROM " + table),
                             raw->prepareQuery("SELECT RecNo, " + columns + " FROM " + table),
                             raw->prepareQuery("UPDATE " + table + " SET " + assignments + " WHERE RecNo = ?"),
                             static_cast<int>(t.columns.size())});
    }
}

// The conversion of one stored number, as the job converts it.
QString Converted(const QString &stored)
{
    if (stored.isEmpty() || !stored.startsWith(u'0'))
        return stored;
    const QString converted = TConvertKykbn::Convert0720(TConvertKykbn::ConvertPrefix(stored));
    return converted.compare(stored, Qt::CaseInsensitive) == 0 ? stored : converted;
}

void convertRaw()
{
    raw->begin();
    qint64 rows = 0;
    for (const RawTable &t : rawTables)
        raw->forEachRow(t.count, [&] { rows += raw->integerAt(t.count, 0); });
    int changed = 0;
    for (const RawTable &t : rawTables) {
        raw->forEachRow(t.select, [&] {
            std::vector<RawIsc::Param> params;
            bool differs = false;
            for (int column = 1; column <= t.columns; ++column) {
                const QByteArray bytes = raw->textAt(t.select, column);
                const QString stored = FbText::Decode(bytes.constData(), bytes.size());
                const QString value = Converted(stored);
                differs = differs || value != stored;
                RawIsc::Param param{0, FbText::Encode(value), true};
                if (raw->isNullAt(t.select, column) && value.isEmpty())
                    param.kind = RawIsc::Param::Kind::Null;
                params.push_back(param);
            }
            if (!differs)
                return;
            params.push_back({static_cast<qint32>(raw->integerAt(t.select, 0)), {}, false});
            raw->execute(t.update, params);
            ++changed;
        });
    }
    if (changed > 0)
        raw->commit();
    else
        raw->rollback();
    benchmark::DoNotOptimize(rows);
    if (changed != ExpectedChanges) {
        std::fprintf(stderr, "raw: %d changed\n", changed);
        failed = true;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    TDMQVDiner dm;
    if (!OpenBenchDatabase(dm, root))
        return 1;
    std::printf("filling %d customers, %d calls, %d reservations ...\n", Customers, Calls, Reservations);
    std::fflush(stdout);
    fill();
    prepareRaw(dm.Database->databaseName());

    PrintComparisonHeader();
    BenchComparison conversion{QStringLiteral("number conversion, 100k customers, 100k calls"), convertOurs,
                               convertRaw};
    conversion.rounds = 7;
    conversion.batch = 1;
    conversion.prepare = restoreOldNumbers;
    PrintComparison(Compare(conversion), 1.3);
    raw.reset();
    DMQVDiner = nullptr;
    if (failed)
        std::printf("FAILED: a side did not convert the expected rows\n");
    return failed ? 1 : 0;
}
