// The incoming-call road's database work through the program's own functions and through the raw
// ISC API, in alternating rounds, on one embedded database in a temporary folder with 100 thousand
// customers: storing a call with 10 thousand and with 1 million calls stored, and, at 1 million
// calls, the caller lookup and the whole dispatch of a call from the line's text to the stored row.
#include "bench/BenchDatabase.h"
#include "bench/BenchSupport.h"
#include "bench/RawIsc.h"
#include "common/database/DBInfo.h"
#include "common/text/StrFunc.h"
#include "shell/CallRoad.h"
#include "shell/CallStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// A caller's text as the line delivers it: three fields of 11 bytes, the number first.
const QByteArray LineText = QByteArrayLiteral("0300054321 00000000000      00000");
const QString StoredTel = QStringLiteral("0311112222");
const QString LookedUpTel = QStringLiteral("0300054321");

std::unique_ptr<RawIsc> raw;

// Tops the call table up to `rows` calls, numbered from 1.
void ensureCalls(int rows)
{
    RunBlock(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER; BEGIN "
                            "SELECT COALESCE(MAX(RecNo), 0) FROM RecvHis INTO :i; "
                            "WHILE (i < %1) DO BEGIN i = i + 1; "
                            "INSERT INTO RecvHis (RecNo, RecvDateTime, RecvWeek, Tel, NewRecv) "
                            "VALUES (:i, DATEADD(-:i SECOND TO CURRENT_TIMESTAMP), 1, '0311112222', '0'); END END")
                 .arg(rows));
    SettleTable(QStringLiteral("RecvHis"));
}

void fillCustomers(int rows)
{
    RunBlock(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN "
                            "WHILE (i < %1) DO BEGIN i = i + 1; "
                            "INSERT INTO CsmMeibo (RecNo, Tel1, Tel2, CorpKanji) "
                            "VALUES (:i, '03' || LPAD(:i, 8, '0'), '090' || LPAD(:i, 8, '0'), 'Corp ' || :i); "
                            "END END")
                 .arg(rows));
    SettleTable(QStringLiteral("CsmMeibo"));
}

// Storing an unregistered caller's call: the same row on both sides.
BenchComparison storeCall(const QString &what)
{
    return {what,
            [] {
                TRecvInfo info;
                info.Kind = 1;
                info.RecvDateTime = QDateTime::currentDateTime();
                info.Tel = StoredTel;
                InsertRecvHis(*DMQVDiner, info);
                benchmark::DoNotOptimize(info.RecNo);
            },
            [] { benchmark::DoNotOptimize(raw->storeCall(QDateTime::currentDateTime(), StoredTel.toLatin1(), "0")); }};
}

// The program's dispatch of an incoming call (TMainForm's handler without its windows): the
// number out of the line's text, the check that it holds digits, the caller lookup over the three
// numbers, and the call stored with the lookup's answer.
void dispatchThroughCallRoad(CallStore &calls)
{
    TRecvInfo info;
    info.Kind = 1;
    info.RecvDateTime = QDateTime::currentDateTime();
    info.Tel = CallerTel(LineText);
    if (!FilterChars(info.Tel, FILTER_DIGITS).isEmpty())
        info.Registered = IsRegisteredCaller(*DMQVDiner, info.Tel) ? 1 : 0;
    calls.store(*DMQVDiner, info);
    benchmark::DoNotOptimize(info.RecNo);
}

void dispatchRaw()
{
    const QByteArray tel = LineText.first(11).trimmed();
    const bool registered = raw->countByTel(tel) > 0;
    benchmark::DoNotOptimize(raw->storeCall(QDateTime::currentDateTime(), tel, registered ? "1" : "0"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    TDMQVDiner dm;
    if (!OpenBenchDatabase(dm, root))
        return 1;
    std::printf("filling 100k customers and 10k calls ...\n");
    std::fflush(stdout);
    fillCustomers(100000);
    ensureCalls(10000);
    raw = std::make_unique<RawIsc>(QFile::encodeName(dm.Database->databaseName()));

    PrintComparisonHeader();
    PrintComparison(Compare(storeCall(QStringLiteral("store a call, 10k calls"))), 1.2);
    std::printf("filling 1M calls ...\n");
    std::fflush(stdout);
    ensureCalls(1000000);
    PrintComparison(Compare(storeCall(QStringLiteral("store a call, 1M calls"))), 1.2);
    PrintComparison(Compare({QStringLiteral("caller lookup, 100k customers, 1M calls"),
                             [] { benchmark::DoNotOptimize(IsRegisteredCaller(*DMQVDiner, LookedUpTel)); },
                             [] { benchmark::DoNotOptimize(raw->countByTel(LookedUpTel.toLatin1())); }}),
                    1.2);
    CallStore calls;
    PrintComparison(Compare({QStringLiteral("dispatch of a call, 100k customers, 1M calls"),
                             [&calls] { dispatchThroughCallRoad(calls); }, dispatchRaw}),
                    1.2);
    raw.reset();
    DMQVDiner = nullptr;
    return 0;
}
