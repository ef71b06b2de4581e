// The call-history list "着信履歴一覧": every stored call, newest first, with the company and name of
// the customer whose number matches; also the record picker of list printing and text export.
#pragma once

#include "common/ui/RecordListWindow.h"
#include "history/RecvHisLstUi.h"
#include "history/model/RecvHisColumns.h"
#include "history/model/RecvHisCond.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class TRecvHisList : public RecordListWindow
{
    Q_OBJECT

public:
    // A top-level window of its own (own task-bar entry); the owner is only the creator. Sets
    // RecvHisList; the first fill runs once the event loop turns.
    explicit TRecvHisList(QWidget *owner = nullptr);
    ~TRecvHisList() override;

    // Record picker. Rows are numbered from 0.
    void SetWindowMode(bool Normal) override;
    // As RefreshList(KeepTop): the call list always re-queries with its fixed columns.
    void RefreshList(bool RebuildColumns, bool Requery, bool KeepTop, bool KeepSelection) override;

    void RefreshList(bool KeepTop);
    // A call was stored (-1: several): the rows as RefreshList(false) would show them, placing the one
    // new call among the loaded rows where that is certain instead of reading every row again.
    void CallStored(qint32 recNo);
    // Brings the window to the front for a popped-up call, unless NotMoveFocus is on.
    void ShowOnTop();
    const TNarrowConditionRecvHis &Condition() const { return condition; }
    // The filter the search dialog wrote; the filter panel follows it.
    void SetCondition(const TNarrowConditionRecvHis &cond);
    const RecvHisWidths &ColumnWidths() const { return widths; }

    void LoadSettings();
    void SaveSettings();
    void LoadRecNos(qint32 markRecNo);
    // The call read for the customer card; false (with a message when it is gone) when it cannot.
    bool ReadRecvInfo(qint32 RecNo, TRecvInfo &info);
    std::optional<QStringList> lvRecvHisData(int row);

    void btnSearchClick();
    void btnInquiryClick();
    void btnDeleteClick();
    void btnCloseClick();
    void pmiInitColumnClick();

    TRecvHisListUi ui;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyColumns();
    // The refresh around its rows: takeRows(the RecNo to mark) sets the rows and the view index.
    void showRows(bool KeepTop, const std::function<void(qint32 mark)> &takeRows);

    TNarrowConditionRecvHis condition;
    RecvHisWidths widths{};
    // The rows are what the last query of the current filter gave (a failed query leaves them
    // incomplete).
    bool rowsLoaded = false;
};

// The open call-history list, nullptr while none is open.
extern TRecvHisList *RecvHisList;
