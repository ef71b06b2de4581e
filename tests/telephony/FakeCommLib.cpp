/*
 * Implements the telephony library's C entry points over one shared control block. Each call
 * records its arguments and call counts there and answers with values the test stored beforehand.
 * FakeComm hands the test that block's address.
 */
#include "FakeCommLib.h"

#include <algorithm>
#include <cstring>

namespace {

// Lives as long as this copy of the library stays loaded, so values a test sets outlast every
// wrapper it creates and destroys.
FakeCommControl control;

} // namespace

extern "C" {

FakeCommControl *FakeComm()
{
    return &control;
}

void GetQVComm3Version(std::int32_t *version)
{
    *version = control.version;
}

void GetKinds2(std::int32_t extend, std::int32_t *count, TAdapterKind *buffer)
{
    ++control.kindsCalls;
    control.lastExtend = extend;
    if (!buffer) {
        *count = control.kindCount;
        return;
    }
    // A null buffer is the count query; otherwise at most *count records are copied. For example,
    // room for 5 with kindCount 2 writes 2 and reports 2 plus extraReported.
    const std::int32_t written = std::min(*count, control.kindCount);
    std::copy_n(control.kinds, written, buffer);
    *count = written + control.extraReported;
}

std::int32_t OpenCommLine(WindowHandle window, std::int32_t port, std::int32_t kind)
{
    ++control.openCalls;
    control.lastWindow = window;
    control.lastPort = port;
    control.lastKind = kind;
    return control.openResult;
}

void CloseCommLine()
{
    ++control.closeCalls;
}

std::int32_t QVCommDial(std::int32_t port, const char *digits)
{
    control.lastDialPort = port;
    std::strncpy(control.lastDialled, digits, sizeof control.lastDialled - 1);
    return 0;
}

#ifndef FAKECOMM_WITHOUT_GETHISTORY
std::int32_t GetHistory(std::int32_t, std::int32_t *count, TDeviceHistoryRec *buffer)
{
    control.lastHistoryCapacity = *count;
    // Marks every record the caller offered, treating a negative capacity as zero, while the count
    // handed back is whatever historyReported says.
    std::memset(buffer, '1', sizeof(TDeviceHistoryRec) * static_cast<std::size_t>(std::max(*count, 0)));
    *count = control.historyReported;
    return control.historyResult;
}
#endif

} // extern "C"
