#include "registry/MeiboLstUi.h"

#include "common/controls/OwnerDataList.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlMakers.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

using namespace ControlMakers;

void TMeiboListUi::setupUi(QWidget *form)
{
    form->setWindowTitle(QStringLiteral("お客様名簿一覧"));
    form->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    auto *top = new QWidget(form);
    auto *topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(ScaleDpi(4), ScaleDpi(4), ScaleDpi(4), ScaleDpi(2));
    bbtnViewColumn = RowButton(top, "bbtnViewColumn", QStringLiteral("表示項目の設定"), 124);
    lblSort = new QLabel(QStringLiteral("表示順："), top);
    lblSort->setObjectName(QStringLiteral("lblSort"));
    cbxSort = new QComboBox(top);
    cbxSort->setObjectName(QStringLiteral("cbxSort"));
    cbxSort->setFixedWidth(ScaleDpi(140));
    cbxSort->setMaxVisibleItems(10);
    bbtnSortDir = RowButton(top, "bbtnSortDir", QStringLiteral("昇順"), 72);
    topRow->addWidget(bbtnViewColumn);
    topRow->addStretch();
    topRow->addWidget(lblSort);
    topRow->addWidget(cbxSort);
    topRow->addWidget(bbtnSortDir);

    lvCsmMeibo = new OwnerDataListView(form);
    lvCsmMeibo->setObjectName(QStringLiteral("lvCsmMeibo"));

    auto *bottom = new QWidget(form);
    auto *bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(ScaleDpi(4), ScaleDpi(4), ScaleDpi(4), ScaleDpi(4));
    btnSearch = RowButton(bottom, "btnSearch", QStringLiteral("検索条件"), 88);
    btnAdd = RowButton(bottom, "btnAdd", QStringLiteral("新規登録"), 88);
    btnInquiry = RowButton(bottom, "btnInquiry", QStringLiteral("照会"), 88);
    btnDelete = RowButton(bottom, "btnDelete", QStringLiteral("削除"), 88);
    btnClose = RowButton(bottom, "btnClose", QStringLiteral("閉じる"), 88);
    bottomRow->addWidget(btnSearch);
    bottomRow->addStretch();
    bottomRow->addWidget(btnAdd);
    bottomRow->addWidget(btnInquiry);
    bottomRow->addWidget(btnDelete);
    bottomRow->addSpacing(ScaleDpi(16));
    bottomRow->addWidget(btnClose);

    stbarInfo.setupUi(form);

    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(lvCsmMeibo, 1);
    layout->addWidget(bottom);
    layout->addWidget(stbarInfo.bar);

    pmColumn = new QMenu(form);
    pmColumn->setObjectName(QStringLiteral("pmColumn"));
    pmiViewColumn = pmColumn->addAction(QStringLiteral("表示項目の設定(&V)..."));
    pmiViewColumn->setObjectName(QStringLiteral("pmiViewColumn"));
    pmColumn->addSeparator();
    pmiInitColumn = pmColumn->addAction(QStringLiteral("項目幅の初期化(&I)"));
    pmiInitColumn->setObjectName(QStringLiteral("pmiInitColumn"));

    QWidget::setTabOrder(bbtnViewColumn, cbxSort);
    QWidget::setTabOrder(cbxSort, bbtnSortDir);
    QWidget::setTabOrder(bbtnSortDir, lvCsmMeibo);
    QWidget::setTabOrder(lvCsmMeibo, btnSearch);
    QWidget::setTabOrder(btnSearch, btnAdd);
    QWidget::setTabOrder(btnAdd, btnInquiry);
    QWidget::setTabOrder(btnInquiry, btnDelete);
    QWidget::setTabOrder(btnDelete, btnClose);
}
