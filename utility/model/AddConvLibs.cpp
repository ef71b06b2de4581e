/*
 * Keeps one DynLib per address-conversion library as a function-local static and loads each from
 * ProgramFolder with its list of entry names, turning the load status into 0, 101 or 102 and
 * showing a box on failure. Calls go through one template that refuses with code 103 when the
 * library is not loaded, clears the output record and the code, and calls the bound entry by its
 * index. A library must be loaded before its calls answer, and Free unloads the one shared handle
 * for every caller.
 */
#include "utility/model/AddConvLibs.h"

#include "common/app/Folders.h"
#include "platform/DynLib.h"
#include "platform/MessageBox.h"

#include <cstring>
#include <initializer_list>

namespace {

constexpr int Loaded = 0;
constexpr int NotLoaded = 101;
constexpr int EntryMissing = 102;
constexpr std::int32_t NotLoadedCode = 103;

DynLib &Dladcvor()
{
    static DynLib library;
    return library;
}

DynLib &Dlzpcvor()
{
    static DynLib library;
    return library;
}

// The error is the caption and the library or entry the text, unlike the main program's boxes.
void ShowLoadError(const QString &caption, const QString &name, const QString &failure)
{
    ShowMessageBox(MessageBoxRequest(caption, name + QStringLiteral("\r\n") + failure, MB_OK | MB_ICONERROR));
}

// EntryMissing shows the missing entry's name as its text; NotLoaded falls out of the switch to
// the load-failure box after it.
int Load(DynLib &library, const QString &baseName, std::initializer_list<const char *> entries)
{
    const QString dllName = baseName + QStringLiteral(".dll");
    switch (library.load(ProgramFolder, baseName, entries)) {
    case DynLib::Status::Loaded:
        return Loaded;
    case DynLib::Status::EntryMissing:
        ShowLoadError(dllName + QStringLiteral(" GetProcAddress Error"), QString::fromLatin1(library.missingEntry()),
                      QStringLiteral("関数の割り当てに失敗しました"));
        return EntryMissing;
    case DynLib::Status::NotLoaded:
        break;
    }
    ShowLoadError(dllName + QStringLiteral(" LoadLibrary Error"), dllName, QStringLiteral("DLLのロードに失敗しました"));
    return NotLoaded;
}

template <class Entry, class Input, class Output>
bool Call(const DynLib &library, std::size_t entry, const Input &input, Output &output, std::int32_t &code)
{
    if (!library.isLoaded()) {
        code = NotLoadedCode;
        return false;
    }
    std::memset(&output, 0, sizeof output);
    code = 0;
    // Only the low byte counts: a return of 0x100 is false and 0x101 true.
    return (library.entry<Entry>(entry)(&input, &output, &code) & 0xFF) != 0;
}

} // namespace

int LoadDladcvor()
{
    return Load(Dladcvor(), QStringLiteral("Dladcvor"), {"CvtAdrs"});
}

void FreeDladcvor()
{
    Dladcvor().unload();
}

bool CallCvtAdrs(const TCvtAdrsInput &input, TCvtAdrsOutput &output, std::int32_t &code)
{
    // Index 0: CvtAdrs is the only entry bound for Dladcvor.
    return Call<TCvtAdrs>(Dladcvor(), 0, input, output, code);
}

int LoadDlzpcvor()
{
    const auto &e = DlzpcvorEntries;
    // All eight names of DlzpcvorEntries are bound, so a single missing one fails the whole load.
    return Load(Dlzpcvor(), QStringLiteral("Dlzpcvor"), {e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7]});
}

void FreeDlzpcvor()
{
    Dlzpcvor().unload();
}

bool CallYAdrsTo(const TYAdrsToInput &input, TYAdrsToOutput &output, std::int32_t &code)
{
    // Index 1 is YAdrsTo in DlzpcvorEntries' order.
    return Call<TYAdrsTo>(Dlzpcvor(), 1, input, output, code);
}
