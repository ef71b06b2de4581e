/*
 * Returns one process-wide instance, created on the first call.
 */
#include "common/app/ProgramEvents.h"

ProgramEvents &ProgramEvents::instance()
{
    static ProgramEvents events;
    return events;
}
