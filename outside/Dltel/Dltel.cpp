// Dltel.so: the exchange-code dictionary. A small sample file (Dic/Dltel.txt) maps number prefixes to
// cities, the longest prefix winning; the towns of a city come from the postal dictionary, 20 at a
// time.
#include "outside/DicData/StandInSupport.h"

#include "dictionary/DicLibInterface.h"

#include "platform/Cp932.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace {

// One usable row of the sample: its first field as the prefix, and the dictionary cities named by
// the later fields.
struct Exchange
{
    QByteArray prefix;
    std::vector<std::uint32_t> cities; // indexes into the postal dictionary
};

// The sample's exchanges that name cities of the dictionary, read once per folder.
const std::vector<Exchange> *Exchanges(const char *dicFolder, const PostalDic &dic)
{
    // Keyed by the folder bytes as passed. A folder whose Dltel.txt cannot be opened is not
    // stored, so later calls try it again.
    static QHash<QByteArray, std::vector<Exchange>> read;
    const QByteArray folder(dicFolder ? dicFolder : "");
    const auto it = read.constFind(folder);
    if (it != read.constEnd())
        return &*it;
    QFile file(QFile::decodeName(folder) + QStringLiteral("Dltel.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    std::vector<Exchange> exchanges;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // Empty parts are skipped, so runs of tabs or trailing tabs add no empty names. A blank
        // line, a line with a prefix only, or one starting with # is passed over.
        const QStringList fields = QString::fromUtf8(line).trimmed().split(u'\t', Qt::SkipEmptyParts);
        if (fields.size() < 2 || fields[0].startsWith(u'#'))
            continue;
        Exchange exchange{fields[0].toLatin1(), {}};
        for (const QString &name : fields.mid(1)) {
            const QByteArray bytes = Cp932::FromUnicode(name.trimmed());
            // Each name is compared, in CP932 bytes, with the prefecture followed by the city of
            // every dictionary city; a name that matches no city adds nothing.
            for (std::uint32_t c = 0; c < dic.cityCount(); ++c) {
                const PostalDicCity &city = dic.city(c);
                if (std::string(FieldView(city.pref)) + std::string(FieldView(city.city)) == bytes.toStdString())
                    exchange.cities.push_back(c);
            }
        }
        // An exchange whose names matched no city is still kept; FindExchange passes over it.
        exchanges.push_back(std::move(exchange));
    }
    return &*read.insert(folder, std::move(exchanges));
}

// The exchange of the number: 0 found, 4 not a number, 8 none, 5 no data.
std::int32_t FindExchange(const char *digits, const char *dicFolder, const PostalDic *&dic, const Exchange *&found)
{
    // At least two digits with a leading zero: "03" passes, while "3", "0" or anything with a
    // non-digit answers 4.
    const std::string_view number(digits ? digits : "");
    if (number.size() < 2 || number[0] != '0' ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 4;
    dic = PostalDic::open(dicFolder);
    const std::vector<Exchange> *exchanges = dic ? Exchanges(dicFolder, *dic) : nullptr;
    // A postal dictionary that cannot be opened and a missing Dltel.txt both answer StandInNoData.
    if (!exchanges)
        return StandInNoData;
    found = nullptr;
    // Longest match wins: for "0312345678" with prefixes "03" and "0312" both having cities,
    // "0312" is found. Between prefixes of equal length, the first in the file stays.
    for (const Exchange &exchange : *exchanges) {
        if (!exchange.cities.empty() && StartsWith(number, exchange.prefix.toStdString()) &&
            (!found || exchange.prefix.size() > found->prefix.size()))
            found = &exchange;
    }
    return found ? 0 : 8;
}

// The towns of a city as the exchange dictionary lists them: named towns, no large businesses.
std::vector<std::uint32_t> CityTowns(const PostalDic &dic, std::uint32_t cityIndex)
{
    // A city's entries are the range firstEntry to firstEntry + entryCount. Entries that are large
    // businesses or have an empty town text are left out, and the kept values are entry indexes,
    // not town numbers.
    std::vector<std::uint32_t> towns;
    const PostalDicCity &city = dic.city(cityIndex);
    for (std::uint32_t e = city.firstEntry; e < city.firstEntry + city.entryCount; ++e)
        if (!dic.isLarge(dic.entry(e)) && !dic.text(dic.entry(e).town).empty())
            towns.push_back(e);
    return towns;
}

// State of one paged town listing between DLTLTown2First and DLTLTown2Close; position counts the
// towns already handed out.
struct TownSearch
{
    const PostalDic *dic;
    std::uint32_t city;
    std::vector<std::uint32_t> towns;
    std::size_t position = 0;
};

HandleTable<TownSearch> searches;

// The next chunk: 1 more follow, 0 the last.
std::int32_t NextChunk(TownSearch &search, TKykbnTownRec *chunk)
{
    // With 45 towns and chunks of 20, the first call fills 20 and answers 1, the second fills 20
    // and answers 1, and the third fills 5 and answers 0. A call after that fills nothing and
    // answers 0. Records past n are left as they were.
    const std::size_t n = std::min<std::size_t>(KykbnTownChunk, search.towns.size() - search.position);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t index = search.towns[search.position + i];
        const PostalDicEntry &entry = search.dic->entry(index);
        const PostalDicCity &city = search.dic->city(search.city);
        TKykbnTownRec &town = chunk[i];
        std::memset(&town, 0, sizeof town);
        // Only the first byte of the town's kana goes into Kana.
        PutField(town.Kana, search.dic->text(entry.townKana).substr(0, 1));
        PutField(town.PostCode, FieldView(entry.postCode));
        PutField(town.Code, std::string(FieldView(city.jis)) + TownCodeText(search.dic->townNumber(index)));
        PutField(town.Address, search.dic->text(entry.town));
    }
    search.position += n;
    return search.position < search.towns.size() ? 1 : 0;
}

} // namespace

