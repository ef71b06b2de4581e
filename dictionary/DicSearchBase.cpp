/*
 * Holds what the dictionary searches share: the folders a library and its dictionaries are read
 * from, library loading with its error texts, and the helpers around DlmtAdrs that build its
 * address code, convert its coordinates and ask it for one address.
 */
#include "dictionary/DicSearchBase.h"

#include "common/app/Folders.h"
#include "dictionary/Dlmtad.h"
#include "dictionary/SharedDicLib.h"

#include <limits>

TDicSearchBase::TDicSearchBase(const QString &libraryFolder, const QString &dicFolder)
    : libraryFolder(WithTrailingSeparator(libraryFolder.isEmpty() ? ProgramFolder : libraryFolder)),
      dicFolder(WithTrailingSeparator(dicFolder.isEmpty() ? ProgramFolder : dicFolder)),
      dicFolderBytes(DicFolderArgument(this->dicFolder))
{}

QString TDicSearchBase::LoadText(const QString &systemName, std::initializer_list<const char *> entries)
{
    // The library name is systemName less its last four characters. An empty text means the
    // library loaded; any other text is the message to show.
    switch (Library.load(libraryFolder, systemName.chopped(4), entries)) {
    case DynLib::Status::Loaded:
        return QString();
    case DynLib::Status::NotLoaded:
        return LoadLibraryErrorText(systemName, QString());
    case DynLib::Status::EntryMissing:
        return GetProcAddressErrorText(Library.missingEntry(), systemName, QString());
    }
    // Reached only by a status the switch does not name.
    return LoadLibraryErrorText(systemName, QString());
}

QString TDicSearchBase::CallErrorText(const char *entry, const QString &systemName, int code)
{
    return QString::fromLatin1(entry) + QStringLiteral(" (") + systemName + QStringLiteral(") Call Error\r\nRC = ") +
           QString::number(code);
}

QByteArray DlmtadAddressCode(const QByteArray &jisCode, const QByteArray &townCode)
{
    // Takes up to six JIS bytes and seven town bytes, pads them with '0' to eleven and cuts there:
    // "13101" and "001" give "13101001000".
    QByteArray code = (jisCode.left(6) + townCode.left(7)).left(13);
    if (code.size() < 11)
        code.append(QByteArray(11 - code.size(), '0'));
    return code.left(11);
}

std::int32_t DlmtadCoordinateToMs(std::uint32_t value)
{
    // Times 1000 overflows 32 bits for any real latitude.
    const std::uint64_t ms = (static_cast<std::uint64_t>(value) * 1000 + 128) / 256;
    if (ms > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        return 0;
    return static_cast<std::int32_t>(ms);
}

bool AskDlmtad(const QByteArray &code, const QString &libraryFolder, const QString &dicFolder, bool alreadyLoaded,
               DlmtadAddress &address)
{
    if (!alreadyLoaded)
        LoadDlmtad(libraryFolder);
    TMtAdrsRec answer{};
    const bool found = DlmtAdrs(code, answer, dicFolder) == 0;
    // Unloading comes before the check, so a failed lookup releases the library too.
    if (!alreadyLoaded)
        UnloadDlmtad();
    if (!found)
        return false;
    address.PostCode = FormatPostCode(DicFieldBytes(answer.PostCode));
    address.PrefKana = DicFieldBytes(answer.PrefKana);
    address.Pref = DicFieldBytes(answer.Pref);
    address.CityKana = DicFieldBytes(answer.CityKana);
    address.City = DicFieldBytes(answer.City);
    address.TownKana = DicFieldBytes(answer.TownKana) + DicFieldBytes(answer.SubTownKana);
    address.Town = DicFieldBytes(answer.Town) + DicFieldBytes(answer.SubTown);
    address.Latitude = DlmtadCoordinateToMs(answer.Latitude);
    address.Longitude = DlmtadCoordinateToMs(answer.Longitude);
    return true;
}
