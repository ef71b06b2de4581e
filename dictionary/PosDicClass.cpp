/*
 * Wraps the postal-code library. The constructor loads the library and binds its entries by
 * position. Search turns a code into a search handle and fills the city list in the TCityTownLists
 * base. SelectCity fetches the towns or large businesses of one of those cities, and GetAddress
 * builds an address record from the selected city and one entry of its list. All of them share
 * searchHandle, which each Search replaces and CloseHandle releases, so SelectCity and GetAddress
 * depend on the lists left by an earlier successful Search.
 */
#include "dictionary/PosDicClass.h"

#include "common/text/Prefectures.h"
#include "common/text/StrFunc.h"
#include "platform/Cp932.h"

#include <algorithm>

namespace {

const QString DlzplstName = QStringLiteral("Dlzplst.dll");

} // namespace

TPosSearch::TPosSearch(const QString &libraryFolder, const QString &dicFolder)
    : TDicSearchBase(libraryFolder, dicFolder)
{
    // The entries are fetched below by their index in this list, so the numbers 0 to 4 must follow
    // the order of these names.
    LoadSearchLibrary<EDlzplstError>(DlzplstName, {"DLZPLSTFirst", "DLZPLSTCityList", "DLZPLSTTownList",
                                                   "DLZPLSTLgTownList", "DLZPLSTClose", "DLZPLSTPost"});
    DLZPLSTFirst = Library.entry<TDLZPLSTFirst>(0);
    DLZPLSTCityList = Library.entry<TDLZPLSTCityList>(1);
    DLZPLSTTownList = Library.entry<TDLZPLSTTownList>(2);
    DLZPLSTLgTownList = Library.entry<TDLZPLSTLgTownList>(3);
    DLZPLSTClose = Library.entry<TDLZPLSTClose>(4);
}

TPosSearch::~TPosSearch()
{
    CloseHandle();
}

void TPosSearch::CloseHandle()
{
    // Zero marks that no search is open, so closing twice, or closing before any search, calls
    // nothing.
    if (searchHandle != 0)
        DLZPLSTClose(searchHandle);
    searchHandle = 0;
}

int TPosSearch::Search(const QString &postCode, QString *formatted)
{
    // Only the digits are kept, so "123-4567" and "1234567" search alike. Input without a single
    // digit raises here and never reaches the library.
    const QString digits = FilterChars(postCode, FILTER_DIGITS);
    if (digits.isEmpty())
        throw EPosSearchError(QStringLiteral("検索郵便番号が未入力です"));
    searchText = digits.toLatin1();
    // The previous search's handle is released before a new one is opened, so at most one is held
    // at a time.
    CloseHandle();
    std::int32_t count = 0;
    std::int16_t code = 0;
    // Whatever the code, a handle given back is closed by the next search or the destruction.
    searchHandle = DLZPLSTFirst(searchText.constData(), &count, &code, DicFolderArg());
    // These two codes are ordinary outcomes that are returned to the caller. Any other code except
    // found raises.
    if (code == DicInputError || code == DicNotFound)
        return code;
    if (code != DicFound)
        throw EDlzplstError(CallErrorText("DLZPLSTFirst", DlzplstName, code));
    if (formatted)
        *formatted = FormatPostCode(digits);
    // The count from DLZPLSTFirst sizes the city buffer, with a negative count clamped to an empty
    // list. The list call then fills that buffer from position 0.
    std::vector<TPosCityRec> &cities = StartCities(static_cast<std::size_t>(std::max(count, 0)));
    const int listCode = DLZPLSTCityList(searchHandle, cities.data(), 0, static_cast<std::int32_t>(cities.size()));
    // Success of the list call is tested as 0 here, not through the named codes.
    if (listCode != 0)
        throw EDlzplstError(CallErrorText("DLZPLSTCityList", DlzplstName, listCode));
    return DicFound;
}

int TPosSearch::SelectCity(int index, bool large)
{
    // Kind 0 is the town list and kind 1 is the large-business list. When Holds reports that list,
    // the method returns found without calling the library.
    const int kind = large ? 1 : 0;
    if (Holds(index, kind))
        return DicFound;
    const TPosCityRec &city = SelectForLists(index, kind);
    // The city record carries both counts. A count of zero or less returns not-found without
    // calling the library.
    const int count = large ? city.LargeCount : city.TownCount;
    if (count <= 0)
        return DicNotFound;
    std::vector<TPosTownRec> townList(static_cast<std::size_t>(count), TPosTownRec{});
    // The large-business buffer is sized only for the large list. For towns it stays empty and is
    // not passed to the call.
    std::vector<TLargeRec> largeList(large ? static_cast<std::size_t>(count) : 0, TLargeRec{});
    const int code = large ? DLZPLSTLgTownList(searchHandle, &city, townList.data(), largeList.data(), 0, count)
                           : DLZPLSTTownList(searchHandle, &city, townList.data(), 0, count);
    if (code == DicNotFound)
        return code;
    if (code != DicFound)
        throw EDlzplstError(CallErrorText(large ? "DLZPLSTLgTownList" : "DLZPLSTTownList", DlzplstName, code));
    // Loaded receives the buffers only after a found code. A not-found or raised result never
    // reaches it.
    Loaded(std::move(townList), std::move(largeList));
    return DicFound;
}

const TDicAdrsRec &TPosSearch::GetAddress(int index, bool withCoordinates)
{
    // The member is cleared first so that no field of the previous address survives. The returned
    // reference points at this member, which the next call overwrites.
    address = TDicAdrsRec{};
    const TPosCityRec &city = SelectedCity();
    const TPosTownRec *town = TownAt(index);
    QString prefecture, rest;
    // The city's name is split twice, once from its kana field and once from its kanji field. Each
    // part is converted back to code page 932 for the record's fields.
    SplitPrefectureKana(DicFieldText(city.Kana), prefecture, rest);
    SetDicField(address.PrefKana, Cp932::FromUnicode(prefecture));
    SetDicField(address.CityKana, Cp932::FromUnicode(rest));
    SplitPrefecture(DicFieldText(city.Kanji), prefecture, rest);
    SetDicField(address.Pref, Cp932::FromUnicode(prefecture));
    SetDicField(address.City, Cp932::FromUnicode(rest));
    // The town part uses the city's JIS code together with the entry and large-business record
    // that TownAt and LargeAt give for index.
    FillDicTownPart(address, DicFieldBytes(city.JisCode), town, LargeAt(index), withCoordinates, *this);
    return address;
}
