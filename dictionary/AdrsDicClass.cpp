/*
 * Wraps the address-text dictionary library. Search converts the text to full-width CP932, asks
 * the library how many cities match and fills the city list. SelectCity fetches the towns or large
 * businesses of one of those cities, and skips the library when the lists already hold that
 * answer. GetAddress joins the selected city and one entry into a TDicAdrsRec. searchText is kept
 * between calls because SelectCity passes it to the library again, so Search has to come first.
 */
#include "dictionary/AdrsDicClass.h"

#include "common/text/WidthConversion.h"
#include "platform/Cp932.h"

#include <algorithm>

namespace {

const QString DlzsName = QStringLiteral("Dlzs.dll");
constexpr int SearchTextBytes = 254;

} // namespace

TAdrsSearch::TAdrsSearch(const QString &libraryFolder, const QString &dicFolder)
    : TDicSearchBase(libraryFolder, dicFolder)
{
    // The entries are loaded by name in this order, and the indices below must match it; the
    // large-business count shares the town count's type.
    LoadSearchLibrary<EDLZsError>(
        DlzsName, {"DLZsJisCount", "DLZsJisList", "DLZsTownCount", "DLZsTownList", "DLZsLargeCount", "DLZsLargeList"});
    DLZsJisCount = Library.entry<TDLZsJisCount>(0);
    DLZsJisList = Library.entry<TDLZsJisList>(1);
    DLZsTownCount = Library.entry<TDLZsTownCount>(2);
    DLZsTownList = Library.entry<TDLZsTownList>(3);
    DLZsLargeCount = Library.entry<TDLZsTownCount>(4);
    DLZsLargeList = Library.entry<TDLZsLargeList>(5);
}

int TAdrsSearch::Search(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        throw EAdrsSearchError(QStringLiteral("検索住所が未入力です"));
    // The text is cut to 254 CP932 bytes before it goes to the library.
    searchText = Cp932::Cut(Cp932::FromUnicode(ToFullWidth(trimmed)), SearchTextBytes);
    std::int32_t count = 0;
    const int code = DLZsJisCount(searchText.constData(), &count, DicFolderArg());
    // Input error and no match are results for the caller; every other code but DicFound throws.
    if (code == DicInputError || code == DicNotFound)
        return code;
    if (code != DicFound)
        throw EDLZsError(CallErrorText("DLZsJisCount", DlzsName, code));
    // A negative count from the library gives an empty city list.
    std::vector<TAdrsCityRec> &cities = StartCities(static_cast<std::size_t>(std::max(count, 0)));
    const int listCode =
        DLZsJisList(searchText.constData(), cities.data(), static_cast<std::int32_t>(cities.size()), DicFolderArg());
    if (listCode != 0)
        throw EDLZsError(CallErrorText("DLZsJisList", DlzsName, listCode));
    return DicFound;
}

int TAdrsSearch::SelectCity(int index, bool large)
{
    const int kind = large ? 1 : 0;
    // The same city and kind already loaded need no library call.
    if (Holds(index, kind))
        return DicFound;
    const TAdrsCityRec &city = SelectForLists(index, kind);
    std::int32_t count = 0;
    const int countCode =
        (large ? DLZsLargeCount : DLZsTownCount)(searchText.constData(), &city, &count, DicFolderArg());
    if (countCode == DicInputError || countCode == DicNotFound)
        return countCode;
    if (countCode != DicFound)
        throw EDLZsError(CallErrorText("DLZsTownCount", DlzsName, countCode));
    // A zero count leaves the lists empty and not loaded, so the next call asks the library again.
    if (count <= 0)
        return DicNotFound;
    std::vector<TAdrsTownRec> townList(static_cast<std::size_t>(count), TAdrsTownRec{});
    // The town list is filled in both cases; the large list is sized only for large businesses.
    std::vector<TLargeRec> largeList(large ? static_cast<std::size_t>(count) : 0, TLargeRec{});
    const int code =
        large ? DLZsLargeList(searchText.constData(), &city, townList.data(), largeList.data(), count, DicFolderArg())
              : DLZsTownList(searchText.constData(), &city, townList.data(), count, DicFolderArg());
    if (code != 0)
        throw EDLZsError(CallErrorText(large ? "DLZsLargeList" : "DLZsTownList", DlzsName, code));
    // Only a successful answer marks the lists loaded; a throw above leaves them unloaded.
    Loaded(std::move(townList), std::move(largeList));
    return DicFound;
}

const TDicAdrsRec &TAdrsSearch::GetAddress(int index, bool withCoordinates)
{
    // Resetting the record first leaves no field of the previous address behind.
    address = TDicAdrsRec{};
    const TAdrsCityRec &city = SelectedCity();
    // Index -1 gives no town, so only the city's part is filled.
    const TAdrsTownRec *town = TownAt(index);
    SetDicField(address.PrefKana, DicFieldBytes(city.PrefKana));
    SetDicField(address.Pref, DicFieldBytes(city.Pref));
    SetDicField(address.CityKana, DicFieldBytes(city.CityKana));
    SetDicField(address.City, DicFieldBytes(city.City));
    FillDicTownPart(address, DicFieldBytes(city.JisCode), town, LargeAt(index), withCoordinates, *this);
    return address;
}
