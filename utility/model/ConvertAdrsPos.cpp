/*
 * Splits the addresses of CsmMeibo and Sender with one address library and fills postal and JIS
 * codes from a second one. RunSteps loads both libraries, builds PosSearch and runs one
 * ConvertTable step per table. Each row is mapped into an AddressEntry, ConvertAddress rewrites
 * the entry, and IsValidPostCode decides whether a stored postal code stays. A row whose library
 * answer may have lost characters is put back whole by keepWhenCut.
 */
#include "utility/model/ConvertAdrsPos.h"

#include "common/app/Folders.h"
#include "common/text/WidthConversion.h"
#include "dictionary/PosDicClass.h"
#include "platform/Cp932.h"
#include "utility/model/AddConvLibs.h"

#include <cstring>
#include <exception>

namespace {

// At most this many bytes of an address go to the libraries; the rest is kept as it was.
constexpr int PassedAddressBytes = 184;

template <std::size_t N>
void PutText(char (&field)[N], const QByteArray &bytes)
{
    // At most N-1 bytes are copied, so the terminator always fits: in a 5-byte field, a 7-byte
    // text keeps at most 4 bytes and a terminator at or before field[4].
    const QByteArray cut = Cp932::Cut(bytes, static_cast<int>(N) - 1);
    std::memcpy(field, cut.constData(), static_cast<std::size_t>(cut.size()));
    field[cut.size()] = '\0';
}

template <std::size_t N>
QString GetText(const char (&field)[N])
{
    // strnlen stops at N, so a field the library filled without a terminator is read to its end
    // and no further.
    return Cp932::ToUnicode(field, static_cast<qsizetype>(strnlen(field, N)));
}

// A library's text field filled to its end (or to one byte short of it, where a double-byte
// character did not fit) may have lost its tail.
template <std::size_t N>
bool MayBeCut(const char (&field)[N])
{
    // With N = 10, a text of 8 bytes (8 + 2 >= 10) counts as possibly cut, while one of 7 bytes
    // does not.
    return strnlen(field, N) + 2 >= N;
}

QByteArray DataFolder()
{
    return Cp932::FromUnicode(ProgramFolder + QStringLiteral("AddConv/"));
}

// Frees the libraries and the dictionary when the steps end, whatever happened.
struct StepResources
{
    explicit StepResources(std::unique_ptr<TPosSearch> &search) : search(search) {}
    ~StepResources()
    {
        FreeDladcvor();
        FreeDlzpcvor();
        search.reset();
    }
    std::unique_ptr<TPosSearch> &search;
};

} // namespace

TConvertAdrsPos::TConvertAdrsPos() = default;
TConvertAdrsPos::~TConvertAdrsPos() = default;

QStringList TConvertAdrsPos::Tables() const
{
    return {QStringLiteral("CsmMeibo"), QStringLiteral("Sender")};
}

int TConvertAdrsPos::RunSteps(TDMQVDiner &dm)
{
    // It is built before the libraries are loaded, so an exception anywhere below still frees them
    // and resets PosSearch.
    StepResources resources(PosSearch);
    LoadDladcvor();
    LoadDlzpcvor();
    PosSearch = std::make_unique<TPosSearch>(ProgramFolder, ProgramFolder + QStringLiteral("Dic/"));
    int changed = ConvertCsmMeibo(dm);
    changed += ConvertSender(dm);
    return changed;
}

int TConvertAdrsPos::ConvertCsmMeibo(TDMQVDiner &dm)
{
    return ConvertTable(
        dm, QStringLiteral("SELECT    RecNo, Pos, Tdfkn, Adrs1, Adrs2, JisCode,   FreeAdrs1, FreeAdrs2 FROM CsmMeibo"),
        QStringLiteral("UPDATE CsmMeibo SET   Pos = :Pos, Tdfkn = :Tdfkn, Adrs1 = :Adrs1, Adrs2 = :Adrs2, JisCode = "
                       ":JisCode,   FreeAdrs1 = :FreeAdrs1, FreeAdrs2 = :FreeAdrs2 WHERE RecNo = :RecNo"),
        {QStringLiteral("Pos"), QStringLiteral("Tdfkn"), QStringLiteral("Adrs1"), QStringLiteral("Adrs2"),
         QStringLiteral("JisCode"), QStringLiteral("FreeAdrs1"), QStringLiteral("FreeAdrs2")},
        [this](QStringList &v) {
            // The row as read (Pos, Tdfkn, Adrs1, Adrs2, JisCode, FreeAdrs1, FreeAdrs2), kept so
            // keepWhenCut can put it back.
            const QStringList stored = v;
            bool cut = false;
            // Tdfkn, Adrs1 and Adrs2 go to slots 0 to 2, Pos to slot 4 and JisCode to slot 5.
            AddressEntry structured{v[1], v[2], v[3], QString(), v[0], v[4], QString()};
            ConvertAddress(structured, &cut);
            v[0] = structured[SlotPos];
            v[1] = structured[SlotTdfkn];
            v[2] = structured[SlotAdrs1];
            v[3] = structured[SlotAdrs2];
            v[4] = structured[SlotJisCode];
            // Each free address goes in whole as the prefecture slot. The parts are joined back
            // into its column only when ConvertAddress reports a change, and its postal and JIS
            // results are dropped. The cut flag is shared, so a cut in any of the three addresses
            // restores the whole row.
            for (const int column : {5, 6}) {
                AddressEntry free{v[column]};
                if (ConvertAddress(free, &cut))
                    v[column] = free[SlotTdfkn] + free[SlotAdrs1] + free[SlotAdrs2];
            }
            keepWhenCut(v, stored, cut);
        });
}

