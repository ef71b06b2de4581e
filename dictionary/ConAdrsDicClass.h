// TContinualAdrsSearch: the address converter DLZsCnv.dll, for many addresses in a row (the text
// import): an address text to its postal code, JIS and town codes and, on request, coordinates.
#pragma once

#include "dictionary/DicErrors.h"
#include "dictionary/DicSearchBase.h"

class TContinualAdrsSearch : public TDicSearchBase
{
public:
    // Loads DLZsCnv.dll from libraryFolder; raises EDLZsCnvErro when it cannot.
    explicit TContinualAdrsSearch(const QString &libraryFolder = QString(), const QString &dicFolder = QString());
    ~TContinualAdrsSearch();

    // 0 found to the town, 1 found to the city, 4 input error, 8 not found. Raises
    // EContinualAdrsSearchError for an empty text, EDLZsCnvErro for other codes.
    int Search(const QString &text);
    // The last search's address; built once per search (again only to add coordinates).
    const TConAdrsRec &GetResult(bool withCoordinates);

private:
    TDLZSCAdrs DLZSCAdrs = nullptr;

    TZsCnvRec answer{};
    TConAdrsRec result{};
    bool built = false;
    bool withCoordinatesAdded = false;
    bool dlmtadTried = false;  // Dlmtad.dll is asked for once, on the first request for coordinates
    bool dlmtadUser = false;   // this object holds a user of Dlmtad.dll
    bool dlmtadLoaded = false; // and the library is there
};
