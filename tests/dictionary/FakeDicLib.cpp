/*
 * Implements every exported entry of the fake dictionary libraries over one shared FakeDicControl
 * block. Each entry counts its calls, copies its text arguments into the block's last* fields,
 * writes the scripted records into the caller's buffers and returns the scripted code. The test
 * gets the block through FakeDic after loading the shared object. An entry wrapped in a
 * FAKEDIC_WITHOUT_ guard drops out of a build that defines that macro. Town chunks come from a
 * read position kept in this file, so DLTLTown2Next continues where DLTLTown2First began.
 */
#include "FakeDicLib.h"

#include <algorithm>
#include <cstring>

namespace {

// The single block every entry reads and writes; the fixture assigns a fresh FakeDicControl right
// after loading, so counts and answers start from the defaults in each test.
FakeDicControl control;

// Zero-fills the whole field, then copies at most size - 1 bytes, so the field always ends in a
// zero byte; a null text is recorded as empty. With size 32, a 40-byte text keeps its first 31
// bytes.
void Remember(char *target, std::size_t size, const char *text)
{
    std::memset(target, 0, size);
    std::strncpy(target, text ? text : "", size - 1);
}

// Takes the size from the array type, so callers never pass a length that differs from the field.
template <std::size_t N>
void Remember(char (&target)[N], const char *text)
{
    Remember(target, N, text);
}

// Copies the next chunk of at most KykbnTownChunk records from kTowns, starting at position, then
// advances position. It answers 1 while towns remain and 0 once townsDelivered are out. The clamp
// at 0 keeps take from going negative once position has passed townsDelivered, so a surplus call
// copies nothing and answers 0.
std::int32_t TownChunk(TKykbnTownRec *chunk, std::int32_t &position)
{
    const std::int32_t take = std::clamp(control.townsDelivered - position, 0, KykbnTownChunk);
    std::copy_n(control.kTowns + position, take, chunk);
    position += take;
    return position < control.townsDelivered ? 1 : 0;
}

// Read position shared by the two town entries; DLTLTown2First sets it back to 0.
std::int32_t townPosition = 0;

} // namespace

