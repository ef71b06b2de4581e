/*
 * Holds one process-wide seam set, made on first use with the dialog search as default;
 * ResetCardSeams restores that default.
 */
#include "registry/CardSeams.h"

namespace {

TCardSeams DefaultSeams()
{
    TCardSeams s;
    s.DicSearchDialogSeam = RunCardDicSearch;
    return s;
}

TCardSeams &Current()
{
    static TCardSeams seams = DefaultSeams();
    return seams;
}

} // namespace

TCardSeams &CardSeams()
{
    return Current();
}

void ResetCardSeams()
{
    Current() = DefaultSeams();
}
