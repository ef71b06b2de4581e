// Dictionary libraries for the wrappers' tests: one file exporting every entry of the seven
// libraries, answering what the test sets in its control block and recording how it was called.
// Built once complete (linked under each library's name) and once per variant lacking one entry.
#pragma once

#include "dictionary/DicLibInterface.h"

struct FakeDicControl
{
    // Dlhyp
    std::int32_t hyphenCode = 0;
    char hyphenOut[14] = {};
    bool hyphenFillAll = false; // write 14 non-zero bytes, no terminating zero
    std::int32_t hyphenCalls = 0;
    char lastHyphenNumber[64] = {};
    char lastHyphenFolder[300] = {};
    SYSTEMTIME lastHyphenTime = {};

    // Dlt06
    std::int32_t telCode = 0;
    TTelBookRec telEntry = {};
    std::int32_t telCalls = 0;
    char lastTelDataFolder[300] = {};

    // Dlmtad
    std::int32_t mtCode = 0;
    TMtAdrsRec mtAnswer = {};
    std::int32_t mtCalls = 0;
    char lastMtCode[32] = {};

    // Dltel
    std::int32_t prefixCode = 0;
    std::int16_t prefixCount = 0;
    std::int32_t city2Code = 0;
    std::int32_t city2Written = 0; // records DLTLCity2 writes
    TKykbnCityRec kCities[32] = {};
    std::int32_t city2Calls = 0;
    std::int32_t town2FirstCode = -1; // -1: 1 or 0 by the towns delivered
    std::int32_t town2NextCode = -1;  // -1: the same; else every Next answers it
    std::int32_t townsDelivered = 0;  // towns the library hands out in chunks
    TKykbnTownRec kTowns[80] = {};
    DicHandle townHandle = 77;
    std::int32_t town2FirstCalls = 0;
    std::int32_t town2NextCalls = 0;
    std::int32_t town2CloseCalls = 0;
    DicHandle lastClosedTownHandle = 0;

    // Dlzplst
    std::int16_t firstCode = 0;
    std::int32_t firstCityCount = 0;
    DicHandle firstHandle = 0;
    std::int32_t firstCalls = 0;
    char lastFirstDigits[64] = {};
    std::int32_t cityListCode = 0;
    TPosCityRec pCities[8] = {};
    std::int32_t townListCode = 0;
    TPosTownRec pTowns[32] = {};
    TLargeRec pLarges[32] = {};
    std::int32_t townListCalls = 0;
    std::int32_t lgTownListCalls = 0;
    std::int32_t lastListCount = 0;
    std::int32_t closeCalls = 0;
    DicHandle lastClosedHandle = 0;

    // Dlzs
    std::int32_t jisCountCode = 0;
    std::int32_t jisCount = 0;
    std::int32_t jisListCode = 0;
    TAdrsCityRec aCities[8] = {};
    char lastZsText[600] = {};
    std::int32_t zsTownCountCode = 0;
    std::int32_t zsTownCount = 0;
    std::int32_t zsTownCountCalls = 0;
    std::int32_t zsLargeCountCalls = 0;
    std::int32_t zsListCode = 0;
    TAdrsTownRec aTowns[32] = {};
    TLargeRec aLarges[32] = {};
    std::int32_t zsTownListCalls = 0;
    std::int32_t zsLargeListCalls = 0;

    // DLZsCnv
    std::int32_t cnvCode = 0;
    TZsCnvRec cnvAnswer = {};
    std::int32_t cnvCalls = 0;
    char lastCnvText[300] = {};
};

extern "C" FakeDicControl *FakeDic();
