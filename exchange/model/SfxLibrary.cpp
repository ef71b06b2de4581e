/*
 * Holds one process-wide handle to the archive library. Loading adds a user and unloading drops
 * one; CreateSfx calls the first bound entry only while the library is loaded. MakeSfxCall builds
 * the zero-filled parameter block and name buffer that the library reads. It splits the text path
 * at its last slash into a folder and a name.
 */
#include "exchange/model/SfxLibrary.h"

#include "common/app/Folders.h"
#include "common/app/ProductInfo.h"
#include "dictionary/SharedDicLib.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

const QString SystemName = QStringLiteral("Drccrtpup.dll");

SharedDicLib &Library()
{
    // This function-local static is created on first use and shared by every caller, so all loads
    // and unloads count against one handle.
    static SharedDicLib library;
    return library;
}

// A text with its terminator into a zero-filled field; false when it does not fit.
bool CopyText(const QByteArray &text, char *field, std::size_t size)
{
    // The text must leave one byte for the terminator, so a 256-byte field takes at most 255
    // bytes. The terminator itself comes from the earlier zero fill, not from this copy.
    if (static_cast<std::size_t>(text.size()) >= size)
        return false;
    std::memcpy(field, text.constData(), static_cast<std::size_t>(text.size()));
    return true;
}

} // namespace

std::optional<TSfxCall> MakeSfxCall(const QString &password, const QString &textPath)
{
    TSfxCall call;
    // The zero fill supplies every terminator and the zeroed reserved bytes.
    std::memset(&call, 0, sizeof call);
    // With no slash, lastIndexOf gives -1, so the folder is empty and the whole path becomes the
    // name. For "/d/a.txt", slash is 2, the folder is "/d/" and the name is "a.txt".
    const int slash = textPath.lastIndexOf(u'/');
    if (!CopyText(QFile::encodeName(textPath.left(slash + 1)), call.Param.Folder, sizeof call.Param.Folder) ||
        !CopyText(QFile::encodeName(textPath.mid(slash + 1)), call.Name, sizeof call.Name))
        return std::nullopt;
    // The result is not checked, because 16 characters always fit in the 44-byte field with room
    // for the zero.
    CopyText(password.left(SfxMaxPasswordLength).toLatin1(), call.Param.Password, sizeof call.Param.Password);
    call.Param.Mode = 1;
    return call;
}

QString SfxArchivePath(const QString &textPath)
{
    const QFileInfo info(textPath);
    // completeBaseName drops only the last suffix, so "a.b.txt" becomes "a.b.zip".
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".zip"));
}

int LoadSfxLibrary(const QString &folder)
{
    const SharedDicLib::Reports reports{
        SfxNotLoadable,
        [] {
            ShowMessageBox({ProductTitle(), LoadLibraryErrorText(SystemName, QString()), MB_OK | MB_ICONERROR});
        },
        [](const char *entry) {
            ShowMessageBox(
                {ProductTitle(), GetProcAddressErrorText(entry, SystemName, QString()), MB_OK | MB_ICONERROR});
            return SfxEntryMissing;
        }};
    // The order of the entries matters: CreateSfx calls entry 0, which is DrcCreateSFX.
    return Library().Load(folder.isEmpty() ? ProgramFolder : folder, QStringLiteral("Drccrtpup"),
                          {DrcCreateSFXEntry, DrcCreateSFXTcEntry}, reports);
}

void UnloadSfxLibrary()
{
    Library().Unload();
}

int CreateSfx(const TSfxParam &param, const char *name, std::uintptr_t window)
{
    if (!Library().IsLoaded())
        return SfxNotLoaded;
    return Library().Entry<TDrcCreateSFX>(0)(&param, name, window);
}

int SfxLibraryUsers()
{
    return Library().Users();
}
