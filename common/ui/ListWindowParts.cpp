/*
 * Builds the parts of a record list window: the list view with an optional pixel font, a column's
 * default width, the padded button row, and the vertical stack that ends with the status bar.
 * setupColumnParts fills the bar above the list and makes the header menu, then stacks the window
 * through StackListWindow. The list view and the filled bottom widget must therefore exist before
 * either stacking call.
 */
#include "common/ui/ListWindowParts.h"

#include "common/controls/OwnerDataList.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlMakers.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

using namespace ControlMakers;

OwnerDataListView *MakeRecordListView(QWidget *form, const char *name, int pixelSize)
{
    auto *list = Named(new OwnerDataListView(form), name);
    // A pixelSize of 0 or below keeps the form's font. The status bar takes the list's font later,
    // and only when that font differs from the form's.
    if (pixelSize > 0) {
        QFont font = form->font();
        font.setPixelSize(pixelSize);
        list->setFont(font);
    }
    return list;
}

int DefaultColumnWidth(const OwnerDataListView &view, int tableWidth, const QString &typical)
{
    const int width = ScaleDpi(tableWidth);
    // With no typical text the scaled table width is returned as is. Otherwise the wider of the
    // two wins, so a column never starts narrower than its scaled table width.
    return typical.isEmpty() ? width : std::max(width, view.widthShowing(typical));
}

QHBoxLayout *MakeListButtonRow(QWidget *bottom)
{
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(ScaleDpi(4), ScaleDpi(4), ScaleDpi(4), ScaleDpi(4));
    return row;
}

void StackListWindow(QWidget *form, QWidget *top, OwnerDataListView *list, QWidget *bottom, ListStatusBar &bar)
{
    // The bar is made here, before its font is set and before it is added as the last row of the
    // stack.
    bar.setupUi(form);
    if (list->font() != form->font())
        bar.bar->setFont(list->font());
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (top)
        layout->addWidget(top);
    // Stretch 1 gives the list all the height that the top bar, the button row and the status bar
    // leave.
    layout->addWidget(list, 1);
    layout->addWidget(bottom);
    layout->addWidget(bar.bar);
}

void ColumnListUi::setupColumnParts(QWidget *form, int sortRows, OwnerDataListView *list, QWidget *bottom)
{
    topBar = new QWidget(form);
    auto *row = new QHBoxLayout(topBar);
    row->setContentsMargins(ScaleDpi(4), ScaleDpi(4), ScaleDpi(4), ScaleDpi(2));
    bbtnViewColumn = RowButton(topBar, "bbtnViewColumn", QStringLiteral("表示項目の設定"), 124);
    lblSort = Named(new QLabel(QStringLiteral("表示順："), topBar), "lblSort");
    cbxSort = Named(new QComboBox(topBar), "cbxSort");
    cbxSort->setFixedWidth(ScaleDpi(140));
    cbxSort->setMaxVisibleItems(sortRows);
    bbtnSortDir = RowButton(topBar, "bbtnSortDir", QStringLiteral("昇順"), 72);
    row->addWidget(bbtnViewColumn);
    row->addStretch();
    row->addWidget(lblSort);
    row->addWidget(cbxSort);
    row->addWidget(bbtnSortDir);

    // The top bar is complete at this point, so it goes into the stack above the list; stbarInfo
    // is made inside this call.
    StackListWindow(form, topBar, list, bottom, stbarInfo);

    pmColumn = Named(new QMenu(form), "pmColumn");
    pmiViewColumn = pmColumn->addAction(QStringLiteral("表示項目の設定(&V)..."));
    pmiViewColumn->setObjectName(QStringLiteral("pmiViewColumn"));
    pmColumn->addSeparator();
    pmiInitColumn = pmColumn->addAction(QStringLiteral("項目幅の初期化(&I)"));
    pmiInitColumn->setObjectName(QStringLiteral("pmiInitColumn"));

    // Tab order runs from the column button through the sort combo and the direction button to the
    // list.
    QWidget::setTabOrder(bbtnViewColumn, cbxSort);
    QWidget::setTabOrder(cbxSort, bbtnSortDir);
    QWidget::setTabOrder(bbtnSortDir, list);
}
