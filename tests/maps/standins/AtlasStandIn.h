// Libraries in place of Atm95.dll, DTMap32.dll and PAExtMsg.dll for the launcher's tests: each
// answers what the test sets in its control block and records how it was called. The mesh of a
// point is our own scheme, and the two mesh calls are an exact inverse pair.
#pragma once

#include "maps/AtlasMateLib.h"

struct Atm95Control
{
    std::int32_t createResult = 0;
    bool userMoves = false; // the user leaves the map at movedTo
    TAtlasBearings movedTo = {};
    std::int32_t createCalls = 0;
    WindowHandle lastOwner = 0;
    std::int32_t lastValue400 = 0;
    std::int32_t lastValue1 = 0;
    TAtlasWindowRec lastRec = {};
};

struct DTMap32Control
{
    std::int32_t code = 0;
    TDTMapAdrsRec answer = {};
    std::int32_t calls = 0;
    char lastTel[32] = {};
    char lastFolder[300] = {};
};

struct PAExtMsgControl
{
    std::int32_t beginResult = 1;
    std::int32_t beginCalls = 0;
    std::int32_t endCalls = 0;
};

extern "C" Atm95Control *Atm95StandIn();
extern "C" DTMap32Control *DTMap32StandIn();
extern "C" PAExtMsgControl *PAExtMsgStandIn();
