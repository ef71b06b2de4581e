// Dlzs.so: the address-text dictionary. The text (full-width) names a city, with its prefecture or
// without it, and perhaps the beginning of a town: the cities it names are listed, then the towns
// or large businesses of a city that the rest of the text fits.
#include "outside/DicData/PostalRecords.h"
#include "outside/DicData/StandInSupport.h"

#include "dictionary/DicLibInterface.h"

#include <algorithm>

namespace {

// The towns (or large businesses) of the city that the text fits; false when the text is no
// address of the city.
bool CityTowns(const char *text, const TAdrsCityRec *city, const char *dicFolder, bool large,
               std::vector<std::uint32_t> &towns, std::int32_t &code)
{
    // PrepareTextSearch fills the comparison text and the dictionary, and its nonzero code goes
    // back unchanged.
    QByteArray comparison;
    const PostalDic *dic = nullptr;
    code = PrepareTextSearch(text, dicFolder, comparison, dic);
    if (code != 0)
        return false;
    const int index = city ? dic->findCity(FieldView(city->JisCode)) : -1;
    std::string_view rest;
    // The record's JIS code must name a dictionary city and the text must match that city.
    // MatchCity then gives rest, the text left after the city, for the town match. Either failure,
    // or a null record, answers 8.
    if (index < 0 || !MatchCity(*dic, static_cast<std::uint32_t>(index), View(comparison), rest)) {
        code = 8;
        return false;
    }
    towns = MatchTowns(*dic, static_cast<std::uint32_t>(index), rest, large);
    code = towns.empty() ? 8 : 0;
    return !towns.empty();
}

std::int32_t Count(const char *text, const TAdrsCityRec *city, std::int32_t *count, const char *dicFolder, bool large)
{
    std::vector<std::uint32_t> towns;
    std::int32_t code = 0;
    // The return value is not needed: code carries the answer, and towns stays empty on every
    // failure, so the count is then 0.
    CityTowns(text, city, dicFolder, large, towns, code);
    *count = static_cast<std::int32_t>(towns.size());
    return code;
}

std::int32_t List(const char *text, const TAdrsCityRec *city, TAdrsTownRec *towns, TLargeRec *larges,
                  std::int32_t count, const char *dicFolder)
{
    std::vector<std::uint32_t> found;
    std::int32_t code = 0;
    // The whole match is run again for each list call; a non-null larges selects large businesses.
    if (!CityTowns(text, city, dicFolder, larges != nullptr, found, code))
        return code;
    const PostalDic *dic = PostalDic::open(dicFolder);
    // A negative count is taken as 0. With 12 matches and count 5, only the first 5 records are
    // written, and the answer is still 0.
    const std::size_t n = std::min(found.size(), static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < n; ++i)
        FillAdrsTown(*dic, found[i], towns[i], larges ? &larges[i] : nullptr);
    return 0;
}

} // namespace

extern "C" {

std::int32_t DLZsJisCount(const char *text, std::int32_t *count, const char *dicFolder)
{
    *count = 0;
    QByteArray comparison;
    const PostalDic *dic = nullptr;
    // count stays 0 on any failure, and no match answers 8.
    if (const std::int32_t code = PrepareTextSearch(text, dicFolder, comparison, dic); code != 0)
        return code;
    *count = static_cast<std::int32_t>(MatchCities(*dic, View(comparison)).size());
    return *count == 0 ? 8 : 0;
}

std::int32_t DLZsJisList(const char *text, TAdrsCityRec *cities, std::int32_t count, const char *dicFolder)
{
    // This checks by itself rather than through PrepareTextSearch: an empty comparison text
    // answers 4, and a dictionary that cannot be opened answers StandInNoData.
    const QByteArray comparison = ComparisonText(text);
    if (comparison.isEmpty())
        return 4;
    const PostalDic *dic = PostalDic::open(dicFolder);
    if (!dic)
        return StandInNoData;
    const std::vector<CityMatch> matches =
        MatchCities(*dic, std::string_view(comparison.constData(), comparison.size()));
    if (matches.empty())
        return 8;
    // Only the first min(matches, count) records are written; a count of 0 writes none and answers
    // 0.
    const std::size_t n = std::min(matches.size(), static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < n; ++i)
        FillAdrsCity(*dic, matches[i].city, cities[i]);
    return 0;
}

std::int32_t DLZsTownCount(const char *text, const TAdrsCityRec *city, std::int32_t *count, const char *dicFolder)
{
    // false counts plain towns; DLZsLargeCount passes true for large businesses.
    return Count(text, city, count, dicFolder, false);
}

std::int32_t DLZsLargeCount(const char *text, const TAdrsCityRec *city, std::int32_t *count, const char *dicFolder)
{
    return Count(text, city, count, dicFolder, true);
}

std::int32_t DLZsTownList(const char *text, const TAdrsCityRec *city, TAdrsTownRec *towns, std::int32_t count,
                          const char *dicFolder)
{
    return List(text, city, towns, nullptr, count, dicFolder);
}

std::int32_t DLZsLargeList(const char *text, const TAdrsCityRec *city, TAdrsTownRec *towns, TLargeRec *larges,
                           std::int32_t count, const char *dicFolder)
{
    // A null larges would switch List to plain towns, so it answers 4 instead.
    return larges ? List(text, city, towns, larges, count, dicFolder) : 4;
}

} // extern "C"
