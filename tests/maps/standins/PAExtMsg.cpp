/*
 * Counts the begin and end calls of the exit message hook, and answers begin with the result the
 * test set.
 */
#include "AtlasStandIn.h"

namespace {

PAExtMsgControl control;

} // namespace

extern "C" {

PAExtMsgControl *PAExtMsgStandIn()
{
    return &control;
}

std::int32_t BeginExitMsgHook()
{
    ++control.beginCalls;
    return control.beginResult;
}

void EndExitMsgHook()
{
    ++control.endCalls;
}
}