extern "C" {

// Resolved by the fixture with dlsym; it returns the block's address, so the test scripts and
// inspects the block directly.
FakeDicControl *FakeDic()
{
    return &control;
}

#ifndef FAKEDIC_WITHOUT_GetHyphen
// Records the number, the folder and the time, then writes exactly 14 bytes: fourteen '9's with no
// zero after them when hyphenFillAll is set, otherwise hyphenOut copied raw.
std::int32_t GetHyphen(const char *number, char *hyphenated, const char *dicFolder, const SYSTEMTIME *utcNow)
{
    ++control.hyphenCalls;
    Remember(control.lastHyphenNumber, number);
    Remember(control.lastHyphenFolder, dicFolder);
    control.lastHyphenTime = *utcNow;
    if (control.hyphenFillAll)
        std::memset(hyphenated, '9', 14);
    else
        std::memcpy(hyphenated, control.hyphenOut, 14);
    return control.hyphenCode;
}
#endif

// Present only so that resolving the library's entries finds it; it answers -1.
std::int32_t SearchTel()
{
    return -1;
}

#ifndef FAKEDIC_WITHOUT_SearchTelOne
std::int32_t SearchTelOne()
{
    return -1;
}
#endif

#ifndef FAKEDIC_WITHOUT_pup_tel_mask
std::int32_t pup_tel_mask()
{
    return -1;
}
#endif

// Only the data folder is recorded; the caller's entry is overwritten with telEntry whatever
// telCode is.
std::int32_t SearchFromTelK(const char *, TTelBookRec *entry, const char *dataFolder, const char *)
{
    ++control.telCalls;
    Remember(control.lastTelDataFolder, dataFolder);
    *entry = control.telEntry;
    return control.telCode;
}

#ifndef FAKEDIC_WITHOUT_DLMTAdrs
std::int32_t DLMTAdrs(const char *code, TMtAdrsRec *address, const char *)
{
    ++control.mtCalls;
    Remember(control.lastMtCode, code);
    // The record is written only for code 0, so for any other code the caller's record keeps what
    // it held.
    if (control.mtCode == 0)
        *address = control.mtAnswer;
    return control.mtCode;
}
#endif

// Fills 14 bytes of the second buffer with 'x', so the caller must supply at least 14 bytes.
std::int32_t DLTLPrefix(const char *, char *unused14, std::int16_t *cityCount, const char *)
{
    std::memset(unused14, 'x', 14);
    *cityCount = control.prefixCount;
    return control.prefixCode;
}

std::int32_t DLTLCity2(const char *, TKykbnCityRec *cities, const char *)
{
    ++control.city2Calls;
    // Writes city2Written records whatever count DLTLPrefix announced, so a test can write more
    // records than it announced; the caller's buffer must hold that many.
    std::copy_n(control.kCities, control.city2Written, cities);
    return control.city2Code;
}

DicHandle DLTLTown2First(const char *, const TKykbnCityRec *, TKykbnTownRec *chunk, std::int32_t *chunkCode,
                         const char *)
{
    ++control.town2FirstCalls;
    // Each First starts again from the first town, so a repeated search sees the same chunks.
    townPosition = 0;
    const std::int32_t code = TownChunk(chunk, townPosition);
    *chunkCode = control.town2FirstCode >= 0 ? control.town2FirstCode : code;
    return control.townHandle;
}

std::int32_t DLTLTown2Next(DicHandle, TKykbnTownRec *chunk)
{
    ++control.town2NextCalls;
    const std::int32_t code = TownChunk(chunk, townPosition);
    return control.town2NextCode >= 0 ? control.town2NextCode : code;
}

// The handle is kept so a test can check which search was closed.
void DLTLTown2Close(DicHandle handle)
{
    ++control.town2CloseCalls;
    control.lastClosedTownHandle = handle;
}

#ifndef FAKEDIC_WITHOUT_DLTLTown2Prev
std::int32_t DLTLTown2Prev()
{
    return -1;
}
#endif

DicHandle DLZPLSTFirst(const char *digits, std::int32_t *cityCount, std::int16_t *code, const char *)
{
    ++control.firstCalls;
    Remember(control.lastFirstDigits, digits);
    *cityCount = control.firstCityCount;
    *code = control.firstCode;
    return control.firstHandle;
}

// Never copies more than 8 records, the size of pCities, whatever count the caller asks for.
std::int32_t DLZPLSTCityList(DicHandle, TPosCityRec *cities, std::int32_t, std::int32_t count)
{
    std::copy_n(control.pCities, std::min(count, 8), cities);
    return control.cityListCode;
}

std::int32_t DLZPLSTTownList(DicHandle, const TPosCityRec *, TPosTownRec *towns, std::int32_t, std::int32_t count)
{
    ++control.townListCalls;
    // The count asked for is kept so a test can check that the city's TownCount was passed on.
    control.lastListCount = count;
    std::copy_n(control.pTowns, std::min(count, 32), towns);
    return control.townListCode;
}

std::int32_t DLZPLSTLgTownList(DicHandle, const TPosCityRec *, TPosTownRec *towns, TLargeRec *larges, std::int32_t,
                               std::int32_t count)
{
    ++control.lgTownListCalls;
    control.lastListCount = count;
    std::copy_n(control.pTowns, std::min(count, 32), towns);
    // The same count, capped at 32, bounds both the town and the large-business copies.
    std::copy_n(control.pLarges, std::min(count, 32), larges);
    return control.townListCode;
}

void DLZPLSTClose(DicHandle handle)
{
    ++control.closeCalls;
    control.lastClosedHandle = handle;
}

#ifndef FAKEDIC_WITHOUT_DLZPLSTPost
std::int32_t DLZPLSTPost()
{
    return -1;
}
#endif

std::int32_t DLZsJisCount(const char *text, std::int32_t *count, const char *)
{
    Remember(control.lastZsText, text);
    *count = control.jisCount;
    return control.jisCountCode;
}

std::int32_t DLZsJisList(const char *, TAdrsCityRec *cities, std::int32_t count, const char *)
{
    std::copy_n(control.aCities, std::min(count, 8), cities);
    return control.jisListCode;
}

std::int32_t DLZsTownCount(const char *, const TAdrsCityRec *, std::int32_t *count, const char *)
{
    ++control.zsTownCountCalls;
    *count = control.zsTownCount;
    return control.zsTownCountCode;
}

// Answers from the town fields zsTownCount and zsTownCountCode, so one scripted count serves both
// kinds; only the call counter is its own.
std::int32_t DLZsLargeCount(const char *, const TAdrsCityRec *, std::int32_t *count, const char *)
{
    ++control.zsLargeCountCalls;
    *count = control.zsTownCount;
    return control.zsTownCountCode;
}

std::int32_t DLZsTownList(const char *, const TAdrsCityRec *, TAdrsTownRec *towns, std::int32_t count, const char *)
{
    ++control.zsTownListCalls;
    std::copy_n(control.aTowns, std::min(count, 32), towns);
    return control.zsListCode;
}

#ifndef FAKEDIC_WITHOUT_DLZsLargeList
std::int32_t DLZsLargeList(const char *, const TAdrsCityRec *, TAdrsTownRec *towns, TLargeRec *larges,
                           std::int32_t count, const char *)
{
    ++control.zsLargeListCalls;
    std::copy_n(control.aTowns, std::min(count, 32), towns);
    std::copy_n(control.aLarges, std::min(count, 32), larges);
    return control.zsListCode;
}
#endif

#ifndef FAKEDIC_WITHOUT_DLZSCAdrs
std::int32_t DLZSCAdrs(const char *text, TZsCnvRec *address, const char *)
{
    ++control.cnvCalls;
    Remember(control.lastCnvText, text);
    *address = control.cnvAnswer;
    return control.cnvCode;
}
#endif

} // extern "C"
