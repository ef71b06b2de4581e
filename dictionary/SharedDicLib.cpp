/*
 * Keeps one dynamic library shared by several users. Load loads it only for the first user and
 * reports a failed load or a missing entry through the caller's Reports. Unload frees it when the
 * count drops back to zero. Two helpers build the folder argument the libraries take and the
 * message-box reports for a single-entry library.
 */
#include "dictionary/SharedDicLib.h"

#include "common/app/Folders.h"
#include "platform/Cp932.h"
#include "platform/MessageBox.h"

int SharedDicLib::Load(const QString &libraryFolder, const QString &baseName,
                       std::initializer_list<const char *> entries, const Reports &reports)
{
    // The count rises before the check. A library that fails to load therefore keeps its user, and
    // later calls return 0 without trying again until the count is unloaded back to zero.
    if (users++ > 0)
        return 0;
    switch (library.load(libraryFolder, baseName, entries)) {
    case DynLib::Status::Loaded:
        return 0;
    case DynLib::Status::NotLoaded:
        reports.showNotLoaded();
        return reports.notLoadedCode;
    case DynLib::Status::EntryMissing: {
        const int code = reports.reportMissing(library.missingEntry());
        // The user just added was the first, so dropping it here also frees the library.
        Unload();
        return code;
    }
    }
    // Reached only if load returns a status outside the three handled cases.
    return reports.notLoadedCode;
}

void SharedDicLib::Unload()
{
    if (users == 0)
        return;
    if (--users == 0)
        library.unload();
}

QByteArray DicFolderArgument(const QString &folder)
{
    return Cp932::FromUnicode(WithTrailingSeparator(folder));
}

SharedDicLib::Reports SingleEntryReports(const QString &systemName, int notLoadedCode, int missingCode)
{
    // Both lambdas capture systemName and missingCode by value, so the Reports stay usable after
    // the caller's strings are gone.
    return {notLoadedCode,
            [systemName] {
                ShowMessageBox({systemName + QStringLiteral(" LoadLibrary Error"),
                                systemName + QStringLiteral("\r\nDLLのロードに失敗しました"), MB_OK | MB_ICONERROR});
            },
            [systemName, missingCode](const char *entry) {
                ShowMessageBox({systemName + QStringLiteral(" GetProcAddress Error"),
                                QString::fromLatin1(entry) + QStringLiteral("\r\n関数の割り当てに失敗しました"),
                                MB_OK | MB_ICONERROR});
                return missingCode;
            }};
}