int TConvertAdrsPos::ConvertSender(TDMQVDiner &dm)
{
    return ConvertTable(
        dm, QStringLiteral("SELECT    RecNo, Pos, Tdfkn, Adrs1, Adrs2 FROM Sender"),
        QStringLiteral("UPDATE Sender SET   Pos = :Pos, Tdfkn = :Tdfkn, Adrs1 = :Adrs1, Adrs2 = :Adrs2 WHERE RecNo = "
                       ":RecNo"),
        {QStringLiteral("Pos"), QStringLiteral("Tdfkn"), QStringLiteral("Adrs1"), QStringLiteral("Adrs2")},
        [this](QStringList &v) {
            const QStringList stored = v;
            bool cut = false;
            AddressEntry entry{v[1], v[2], v[3], QString(), v[0], QString(), QString()};
            ConvertAddress(entry, &cut);
            v[0] = entry[SlotPos];
            v[1] = entry[SlotTdfkn];
            v[2] = entry[SlotAdrs1];
            v[3] = entry[SlotAdrs2];
            keepWhenCut(v, stored, cut);
        });
}

void TConvertAdrsPos::keepWhenCut(QStringList &values, const QStringList &stored, bool cut)
{
    if (!cut)
        return;
    // Restoring every value makes ConvertTable see an unchanged row, so nothing of it is written.
    values = stored;
    CountNotConverted();
}

bool TConvertAdrsPos::ConvertAddress(AddressEntry &entry, bool *wouldBeCut)
{
    const QString whole = entry[SlotTdfkn] + entry[SlotAdrs1] + entry[SlotAdrs2];
    // An entry with no address text is left alone and the cut flag is not set.
    if (whole.isEmpty())
        return false;
    const QByteArray full = Cp932::FromUnicode(ToFullWidth(whole));
    // Only the first bytes go to the libraries. The rest, in overflow, is appended to the
    // converted rest of the address, and only when the first library answers.
    const QByteArray passed = Cp932::Cut(full, PassedAddressBytes);
    const QString overflow = Cp932::ToUnicode(full.mid(passed.size()));
    QByteArray text = passed;

    bool converted = false;
    TCvtAdrsInput cvtInput{};
    PutText(cvtInput.Address, text);
    PutText(cvtInput.DataFolder, DataFolder());
    TCvtAdrsOutput cvtOutput;
    std::int32_t code = 0;
    if (CallCvtAdrs(cvtInput, cvtOutput, code)) {
        // Characters lost inside the library's fields would vanish from the middle of the address.
        if (MayBeCut(cvtOutput.Rest) || MayBeCut(cvtOutput.Address) || MayBeCut(cvtOutput.City) ||
            MayBeCut(cvtOutput.Tdfkn)) {
            if (wouldBeCut)
                *wouldBeCut = true;
            return false;
        }
        entry[SlotTdfkn] = GetText(cvtOutput.Tdfkn);
        entry[SlotAdrs1] = GetText(cvtOutput.City);
        entry[SlotAdrs2] = GetText(cvtOutput.Rest).trimmed() + overflow;
        // The second library gets the address text the first one returned; when the first did not
        // answer, it gets the cut input text.
        text = Cp932::FromUnicode(GetText(cvtOutput.Address).trimmed());
        converted = true;
    }

    bool postCodeChanged = false;
    TYAdrsToInput zipInput{};
    PutText(zipInput.Address, text);
    PutText(zipInput.DataFolder, DataFolder());
    TYAdrsToOutput zipOutput;
    if (CallYAdrsTo(zipInput, zipOutput, code)) {
        // The JIS code is taken only when the first library converted the address.
        if (converted)
            entry[SlotJisCode] = GetText(zipOutput.JisCode).trimmed();
        const QString postCode = GetText(zipOutput.PostCode).trimmed();
        // A stored code is replaced only when it differs and the dictionary no longer finds it
        // valid, so a stored code that is still valid stays even when the library returns another.
        if (postCode != entry[SlotPos] && !IsValidPostCode(entry[SlotPos])) {
            entry[SlotPos] = postCode;
            postCodeChanged = true;
        }
    }
    return converted || postCodeChanged;
}

bool TConvertAdrsPos::IsValidPostCode(const QString &code)
{
    // A code of any length other than 7, or a call while PosSearch is empty, counts as not valid.
    if (code.size() != 7 || !PosSearch)
        return false;
    try {
        // A nonzero search result or an answer without cities counts as not found; only the first
        // city is checked.
        if (PosSearch->Search(code) != 0 || PosSearch->CityCount() == 0)
            return false;
        const TPosCityRec &city = PosSearch->City(0);
        return city.TownCount > 0 || city.LargeCount > 0;
    } catch (const std::exception &) {
        return false;
    }
}
