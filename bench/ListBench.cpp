// The customer list's database work through the window and through the raw ISC API, in
// alternating rounds, on one embedded database in a temporary folder, at 1, 10 and 100 thousand
// customers: the list statement with the default sort, without a condition and with an address
// condition; the window's first fill (the list statement, the first row selected, the first screen
// painted); and the rows of each screen fetched when paging down. The raw side fetches exactly the
// rows the window fetched in the same round, with the same statements. At 100 thousand customers,
// a whole pass page by page, scrolled and painted, gives its time, the statements run and the
// resident memory against the first fill's.
// The call-history list at 10 thousand and 1 million calls with 100 thousand customers: its first
// fill (the rows of the list without a filter, then the first screen's rows one statement each)
// against the raw API running the same two statements for the same rows; then a scroll to the end
// of the million with the row statements it ran, and the row statement's plan on the empty database.
#include "bench/BenchDatabase.h"
#include "bench/BenchSupport.h"
#include "bench/RawIsc.h"
#include "common/controls/OwnerDataList.h"
#include "common/database/DBInfo.h"
#include "common/database/FbText.h"
#include "common/database/FbTransaction.h"
#include "history/RecvHisLst.h"
#include "history/model/RecvHisQuery.h"
#include "registry/MeiboLst.h"
#include "registry/model/MeiboSchCond.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>
#include <map>

namespace {

const QString AddressPart = QStringLiteral("千代田");

std::unique_ptr<RawIsc> raw;
TMeiboList *list = nullptr;

int customerCount()
{
    FbStatement &work = *DMQVDiner->SQLWork;
    FbTransaction transaction(*DMQVDiner->Database);
    work.setSql(QStringLiteral("SELECT COUNT(*) FROM CsmMeibo"));
    work.execute();
    return static_cast<int>(work.field(0).asInteger());
}

// Tops the customers up to `rows`; one in ten lives in the address searched for.
void ensureCustomers(int rows)
{
    const int have = customerCount();
    if (have >= rows)
        return;
    RunBlock(
        QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = %1; BEGIN WHILE (i < %2) DO BEGIN i = i + 1; "
                       "INSERT INTO CsmMeibo (RecNo, Tel1, Tel2, Pos, Tdfkn, Adrs1, Adrs2, Customer, Rank, "
                       "CorpKanji, NameKanji, NameKana, Birth, AddDate) VALUES (:i, '03' || LPAD(:i, 8, '0'), "
                       "'090' || LPAD(:i, 8, '0'), LPAD(MOD(:i, 9999999), 7, '0'), '東京都', "
                       "IIF(MOD(:i, 10) = 0, '千代田区', '世田谷区'), '桜丘' || MOD(:i, 50) || '－' || MOD(:i, 20), "
                       "MOD(:i, 2), 'A', '株式会社' || :i, '@5C71@7530', 'ﾔﾏﾀﾞ' || :i, '1980-01-01', "
                       "'2024-01-01'); END END")
            .arg(have)
            .arg(rows));
    FbStatement &work = *DMQVDiner->SQLWork;
    FbTransaction transaction(*DMQVDiner->Database);
    work.setSql(QStringLiteral("SELECT COUNT(*) FROM CsmMeibo WHERE Tdfkn || Adrs1 || Adrs2 LIKE '%x%'"));
    work.execute();
}

TMeiboSchCond addressCondition()
{
    TMeiboSchCond cond;
    cond.Active = true;
    cond.Adrs = AddressPart;
    return cond;
}

OwnerDataListView *view()
{
    return list->ui.lvCsmMeibo;
}

// The rows the window asked for, fetch by fetch, during the operation running now; then, per
// operation of ours, its fetches for the raw side to fetch the same.
std::vector<std::vector<int>> fetchedNow;
std::deque<std::vector<std::vector<int>>> toReplay;

void recordFetches()
{
    OwnerDataModel *model = view()->rowModel();
    model->OnFetchRows = [fetch = model->OnFetchRows](const std::vector<int> &rows) {
        fetchedNow.push_back(rows);
        return fetch(rows);
    };
}

void recorded(const std::function<void()> &work)
{
    fetchedNow.clear();
    work();
    toReplay.push_back(std::move(fetchedNow));
    fetchedNow.clear();
}

// The window's rows statement for a number of keys, prepared once on the raw side.
int rawRowsQuery(int keys)
{
    static std::map<int, int> prepared;
    const auto found = prepared.find(keys);
    if (found != prepared.end())
        return found->second;
    const QString sql = list->BuildRowSelect(keys).replace(QRegularExpression(QStringLiteral(":K\\d+")), "?");
    return prepared[keys] = raw->prepareQuery(FbText::Encode(sql));
}