extern "C" {

std::int32_t DLTLPrefix(const char *digits, char *unused14, std::int16_t *cityCount, const char *dicFolder)
{
    // The outputs are cleared first, so on any nonzero answer the caller sees an empty prefix and
    // zero cities.
    std::memset(unused14, 0, 14);
    *cityCount = 0;
    const PostalDic *dic = nullptr;
    const Exchange *exchange = nullptr;
    const std::int32_t code = FindExchange(digits, dicFolder, dic, exchange);
    if (code != 0)
        return code;
    // The prefix that won is written, not the digits given.
    PutField(unused14, 14, exchange->prefix.toStdString());
    *cityCount = static_cast<std::int16_t>(std::min<std::size_t>(exchange->cities.size(), 0x7FFF));
    return 0;
}

std::int32_t DLTLCity2(const char *digits, TKykbnCityRec *cities, const char *dicFolder)
{
    const PostalDic *dic = nullptr;
    const Exchange *exchange = nullptr;
    const std::int32_t code = FindExchange(digits, dicFolder, dic, exchange);
    if (code != 0)
        return code;
    // No count is passed, so cities must hold as many records as DLTLPrefix reported for the same
    // digits. TownCount uses the same filter as DLTLTown2First, so it equals the number of towns
    // paged there.
    for (std::size_t i = 0; i < exchange->cities.size(); ++i) {
        const PostalDicCity &city = dic->city(exchange->cities[i]);
        TKykbnCityRec &record = cities[i];
        std::memset(&record, 0, sizeof record);
        PutField(record.JisCode, FieldView(city.jis));
        PutField(record.Name, std::string(FieldView(city.pref)) + std::string(FieldView(city.city)));
        record.TownCount = static_cast<std::int32_t>(CityTowns(*dic, exchange->cities[i]).size());
    }
    return 0;
}

DicHandle DLTLTown2First(const char *, const TKykbnCityRec *city, TKykbnTownRec *chunk, std::int32_t *chunkCode,
                         const char *dicFolder)
{
    *chunkCode = 8;
    const PostalDic *dic = PostalDic::open(dicFolder);
    // The city is found by the record's JIS code, and the digits are ignored. A dictionary that
    // cannot be opened, a null record or an unknown code leaves chunkCode at 8 and answers handle
    // 0.
    const int cityIndex = dic && city ? dic->findCity(FieldView(city->JisCode)) : -1;
    if (cityIndex < 0)
        return 0;
    const auto index = static_cast<std::uint32_t>(cityIndex);
    auto search = std::make_unique<TownSearch>(TownSearch{dic, index, CityTowns(*dic, index)});
    if (search->towns.empty())
        return 0;
    *chunkCode = NextChunk(*search, chunk);
    // The handle is registered even when the first chunk was the last, so it still needs
    // DLTLTown2Close.
    return searches.add(std::move(search));
}

std::int32_t DLTLTown2Next(DicHandle handle, TKykbnTownRec *chunk)
{
    TownSearch *search = searches.find(handle);
    if (!search)
        return StandInBadHandle;
    return NextChunk(*search, chunk);
}

void DLTLTown2Close(DicHandle handle)
{
    searches.remove(handle);
}

std::int32_t DLTLTown2Prev()
{
    return StandInUncalled;
}

} // extern "C"
