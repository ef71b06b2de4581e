#include "registry/CardSeams.h"

#include "registry/MeiboLst.h"
#include "shell/ProgramWindows.h"
#include "shell/WindowSeams.h"

namespace {

TCardSeams DefaultSeams()
{
    TCardSeams s;
    s.DicSearchDialogSeam = RunCardDicSearch;
    s.MeiboListOpenSeam = [] { return MeiboList != nullptr; };
    s.MeiboListRefreshSeam = [](bool rebuildColumns, bool requery, bool keepTop, bool keepSelection) {
        if (MeiboList)
            MeiboList->RefreshList(rebuildColumns, requery, keepTop, keepSelection);
    };
    s.MeiboListSelectItemSeam = [](int index, bool select, bool clearOthers, bool makeVisible) {
        if (MeiboList)
            MeiboList->SelectItem(index, select, clearOthers, makeVisible);
    };
    s.MeiboListIndexOfRecNoSeam = [](qint32 recNo) { return MeiboList ? MeiboList->IndexOfRecNo(recNo) : -1; };
    s.MeiboListViewIndexSeam = [] { return MeiboList ? MeiboList->ViewIndex() : -1; };
    s.MeiboListSetViewIndexSeam = [](int index) {
        if (MeiboList)
            MeiboList->SetViewIndex(index);
    };
    s.RecvHisListRefreshSeam = [] { ::RecvHisListRefreshSeam(); };
    s.RecvHisListSetViewIndexSeam = [](int) {};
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
