// A dictionary library shared by several windows, loaded once and counted by its users.
#pragma once

#include "platform/DynLib.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <initializer_list>

class SharedDicLib
{
public:
    // How a failure is reported: the box for a library that did not load, and the box and code for
    // a missing entry.
    struct Reports
    {
        int notLoadedCode;
        std::function<void()> showNotLoaded;
        std::function<int(const char *entry)> reportMissing; // shows the box, returns the code
    };

    // Adds a user. The first loads <libraryFolder>/<baseName>.so with every entry. A library that
    // does not load keeps its user (it is not tried again until as many unloads); a missing entry
    // drops the user again and frees the library.
    int Load(const QString &libraryFolder, const QString &baseName, std::initializer_list<const char *> entries,
             const Reports &reports);
    void Unload();

    bool IsLoaded() const { return library.isLoaded(); }
    int Users() const { return users; }
    template <class F>
    F Entry(std::size_t index) const
    {
        return library.entry<F>(index);
    }

private:
    DynLib library;
    int users = 0;
};

// Reports of a library with a single entry that names itself in the caption:
// "<name> LoadLibrary Error" / "<name>\r\nDLLのロードに失敗しました" and
// "<name> GetProcAddress Error" / "<entry>\r\n関数の割り当てに失敗しました".
SharedDicLib::Reports SingleEntryReports(const QString &systemName, int notLoadedCode, int missingCode);

// A folder as the libraries take it: code page 932 with one trailing "/".
QByteArray DicFolderArgument(const QString &folder);
