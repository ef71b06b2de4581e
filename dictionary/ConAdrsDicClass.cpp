/*
 * Wraps the address converter library for addresses converted one after another. Search zeroes and
 * fills the raw answer record, and GetResult turns it into a TConAdrsRec that is cached until the
 * next Search. Coordinates come from Dlmtad.dll, which is loaded at most once per object, on the
 * first request for them, and unloaded in the destructor when this object holds a user of it.
 */
#include "dictionary/ConAdrsDicClass.h"

#include "dictionary/Dlmtad.h"
#include "platform/Cp932.h"

#include <cstring>

namespace {

const QString DLZsCnvName = QStringLiteral("DLZsCnv.dll");

} // namespace

TContinualAdrsSearch::TContinualAdrsSearch(const QString &libraryFolder, const QString &dicFolder)
    : TDicSearchBase(libraryFolder, dicFolder)
{
    LoadSearchLibrary<EDLZsCnvErro>(DLZsCnvName, {"DLZSCAdrs"});
    DLZSCAdrs = Library.entry<TDLZSCAdrs>(0);
}

TContinualAdrsSearch::~TContinualAdrsSearch()
{
    if (dlmtadUser)
        UnloadDlmtad();
}

int TContinualAdrsSearch::Search(const QString &text)
{
    // The cache is cleared before the text is checked, so even a thrown empty text leaves no
    // earlier result to be returned.
    built = false;
    withCoordinatesAdded = false;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        throw EContinualAdrsSearchError(QStringLiteral("検索住所が未入力です"));
    // Zeroing the answer makes any field the library leaves unset read as empty.
    std::memset(&answer, 0, sizeof answer);
    const int code = DLZSCAdrs(Cp932::FromUnicode(trimmed).constData(), &answer, DicFolderArg());
    switch (code) {
    case 0:
    case 1:
    case DicInputError:
    case DicNotFound:
        return code;
    default:
        throw EDLZsCnvErro(CallErrorText("DLZSCAdrs", DLZsCnvName, code));
    }
}

const TConAdrsRec &TContinualAdrsSearch::GetResult(bool withCoordinates)
{
    // The cached result serves requests without coordinates, and requests for coordinates once
    // they were added; a request for coordinates after a build without them rebuilds.
    if (built && (!withCoordinates || withCoordinatesAdded))
        return result;
    result = TConAdrsRec{};
    SetDicField(result.PostCode, FormatPostCode(DicFieldBytes(answer.PostCode)));
    SetDicField(result.PrefKana, DicFieldBytes(answer.PrefKana));
    SetDicField(result.Pref, DicFieldBytes(answer.Pref));
    SetDicField(result.CityKana, DicFieldBytes(answer.CityKana));
    SetDicField(result.City, DicFieldBytes(answer.City));
    SetDicField(result.TownKana, DicFieldBytes(answer.TownKana));
    SetDicField(result.Town, DicFieldBytes(answer.Town));
    SetDicField(result.JisCode, DicFieldBytes(answer.JisCode));
    SetDicField(result.TownCode, DicFieldBytes(answer.TownCode));
    if (withCoordinates) {
        // Set even when Dlmtad.dll fails, so later calls reuse the result without coordinates
        // rather than rebuilding.
        withCoordinatesAdded = true;
        if (!dlmtadTried) {
            dlmtadTried = true;
            const int code = LoadDlmtad(LibraryFolder());
            // A library that did not load keeps its user until unloaded; a missing entry does not.
            dlmtadUser = code != DlmtadEntryMissing;
            dlmtadLoaded = code == 0;
        }
        DlmtadAddress address;
        // When the library is missing or finds no address, the result keeps no coordinates.
        if (dlmtadLoaded && AskDlmtad(DlmtadAddressCode(DicFieldBytes(result.JisCode), DicFieldBytes(result.TownCode)),
                                      LibraryFolder(), DicFolder(), true, address))
            ApplyDlmtadAddress(result, address, false);
    }
    built = true;
    return result;
}
