// The records and entry points of the two address-conversion libraries (Dladcvor, Dlzpcvor), shared
// by the utility's wrappers and the stand-ins. Texts are code page 932, ended by a zero byte.
#pragma once

#include <cstddef>
#include <cstdint>

// CvtAdrs input: an address (at most 184 bytes) and the folder of the conversion data.
struct TCvtAdrsInput
{
    char Address[186];
    char DataFolder[256];
};
static_assert(sizeof(TCvtAdrsInput) == 442);
static_assert(offsetof(TCvtAdrsInput, DataFolder) == 186);

// CvtAdrs output: the whole converted address and its three parts.
struct TCvtAdrsOutput
{
    char Address[186];
    char Tdfkn[10];
    char City[26];
    char Rest[152];
};
static_assert(sizeof(TCvtAdrsOutput) == 374);
static_assert(offsetof(TCvtAdrsOutput, Tdfkn) == 186);
static_assert(offsetof(TCvtAdrsOutput, City) == 196);
static_assert(offsetof(TCvtAdrsOutput, Rest) == 222);

// YAdrsTo input: an address and the folder of the conversion data.
struct TYAdrsToInput
{
    char Reserved[194];
    char Address[186];
    char DataFolder[256];
};
static_assert(sizeof(TYAdrsToInput) == 636);
static_assert(offsetof(TYAdrsToInput, Address) == 194);
static_assert(offsetof(TYAdrsToInput, DataFolder) == 380);

// YAdrsTo output: the JIS municipality code and the postal code of the address.
struct TYAdrsToOutput
{
    char JisCode[6];
    char Reserved[376];
    char PostCode[8];
};
static_assert(sizeof(TYAdrsToOutput) == 390);
static_assert(offsetof(TYAdrsToOutput, PostCode) == 382);

// Both calls answer a boolean in the low byte of the result: 1 converted (or found), 0 not.
using TCvtAdrs = std::int32_t (*)(const TCvtAdrsInput *input, TCvtAdrsOutput *output, std::int32_t *code);
using TYAdrsTo = std::int32_t (*)(const TYAdrsToInput *input, TYAdrsToOutput *output, std::int32_t *code);

// The entry points of Dlzpcvor, in the order they are bound.
inline constexpr const char *DlzpcvorEntries[] = {"YZipTo",   "YAdrsTo",   "YJis2To",   "YJis5To",
                                                  "YJgZipTo", "YJgNameTo", "YJgJis5To", "YJgZipToEx"};
