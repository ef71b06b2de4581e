// What the dictionary searches share: their library folder and dictionary folder, their library, and
// the completion of an address through Dlmtad.dll.
#pragma once

#include "dictionary/DicAdrsRec.h"
#include "dictionary/DicLibInterface.h"
#include "platform/DynLib.h"

#include <QByteArray>
#include <QString>

#include <cstring>
#include <initializer_list>
#include <vector>

class TDicSearchBase
{
public:
    TDicSearchBase(const TDicSearchBase &) = delete;
    TDicSearchBase &operator=(const TDicSearchBase &) = delete;

    // Each with a trailing "/"; an empty argument at creation means the program folder.
    const QString &LibraryFolder() const { return libraryFolder; }
    const QString &DicFolder() const { return dicFolder; }

protected:
    TDicSearchBase(const QString &libraryFolder, const QString &dicFolder);
    ~TDicSearchBase() = default;

    // Loads <library folder>/<base of systemName>.so with every entry; on failure raises Error with
    // the system's text naming systemName ("Dlzplst.dll").
    template <class Error>
    void LoadSearchLibrary(const QString &systemName, std::initializer_list<const char *> entries)
    {
        const QString text = LoadText(systemName, entries);
        if (!text.isEmpty())
            throw Error(text);
    }

    // "<entry> (<systemName>) Call Error\r\nRC = <code>"
    static QString CallErrorText(const char *entry, const QString &systemName, int code);

    // The dictionary folder as the libraries take it.
    const char *DicFolderArg() const { return dicFolderBytes.constData(); }

    DynLib Library;

private:
    QString LoadText(const QString &systemName, std::initializer_list<const char *> entries);

    QString libraryFolder;
    QString dicFolder;
    QByteArray dicFolderBytes;
};

// The texts for an accessor on an empty result list.
inline const QString NoCityResultText = QStringLiteral("市区郡町村検索の結果がありません");
inline const QString NoTownResultText = QStringLiteral("町大字検索の結果がありません");
inline const QString NoLargeResultText = QStringLiteral("大口事業所検索の結果がありません");

// Record `index` of a result list; an empty list raises Error with emptyText.
template <class Error, class Rec>
const Rec &ListRecord(const std::vector<Rec> &list, int index, const QString &emptyText)
{
    if (list.empty())
        throw Error(emptyText);
    return list.at(static_cast<std::size_t>(index));
}

// The 11-character Dlmtad code of a record: its JIS code and town code, padded with "0".
QByteArray DlmtadAddressCode(const QByteArray &jisCode, const QByteArray &townCode);

// A Dlmtad coordinate (1/256 second) in milliseconds of arc, rounded half away from zero; 0 when it
// does not fit a signed 32-bit value.
std::int32_t DlmtadCoordinateToMs(std::uint32_t value);

// The address part of a Dlmtad answer, as the address records hold it.
struct DlmtadAddress
{
    QByteArray PostCode; // formatted
    QByteArray PrefKana, Pref, CityKana, City;
    QByteArray TownKana, Town; // town and sub-town joined
    std::int32_t Latitude = 0;
    std::int32_t Longitude = 0;
};

// Loads Dlmtad.dll (unless the caller holds it loaded) and asks it for the code; false when the
// library or the code gives nothing.
bool AskDlmtad(const QByteArray &code, const QString &libraryFolder, const QString &dicFolder, bool alreadyLoaded,
               DlmtadAddress &address);

// Completes an address record from a Dlmtad answer: the address fields unless keepAddress, the
// coordinates always.
template <class Rec>
void ApplyDlmtadAddress(Rec &record, const DlmtadAddress &address, bool keepAddress)
{
    if (!keepAddress) {
        std::memset(record.PostCode, 0, sizeof record.PostCode);
        std::memset(record.PrefKana, 0, sizeof record.PrefKana);
        std::memset(record.Pref, 0, sizeof record.Pref);
        std::memset(record.CityKana, 0, sizeof record.CityKana);
        std::memset(record.City, 0, sizeof record.City);
        std::memset(record.TownKana, 0, sizeof record.TownKana);
        std::memset(record.Town, 0, sizeof record.Town);
        SetDicField(record.PostCode, address.PostCode);
        SetDicField(record.PrefKana, address.PrefKana);
        SetDicField(record.Pref, address.Pref);
        SetDicField(record.CityKana, address.CityKana);
        SetDicField(record.City, address.City);
        SetDicField(record.TownKana, address.TownKana);
        SetDicField(record.Town, address.Town);
    }
    record.Latitude = address.Latitude;
    record.Longitude = address.Longitude;
}

// Completes the record through Dlmtad.dll loaded for this one call.
template <class Rec>
void CompleteAddress(Rec &record, const TDicSearchBase &search, bool keepAddress)
{
    DlmtadAddress address;
    if (AskDlmtad(DlmtadAddressCode(DicFieldBytes(record.JisCode), DicFieldBytes(record.TownCode)),
                  search.LibraryFolder(), search.DicFolder(), false, address))
        ApplyDlmtadAddress(record, address, keepAddress);
}

// What a postal or address search adds to its city's fields: the postal code, town, large business
// (when listed), JIS and town codes, and, for an entry, the completion through Dlmtad.dll.
template <class Town>
void FillDicTownPart(TDicAdrsRec &address, const QByteArray &jisCode, const Town *town, const TLargeRec *large,
                     bool withCoordinates, const TDicSearchBase &search)
{
    SetDicField(address.JisCode, jisCode);
    if (!town)
        return;
    SetDicField(address.PostCode, FormatPostCode(DicFieldBytes(town->PostCode)));
    SetDicField(address.TownKana, DicFieldBytes(town->Kana));
    SetDicField(address.Town, DicFieldBytes(town->Kanji));
    SetDicField(address.TownCode, DicFieldBytes(town->TownCode));
    if (large) {
        SetDicField(address.LargeKana, DicFieldBytes(large->Kana));
        SetDicField(address.LargeName, DicFieldBytes(large->Name));
    }
    // A large business keeps its own address; it takes only the coordinates.
    if (withCoordinates)
        CompleteAddress(address, search, large != nullptr);
}
