// An archive library that offers DrcCreateSFX but lacks DrcCreateSFX_TC.
#include "exchange/model/SfxInterface.h"

extern "C" std::int32_t DrcCreateSFX(const TSfxParam *, const char *, std::uintptr_t)
{
    return SfxDone;
}
