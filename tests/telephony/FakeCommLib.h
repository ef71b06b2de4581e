// A telephony library for the wrapper's tests: it answers what the test sets in its control block and
// records how it was called. Built once complete and once without GetHistory.
#pragma once

#include "telephony/QVCommInterface.h"

struct FakeCommControl
{
    std::int32_t version = 0;
    TAdapterKind kinds[8] = {};
    std::int32_t kindCount = 0;
    std::int32_t extraReported = 0; // claimed on top of the records written when filling a buffer
    std::int32_t kindsCalls = 0;
    std::int32_t lastExtend = -1;
    std::int32_t openResult = 0;
    std::int32_t openCalls = 0;
    std::int32_t closeCalls = 0;
    WindowHandle lastWindow = 0;
    std::int32_t lastPort = -1;
    std::int32_t lastKind = -1;
    std::int32_t lastDialPort = -1;
    char lastDialled[32] = {};
    std::int32_t historyResult = 0;
    std::int32_t historyReported = 0; // the count the library claims to have written
    std::int32_t lastHistoryCapacity = -1;
};

extern "C" FakeCommControl *FakeComm();