// The fetches of one operation of ours: each in one statement in one transaction, the keys
// rounded up to a power of two with the last one repeated, as the window does.
void replayOne()
{
    const std::vector<std::vector<int>> fetches = std::move(toReplay.front());
    toReplay.pop_front();
    for (const std::vector<int> &rows : fetches) {
        int keys = 1;
        while (keys < static_cast<int>(rows.size()))
            keys *= 2;
        std::vector<RawIsc::Param> params;
        for (int k = 0; k < keys; ++k)
            params.push_back({list->RecNoAt(rows[std::min<size_t>(k, rows.size() - 1)]), {}, false});
        benchmark::DoNotOptimize(raw->selectFirstColumn(rawRowsQuery(keys), params));
    }
}

// What the window does when it opens: the list with new columns, the first row selected, the
// first screen painted.
void firstFill()
{
    list->RefreshList(true, true, false, false);
    list->SelectItem(0, true, false, false);
    view()->viewport()->repaint();
}

// The window's fetching of the next screen down, as its painting asks for it: the rows statement,
// the texts and the cache, without the drawing. After the last screen the texts are dropped and
// the pages start again from the top.
int pagingTop = 0;

void pageDown()
{
    const int screen = view()->visibleRowCount();
    pagingTop += screen;
    if (pagingTop >= list->Count()) {
        pagingTop = 0;
        view()->rowModel()->dropTexts();
    }
    view()->rowModel()->fetchRows(pagingTop, screen + 1);
}

void compareSize(int rows, const QString &size, int listAll, int listAdrs)
{
    ensureCustomers(rows);
    const RawIsc::Param adrs{0, FbText::Encode(AddressPart), true};
    PrintComparison(Compare({"list statement, no condition, " + size,
                             [] {
                                 benchmark::DoNotOptimize(
                                     MeiboQuery::SelectRecNos(*DMQVDiner->SQLCsmMeibo, TMeiboSchCond{}, 0, true));
                             },
                             [listAll] { benchmark::DoNotOptimize(raw->selectFirstColumn(listAll, {})); }}),
                    1.3);
    PrintComparison(Compare({"list statement, address, " + size,
                             [cond = addressCondition()] {
                                 benchmark::DoNotOptimize(
                                     MeiboQuery::SelectRecNos(*DMQVDiner->SQLCsmMeibo, cond, 0, true));
                             },
                             [listAdrs, adrs] { benchmark::DoNotOptimize(raw->selectFirstColumn(listAdrs, {adrs})); }}),
                    1.3);
    PrintComparison(Compare({"first fill of the window, " + size, [] { recorded(firstFill); },
                             [listAll] {
                                 benchmark::DoNotOptimize(raw->selectFirstColumn(listAll, {}));
                                 replayOne();
                             }}),
                    1.3);
    pagingTop = 0;
    PrintComparison(Compare({"paging down, the rows of a screen, " + size, [] { recorded(pageDown); }, replayOne}),
                    1.3);
}

// A whole pass page by page through 100 thousand customers right after the first fill, in a
// process of its own so that no earlier work has grown the heap: the statements run and the
// resident memory gained.
void wholePass()
{
    ensureCustomers(100000);
    firstFill();
    const long firstFillKb = ResidentKb();
    const qint64 fetchesBefore = view()->rowModel()->fetchCount();
    const int screen = view()->visibleRowCount();
    int pages = 0;
    QElapsedTimer timer;
    timer.start();
    for (int top = screen; top < list->Count(); top += screen, ++pages) {
        view()->scrollRowToTop(top);
        view()->viewport()->repaint();
    }
    const qint64 passMs = timer.elapsed();
    fetchedNow.clear();
    const long afterKb = ResidentKb();
    std::printf("whole pass page by page, %d rows, %d pages of %d rows, scrolled and painted: %lld ms, %lld row "
                "statements; resident memory "
                "%ld MB after the first fill, %ld MB after the pass: %+.1f MB (goal <= 16 MB: %s)  load %s\n",
                list->Count(), pages, screen, passMs,
                static_cast<long long>(view()->rowModel()->fetchCount() - fetchesBefore), firstFillKb / 1024,
                afterKb / 1024, (afterKb - firstFillKb) / 1024.0, afterKb - firstFillKb <= 16 * 1024 ? "met" : "MISSED",
                qPrintable(MachineLoad().section(u' ', 0, 0)));
}

// ---- the call-history list ------------------------------------------------------------------

TRecvHisList *calls = nullptr;
std::vector<qint32> callRowsFetched;
std::deque<std::vector<qint32>> callReplay;

OwnerDataListView *callView()
{
    return calls->ui.lvRecvHis;
}

int callCount()
{
    FbStatement &work = *DMQVDiner->SQLWork;
    FbTransaction transaction(*DMQVDiner->Database);
    work.setSql(QStringLiteral("SELECT COUNT(*) FROM RecvHis"));
    work.execute();
    return static_cast<int>(work.field(0).asInteger());
}

