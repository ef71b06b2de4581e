// The customer list's database work through our code and through the raw ISC API, on one embedded
// database in a temporary folder, at 1, 10 and 100 thousand customers: the list statement with the
// default sort, without a condition and with an address condition; and the first fill of the list
// window (the list statement, then the first screen of rows through the row cache). Prints the
// ratios at the end, and the row statements run when the list scrolls to its end.
#include "bench/BenchSupport.h"
#include "bench/RawIsc.h"
#include "common/controls/OwnerDataList.h"
#include "common/database/DBInfo.h"
#include "common/database/FbText.h"
#include "common/database/FbTransaction.h"
#include "registry/MeiboLst.h"
#include "registry/model/MeiboSchCond.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int Repetitions = 3;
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

int screenRows()
{
    // A partly shown last row is drawn too.
    return list->ui.lvCsmMeibo->visibleRowCount() + 1;
}

void firstFillThroughLayer()
{
    list->RefreshList(false, true, false, false);
    OwnerDataModel *model = list->ui.lvCsmMeibo->rowModel();
    const int rows = std::min(screenRows(), list->Count());
    for (int row = 0; row < rows; ++row)
        benchmark::DoNotOptimize(model->rowTexts(row));
}

void registerSize(int rows, const char *label)
{
    const std::string size = label;
    const auto listAll = raw->prepareQuery(MeiboQuery::ListStatement(TMeiboSchCond{}, 0, true).toLatin1());
    const auto listAdrs = raw->prepareQuery(
        FbText::Encode(MeiboQuery::ListStatement(addressCondition(), 0, true).replace(QStringLiteral(":Adrs"), "?")));
    const RawIsc::Param adrs{0, FbText::Encode(AddressPart), true};
    const int rowQuery = raw->prepareQuery(list->BuildRowSelect().replace(QStringLiteral(":RecNo"), "?").toLatin1());

    benchmark::RegisterBenchmark(("ListQuery/Layer/All/" + size).c_str(), [rows](benchmark::State &state) {
        ensureCustomers(rows);
        for (auto _ : state)
            benchmark::DoNotOptimize(MeiboQuery::SelectRecNos(*DMQVDiner->SQLCsmMeibo, TMeiboSchCond{}, 0, true));
    })->Repetitions(Repetitions);
    benchmark::RegisterBenchmark(("ListQuery/Raw/All/" + size).c_str(), [rows, listAll](benchmark::State &state) {
        ensureCustomers(rows);
        for (auto _ : state)
            benchmark::DoNotOptimize(raw->selectFirstColumn(listAll, {}));
    })->Repetitions(Repetitions);
    benchmark::RegisterBenchmark(("ListQuery/Layer/Adrs/" + size).c_str(), [rows](benchmark::State &state) {
        ensureCustomers(rows);
        const TMeiboSchCond cond = addressCondition();
        for (auto _ : state)
            benchmark::DoNotOptimize(MeiboQuery::SelectRecNos(*DMQVDiner->SQLCsmMeibo, cond, 0, true));
    })->Repetitions(Repetitions);
    benchmark::RegisterBenchmark(("ListQuery/Raw/Adrs/" + size).c_str(), [rows, listAdrs,
                                                                          adrs](benchmark::State &state) {
        ensureCustomers(rows);
        for (auto _ : state)
            benchmark::DoNotOptimize(raw->selectFirstColumn(listAdrs, {adrs}));
    })->Repetitions(Repetitions);
    benchmark::RegisterBenchmark(("FirstFill/Layer/" + size).c_str(), [rows](benchmark::State &state) {
        ensureCustomers(rows);
        for (auto _ : state)
            firstFillThroughLayer();
    })->Repetitions(Repetitions);
    benchmark::RegisterBenchmark(("FirstFill/Raw/" + size).c_str(), [rows, listAll, rowQuery](benchmark::State &state) {
        ensureCustomers(rows);
        for (auto _ : state) {
            const std::vector<qint32> recNos = raw->selectFirstColumn(listAll, {});
            const auto first =
                std::vector<qint32>(recNos.begin(), recNos.begin() + std::min<qsizetype>(recNos.size(), screenRows()));
            benchmark::DoNotOptimize(raw->fetchEach(rowQuery, first));
        }
    })->Repetitions(Repetitions);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir root;
    TDMQVDiner dm;
    if (!OpenBenchDatabase(dm, root))
        return 1;
    raw = std::make_unique<RawIsc>(QFile::encodeName(dm.Database->databaseName()));
    list = new TMeiboList;
    list->show();
    QApplication::processEvents();

    const std::pair<int, const char *> sizes[] = {{1000, "1k"}, {10000, "10k"}, {100000, "100k"}};
    for (const auto &[rows, label] : sizes)
        registerSize(rows, label);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios of the best time per operation                    wall    CPU\n");
    for (const auto &[rows, label] : sizes) {
        const QString size = QString::fromLatin1(label);
        reporter.printRatio("list statement, no condition, " + size + ": ours / raw", "ListQuery/Layer/All/" + size,
                            "ListQuery/Raw/All/" + size);
        reporter.printRatio("list statement, address, " + size + ": ours / raw", "ListQuery/Layer/Adrs/" + size,
                            "ListQuery/Raw/Adrs/" + size);
        reporter.printRatio("first fill, " + size + ": ours / raw", "FirstFill/Layer/" + size, "FirstFill/Raw/" + size);
    }

    // Scrolling through 100 thousand rows to the end fetches only the rows drawn.
    ensureCustomers(100000);
    list->RefreshList(false, true, false, false);
    OwnerDataListView *view = list->ui.lvCsmMeibo;
    const qint64 before = view->rowModel()->fetchCount();
    view->viewport()->repaint();
    view->scrollToBottom();
    view->viewport()->repaint();
    std::printf("\nscroll to the end of %d rows: %lld row statements for %d rows on screen\n", list->Count(),
                static_cast<long long>(view->rowModel()->fetchCount() - before), screenRows());

    list->SetWindowMode(true);
    delete list;
    raw.reset();
    DMQVDiner = nullptr;
    return 0;
}
