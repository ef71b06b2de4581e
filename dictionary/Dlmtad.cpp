/*
 * Wraps the shared Dlmtad library, whose single entry DLMTAdrs answers an address code with an
 * address record.
 */
#include "dictionary/Dlmtad.h"

#include "dictionary/SharedDicLib.h"

#include <cstring>

namespace {

SharedDicLib Dlmtad;

} // namespace

int LoadDlmtad(const QString &libraryFolder)
{
    return Dlmtad.Load(libraryFolder, QStringLiteral("Dlmtad"), {"DLMTAdrs"},
                       SingleEntryReports(QStringLiteral("Dlmtad.dll"), DlmtadNotLoaded, DlmtadEntryMissing));
}

void UnloadDlmtad()
{
    Dlmtad.Unload();
}

int DlmtAdrs(const QByteArray &code, TMtAdrsRec &address, const QString &dicFolder)
{
    if (!Dlmtad.IsLoaded())
        return DlmtadNotReady;
    // Zeroed first so that any field the library does not write reads as empty.
    std::memset(&address, 0, sizeof address);
    const auto DLMTAdrs = Dlmtad.Entry<TDLMTAdrs>(0);
    return DLMTAdrs(code.constData(), &address, DicFolderArgument(dicFolder).constData());
}
