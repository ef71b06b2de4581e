// TPosSearch: the postal-code dictionary Dlzplst.dll, which lists the cities, towns and large
// businesses of a postal code.
#pragma once

#include "dictionary/CityTownLists.h"
#include "dictionary/DicErrors.h"
#include "dictionary/DicSearchBase.h"

class TPosSearch : public TDicSearchBase, TCityTownLists<EPosSearchError, TPosCityRec, TPosTownRec>
{
public:
    // Loads Dlzplst.dll from libraryFolder; raises EDlzplstError when it cannot.
    explicit TPosSearch(const QString &libraryFolder = QString(), const QString &dicFolder = QString());
    ~TPosSearch();

    // 0 found (formatted, when given, receives the code as "123-4567"), 4 input error, 8 none.
    // Raises EPosSearchError without digits, EDlzplstError for other codes of the library.
    int Search(const QString &postCode, QString *formatted = nullptr);
    // Lists the towns (large false) or the large businesses (large true) of city `index`: 0 or 8.
    int SelectCity(int index, bool large);

    using TCityTownLists::City;
    using TCityTownLists::CityCount;
    using TCityTownLists::Large;
    using TCityTownLists::LargeCount;
    using TCityTownLists::Town;
    using TCityTownLists::TownCount;

    // The address of entry `index` of the selected city's list, or of the city alone for -1.
    // Valid until the next call.
    const TDicAdrsRec &GetAddress(int index, bool withCoordinates);

private:
    void CloseHandle();

    TDLZPLSTFirst DLZPLSTFirst = nullptr;
    TDLZPLSTCityList DLZPLSTCityList = nullptr;
    TDLZPLSTTownList DLZPLSTTownList = nullptr;
    TDLZPLSTLgTownList DLZPLSTLgTownList = nullptr;
    TDLZPLSTClose DLZPLSTClose = nullptr;

    DicHandle searchHandle = 0;
    QByteArray searchText;
    TDicAdrsRec address{};
};
