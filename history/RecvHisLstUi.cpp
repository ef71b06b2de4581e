/*
 * Builds the call-history list window's controls on the form it is given: a record list view, a
 * row of four buttons, the status bar and a column popup menu with one action. setupUi fills every
 * TRecvHisListUi pointer, so it must run before any of them is used. StackListWindow then stacks
 * the list, the button row and the status bar on the form.
 */
#include "history/RecvHisLstUi.h"

#include "common/controls/OwnerDataList.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlMakers.h"
#include "common/ui/ListWindowParts.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QMenu>
#include <QPushButton>

using namespace ControlMakers;

void TRecvHisListUi::setupUi(QWidget *form)
{
    form->setWindowTitle(QStringLiteral("着信履歴一覧"));
    form->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    lvRecvHis = MakeRecordListView(form, "lvRecvHis", 15);

    auto *bottom = new QWidget(form);
    QHBoxLayout *bottomRow = MakeListButtonRow(bottom);
    btnSearch = RowButton(bottom, "btnSearch", QStringLiteral("検索条件"), 88);
    btnInquiry = RowButton(bottom, "btnInquiry", QStringLiteral("照会"), 88);
    btnDelete = RowButton(bottom, "btnDelete", QStringLiteral("削除"), 88);
    btnClose = RowButton(bottom, "btnClose", QStringLiteral("閉じる"), 88);
    bottomRow->addWidget(btnSearch);
    // The stretch keeps 検索条件 at the left edge and pushes the other three buttons to the right.
    bottomRow->addStretch();
    bottomRow->addWidget(btnInquiry);
    bottomRow->addWidget(btnDelete);
    bottomRow->addSpacing(ScaleDpi(16));
    bottomRow->addWidget(btnClose);

    StackListWindow(form, nullptr, lvRecvHis, bottom, stbarInfo);

    pmColumn = Named(new QMenu(form), "pmColumn");
    pmiInitColumn = pmColumn->addAction(QStringLiteral("項目幅の初期化(&I)"));
    pmiInitColumn->setObjectName(QStringLiteral("pmiInitColumn"));

    QWidget::setTabOrder(lvRecvHis, btnSearch);
    QWidget::setTabOrder(btnSearch, btnInquiry);
    QWidget::setTabOrder(btnInquiry, btnDelete);
    QWidget::setTabOrder(btnDelete, btnClose);
}
