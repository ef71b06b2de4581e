// The controls of the customer list window.
#pragma once

#include "common/ui/ListStatusBar.h"

class OwnerDataListView;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;

struct TMeiboListUi
{
    QPushButton *bbtnViewColumn = nullptr;
    QLabel *lblSort = nullptr;
    QComboBox *cbxSort = nullptr;
    QPushButton *bbtnSortDir = nullptr;
    OwnerDataListView *lvCsmMeibo = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnInquiry = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnClose = nullptr;
    ListStatusBar stbarInfo;
    QMenu *pmColumn = nullptr;
    QAction *pmiViewColumn = nullptr;
    QAction *pmiInitColumn = nullptr;

    void setupUi(QWidget *form);
};
