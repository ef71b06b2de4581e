// The contract of the archive library (Drccrtpup.dll): the parameter block, the name buffer, its two
// entry points and the results the program relies on. The library and the program must agree on
// every byte here, so the layout is checked at compile time.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::size_t SfxTextSize = 256; // a folder or a name with its terminating zero
constexpr std::size_t SfxPasswordSize = 44;
constexpr int SfxMaxPasswordLength = 16;

// Filled with zeros before the fields are set.
struct TSfxParam
{
    char Reserved[40];
    char Password[SfxPasswordSize]; // single-byte text, zero-terminated
    std::int32_t Mode;              // always 1
    char Folder[SfxTextSize];       // the text file's folder with a trailing separator, zero-terminated
};
static_assert(sizeof(TSfxParam) == 344);
static_assert(offsetof(TSfxParam, Password) == 40);
static_assert(offsetof(TSfxParam, Mode) == 84);
static_assert(offsetof(TSfxParam, Folder) == 88);

// Both entries take the block, the text file's name (a zero-filled buffer of SfxTextSize bytes) and
// the calling window; the program calls only DrcCreateSFX but binds both.
// The window is a WindowHandle (platform/MsgTarget.h), kept as a plain integer so that the library
// needs no Qt header.
using TDrcCreateSFX = std::int32_t (*)(const TSfxParam *param, const char *name, std::uintptr_t window);
constexpr const char *DrcCreateSFXEntry = "DrcCreateSFX";
constexpr const char *DrcCreateSFXTcEntry = "DrcCreateSFX_TC";

constexpr std::int32_t SfxDone = 0;      // the archive lies beside the text file
constexpr std::int32_t SfxDiskFull = 11; // not enough disk space
