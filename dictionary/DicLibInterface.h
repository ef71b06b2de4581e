// The contract of the dictionary libraries (Dlhyp, Dlt06, Dlmtad, Dltel, Dlzplst, Dlzs, DLZsCnv):
// their records and entry points. The wrappers and the stand-in libraries share this header, so
// every layout is pinned at compile time. Texts are Shift-JIS (code page 932), padded with blanks
// or zero bytes; numbers little-endian; folders end in "/".
#pragma once

#include "platform/SystemTime.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// Dltel: one city of a telephone exchange.
struct TKykbnCityRec
{
    char JisCode[6];
    char Name[40]; // prefecture and city, kanji
    char Reserved[2];
    std::int32_t TownCount;
};
static_assert(sizeof(TKykbnCityRec) == 52);
static_assert(offsetof(TKykbnCityRec, Name) == 6);
static_assert(offsetof(TKykbnCityRec, TownCount) == 48);

// Dltel: one town of a city.
struct TKykbnTownRec
{
    char Kana[2]; // first character of the reading, half-width katakana
    char PostCode[8];
    char Code[12];    // JIS code, then the town code in characters 6 to 11
    char Address[74]; // the town, kanji
};
static_assert(sizeof(TKykbnTownRec) == 96);
static_assert(offsetof(TKykbnTownRec, PostCode) == 2);
static_assert(offsetof(TKykbnTownRec, Code) == 10);
static_assert(offsetof(TKykbnTownRec, Address) == 22);

// Dlzplst: one city of a postal-code search.
struct TPosCityRec
{
    char JisCode[6];
    char Kana[40];  // prefecture and city, half-width katakana
    char Kanji[40]; // prefecture and city
    std::int16_t TownCount;
    std::int16_t LargeCount;
};
static_assert(sizeof(TPosCityRec) == 90);
static_assert(offsetof(TPosCityRec, Kana) == 6);
static_assert(offsetof(TPosCityRec, Kanji) == 46);
static_assert(offsetof(TPosCityRec, TownCount) == 86);
static_assert(offsetof(TPosCityRec, LargeCount) == 88);

// Dlzplst: one town (or, in the large-business list, the town of one business).
struct TPosTownRec
{
    char PostCode[8];
    char Kana[102];
    char Kanji[102];
    char TownCode[7];
    char Reserved[3];
};
static_assert(sizeof(TPosTownRec) == 222);
static_assert(offsetof(TPosTownRec, Kana) == 8);
static_assert(offsetof(TPosTownRec, Kanji) == 110);
static_assert(offsetof(TPosTownRec, TownCode) == 212);

// Dlzs: one city of an address search.
struct TAdrsCityRec
{
    char JisCode[6];
    char PrefKana[10];
    char Pref[10];
    char CityKana[26];
    char City[26];
    char Reserved[2];
};
static_assert(sizeof(TAdrsCityRec) == 80);
static_assert(offsetof(TAdrsCityRec, PrefKana) == 6);
static_assert(offsetof(TAdrsCityRec, Pref) == 16);
static_assert(offsetof(TAdrsCityRec, CityKana) == 26);
static_assert(offsetof(TAdrsCityRec, City) == 52);

// Dlzs: one town of a city.
struct TAdrsTownRec
{
    char PostCode[10];
    char Kana[102];
    char Kanji[102];
    char TownCode[7];
    char Reserved[3];
};
static_assert(sizeof(TAdrsTownRec) == 224);
static_assert(offsetof(TAdrsTownRec, Kana) == 10);
static_assert(offsetof(TAdrsTownRec, Kanji) == 112);
static_assert(offsetof(TAdrsTownRec, TownCode) == 214);

// Dlzplst and Dlzs: one large business (parallel to its town record).
struct TLargeRec
{
    char Kana[62];
    char Name[62];
};
static_assert(sizeof(TLargeRec) == 124);
static_assert(offsetof(TLargeRec, Name) == 62);

