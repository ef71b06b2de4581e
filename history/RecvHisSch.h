// The call-history search dialog "着信履歴 検索条件": edits the call-history list's filter.
#pragma once

#include "history/RecvHisSchUi.h"
#include "history/model/RecvHisCond.h"

#include <QDate>
#include <QDialog>

#include <functional>

class TRecvHisSearch : public QDialog
{
    Q_OBJECT

public:
    explicit TRecvHisSearch(QWidget *owner = nullptr);

    // Today, the pickers' last date; tests set their own.
    static std::function<QDate()> Today;

    int HelpContext = 20;

    void LoadCondition(const TNarrowConditionRecvHis &cond);
    void SaveCondition(TNarrowConditionRecvHis &cond) const;

    void btnClearClick();
    // The weekday boxes' bit values summed, as the boxes were checked.
    int WeekSum() const { return weekSum; }

    TRecvHisSearchUi ui;

private:
    void chkDateClick();
    void weekdayToggled(int bit, bool checked);

    int weekSum = 0;
};
