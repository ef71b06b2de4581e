// The list of the customer card's reservation history panel.
#pragma once

#include "common/controls/OwnerDataList.h"

#include <functional>

// Single selection, drawn by the shared list with the edited reservation's row as its view row. A
// press that leaves no row selected selects the focused row again, so a list with rows always has
// a selected row.
class TRsvHisListView : public OwnerDataListView
{
    Q_OBJECT

public:
    explicit TRsvHisListView(QWidget *parent = nullptr);
    ~TRsvHisListView() override;

    // The row of the reservation being edited (-1 none), asked each time the list is drawn.
    std::function<int()> OnEditedRow;
    // A double click on a row.
    std::function<void()> OnRowDoubleClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void keepARowSelected();
};
