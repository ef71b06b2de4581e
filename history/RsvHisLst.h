// The reservation list "予約履歴一覧": the reservations with the chosen columns, in one of six sort
// orders, under the reservation filter; the record picker of list printing and text export.
#pragma once

#include "common/ui/ColumnListWindow.h"
#include "history/RsvHisLstUi.h"
#include "registry/model/NarrowConditionRsvHis.h"

#include <QStringList>

#include <optional>

class TRsvHisList : public ColumnListWindow
{
    Q_OBJECT

public:
    // A top-level window of its own; the owner (the dialog that picks from it) is only the
    // creator. Sets RsvHisList; the first fill runs once the event loop turns.
    explicit TRsvHisList(QWidget *owner = nullptr);
    ~TRsvHisList() override;

    // Picker mode hides 閉じる; the help topic is the picker's in either mode.
    void SetWindowMode(bool Normal) override;
    void RefreshList(bool RebuildColumns, bool Requery, bool KeepTop, bool KeepSelection) override;

    const TNarrowConditionRsvHis &Condition() const { return condition; }
    // The filter the search dialog wrote; the filter panel follows it.
    void SetCondition(const TNarrowConditionRsvHis &cond);
    // The row statement: the shown columns' expressions of the reservation :RecNo.
    QString RowStatement() const;

    void LoadRecNos();
    std::optional<QStringList> lvRsvHisData(int row);

    void btnSearchClick();
    void btnCloseClick();

    TRsvHisListUi ui;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void sortChanged() override;

private:
    TNarrowConditionRsvHis condition;
};

// The open reservation list, nullptr while none is open.
extern TRsvHisList *RsvHisList;
