// The incoming-call road's database work through our layer and through the raw ISC API, on one
// embedded database in a temporary folder: storing a call with 10 thousand and 1 million calls
// stored, and the caller lookup among 100 thousand customers. Prints layer/raw ratios at the end.
#include "bench/BenchSupport.h"
#include "bench/RawIsc.h"
#include "common/database/DBInfo.h"
#include "common/database/FbTransaction.h"
#include "shell/CallRoad.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QString StoreNextRecNo = QStringLiteral("EXECUTE PROCEDURE GetMaxRecNo_RecvHis");
const QString StoreInsert =
    QStringLiteral(" INSERT INTO RecvHis (   RecNo, RecvDateTime, RecvWeek, Tel, NewRecv) VALUES ( "
                   "  :RecNo, :RecvDateTime, :RecvWeek, :Tel, :NewRecv)");
const QString CountByTel =
    QStringLiteral(" SELECT COUNT(RecNo) AS SearchCount FROM CsmMeibo   WHERE Tel1 = :Tel OR Tel2 = "
                   ":Tel OR Tel3 = :Tel");
const QString LookedUpTel = QStringLiteral("0300054321");

constexpr int Repetitions = 3;

std::unique_ptr<RawIsc> raw;

// Reads a freshly filled table once, so the engine's clean-up after the bulk insert happens
// before the timing and not during it.
void settle(const QString &table)
{
    FbStatement &work = *DMQVDiner->SQLWork;
    FbTransaction transaction(*DMQVDiner->Database);
    work.setSql(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    work.execute();
}

// TMainForm::SaveRecvHis's work: next number in a transaction of its own, then the insert.
void storeCallThroughLayer()
{
    FbStatement &q = *DMQVDiner->SQLRecvHis;
    qint64 recNo = 0;
    {
        FbTransaction transaction(*DMQVDiner->Database);
        q.setSql(StoreNextRecNo);
        q.execute();
        recNo = q.field(QStringLiteral("MaxRecNo")).asInteger();
    }
    const QDateTime now = QDateTime::currentDateTime();
    FbTransaction transaction(*DMQVDiner->Database);
    q.setSql(StoreInsert);
    q.param(QStringLiteral("RecNo")).setInteger(recNo);
    q.param(QStringLiteral("RecvDateTime")).setDateTime(now);
    q.param(QStringLiteral("RecvWeek")).setInteger(now.date().dayOfWeek() % 7 + 1);
    q.param(QStringLiteral("Tel")).setString(QStringLiteral("0311112222"));
    q.param(QStringLiteral("NewRecv")).setString(QStringLiteral("0"));
    q.execute();
    transaction.commit();
}

// Tops the call table up to `rows` calls, numbered from 1, and stores a few calls both ways so
// the first timed calls do not pay for the bulk insert's after-effects.
void ensureCalls(int rows)
{
    {
        FbStatement &work = *DMQVDiner->SQLWork;
        FbTransaction transaction(*DMQVDiner->Database);
        work.setSql(QStringLiteral("SELECT MAX(RecNo) FROM RecvHis"));
        work.execute();
        if (work.field(0).asInteger() >= rows)
            return;
    }
    RunBlock(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER; BEGIN "
                            "SELECT COALESCE(MAX(RecNo), 0) FROM RecvHis INTO :i; "
                            "WHILE (i < %1) DO BEGIN i = i + 1; "
                            "INSERT INTO RecvHis (RecNo, RecvDateTime, RecvWeek, Tel, NewRecv) "
                            "VALUES (:i, DATEADD(-:i SECOND TO CURRENT_TIMESTAMP), 1, '0311112222', '0'); END END")
                 .arg(rows));
    settle(QStringLiteral("RecvHis"));
    for (int i = 0; i < 200; ++i) {
        storeCallThroughLayer();
        raw->storeCall(QDateTime::currentDateTime(), "0311112222");
    }
}

void fillCustomers(int rows)
{
    RunBlock(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN "
                            "WHILE (i < %1) DO BEGIN i = i + 1; "
                            "INSERT INTO CsmMeibo (RecNo, Tel1, Tel2, CorpKanji) "
                            "VALUES (:i, '03' || LPAD(:i, 8, '0'), '090' || LPAD(:i, 8, '0'), 'Corp ' || :i); "
                            "END END")
                 .arg(rows));
    settle(QStringLiteral("CsmMeibo"));
}

