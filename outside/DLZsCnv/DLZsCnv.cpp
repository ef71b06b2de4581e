// DLZsCnv.so: the address converter. The text must begin with a city's name (the prefecture may be
// left out where no other city has the name); the longest town name that begins the rest decides
// the town, and among towns of one name the one whose whole name begins the rest. 0 found to the town, 1 found to the
// city only, 4 empty text, 8 no city.
#include "outside/DicData/StandInSupport.h"

#include "dictionary/DicLibInterface.h"

#include <cstring>
#include <string>

namespace {

// The city the text begins with: the longest name with its prefecture, else the one city whose name
// alone begins the text. -1 when none or more than one.
int FindCity(const PostalDic &dic, std::string_view text, std::string_view &rest)
{
    int best = -1;
    std::size_t bestLength = 0;
    for (std::uint32_t c = 0; c < dic.cityCount(); ++c) {
        const PostalDicCity &city = dic.city(c);
        const std::string name = std::string(FieldView(city.pref)) + std::string(FieldView(city.city));
        if (name.size() > bestLength && StartsWith(text, name)) {
            best = static_cast<int>(c);
            bestLength = name.size();
        }
    }
    if (best < 0) {
        // Without the prefecture: the longest city name that begins the text, if only one city has it.
        int candidates = 0;
        for (std::uint32_t c = 0; c < dic.cityCount(); ++c) {
            const std::string_view name = FieldView(dic.city(c).city);
            if (name.empty() || !StartsWith(text, name) || name.size() < bestLength)
                continue;
            candidates = name.size() > bestLength ? 1 : candidates + 1;
            best = static_cast<int>(c);
            bestLength = name.size();
        }
        if (candidates > 1)
            return -1;
    }
    if (best >= 0)
        rest = text.substr(bestLength);
    return best;
}

} // namespace

extern "C" {

std::int32_t DLZSCAdrs(const char *text, TZsCnvRec *address, const char *dicFolder)
{
    std::memset(address, 0, sizeof *address);
    QByteArray comparison;
    const PostalDic *dic = nullptr;
    if (const std::int32_t code = PrepareTextSearch(text, dicFolder, comparison, dic); code != 0)
        return code;
    std::string_view rest;
    const int cityIndex = FindCity(*dic, View(comparison), rest);
    if (cityIndex < 0)
        return 8;
    const PostalDicCity &city = dic->city(static_cast<std::uint32_t>(cityIndex));
    // The town: the longest name that begins the rest; without one, the city's own entry (the
    // postal code for towns not listed) when it has one.
    // Towns that share a name up to their remark (the floors of one building) are told apart by
    // the whole name, brackets left out: "…スクエア（高層棟）５階" is the fifth floor's, not the first's.
    std::int64_t found = -1;
    std::int64_t cityEntry = -1;
    std::size_t foundLength = 0;
    const std::string plainRest = WithoutBrackets(rest);
    for (std::uint32_t e = city.firstEntry; e < city.firstEntry + city.entryCount; ++e) {
        const PostalDicEntry &entry = dic->entry(e);
        if (dic->isLarge(entry))
            continue;
        const std::string_view town = dic->text(entry.town);
        const std::string_view name = TownMatchName(town);
        if (name.empty()) {
            if (cityEntry < 0)
                cityEntry = e;
            continue;
        }
        if (!StartsWith(rest, name))
            continue;
        const std::string whole = WithoutBrackets(town);
        const std::size_t length = StartsWith(plainRest, whole) ? whole.size() : name.size();
        if (length > foundLength) {
            found = e;
            foundLength = length;
        }
    }
    PutField(address->JisCode, FieldView(city.jis));
    PutField(address->PrefKana, FieldView(city.prefKana));
    PutField(address->Pref, FieldView(city.pref));
    PutField(address->CityKana, FieldView(city.cityKana));
    PutField(address->City, FieldView(city.city));
    const std::int64_t entryIndex = found >= 0 ? found : cityEntry;
    if (entryIndex >= 0) {
        const auto index = static_cast<std::uint32_t>(entryIndex);
        const PostalDicEntry &entry = dic->entry(index);
        PutField(address->PostCode, FieldView(entry.postCode));
        PutField(address->TownCode, TownCodeText(dic->townNumber(index)));
        if (found >= 0) {
            PutField(address->TownKana, dic->text(entry.townKana));
            PutField(address->Town, dic->text(entry.town));
        }
    }
    return found >= 0 ? 0 : 1;
}

} // extern "C"
