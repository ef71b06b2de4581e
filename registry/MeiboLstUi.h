// The controls of the customer list window.
#pragma once

#include "common/ui/ListWindowParts.h"

// Control pointers stay null until setupUi creates them. This struct adds the list view and five
// buttons to ColumnListUi.
struct TMeiboListUi : ColumnListUi
{
    OwnerDataListView *lvCsmMeibo = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnInquiry = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnClose = nullptr;

    void setupUi(QWidget *form);
};
