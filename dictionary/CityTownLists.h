// The lists a postal, address or exchange search keeps: the cities of the last search, and the
// towns (or the large businesses with their towns) of the city selected from them.
#pragma once

#include "dictionary/DicLibInterface.h"
#include "dictionary/DicSearchBase.h"

#include <utility>
#include <vector>

template <class Error, class CityRec, class TownRec>
class TCityTownLists
{
public:
    int CityCount() const { return static_cast<int>(cities.size()); }
    int TownCount() const { return static_cast<int>(towns.size()); }
    int LargeCount() const { return static_cast<int>(larges.size()); }
    const CityRec &City(int index) const { return ListRecord<Error>(cities, index, NoCityResultText); }
    const TownRec &Town(int index) const { return ListRecord<Error>(towns, index, NoTownResultText); }
    const TLargeRec &Large(int index) const { return ListRecord<Error>(larges, index, NoLargeResultText); }

protected:
    // A new search: no city selected, no towns; `count` empty city records for the library to fill.
    std::vector<CityRec> &StartCities(std::size_t count)
    {
        cityIndex = -1;
        listKind = -1;
        listsLoaded = false;
        towns.clear();
        larges.clear();
        cities.assign(count, CityRec{});
        return cities;
    }

    // True when the lists already hold the library's answer for this city and kind (1 large businesses).
    bool Holds(int index, int kind) const { return listsLoaded && index == cityIndex && kind == listKind; }

    // Selects city `index` for the lists of `kind`, emptied until Loaded; raises Error without cities.
    // The lists count as loaded only once the library has answered, so that a retry asks again.
    const CityRec &SelectForLists(int index, int kind)
    {
        const CityRec &city = City(index);
        cityIndex = index;
        listKind = kind;
        listsLoaded = false;
        towns.clear();
        larges.clear();
        return city;
    }

    void Loaded(std::vector<TownRec> townList, std::vector<TLargeRec> largeList = {})
    {
        towns = std::move(townList);
        larges = std::move(largeList);
        listsLoaded = true;
    }

    const CityRec &SelectedCity() const { return City(cityIndex); }
    // Entry `index` of the selected city's list; null for -1, the city alone.
    const TownRec *TownAt(int index) const { return index >= 0 ? &Town(index) : nullptr; }
    // The large business of entry `index` when the list holds large businesses, else null.
    const TLargeRec *LargeAt(int index) const { return listKind == 1 && index >= 0 ? &Large(index) : nullptr; }

private:
    std::vector<CityRec> cities;
    std::vector<TownRec> towns;
    std::vector<TLargeRec> larges;
    int cityIndex = -1;
    int listKind = -1; // 0 towns, 1 large businesses
    bool listsLoaded = false;
};
