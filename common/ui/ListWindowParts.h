// Controls shared by the record list windows (customers, calls, reservations): the list view, the
// button row under it, the window's stack, and for the lists whose columns and sort order the
// operator chooses, the bar above the list and the column headers' pop-up menu.
#pragma once

#include "common/ui/ListStatusBar.h"

#include <QString>

class OwnerDataListView;
class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;

// The list view; pixelSize above 0 sets the list's and the status bar's font to that height.
OwnerDataListView *MakeRecordListView(QWidget *form, const char *name, int pixelSize = 0);
// A column's default width: the table's width (96-dpi units) on screen, or what the column's
// typical cell text needs in the view, when it has one (fixed-format cells) and needs more.
int DefaultColumnWidth(const OwnerDataListView &view, int tableWidth, const QString &typical);
// The button row under the list (its layout holds the buttons).
QHBoxLayout *MakeListButtonRow(QWidget *bottom);
// The window's stack: the top bar when there is one, the list taking the height left, the button
// row, the status bar (made here, in the list's font).
void StackListWindow(QWidget *form, QWidget *top, OwnerDataListView *list, QWidget *bottom, ListStatusBar &bar);

// The bar above the list ("表示項目の設定" at the left; "表示順：", the sort combo and the
// direction button at the right) and the pop-up menu ("表示項目の設定(&V)...", a separator and
// "項目幅の初期化(&I)").
struct ColumnListUi
{
    QWidget *topBar = nullptr;
    QPushButton *bbtnViewColumn = nullptr;
    QLabel *lblSort = nullptr;
    QComboBox *cbxSort = nullptr;
    QPushButton *bbtnSortDir = nullptr;
    ListStatusBar stbarInfo;
    QMenu *pmColumn = nullptr;
    QAction *pmiViewColumn = nullptr;
    QAction *pmiInitColumn = nullptr;

    // The bar, the menu and the stack; sortRows: how many rows the dropped-down combo shows. The
    // tab order runs through the bar to the list.
    void setupColumnParts(QWidget *form, int sortRows, OwnerDataListView *list, QWidget *bottom);
};