// Tops the calls up to `rows`, a minute apart; every third number belongs to a customer.
void ensureCalls(int rows)
{
    const int have = callCount();
    if (have >= rows)
        return;
    RunBlock(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = %1; DECLARE t TIMESTAMP; BEGIN WHILE (i < %2) DO "
                            "BEGIN i = i + 1; t = DATEADD(MINUTE, :i, TIMESTAMP '2020-01-01 00:00:00'); "
                            "INSERT INTO RecvHis (RecNo, RecvDateTime, RecvWeek, Tel, NewRecv) VALUES (:i, :t, "
                            "EXTRACT(WEEKDAY FROM :t) + 1, IIF(MOD(:i, 3) = 0, '03' || LPAD(MOD(:i, 100000) + 1, 8, "
                            "'0'), '06' || LPAD(:i, 8, '0')), IIF(MOD(:i, 3) = 0, '1', '0')); END END")
                 .arg(have)
                 .arg(rows));
}

void recordCallFetches()
{
    OwnerDataModel *model = callView()->rowModel();
    model->OnFetchRow = [fetch = model->OnFetchRow](int row) {
        callRowsFetched.push_back(calls->RecNoAt(row));
        return fetch(row);
    };
}

// What the window does for its first fill: the rows, the first row selected, the first screen painted.
void callFirstFill()
{
    callRowsFetched.clear();
    calls->RefreshList(false);
    callView()->viewport()->repaint();
    callReplay.push_back(std::move(callRowsFetched));
    callRowsFetched.clear();
}

void compareCalls(int rows, const QString &size, int recNos, int rowStatement)
{
    ensureCalls(rows);
    PrintComparison(Compare({"call history first fill, " + size + " calls, 100k customers", callFirstFill,
                             [recNos, rowStatement] {
                                 benchmark::DoNotOptimize(raw->selectFirstColumn(recNos, {}));
                                 const std::vector<qint32> keys = std::move(callReplay.front());
                                 callReplay.pop_front();
                                 benchmark::DoNotOptimize(raw->fetchEach(rowStatement, keys));
                             }}),
                    1.3);
}

// Scrolls from the first fill to the end of the list: only the rows drawn are fetched.
void scrollCallsToTheEnd()
{
    callFirstFill();
    callReplay.clear();
    const qint64 before = callView()->rowModel()->fetchCount();
    QElapsedTimer timer;
    timer.start();
    callView()->scrollRowToTop(calls->Count() - 1);
    callView()->viewport()->repaint();
    std::printf("call history, %d calls: scrolled to the end in %lld ms, %lld row statements (%d rows on a screen)  "
                "load %s\n",
                calls->Count(), timer.elapsed(), static_cast<long long>(callView()->rowModel()->fetchCount() - before),
                callView()->visibleRowCount(), qPrintable(MachineLoad().section(u' ', 0, 0)));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    TDMQVDiner dm;
    if (!OpenBenchDatabase(dm, root))
        return 1;
    raw = std::make_unique<RawIsc>(QFile::encodeName(dm.Database->databaseName()));
    list = new TMeiboList;
    list->show();
    QApplication::processEvents();
    recordFetches();
    const int callRecNos = raw->prepareQuery(RecNosSql(ClearedCondition()).toLatin1());
    const int callRow = raw->prepareQuery(QString(RecvHisRowSql).replace(QStringLiteral(":RecNo"), "?").toLatin1());
    const int listAll = raw->prepareQuery(MeiboQuery::ListStatement(TMeiboSchCond{}, 0, true).toLatin1());
    const int listAdrs = raw->prepareQuery(
        FbText::Encode(MeiboQuery::ListStatement(addressCondition(), 0, true).replace(QStringLiteral(":Adrs"), "?")));

    if (QCoreApplication::arguments().contains(QStringLiteral("--whole-pass"))) {
        wholePass();
    } else {
        PrintComparisonHeader();
        const std::pair<int, const char *> sizes[] = {{1000, "1k"}, {10000, "10k"}, {100000, "100k"}};
        std::printf("call history row statement on the empty database: %s\n", raw->plan(callRow).constData());
        for (const auto &[rows, label] : sizes)
            compareSize(rows, QString::fromLatin1(label), listAll, listAdrs);
        calls = new TRecvHisList;
        calls->show();
        QApplication::processEvents();
        recordCallFetches();
        compareCalls(10000, QStringLiteral("10k"), callRecNos, callRow);
        compareCalls(1000000, QStringLiteral("1M"), callRecNos, callRow);
        scrollCallsToTheEnd();
        delete calls;
        std::fflush(stdout);
        QProcess::execute(QCoreApplication::applicationFilePath(), {QStringLiteral("--whole-pass")});
    }

    list->SetWindowMode(true);
    delete list;
    raw.reset();
    DMQVDiner = nullptr;
    return 0;
}
