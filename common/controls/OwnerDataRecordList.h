// The record-picker side of the record lists (customers, calls, reservations): the RecNo of every
// row in display order, shown by an owner-data list view whose selection and view row answer the
// picker's questions. A list window derives from it and sets the view in its constructor.
#pragma once

#include "common/app/Peers.h"

#include <QList>

class OwnerDataListView;

class OwnerDataRecordList : public IRecordList
{
public:
    int Count() const override;
    int SelCount() const override;
    bool IsSelected(int Index) const override;
    void SetSelected(int Index, bool Select) override;
    int RecNoAt(int Index) const override;
    int SelectedIndex() const override;
    int LastSelectedIndex() const override;
    int ViewIndex() const override { return viewRow; }
    // Accepted for -1 (no mark) to the last row; any other value is ignored.
    void SetViewIndex(int Index) override;
    int IndexOfRecNo(int RecNo) const override;
    // The index is brought into the rows; nothing happens without rows.
    void SelectItem(int Index, bool Select, bool ClearOthers, bool MakeVisible) override;

protected:
    OwnerDataRecordList() = default;
    ~OwnerDataRecordList() = default;

    // Scrolls the row into view when it is one of the rows.
    void scrollIntoView(int row);

    // What a refresh keeps: the first visible row and the RecNos of the selected rows (-1 and none
    // without rows or when not asked for).
    struct KeptRows
    {
        int top = -1;
        QList<qint32> selected;
    };
    KeptRows keepRows(bool keepTop, bool keepSelection) const;
    // After the refresh, when rows exist: the kept row (at most the last, else row 0) at the top, the kept
    // RecNos still listed selected again, and the focus on the first selected row.
    void restoreRows(const KeptRows &kept);

    OwnerDataListView *rowsView = nullptr;
    QList<qint32> recNos;
    int viewRow = -1; // the row of the record the card shows, -1 when none
};
