/*
 * Answers each address lookup with the code the test set and copies the set answer out only for
 * codes 0 and 1. Each call is counted, and its tel and folder strings are recorded.
 */
#include "AtlasStandIn.h"

#include <cstring>

namespace {

DTMap32Control control;

} // namespace

extern "C" {

DTMap32Control *DTMap32StandIn()
{
    return &control;
}

std::int32_t DTMapAdrs(const char *tel, TDTMapAdrsRec *rec, const char *dataFolder)
{
    ++control.calls;
    // The copy length stops one short of the array, so the zeroed last byte always ends the
    // string, even when a long tel is cut.
    std::strncpy(control.lastTel, tel, sizeof control.lastTel - 1);
    std::strncpy(control.lastFolder, dataFolder, sizeof control.lastFolder - 1);
    if (control.code == 0 || control.code == 1)
        *rec = control.answer;
    return control.code;
}
}
