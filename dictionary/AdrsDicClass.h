// TAdrsSearch: the address-text dictionary Dlzs.dll, which lists the cities, towns and large
// businesses matching an address.
#pragma once

#include "dictionary/DicErrors.h"
#include "dictionary/DicSearchBase.h"

#include <vector>

class TAdrsSearch : public TDicSearchBase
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

    int CityCount() const { return static_cast<int>(cities.size()); }
    int TownCount() const { return static_cast<int>(towns.size()); }
    int LargeCount() const { return static_cast<int>(larges.size()); }
    const TAdrsCityRec &City(int index) const;
    const TAdrsTownRec &Town(int index) const;
    const TLargeRec &Large(int index) const;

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
    std::vector<TAdrsCityRec> cities;
    std::vector<TAdrsTownRec> towns;
    std::vector<TLargeRec> larges;
    int cityIndex = -1;
    int listKind = -1;
    TDicAdrsRec address{};
};