// Dlmtad: the address of one address code.
struct TMtAdrsRec
{
    std::uint32_t Latitude;  // 1/256 second of arc, Tokyo datum
    std::uint32_t Longitude; // 1/256 second of arc, Tokyo datum
    char PostCode[8];
    char PrefKana[10];
    char Pref[10];
    char CityKana[26];
    char City[26];
    char TownKana[38];
    char Town[38];
    char SubTownKana[34];
    char SubTown[38];
};
static_assert(sizeof(TMtAdrsRec) == 236);
static_assert(offsetof(TMtAdrsRec, PostCode) == 8);
static_assert(offsetof(TMtAdrsRec, PrefKana) == 16);
static_assert(offsetof(TMtAdrsRec, Pref) == 26);
static_assert(offsetof(TMtAdrsRec, CityKana) == 36);
static_assert(offsetof(TMtAdrsRec, City) == 62);
static_assert(offsetof(TMtAdrsRec, TownKana) == 88);
static_assert(offsetof(TMtAdrsRec, Town) == 126);
static_assert(offsetof(TMtAdrsRec, SubTownKana) == 164);
static_assert(offsetof(TMtAdrsRec, SubTown) == 198);

// DLZsCnv: one converted address.
struct TZsCnvRec
{
    char JisCode[6];
    char PostCode[10];
    char PrefKana[10];
    char Pref[10];
    char CityKana[26];
    char City[26];
    char TownKana[102];
    char Town[102];
    char TownCode[7];
    char Reserved[3];
};
static_assert(sizeof(TZsCnvRec) == 302);
static_assert(offsetof(TZsCnvRec, PostCode) == 6);
static_assert(offsetof(TZsCnvRec, PrefKana) == 16);
static_assert(offsetof(TZsCnvRec, Pref) == 26);
static_assert(offsetof(TZsCnvRec, CityKana) == 36);
static_assert(offsetof(TZsCnvRec, City) == 62);
static_assert(offsetof(TZsCnvRec, TownKana) == 88);
static_assert(offsetof(TZsCnvRec, Town) == 190);
static_assert(offsetof(TZsCnvRec, TownCode) == 292);

// Dlt06: one telephone-book entry.
struct TTelBookRec
{
    char Tel[14]; // hyphenated
    char PostCode[8];
    char Name[114];
    char Kana[62];
    char Address1[40]; // prefecture and city
    char Address2[38];
    char Address3[118];
    char Reserved[90];
    char Code[12];           // JIS code (5 characters), then the town code (6 characters)
    char CorpKind[4];        // blank for a person, else two digits
    std::uint32_t Latitude;  // 1/256 second of arc, Tokyo datum
    std::uint32_t Longitude; // 1/256 second of arc, Tokyo datum
};
static_assert(sizeof(TTelBookRec) == 508);
static_assert(offsetof(TTelBookRec, PostCode) == 14);
static_assert(offsetof(TTelBookRec, Name) == 22);
static_assert(offsetof(TTelBookRec, Kana) == 136);
static_assert(offsetof(TTelBookRec, Address1) == 198);
static_assert(offsetof(TTelBookRec, Address2) == 238);
static_assert(offsetof(TTelBookRec, Address3) == 276);
static_assert(offsetof(TTelBookRec, Code) == 484);
static_assert(offsetof(TTelBookRec, CorpKind) == 496);
static_assert(offsetof(TTelBookRec, Latitude) == 500);
static_assert(offsetof(TTelBookRec, Longitude) == 504);

#pragma pack(pop)

// Search handles of Dltel and Dlzplst; 0 is no handle.
using DicHandle = std::intptr_t;

// Chunk size of the Dltel town list.
inline constexpr int KykbnTownChunk = 20;

// Return codes shared by the list searches.
inline constexpr std::int32_t DicFound = 0;
inline constexpr std::int32_t DicInputError = 4;
inline constexpr std::int32_t DicNotFound = 8;

