/*
 * TKykbnSearch works in three steps. Search asks DLTLPrefix for the city count of the number and
 * DLTLCity2 for the cities. SelectCity reads the chosen city's towns in chunks through a town-list
 * handle. GetAddress builds an address from the selected city and town. The searched digits stay
 * in searchText for the later steps, and Dlhyp is loaded and unloaded around each hyphenation.
 */
#include "dictionary/KykbnDicClass.h"

#include "common/text/Prefectures.h"
#include "common/text/StrFunc.h"
#include "dictionary/Dlhyp.h"
#include "platform/Cp932.h"

#include <algorithm>

namespace {

const QString DltelName = QStringLiteral("Dltel.dll");

// Closes a town-list handle on every way out.
class TownListHandle
{
public:
    TownListHandle(DicHandle handle, TDLTLTown2Close close) : handle(handle), close(close) {}
    DicHandle get() const { return handle; }
    ~TownListHandle()
    {
        // A zero handle counts as none and is not closed.
        if (handle != 0)
            close(handle);
    }
    TownListHandle(const TownListHandle &) = delete;
    TownListHandle &operator=(const TownListHandle &) = delete;

private:
    DicHandle handle;
    TDLTLTown2Close close;
};

} // namespace

TKykbnSearch::TKykbnSearch(const QString &libraryFolder, const QString &dicFolder)
    : TDicSearchBase(libraryFolder, dicFolder)
{
    LoadSearchLibrary<EDLTelError>(
        DltelName, {"DLTLPrefix", "DLTLCity2", "DLTLTown2First", "DLTLTown2Close", "DLTLTown2Next", "DLTLTown2Prev"});
    DLTLPrefix = Library.entry<TDLTLPrefix>(0);
    DLTLCity2 = Library.entry<TDLTLCity2>(1);
    DLTLTown2First = Library.entry<TDLTLTown2First>(2);
    DLTLTown2Close = Library.entry<TDLTLTown2Close>(3);
    DLTLTown2Next = Library.entry<TDLTLTown2Next>(4);
}

int TKykbnSearch::Search(const QString &number, QString *hyphenated)
{
    const QString digits = FilterChars(number, FILTER_DIGITS);
    if (digits.isEmpty())
        throw EKykbnSearchError(QStringLiteral("検索電話番号が未入力です"));
    // Kept because SelectCity passes these digits to the library and GetAddress formats them.
    searchText = digits.toLatin1();
    char unused[14] = {};
    std::int16_t count = 0;
    // Only the count is used; the other output buffer is filled and then dropped.
    const int code = DLTLPrefix(searchText.constData(), unused, &count, DicFolderArg());
    // An input error or no match returns its code; any code other than these and DicFound throws.
    if (code == DicInputError || code == DicNotFound)
        return code;
    if (code != DicFound)
        throw EDLTelError(CallErrorText("DLTLPrefix", DltelName, code));
    if (hyphenated) {
        LoadDlhyp(LibraryFolder(), DicFolder());
        *hyphenated = FormatTelNo(digits, DicFolder());
        UnloadDlhyp();
    }
    const auto announced = static_cast<std::size_t>(std::max<int>(count, 0));
    // The buffer is at least one chunk long, even when the announced count is smaller or negative.
    // After DLTLCity2 fills it, it is cut back to the announced count; for example, a count of -1
    // leaves the list empty.
    std::vector<TKykbnCityRec> &cities = StartCities(std::max<std::size_t>(announced, KykbnTownChunk));
    const int listCode = DLTLCity2(searchText.constData(), cities.data(), DicFolderArg());
    if (listCode != 0) {
        cities.clear();
        throw EDLTelError(CallErrorText("DLTLCity2", DltelName, listCode));
    }
    cities.resize(announced);
    return DicFound;
}

int TKykbnSearch::SelectCity(int index)
{
    if (Holds(index, 0))
        return DicFound;
    const TKykbnCityRec &city = SelectForLists(index, 0);
    const int count = city.TownCount;
    if (count <= 0)
        return DicNotFound;
    std::vector<TKykbnTownRec> list(static_cast<std::size_t>(count), TKykbnTownRec{});
    TKykbnTownRec chunk[KykbnTownChunk] = {};
    std::int32_t chunkCode = 0;
    // The handle is closed whenever the method leaves, including through the exceptions below.
    const TownListHandle handle(DLTLTown2First(searchText.constData(), &city, chunk, &chunkCode, DicFolderArg()),
                                DLTLTown2Close);
    // Code 1 means more chunks follow and 0 means this is the last chunk; any code other than
    // these and DicNotFound throws.
    if (chunkCode == DicNotFound)
        return DicNotFound;
    if (chunkCode != 0 && chunkCode != 1)
        throw EDLTelError(CallErrorText("DLTLTown2First", DltelName, chunkCode));
    int position = 0;
    for (;;) {
        // Never more than the city's town count, whatever the chunks hold.
        const int take = std::min(KykbnTownChunk, count - position);
        std::copy_n(chunk, take, list.begin() + position);
        position += take;
        if (chunkCode == 0 || position >= count)
            break;
        // Cleared before each Next call, so any record the library does not write is empty.
        std::fill(std::begin(chunk), std::end(chunk), TKykbnTownRec{});
        chunkCode = DLTLTown2Next(handle.get(), chunk);
        if (chunkCode != 0 && chunkCode != 1)
            throw EDLTelError(CallErrorText("DLTLTown2Next", DltelName, chunkCode));
    }
    Loaded(std::move(list));
    return DicFound;
}

const TKykbnAdrsRec &TKykbnSearch::GetAddress(int index, bool withCoordinates)
{
    // Reset on each call, so every field this call does not set is empty; the returned reference
    // reflects the next call's changes.
    address = TKykbnAdrsRec{};
    LoadDlhyp(LibraryFolder(), DicFolder());
    SetDicField(address.Tel, Cp932::FromUnicode(FormatTelNo(QString::fromLatin1(searchText), DicFolder())));
    UnloadDlhyp();
    const TKykbnCityRec &city = SelectedCity();
    // A null town, as for the city alone, leaves the postal code, town and town code empty and
    // skips completion.
    const TKykbnTownRec *town = TownAt(index);
    if (town)
        SetDicField(address.PostCode, FormatPostCode(DicFieldBytes(town->PostCode)));
    QString prefecture, rest;
    // The city name starts with the prefecture; SplitPrefecture divides it between the two fields.
    SplitPrefecture(DicFieldText(city.Name), prefecture, rest);
    SetDicField(address.Pref, Cp932::FromUnicode(prefecture));
    SetDicField(address.City, Cp932::FromUnicode(rest));
    if (town)
        SetDicField(address.Town, DicFieldBytes(town->Address));
    SetDicField(address.JisCode, DicFieldBytes(city.JisCode));
    if (town) {
        // Characters 6 to 11 of the code field.
        SetDicField(address.TownCode, DicFieldBytes(town->Code + 5, sizeof town->Code - 5));
        // keepAddress is false here, so completion replaces the address fields as well as setting
        // the coordinates.
        if (withCoordinates)
            CompleteAddress(address, *this, false);
    }
    return address;
}
