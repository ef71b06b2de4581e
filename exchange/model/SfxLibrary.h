// The program's side of the archive library: the block and the name buffer of one call, and the
// library shared by reference count. Failures to load are told in the plain message box naming
// "Drccrtpup.dll".
#pragma once

#include "exchange/model/SfxInterface.h"

#include <QString>

#include <optional>

constexpr int SfxLoaded = 0;
constexpr int SfxNotLoadable = 101;
constexpr int SfxEntryMissing = 102;
constexpr int SfxNotLoaded = 103;

// One call's arguments.
struct TSfxCall
{
    TSfxParam Param;
    char Name[SfxTextSize];
};

// The block and the buffer for the text file at textPath (its folder and name as the file system's
// bytes); none when the folder with its trailing separator or the name is longer than 255 bytes.
// The password is at most 16 ASCII characters.
std::optional<TSfxCall> MakeSfxCall(const QString &password, const QString &textPath);

// Where the library puts the archive of the text file: beside it, ".zip" in place of its extension.
QString SfxArchivePath(const QString &textPath);

// Adds a user first. The library is <folder>/Drccrtpup.so, the program folder when folder is empty:
// 0 loaded (or loaded already), 101 not loadable (the user stays), 102 an entry missing (the user
// is dropped again).
int LoadSfxLibrary(const QString &folder);
// Drops a user; the last one frees the library. Nothing when there is none.
void UnloadSfxLibrary();
// 103 when the library is not loaded, otherwise DrcCreateSFX's result.
int CreateSfx(const TSfxParam &param, const char *name, std::uintptr_t window);
// The users counted now (tests).
int SfxLibraryUsers();
