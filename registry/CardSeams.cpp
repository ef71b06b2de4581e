#include "registry/CardSeams.h"

#include "common/text/StrFunc.h"
#include "shell/WindowSeams.h"

namespace {

TCardSeams defaultSeams()
{
    TCardSeams s;
    s.FormatTelNoSeam = [](const QString &tel) { return TrimText(tel); };
    s.DicSearchSeam = [](QWidget *, int, const QString &, bool, bool) {};
    s.MeiboListOpenSeam = [] { return false; };
    s.MeiboListRefreshSeam = [](bool, bool, bool, bool) {};
    s.MeiboListSelectItemSeam = [](int, bool, bool, bool) {};
    s.MeiboListIndexOfRecNoSeam = [](qint32) { return -1; };
    s.MeiboListViewIndexSeam = [] { return -1; };
    s.MeiboListSetViewIndexSeam = [](int) {};
    s.RecvHisListRefreshSeam = [] { ::RecvHisListRefreshSeam(); };
    s.RecvHisListSetViewIndexSeam = [](int) {};
    s.ClearRsvHisViewSeam = [](QWidget *) {};
    s.RequeryRsvHisSeam = [](QWidget *) {};
    s.RefreshDishMenuSeam = [](QWidget *) {};
    s.IsRsvModifiedSeam = [](QWidget *) { return false; };
    s.CheckRsvInputSeam = [](QWidget *) { return true; };
    s.InsertRsvHisSeam = [](QWidget *, qint32) { return 0; };
    s.UpdateRsvHisSeam = [](QWidget *) { return 0; };
    return s;
}

TCardSeams &current()
{
    static TCardSeams seams = defaultSeams();
    return seams;
}

} // namespace

TCardSeams &CardSeams()
{
    return current();
}

void ResetCardSeams()
{
    current() = defaultSeams();
}