qint64 countThroughLayer()
{
    FbStatement &q = *DMQVDiner->SQLRecvHis;
    FbTransaction transaction(*DMQVDiner->Database);
    q.setSql(CountByTel);
    q.param(QStringLiteral("Tel")).setString(LookedUpTel);
    q.execute();
    return q.field(QStringLiteral("SearchCount")).asInteger();
}

void registerStoreCall(int rows, const char *label)
{
    benchmark::RegisterBenchmark((std::string("StoreCall/Layer/") + label).c_str(), [rows](benchmark::State &state) {
        ensureCalls(rows);
        for (auto _ : state)
            storeCallThroughLayer();
    })->Repetitions(Repetitions);
    benchmark::RegisterBenchmark((std::string("StoreCall/Raw/") + label).c_str(), [rows](benchmark::State &state) {
        ensureCalls(rows);
        for (auto _ : state)
            benchmark::DoNotOptimize(raw->storeCall(QDateTime::currentDateTime(), "0311112222"));
    })->Repetitions(Repetitions);
}

// The whole database work of one incoming call as the dispatch does it: the caller lookup over the
// three numbers, the next record number and the insert with its commit.
void dispatchThroughCallRoad()
{
    TRecvInfo info;
    info.Kind = 1;
    info.RecvDateTime = QDateTime::currentDateTime();
    info.Tel = LookedUpTel;
    info.Registered = IsRegisteredCaller(*DMQVDiner, info.Tel) ? 1 : 0;
    InsertRecvHis(*DMQVDiner, info);
    benchmark::DoNotOptimize(info.RecNo);
}

void dispatchRaw()
{
    benchmark::DoNotOptimize(raw->countByTel("0300054321"));
    benchmark::DoNotOptimize(raw->storeCall(QDateTime::currentDateTime(), "0300054321"));
}


} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir root;
    TDMQVDiner dm;
    if (!OpenBenchDatabase(dm, root))
        return 1;
    fillCustomers(100000);
    raw = std::make_unique<RawIsc>(QFile::encodeName(dm.Database->databaseName()));

    benchmark::RegisterBenchmark("CountByTel/Layer/100k", [](benchmark::State &state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(countThroughLayer());
    })->Repetitions(Repetitions);
    benchmark::RegisterBenchmark("CountByTel/Raw/100k", [](benchmark::State &state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(raw->countByTel("0300054321"));
    })->Repetitions(Repetitions);
    registerStoreCall(10000, "10k");
    registerStoreCall(1000000, "1M");
    benchmark::RegisterBenchmark("CallRoad/Layer/1M", [](benchmark::State &state) {
        ensureCalls(1000000);
        for (auto _ : state)
            dispatchThroughCallRoad();
    })->Repetitions(Repetitions);
    benchmark::RegisterBenchmark("CallRoad/Raw/1M", [](benchmark::State &state) {
        ensureCalls(1000000);
        for (auto _ : state)
            dispatchRaw();
    })->Repetitions(Repetitions);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios of the best time per operation                wall    CPU\n");
    reporter.printRatio("caller lookup, 100k customers: layer / raw", "CountByTel/Layer/100k", "CountByTel/Raw/100k");
    reporter.printRatio("store a call, 10k calls: layer / raw", "StoreCall/Layer/10k", "StoreCall/Raw/10k");
    reporter.printRatio("store a call, 1M calls: layer / raw", "StoreCall/Layer/1M", "StoreCall/Raw/1M");
    reporter.printRatio("store a call through the layer: 1M / 10k", "StoreCall/Layer/1M", "StoreCall/Layer/10k");
    reporter.printRatio("store a call raw: 1M / 10k", "StoreCall/Raw/1M", "StoreCall/Raw/10k");
    reporter.printRatio("dispatch of a call, 1M calls, 100k customers: road / raw", "CallRoad/Layer/1M",
                        "CallRoad/Raw/1M");
    raw.reset();
    DMQVDiner = nullptr;
    return 0;
}
