// The controls of the reservation list window.
#pragma once

#include "common/ui/ListWindowParts.h"

struct TRsvHisListUi : ColumnListUi
{
    OwnerDataListView *lvRsvHis = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnClose = nullptr;

    void setupUi(QWidget *form);
};
