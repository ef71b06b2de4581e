// The controls of the call-history list window.
#pragma once

#include "common/ui/ListStatusBar.h"

class OwnerDataListView;
class QAction;
class QMenu;
class QPushButton;
class QWidget;

// Every pointer stays null until setupUi runs on a form, and the widgets are created as children
// of that form; stbarInfo lives inside this struct.
struct TRecvHisListUi
{
    OwnerDataListView *lvRecvHis = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnInquiry = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnClose = nullptr;
    ListStatusBar stbarInfo;
    QMenu *pmColumn = nullptr;
    QAction *pmiInitColumn = nullptr;

    void setupUi(QWidget *form);
};
