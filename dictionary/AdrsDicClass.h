// TAdrsSearch: the address-text dictionary Dlzs.dll, which lists the cities, towns and large
// businesses matching an address.
#pragma once

#include "dictionary/CityTownLists.h"
#include "dictionary/DicErrors.h"
#include "dictionary/DicSearchBase.h"

class TAdrsSearch : public TDicSearchBase, TCityTownLists<EAdrsSearchError, TAdrsCityRec, TAdrsTownRec>
{
public:
    // Loads Dlzs.dll from libraryFolder; raises EDLZsError when it cannot.
    explicit TAdrsSearch(const QString &libraryFolder = QString(), const QString &dicFolder = QString());
    ~TAdrsSearch() = default;

    // 0 found, 4 input error, 8 none. Raises EAdrsSearchError for an empty text, EDLZsError for
    // other codes of the library.
    int Search(const QString &text);
    // Lists the towns (large false) or the large businesses (large true) of city `index`: 0, 4 or 8.
    int SelectCity(int index, bool large);

    using TCityTownLists::City;
    using TCityTownLists::CityCount;
    using TCityTownLists::Large;
    using TCityTownLists::LargeCount;
    using TCityTownLists::Town;
    using TCityTownLists::TownCount;

    // The address of entry `index` of the selected city's list, or of the city alone for -1.
    const TDicAdrsRec &GetAddress(int index, bool withCoordinates);

private:
    TDLZsJisCount DLZsJisCount = nullptr;
    TDLZsJisList DLZsJisList = nullptr;
    TDLZsTownCount DLZsTownCount = nullptr;
    TDLZsTownList DLZsTownList = nullptr;
    TDLZsTownCount DLZsLargeCount = nullptr;
    TDLZsLargeList DLZsLargeList = nullptr;

    QByteArray searchText;
    TDicAdrsRec address{};
};
