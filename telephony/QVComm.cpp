/*
 * Loads one of the two telephony libraries by index, binds its six entry points and wraps them so
 * that counts the library reports never exceed the buffers handed to it. Create keeps a wrapper
 * only when LoadDll bound every entry point. LoadKinds fills the kind list that SelectKind then
 * searches. OpenLine keeps the library's result in lineState, and CloseLine reads it so that only
 * an open line is closed. Dial and AdapterKindName convert between Unicode and code page 932.
 */
#include "telephony/QVComm.h"

#include "common/app/Folders.h"
#include "common/app/ProductInfo.h"
#include "platform/Cp932.h"
#include "platform/LibraryFolders.h"

#include <algorithm>
#include <cstring>
#include <vector>

const QStringList CommDllNames = {QStringLiteral("QVComm3.dll"), QStringLiteral("QVComm3ip.dll")};

std::unique_ptr<TQVCommDLL> CommDLLs[2];
TQVCommDLL *CommDLL = nullptr;

std::unique_ptr<TQVCommDLL> TQVCommDLL::Create(QObject *owner, int index)
{
    // An index outside the list, such as -1 or 2, gives no wrapper and loads nothing.
    if (index < 0 || index >= CommDllNames.size())
        return nullptr;
    std::unique_ptr<TQVCommDLL> dll(new TQVCommDLL(owner));
    // On failure the unique_ptr frees the half-built wrapper before null is returned.
    if (!dll->LoadDll(CommDllNames[index]))
        return nullptr;
    return dll;
}

bool TQVCommDLL::LoadDll(const QString &fileName)
{
    // The libraries keep their own files beside the program's settings.
    SetLibrarySettingsFolder(SettingsFolder);
    const QString baseName = fileName.chopped(4); // "QVComm3.dll" is QVComm3.so here
    if (!LoadDynLibOrReport(
            LibraryHandle, ProgramFolder, baseName,
            {"GetQVComm3Version", "GetKinds2", "OpenCommLine", "CloseCommLine", "QVCommDial", "GetHistory"}, fileName,
            ProductTitle(), QStringLiteral("  ")))
        return false;
    // Indexes 0 to 5 follow the order of the names passed above, so reordering one list without
    // the other binds the wrong functions.
    GetQVComm3Version = LibraryHandle.entry<TGetQVComm3Version>(0);
    GetKinds2 = LibraryHandle.entry<TGetKinds2>(1);
    OpenCommLine = LibraryHandle.entry<TOpenCommLine>(2);
    CloseCommLine = LibraryHandle.entry<TCloseCommLine>(3);
    QVCommDial = LibraryHandle.entry<TQVCommDial>(4);
    GetHistoryEntry = LibraryHandle.entry<TGetHistory>(5);
    return true;
}

std::int32_t TQVCommDLL::GetVersion() const
{
    // Starts at 0 so that 0 is returned when the library writes nothing.
    std::int32_t version = 0;
    GetQVComm3Version(&version);
    return version;
}

bool TQVCommDLL::LoadKinds()
{
    // Cleared first, so a failed load leaves an empty list rather than the kinds of an earlier
    // call.
    kindList.clear();
    std::int32_t count = 0;
    // Asks for the count with a null buffer, then calls again with a buffer of that many zeroed
    // records; with 3 kinds announced and 5 reported written, only 3 are kept.
    GetKinds2(Extend, &count, nullptr);
    if (count <= 0)
        return false;
    std::vector<TAdapterKind> buffer(static_cast<std::size_t>(count), TAdapterKind{});
    GetKinds2(Extend, &count, buffer.data());
    // A count beyond the buffer would read records that were never written.
    const auto written = std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(buffer.size()));
    kindList = QList<TAdapterKind>(buffer.begin(), buffer.begin() + written);
    return true;
}

bool TQVCommDLL::SelectKind(std::int32_t kindId)
{
    // Kind 0 resets the current kind to an all-zero record and always succeeds.
    if (kindId == 0) {
        currentKind = TAdapterKind{};
        return true;
    }
    const auto it = std::find_if(kindList.cbegin(), kindList.cend(),
                                 [kindId](const TAdapterKind &kind) { return kind.Kind == kindId; });
    if (it == kindList.cend())
        return false;
    currentKind = *it;
    return true;
}

void TQVCommDLL::OpenLine()
{
    lineState = OpenCommLine(MsgTarget::handleOf(owner), Port, Kind);
}

void TQVCommDLL::CloseLine()
{
    // Only a line whose last OpenLine returned LineOpen is closed, and a second call does nothing
    // because the state is then LineClosed.
    if (lineState != LineOpen)
        return;
    CloseCommLine();
    lineState = LineClosed;
}

void TQVCommDLL::Dial(std::int32_t port, const QString &number)
{
    QVCommDial(port, Cp932::FromUnicode(number).constData());
}

bool TQVCommDLL::GetHistory(std::int32_t kindId, std::int32_t &count, TDeviceHistoryRec *buffer)
{
    // The capacity is read before the call because the library overwrites count; with 100 in and
    // 120 reported, 100 is returned, and a negative input allows none.
    const std::int32_t capacity = std::max<std::int32_t>(count, 0);
    const bool ok = GetHistoryEntry(kindId, &count, buffer) == 0;
    // Never report more records than the buffer holds.
    count = std::clamp<std::int32_t>(count, 0, capacity);
    return ok;
}

QString AdapterKindName(const TAdapterKind &kind)
{
    // Bounded by the array, so a name with no terminating zero is read only to its 52 bytes.
    const auto length = strnlen(kind.Name, sizeof kind.Name);
    return Cp932::ToUnicode(kind.Name, static_cast<qsizetype>(length)).left(50).trimmed();
}
