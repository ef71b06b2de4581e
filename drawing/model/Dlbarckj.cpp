/*
 * Wraps one shared library handle behind every barcode. Loading, unloading and the user count all
 * go to the same SharedDicLib, and MakeBarcodeBitmap calls its first bound entry only while it is
 * loaded. Text goes to the library in Cp932, and the output path goes in the local file-name
 * encoding.
 */
#include "drawing/model/Dlbarckj.h"

#include "common/app/Folders.h"
#include "dictionary/SharedDicLib.h"
#include "platform/Cp932.h"

#include <QFile>

#include <cstdint>

namespace {

using TCreateAdrsBar = std::int32_t (*)(const char *PostCode, const char *Address, std::int32_t Direction, char *Work,
                                        const char *ProgramFolder, const char *DicFolder, const char *OutputFile);

SharedDicLib &Library()
{
    // A function-local static, created on first use, so every call in this file reaches one handle
    // and one count.
    static SharedDicLib library;
    return library;
}

} // namespace

int LoadBarcodeDll(const QString &Folder)
{
    return Library().Load(
        Folder, QStringLiteral("Dlbarckj"), {"CreateAdrsBar"},
        SingleEntryReports(QStringLiteral("Dlbarckj.dll"), BarcodeDllNotLoaded, BarcodeDllEntryMissing));
}

void UnloadBarcodeDll()
{
    Library().Unload();
}

int BarcodeDllUsers()
{
    return Library().Users();
}

int MakeBarcodeBitmap(const QString &PostCode, const QString &Address, int Direction, const QString &ProgramFolder,
                      const QString &DicFolder, const QString &OutputFile)
{
    if (!Library().IsLoaded())
        return BarcodeDllAbsent;
    const QString output =
        OutputFile.trimmed().isEmpty() ? WithTrailingSeparator(DicFolder) + QStringLiteral("Barcode.bmp") : OutputFile;
    char work[42] = {};
    const auto CreateAdrsBar = Library().Entry<TCreateAdrsBar>(0);
    // Each converted QByteArray lives until the full call returns, so the pointers passed in stay
    // valid for the whole call.
    return CreateAdrsBar(Cp932::FromUnicode(PostCode).constData(), Cp932::FromUnicode(Address).constData(), Direction,
                         work, DicFolderArgument(ProgramFolder).constData(), DicFolderArgument(DicFolder).constData(),
                         QFile::encodeName(output).constData());
}
