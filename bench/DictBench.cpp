// The dictionaries on the real postal data through the wrappers and the stand-ins, against a plain
// linear scan of the same data: a postal-code prefix search with its city list, a whole address
// converted to its codes with coordinates, and the opening of a library with its data.
#include "common/app/Folders.h"
#include "dictionary/ConAdrsDicClass.h"
#include "dictionary/PosDicClass.h"
#include "outside/DicData/PostalDic.h"
#include "platform/Cp932.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

const QString BenchDicFolder = QStringLiteral(QVD_PROGRAM_FOLDER "/Dic/");
std::unique_ptr<PostalDic> dictionary;

// Postal codes beginning with "100" and their cities, by reading every entry.
std::size_t ScanPrefix(std::string_view prefix)
{
    std::set<std::uint32_t> cities;
    for (std::uint32_t e = 0; e < dictionary->entryCount(); ++e) {
        const PostalDicEntry &entry = dictionary->entry(e);
        if (FieldView(entry.postCode).substr(0, prefix.size()) == prefix)
            cities.insert(entry.city);
    }
    return cities.size();
}

// The entry whose prefecture, city and town begin the address, by reading every entry.
std::int64_t ScanAddress(const std::string &address)
{
    std::int64_t best = -1;
    std::size_t bestLength = 0;
    for (std::uint32_t e = 0; e < dictionary->entryCount(); ++e) {
        const PostalDicEntry &entry = dictionary->entry(e);
        const PostalDicCity &city = dictionary->city(entry.city);
        const std::string name = std::string(FieldView(city.pref)) + std::string(FieldView(city.city)) +
                                 std::string(dictionary->text(entry.town));
        if (name.size() > bestLength && address.compare(0, name.size(), name) == 0) {
            best = e;
            bestLength = name.size();
        }
    }
    return best;
}

class FigureReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration) {
                const QString name = QString::fromStdString(run.run_name.function_name);
                const double ms = run.GetAdjustedRealTime() / 1e6; // the benchmarks report in ns
                if (!best.contains(name) || ms < best[name])
                    best[name] = ms;
            }
        ConsoleReporter::ReportRuns(runs);
    }

    void Print(const char *what, const char *name, double goalMs, const char *scanName = nullptr) const
    {
        const double ms = best.value(QString::fromLatin1(name));
        std::printf("%-52s %9.4f ms  (goal %.1f ms: %s)", what, ms, goalMs, ms <= goalMs ? "met" : "MISSED");
        if (scanName && ms > 0)
            std::printf("  linear scan %.4f ms, %.0fx", best.value(QString::fromLatin1(scanName)),
                        best.value(QString::fromLatin1(scanName)) / ms);
        std::printf("\n");
    }

private:
    QMap<QString, double> best;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ProgramFolder = QStringLiteral(QVD_PROGRAM_FOLDER "/");
    dictionary =
        PostalDic::openFile(QFile::encodeName(BenchDicFolder + QLatin1String(PostalDicFileName)).toStdString());
    if (!dictionary) {
        std::fprintf(stderr, "No postal dictionary in %s: run scripts/setup and build first.\n",
                     qPrintable(BenchDicFolder));
        return 1;
    }
    std::printf("postal dictionary: %u entries in %u cities, %lld bytes\n", dictionary->entryCount(),
                dictionary->cityCount(), QFileInfo(BenchDicFolder + QLatin1String(PostalDicFileName)).size());
    // Opening a library with its data, the first time in this process: once loaded, a library that
    // uses Qt stays in memory after it is freed, so only the first opening is a true one.
    QElapsedTimer timer;
    timer.start();
    {
        TPosSearch search(ProgramFolder, BenchDicFolder);
        search.Search(QStringLiteral("1000005"));
    }
    const double openPostal = timer.nsecsElapsed() / 1e6;
    timer.restart();
    {
        TContinualAdrsSearch search(ProgramFolder, BenchDicFolder);
        search.Search(QStringLiteral("東京都千代田区丸の内１－１"));
        search.GetResult(true);
    }
    const double openConverter = timer.nsecsElapsed() / 1e6;

    const QString address = QStringLiteral("東京都千代田区丸の内１－１");
    const std::string addressBytes = Cp932::FromUnicode(address).toStdString();

    benchmark::RegisterBenchmark("PrefixSearch/Wrapper", [](benchmark::State &state) {
        TPosSearch search(ProgramFolder, BenchDicFolder);
        for (auto _ : state) {
            search.Search(QStringLiteral("100"));
            for (int i = 0; i < search.CityCount(); ++i)
                benchmark::DoNotOptimize(search.City(i).TownCount);
        }
    })->Repetitions(3);
    benchmark::RegisterBenchmark("PrefixSearch/LinearScan", [](benchmark::State &state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(ScanPrefix("100"));
    })->Repetitions(3);
    benchmark::RegisterBenchmark("AddressToCode/Wrapper", [address](benchmark::State &state) {
        TContinualAdrsSearch search(ProgramFolder, BenchDicFolder);
        for (auto _ : state) {
            search.Search(address);
            benchmark::DoNotOptimize(search.GetResult(true).Latitude);
        }
    })->Repetitions(3);
    benchmark::RegisterBenchmark("AddressToCode/LinearScan", [addressBytes](benchmark::State &state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(ScanAddress(addressBytes));
    })->Repetitions(3);
    // Opening: the library loaded from the program folder and its dictionary mapped by the first
    // search; both are released again with the object.
    benchmark::RegisterBenchmark("OpenLibrary/Dlzplst", [](benchmark::State &state) {
        for (auto _ : state) {
            TPosSearch search(ProgramFolder, BenchDicFolder);
            benchmark::DoNotOptimize(search.Search(QStringLiteral("1000005")));
        }
    })->Repetitions(3);
    // A list search's completion loads Dlmtad anew each time.
    benchmark::RegisterBenchmark("ListCompletion/Dlmtad", [](benchmark::State &state) {
        TPosSearch search(ProgramFolder, BenchDicFolder);
        search.Search(QStringLiteral("1000005"));
        search.SelectCity(0, false);
        for (auto _ : state)
            benchmark::DoNotOptimize(search.GetAddress(0, true).Latitude);
    })->Repetitions(3);

    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nbest time per operation\n");
    reporter.Print("postal-code prefix \"100\", search and city list", "PrefixSearch/Wrapper", 1.6,
                   "PrefixSearch/LinearScan");
    reporter.Print("address to codes with coordinates", "AddressToCode/Wrapper", 1.6, "AddressToCode/LinearScan");
    std::printf("%-52s %9.4f ms  (goal 100.0 ms: %s)\n", "opening Dlzplst with its data, first search", openPostal,
                openPostal <= 100 ? "met" : "MISSED");
    std::printf("%-52s %9.4f ms  (goal 100.0 ms: %s)\n", "opening DLZsCnv and Dlmtad, first conversion", openConverter,
                openConverter <= 100 ? "met" : "MISSED");
    reporter.Print("list-search completion, Dlmtad loaded anew", "ListCompletion/Dlmtad", 1.6);
    return 0;
}
