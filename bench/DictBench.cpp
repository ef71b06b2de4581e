// The dictionaries on the real postal data through the wrappers and the stand-ins: a postal-code
// prefix search as the user sees it (the cities and the first city's towns) and a whole address
// converted to its codes with coordinates, each against a plain linear scan of the same data in
// alternating rounds; a list-search completion; and the opening of each library with its data and
// first search, cold: in a fresh process per round.
//   bench_dict                      the whole benchmark
//   bench_dict --open postal|converter   one opening, its milliseconds on standard output
#include "bench/BenchSupport.h"
#include "common/app/Folders.h"
#include "dictionary/ConAdrsDicClass.h"
#include "dictionary/PosDicClass.h"
#include "outside/DicData/PostalDic.h"
#include "platform/Cp932.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

const QString BenchDicFolder = QStringLiteral(QVD_PROGRAM_FOLDER "/Dic/");
const QString Address = QStringLiteral("東京都千代田区丸の内１－１");
constexpr int Rounds = 15;
std::unique_ptr<PostalDic> dictionary;

// The cities of the postal codes beginning with the prefix and the towns of the first of them, by
// reading every entry.
std::size_t ScanPrefix(std::string_view prefix)
{
    std::set<std::uint32_t> cities;
    std::vector<std::uint32_t> found;
    for (std::uint32_t e = 0; e < dictionary->entryCount(); ++e) {
        const PostalDicEntry &entry = dictionary->entry(e);
        if (FieldView(entry.postCode).substr(0, prefix.size()) == prefix) {
            cities.insert(entry.city);
            found.push_back(e);
        }
    }
    std::size_t towns = 0;
    if (!cities.empty())
        for (const std::uint32_t e : found)
            towns += dictionary->entry(e).city == *cities.begin() && dictionary->entry(e).name == 0;
    return cities.size() + towns;
}

// Whether text continues with part at offset, moving offset past it.
bool Continues(std::string_view text, std::size_t &offset, std::string_view part)
{
    if (text.substr(offset, part.size()) != part)
        return false;
    offset += part.size();
    return true;
}

// The entry whose prefecture, city and town begin the address, by reading every entry.
std::int64_t ScanAddress(std::string_view address)
{
    std::int64_t best = -1;
    std::size_t bestLength = 0;
    for (std::uint32_t e = 0; e < dictionary->entryCount(); ++e) {
        const PostalDicEntry &entry = dictionary->entry(e);
        const PostalDicCity &city = dictionary->city(entry.city);
        std::size_t length = 0;
        if (Continues(address, length, FieldView(city.pref)) && Continues(address, length, FieldView(city.city)) &&
            Continues(address, length, dictionary->text(entry.town)) && length > bestLength) {
            best = e;
            bestLength = length;
        }
    }
    return best;
}

// One opening of a library with its data and its first search, in this fresh process.
int OpenOnce(const QString &which)
{
    QElapsedTimer timer;
    timer.start();
    if (which == QLatin1String("postal")) {
        TPosSearch search(ProgramFolder, BenchDicFolder);
        search.Search(QStringLiteral("1000005"));
    } else if (which == QLatin1String("converter")) {
        TContinualAdrsSearch search(ProgramFolder, BenchDicFolder);
        search.Search(Address);
        search.GetResult(true);
    } else {
        return 2;
    }
    std::printf("%.4f\n", static_cast<double>(timer.nsecsElapsed()) / 1e6);
    return 0;
}

// The openings in fresh processes, postal and converter in turn; false when a child failed.
bool MeasureOpenings()
{
    std::vector<double> postal, converter;
    for (int round = 0; round < Rounds; ++round)
        for (auto *times : {&postal, &converter}) {
            QProcess child;
            child.start(
                QCoreApplication::applicationFilePath(),
                {QStringLiteral("--open"), times == &postal ? QStringLiteral("postal") : QStringLiteral("converter")});
            bool ok = false;
            const double ms = child.waitForFinished(60000) && child.exitCode() == 0
                                  ? child.readAllStandardOutput().trimmed().toDouble(&ok)
                                  : 0;
            if (!ok) {
                std::fprintf(stderr, "bench_dict: an opening failed: %s\n", child.readAllStandardError().constData());
                return false;
            }
            times->push_back(ms);
        }
    PrintTime(QStringLiteral("opening Dlzplst with its data, cold"), SpreadOf(postal), Rounds, 100);
    PrintTime(QStringLiteral("opening DLZsCnv and Dlmtad with their data, cold"), SpreadOf(converter), Rounds, 100);
    return true;
}

// A list search's completion, which loads Dlmtad anew each time.
void MeasureCompletion()
{
    TPosSearch search(ProgramFolder, BenchDicFolder);
    search.Search(QStringLiteral("1000005"));
    search.SelectCity(0, false);
    std::vector<double> ms;
    for (int round = 0; round <= Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(search.GetAddress(0, true).Latitude);
        if (round > 0) // the first is the warm-up
            ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    PrintTime(QStringLiteral("list-search completion, Dlmtad loaded anew"), SpreadOf(ms), Rounds, 1.6);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ProgramFolder = QStringLiteral(QVD_PROGRAM_FOLDER "/");
    if (argc == 3 && QByteArray(argv[1]) == "--open")
        return OpenOnce(QString::fromLatin1(argv[2]));
    dictionary =
        PostalDic::openFile(QFile::encodeName(BenchDicFolder + QLatin1String(PostalDicFileName)).toStdString());
    if (!dictionary) {
        std::fprintf(stderr, "No postal dictionary in %s: run scripts/setup and build first.\n",
                     qPrintable(BenchDicFolder));
        return 1;
    }
    std::printf("postal dictionary: %u entries in %u cities, %lld bytes\n", dictionary->entryCount(),
                dictionary->cityCount(), QFileInfo(BenchDicFolder + QLatin1String(PostalDicFileName)).size());
    PrintComparisonHeader();

    TPosSearch postal(ProgramFolder, BenchDicFolder);
    const BenchFigures prefix = Compare({QStringLiteral("postal-code prefix \"100\": wrapper / linear scan"),
                                         [&postal] {
                                             postal.Search(QStringLiteral("100"));
                                             for (int i = 0; i < postal.CityCount(); ++i)
                                                 benchmark::DoNotOptimize(postal.City(i).TownCount);
                                             postal.SelectCity(0, false);
                                             for (int i = 0; i < postal.TownCount(); ++i)
                                                 benchmark::DoNotOptimize(postal.Town(i));
                                         },
                                         [] { benchmark::DoNotOptimize(ScanPrefix("100")); }});
    PrintComparison(prefix, 0);
    PrintTime(QStringLiteral("postal-code prefix, cities and first city's towns"), prefix.oursMs, prefix.rounds, 1.6);

    TContinualAdrsSearch converter(ProgramFolder, BenchDicFolder);
    const std::string addressBytes = Cp932::FromUnicode(Address).toStdString();
    const BenchFigures toCode = Compare({QStringLiteral("address to codes: wrapper / linear scan"),
                                         [&converter] {
                                             converter.Search(Address);
                                             benchmark::DoNotOptimize(converter.GetResult(true).Latitude);
                                         },
                                         [&addressBytes] { benchmark::DoNotOptimize(ScanAddress(addressBytes)); }});
    PrintComparison(toCode, 0);
    PrintTime(QStringLiteral("address to codes with coordinates"), toCode.oursMs, toCode.rounds, 1.6);

    MeasureCompletion();
    return MeasureOpenings() ? 0 : 1;
}
