/*
 * Loads a shared library by absolute path with dlopen and resolves its entry points with dlsym
 * into addresses, kept in the order given so that entry(index) finds them. A missing entry unloads
 * the library and remembers its name. LoadDynLibOrReport turns each failure status into the
 * matching Windows-style error text and shows it in an error message box.
 */
#include "platform/DynLib.h"

#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>

DynLib::Status DynLib::load(const QString &folder, const QString &baseName, std::initializer_list<const char *> entries)
{
    // Unloading first and clearing missing means a failed load never leaves an earlier library's
    // handle, addresses or a stale entry name behind.
    unload();
    missing = nullptr;
    // A relative folder, an empty name or one with a slash gives NotLoaded before dlopen, so the
    // path can only be folder/baseName.so.
    if (!QDir::isAbsolutePath(folder) || baseName.isEmpty() || baseName.contains(u'/'))
        return Status::NotLoaded;
    const QString path = QDir::cleanPath(folder + u'/' + baseName + QStringLiteral(".so"));
    // An absolute path: dlopen takes the file as it is and searches nowhere.
    handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return Status::NotLoaded;
    for (const char *entry : entries) {
        void *address = dlsym(handle, entry);
        if (!address) {
            unload();
            // Set after unload, which does not touch it, so missingEntry still names the entry.
            missing = entry;
            return Status::EntryMissing;
        }
        addresses.push_back(address);
    }
    return Status::Loaded;
}

void DynLib::unload()
{
    if (handle)
        dlclose(handle);
    handle = nullptr;
    addresses.clear();
}

QString LoadLibraryErrorText(const QString &systemName, const QString &pad)
{
    return systemName + QStringLiteral(" LoadLibrary Error") + pad + QStringLiteral("\r\n") +
           QStringLiteral("DLLのロードに失敗しました") + pad;
}

QString GetProcAddressErrorText(const char *entry, const QString &systemName, const QString &pad)
{
    return QString::fromLatin1(entry) + QStringLiteral(" (") + systemName + QStringLiteral(") GetProcAddress Error") +
           pad + QStringLiteral("\r\n") + QStringLiteral("関数の割り当てに失敗しました") + pad;
}

bool LoadDynLibOrReport(DynLib &library, const QString &folder, const QString &baseName,
                        std::initializer_list<const char *> entries, const QString &systemName, const QString &caption,
                        const QString &pad)
{
    switch (library.load(folder, baseName, entries)) {
    case DynLib::Status::Loaded:
        return true;
    case DynLib::Status::NotLoaded:
        ShowMessageBox({caption, LoadLibraryErrorText(systemName, pad), MB_OK | MB_ICONERROR});
        return false;
    case DynLib::Status::EntryMissing:
        ShowMessageBox(
            {caption, GetProcAddressErrorText(library.missingEntry(), systemName, pad), MB_OK | MB_ICONERROR});
        return false;
    }
    return false;
}
