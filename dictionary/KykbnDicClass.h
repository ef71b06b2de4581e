// TKykbnSearch: the exchange-code dictionary Dltel.dll, which lists the cities and towns served by
// a telephone number's exchange.
#pragma once

#include "dictionary/DicErrors.h"
#include "dictionary/DicSearchBase.h"

#include <vector>

class TKykbnSearch : public TDicSearchBase
{
public:
    // Loads Dltel.dll from libraryFolder; raises EDLTelError when it cannot.
    explicit TKykbnSearch(const QString &libraryFolder = QString(), const QString &dicFolder = QString());
    ~TKykbnSearch() = default;

    // 0 found (hyphenated, when given, receives the number's display form), 4 input error, 8 none.
    // Raises EKykbnSearchError without digits, EDLTelError for other codes of the library.
    int Search(const QString &number, QString *hyphenated = nullptr);
    // Lists the towns of city `index`: 0, or 8 when it has none.
    int SelectCity(int index);

    int CityCount() const { return static_cast<int>(cities.size()); }
    int TownCount() const { return static_cast<int>(towns.size()); }
    const TKykbnCityRec &City(int index) const;
    const TKykbnTownRec &Town(int index) const;

    // The address of town `index` of the selected city, or of the city alone for -1. Valid until
    // the next call.
    const TKykbnAdrsRec &GetAddress(int index, bool withCoordinates);

private:
    TDLTLPrefix DLTLPrefix = nullptr;
    TDLTLCity2 DLTLCity2 = nullptr;
    TDLTLTown2First DLTLTown2First = nullptr;
    TDLTLTown2Close DLTLTown2Close = nullptr;
    TDLTLTown2Next DLTLTown2Next = nullptr;

    QByteArray searchText;
    std::vector<TKykbnCityRec> cities;
    std::vector<TKykbnTownRec> towns;
    int cityIndex = -1;
    TKykbnAdrsRec address{};
};
