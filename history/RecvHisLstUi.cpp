#include "history/RecvHisLstUi.h"

#include "common/controls/OwnerDataList.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlMakers.h"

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

    lvRecvHis = Named(new OwnerDataListView(form), "lvRecvHis");
    QFont listFont = form->font();
    listFont.setPixelSize(15);
    lvRecvHis->setFont(listFont);

    auto *bottom = new QWidget(form);
    auto *bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(ScaleDpi(4), ScaleDpi(4), ScaleDpi(4), ScaleDpi(4));
    btnSearch = RowButton(bottom, "btnSearch", QStringLiteral("検索条件"), 88);
    btnInquiry = RowButton(bottom, "btnInquiry", QStringLiteral("照会"), 88);
    btnDelete = RowButton(bottom, "btnDelete", QStringLiteral("削除"), 88);
    btnClose = RowButton(bottom, "btnClose", QStringLiteral("閉じる"), 88);
    bottomRow->addWidget(btnSearch);
    bottomRow->addStretch();
    bottomRow->addWidget(btnInquiry);
    bottomRow->addWidget(btnDelete);
    bottomRow->addSpacing(ScaleDpi(16));
    bottomRow->addWidget(btnClose);

    stbarInfo.setupUi(form);
    stbarInfo.bar->setFont(listFont);

    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(lvRecvHis, 1);
    layout->addWidget(bottom);
    layout->addWidget(stbarInfo.bar);

    pmColumn = Named(new QMenu(form), "pmColumn");
    pmiInitColumn = pmColumn->addAction(QStringLiteral("項目幅の初期化(&I)"));
    pmiInitColumn->setObjectName(QStringLiteral("pmiInitColumn"));

    QWidget::setTabOrder(lvRecvHis, btnSearch);
    QWidget::setTabOrder(btnSearch, btnInquiry);
    QWidget::setTabOrder(btnInquiry, btnDelete);
    QWidget::setTabOrder(btnDelete, btnClose);
}
