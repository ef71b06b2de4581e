/*
 * Loads the shared Dlt06 telephone-book library with four entries but calls only SearchFromTelK. A
 * load failure shows a box and maps to a code: a missing pup_tel_mask gives Dlt06MaskMissing, and
 * any other missing entry gives Dlt06EntryMissing. CallSearchFromTelK reports every code outside
 * 0, 1, 2, 5 and 6 in a box and still returns it.
 */
#include "dictionary/Dlt06.h"

#include "common/app/PlainMessage.h"
#include "dictionary/SharedDicLib.h"
#include "platform/Cp932.h"

#include <cstring>

namespace {

SharedDicLib Dlt06;
const QString Dlt06Name = QStringLiteral("Dlt06.dll");
// Bound in this order; SearchFromTelK is the only one called.
constexpr std::size_t SearchFromTelKIndex = 3;

} // namespace

int LoadDlt06(const QString &libraryFolder)
{
    return Dlt06.Load(libraryFolder, QStringLiteral("Dlt06"),
                      {"SearchTel", "SearchTelOne", "pup_tel_mask", "SearchFromTelK"},
                      {Dlt06NotLoaded, [] { ShowPlainError(LoadLibraryErrorText(Dlt06Name, QString())); },
                       [](const char *entry) {
                           ShowPlainError(GetProcAddressErrorText(entry, Dlt06Name, QString()));
                           // This is the code Load reports for the entry that failed to bind.
                           return std::strcmp(entry, "pup_tel_mask") == 0 ? Dlt06MaskMissing : Dlt06EntryMissing;
                       }});
}

void UnloadDlt06()
{
    Dlt06.Unload();
}

bool Dlt06Loaded()
{
    return Dlt06.IsLoaded();
}

int CallSearchFromTelK(const QString &number, TTelBookRec &entry, const QString &dataFolder, const QString &dicFolder)
{
    // Without the library the call returns Dlt06EntryMissing and shows no box.
    if (!Dlt06.IsLoaded())
        return Dlt06EntryMissing;
    // Cleared first so the record keeps nothing from an earlier lookup.
    std::memset(&entry, 0, sizeof entry);
    // A missing medium raises no system box here, so no error mode needs switching around the call.
    const auto SearchFromTelK = Dlt06.Entry<TSearchFromTelK>(SearchFromTelKIndex);
    const int code =
        SearchFromTelK(Cp932::FromUnicode(number).constData(), &entry, DicFolderArgument(dataFolder).constData(),
                       DicFolderArgument(dicFolder).constData());
    switch (code) {
    case 0:
    case 1:
    case 2:
    case 5:
    case 6:
        break;
    default:
        ShowPlainError(QStringLiteral("SearchFromTelK (Dlt06.dll) Call Error\r\nRC = ") + QString::number(code));
    }
    return code;
}
