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
    searchText = Cp932::Cut(Cp932::FromUnicode(ToFullWidth(trimmed)), SearchTextBytes);
    std::int32_t count = 0;
    const int code = DLZsJisCount(searchText.constData(), &count, DicFolderArg());
    if (code == DicInputError || code == DicNotFound)
        return code;
    if (code != DicFound)
        throw EDLZsError(CallErrorText("DLZsJisCount", DlzsName, code));
    cityIndex = -1;
    listKind = -1;
    listsLoaded = false;
    towns.clear();
    larges.clear();
    cities.assign(static_cast<std::size_t>(std::max(count, 0)), TAdrsCityRec{});
    const int listCode =
        DLZsJisList(searchText.constData(), cities.data(), static_cast<std::int32_t>(cities.size()), DicFolderArg());
    if (listCode != 0)
        throw EDLZsError(CallErrorText("DLZsJisList", DlzsName, listCode));
    return DicFound;
}

int TAdrsSearch::SelectCity(int index, bool large)
{
    const int kind = large ? 1 : 0;
    if (listsLoaded && index == cityIndex && kind == listKind)
        return DicFound;
    const TAdrsCityRec &city = City(index);
    // The lists count as loaded only once the library has answered, so that a retry asks again.
    cityIndex = index;
    listKind = kind;
    listsLoaded = false;
    towns.clear();
    larges.clear();
    std::int32_t count = 0;
    const int countCode =
        (large ? DLZsLargeCount : DLZsTownCount)(searchText.constData(), &city, &count, DicFolderArg());
    if (countCode == DicInputError || countCode == DicNotFound)
        return countCode;
    if (countCode != DicFound)
        throw EDLZsError(CallErrorText("DLZsTownCount", DlzsName, countCode));
    if (count <= 0)
        return DicNotFound;
    std::vector<TAdrsTownRec> townList(static_cast<std::size_t>(count), TAdrsTownRec{});
    std::vector<TLargeRec> largeList(large ? static_cast<std::size_t>(count) : 0, TLargeRec{});
    const int code =
        large ? DLZsLargeList(searchText.constData(), &city, townList.data(), largeList.data(), count, DicFolderArg())
              : DLZsTownList(searchText.constData(), &city, townList.data(), count, DicFolderArg());
    if (code != 0)
        throw EDLZsError(CallErrorText(large ? "DLZsLargeList" : "DLZsTownList", DlzsName, code));
    towns = std::move(townList);
    larges = std::move(largeList);
    listsLoaded = true;
    return DicFound;
}

const TAdrsCityRec &TAdrsSearch::City(int index) const
{
    return ListRecord<EAdrsSearchError>(cities, index, NoCityResultText);
}

const TAdrsTownRec &TAdrsSearch::Town(int index) const
{
    return ListRecord<EAdrsSearchError>(towns, index, NoTownResultText);
}

const TLargeRec &TAdrsSearch::Large(int index) const
{
    return ListRecord<EAdrsSearchError>(larges, index, NoLargeResultText);
}

const TDicAdrsRec &TAdrsSearch::GetAddress(int index, bool withCoordinates)
{
    address = TDicAdrsRec{};
    const TAdrsCityRec &city = City(cityIndex);
    const TAdrsTownRec *town = index >= 0 ? &Town(index) : nullptr;
    SetDicField(address.PrefKana, DicFieldBytes(city.PrefKana));
    SetDicField(address.Pref, DicFieldBytes(city.Pref));
    SetDicField(address.CityKana, DicFieldBytes(city.CityKana));
    SetDicField(address.City, DicFieldBytes(city.City));
    FillDicTownPart(address, DicFieldBytes(city.JisCode), town, listKind == 1 && town ? &Large(index) : nullptr,
                    withCoordinates, *this);
    return address;
}