// The entry points, in the order the wrappers bind them. Texts are zero-terminated.
extern "C" {
// An entry that the program binds but never calls.
using TUncalledEntry = std::int32_t (*)();

// Dlhyp: GetHyphen writes at most 13 characters and a zero into the 14-byte output; 0 hyphenated.
using TGetHyphen = std::int32_t (*)(const char *number, char *hyphenated, const char *dicFolder,
                                    const SYSTEMTIME *utcNow);

// Dlt06: SearchTel, SearchTelOne, pup_tel_mask (uncalled), SearchFromTelK.
using TSearchFromTelK = std::int32_t (*)(const char *number, TTelBookRec *entry, const char *dataFolder,
                                         const char *dicFolder);

// Dlmtad: the 11-character address code (JIS code and town code); 0 found.
using TDLMTAdrs = std::int32_t (*)(const char *code, TMtAdrsRec *address, const char *dicFolder);

// Dltel: DLTLPrefix, DLTLCity2, DLTLTown2First, DLTLTown2Close, DLTLTown2Next, DLTLTown2Prev (uncalled).
using TDLTLPrefix = std::int32_t (*)(const char *digits, char *unused14, std::int16_t *cityCount,
                                     const char *dicFolder);
using TDLTLCity2 = std::int32_t (*)(const char *digits, TKykbnCityRec *cities, const char *dicFolder);
// Fills up to KykbnTownChunk towns; *chunkCode: 1 more chunks follow, 0 last chunk, 8 nothing found.
using TDLTLTown2First = DicHandle (*)(const char *digits, const TKykbnCityRec *city, TKykbnTownRec *chunk,
                                      std::int32_t *chunkCode, const char *dicFolder);
using TDLTLTown2Next = std::int32_t (*)(DicHandle handle, TKykbnTownRec *chunk);
using TDLTLTown2Close = void (*)(DicHandle handle);

// Dlzplst: DLZPLSTFirst, DLZPLSTCityList, DLZPLSTTownList, DLZPLSTLgTownList, DLZPLSTClose,
// DLZPLSTPost (uncalled).
using TDLZPLSTFirst = DicHandle (*)(const char *digits, std::int32_t *cityCount, std::int16_t *code,
                                    const char *dicFolder);
using TDLZPLSTCityList = std::int32_t (*)(DicHandle handle, TPosCityRec *cities, std::int32_t start,
                                          std::int32_t count);
using TDLZPLSTTownList = std::int32_t (*)(DicHandle handle, const TPosCityRec *city, TPosTownRec *towns,
                                          std::int32_t start, std::int32_t count);
using TDLZPLSTLgTownList = std::int32_t (*)(DicHandle handle, const TPosCityRec *city, TPosTownRec *towns,
                                            TLargeRec *larges, std::int32_t start, std::int32_t count);
using TDLZPLSTClose = void (*)(DicHandle handle);

// Dlzs: DLZsJisCount, DLZsJisList, DLZsTownCount, DLZsTownList, DLZsLargeCount, DLZsLargeList.
using TDLZsJisCount = std::int32_t (*)(const char *text, std::int32_t *count, const char *dicFolder);
using TDLZsJisList = std::int32_t (*)(const char *text, TAdrsCityRec *cities, std::int32_t count,
                                      const char *dicFolder);
using TDLZsTownCount = std::int32_t (*)(const char *text, const TAdrsCityRec *city, std::int32_t *count,
                                        const char *dicFolder);
using TDLZsTownList = std::int32_t (*)(const char *text, const TAdrsCityRec *city, TAdrsTownRec *towns,
                                       std::int32_t count, const char *dicFolder);
using TDLZsLargeList = std::int32_t (*)(const char *text, const TAdrsCityRec *city, TAdrsTownRec *towns,
                                        TLargeRec *larges, std::int32_t count, const char *dicFolder);

// DLZsCnv: 0 address found to the town, 1 found to the city, 4 input error, 8 not found.
using TDLZSCAdrs = std::int32_t (*)(const char *text, TZsCnvRec *address, const char *dicFolder);
}
