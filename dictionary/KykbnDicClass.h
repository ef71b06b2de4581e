// TKykbnSearch: the exchange-code dictionary Dltel.dll, which lists the cities and towns served by
// a telephone number's exchange.
#pragma once

#include "dictionary/CityTownLists.h"
#include "dictionary/DicErrors.h"
#include "dictionary/DicSearchBase.h"

class TKykbnSearch : public TDicSearchBase, TCityTownLists<EKykbnSearchError, TKykbnCityRec, TKykbnTownRec>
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

    using TCityTownLists::City;
    using TCityTownLists::CityCount;
    using TCityTownLists::Town;
    using TCityTownLists::TownCount;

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
    TKykbnAdrsRec address{};
};
