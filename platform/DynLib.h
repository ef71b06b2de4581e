// Outside shared libraries in place of LoadLibrary/GetProcAddress: loaded from the program folder by
// absolute path only (never through a search path) with every entry point resolved, and the
// system's load-error texts, naming the library as the system knows it ("QVComm3.dll").
#pragma once

#include <QString>

#include <initializer_list>
#include <vector>

class DynLib
{
public:
    enum class Status { Loaded, NotLoaded, EntryMissing };

    DynLib() = default;
    ~DynLib() { unload(); }
    DynLib(const DynLib &) = delete;
    DynLib &operator=(const DynLib &) = delete;

    // Loads <folder>/<baseName>.so, where folder must be an absolute path, and resolves the entries
    // in the order given; the first missing one unloads the library again. Any earlier library
    // is unloaded first.
    Status load(const QString &folder, const QString &baseName, std::initializer_list<const char *> entries);
    void unload();

    bool isLoaded() const { return handle != nullptr; }
    // After EntryMissing: the entry that was not found.
    const char *missingEntry() const { return missing; }

    // The address of the index-th entry given to load, as the caller's function type.
    template <class F>
    F entry(std::size_t index) const
    {
        return reinterpret_cast<F>(addresses.at(index));
    }

private:
    void *handle = nullptr;
    std::vector<void *> addresses;
    const char *missing = nullptr;
};

// "<name> LoadLibrary Error<pad>\r\nDLLのロードに失敗しました<pad>"
QString LoadLibraryErrorText(const QString &systemName, const QString &pad);
// "<entry> (<name>) GetProcAddress Error<pad>\r\n関数の割り当てに失敗しました<pad>"
QString GetProcAddressErrorText(const char *entry, const QString &systemName, const QString &pad);

// Loads as DynLib::load does; on failure shows the matching text above in the plain message box
// (the given caption, error icon, OK) and returns false.
bool LoadDynLibOrReport(DynLib &library, const QString &folder, const QString &baseName,
                        std::initializer_list<const char *> entries, const QString &systemName, const QString &caption,
                        const QString &pad);
