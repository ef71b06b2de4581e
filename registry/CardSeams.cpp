#include "registry/CardSeams.h"

namespace {

TCardSeams DefaultSeams()
{
    TCardSeams s;
    s.DicSearchDialogSeam = RunCardDicSearch;
    s.RsvHisClauseListSeam = [](QWidget *) { return QString(); };
    s.RsvHisClauseParamsSeam = [](QWidget *, FbStatement &) {};
    s.RsvHisSearchDialogSeam = [](QWidget *, int) { return false; };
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
