/*
 * One shared wait-times record, built with its defaults on first use.
 */
#include "common/app/Waits.h"

ProgramWaitTimes &WaitTimes()
{
    static ProgramWaitTimes times;
    return times;
}
