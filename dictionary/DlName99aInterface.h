// The contract of the name-reading library (DlName99a.dll): its four entry points, the candidate
// record they fill and the result codes the popup relies on.
#pragma once

#include <cstddef>
#include <cstdint>

// One candidate: the reading and the name, each Shift-JIS ended by a zero byte or by the end of
// its 12 bytes.
struct TNameCandidate
{
    char Reading[12];
    char Name[12];
};
static_assert(sizeof(TNameCandidate) == 24);
static_assert(offsetof(TNameCandidate, Name) == 12);

constexpr std::int32_t NameDicFound = 0;
constexpr std::int32_t NameDicNone = 8;

extern "C" {
// reading: zero-ended Shift-JIS; reserved: 0; dicFolder: the dictionary folder, zero-ended.
// Result NameDicFound with *count > 0, NameDicNone, or another code for a failure.
using TDLNMCount = std::int32_t (*)(const char *reading, std::int32_t reserved, std::int32_t *count,
                                    const char *dicFolder);
// Fills count records of buffer in candidate order. Result 0: success.
using TDLNMList = std::int32_t (*)(const char *reading, std::int32_t reserved, TNameCandidate *buffer,
                                   std::int32_t count, const char *dicFolder);
}
