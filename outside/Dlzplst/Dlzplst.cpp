// Dlzplst.so: the postal-code dictionary. A search takes the digits as the beginning of postal codes
// and lists the cities, towns and large businesses of every entry whose code begins with them.
#include "outside/DicData/PostalRecords.h"
#include "outside/DicData/StandInSupport.h"

#include <algorithm>
#include <cstring>

namespace {

// One city's matching entries, split into plain towns and large businesses, each list in ascending
// entry order.
struct CityHits
{
    std::uint32_t city;
    std::vector<std::uint32_t> towns;
    std::vector<std::uint32_t> larges;
};

struct PostalSearch
{
    const PostalDic *dic;
    std::vector<CityHits> cities; // in JIS order
};

HandleTable<PostalSearch> searches;

// Linear search by the record's JIS code text. A null record or a code not among the hits gives
// null, which callers answer with 8.
const CityHits *FindCity(const PostalSearch &search, const TPosCityRec *record)
{
    if (!record)
        return nullptr;
    const std::string_view jis = FieldView(record->JisCode);
    for (const CityHits &hits : search.cities)
        if (FieldView(search.dic->city(hits.city).jis) == jis)
            return &hits;
    return nullptr;
}

std::int32_t FillTowns(DicHandle handle, const TPosCityRec *city, TPosTownRec *towns, TLargeRec *larges,
                       std::int32_t start, std::int32_t count)
{
    const PostalSearch *search = searches.find(handle);
    if (!search)
        return StandInBadHandle;
    const CityHits *hits = FindCity(*search, city);
    if (!hits)
        return 8;
    // A non-null larges array selects the large-business list and is filled alongside towns.
    const std::vector<std::uint32_t> &list = larges ? hits->larges : hits->towns;
    // start may equal the list size. With 5 entries, start 3 and count 10 fill 2 and answer 0,
    // start 5 fills none and answers 8, and start 6 answers 4.
    if (start < 0 || count < 0 || static_cast<std::size_t>(start) > list.size())
        return 4;
    const std::size_t n = std::min(list.size() - static_cast<std::size_t>(start), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < n; ++i)
        FillPosTown(*search->dic, list[static_cast<std::size_t>(start) + i], towns[i], larges ? &larges[i] : nullptr);
    // A count of 0 also answers 8, since nothing was filled.
    return n == 0 ? 8 : 0;
}

} // namespace

extern "C" {

DicHandle DLZPLSTFirst(const char *digits, std::int32_t *cityCount, std::int16_t *code, const char *dicFolder)
{
    *cityCount = 0;
    const std::string_view text(digits ? digits : "");
    // One to seven ASCII digits, taken as the beginning of postal codes; anything else answers 4.
    if (text.empty() || text.size() > 7 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        *code = 4;
        return 0;
    }
    const PostalDic *dic = PostalDic::open(dicFolder);
    if (!dic) {
        *code = StandInNoData;
        return 0;
    }
    const auto [first, last] = dic->postalRange(text);
    std::vector<std::uint32_t> hits;
    // Entries whose entryCity is negative are dropped from the postal-order range.
    for (std::uint32_t p = first; p < last; ++p)
        if (dic->entryCity(dic->postalOrder(p)) >= 0)
            hits.push_back(dic->postalOrder(p));
    if (hits.empty()) {
        *code = 8;
        return 0;
    }
    // Entries are stored by city and town code: sorted, they come out grouped in that order.
    std::sort(hits.begin(), hits.end());
    auto search = std::make_unique<PostalSearch>();
    search->dic = dic;
    // Because hits are sorted, a change of city starts a new group. Sorted entries 40, 812 and
    // 815, with only 812 and 815 in one city, make two groups.
    for (std::uint32_t entry : hits) {
        const auto city = static_cast<std::uint32_t>(dic->entryCity(entry));
        if (search->cities.empty() || search->cities.back().city != city)
            search->cities.push_back({city, {}, {}});
        (dic->isLarge(dic->entry(entry)) ? search->cities.back().larges : search->cities.back().towns).push_back(entry);
    }
    *cityCount = static_cast<std::int32_t>(search->cities.size());
    *code = 0;
    return searches.add(std::move(search));
}

std::int32_t DLZPLSTCityList(DicHandle handle, TPosCityRec *cities, std::int32_t start, std::int32_t count)
{
    const PostalSearch *search = searches.find(handle);
    if (!search)
        return StandInBadHandle;
    // Same range rule as FillTowns, but an empty page answers 0 here, not 8.
    if (start < 0 || count < 0 || static_cast<std::size_t>(start) > search->cities.size())
        return 4;
    const std::size_t n =
        std::min(search->cities.size() - static_cast<std::size_t>(start), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < n; ++i) {
        const CityHits &hits = search->cities[static_cast<std::size_t>(start) + i];
        // Each record carries the sizes of the city's two lists, which bound start and count for
        // the town list calls.
        FillPosCity(*search->dic, hits.city, static_cast<std::int32_t>(hits.towns.size()),
                    static_cast<std::int32_t>(hits.larges.size()), cities[i]);
    }
    return 0;
}

std::int32_t DLZPLSTTownList(DicHandle handle, const TPosCityRec *city, TPosTownRec *towns, std::int32_t start,
                             std::int32_t count)
{
    // A null larges makes FillTowns list plain towns.
    return FillTowns(handle, city, towns, nullptr, start, count);
}

std::int32_t DLZPLSTLgTownList(DicHandle handle, const TPosCityRec *city, TPosTownRec *towns, TLargeRec *larges,
                               std::int32_t start, std::int32_t count)
{
    // larges is required; passing null on would list plain towns instead, so it answers 4.
    return larges ? FillTowns(handle, city, towns, larges, start, count) : 4;
}

void DLZPLSTClose(DicHandle handle)
{
    searches.remove(handle);
}

std::int32_t DLZPLSTPost()
{
    return StandInUncalled;
}

} // extern "C"
