/*
 * Builds the customer list window: the record list view sits above a row of buttons, all 88 wide.
 * The search button is on the left, then a stretch, then add, inquiry and delete, then a scaled
 * gap and the close button.
 */
#include "registry/MeiboLstUi.h"

#include "common/controls/OwnerDataList.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlMakers.h"

#include <QBoxLayout>
#include <QPushButton>

using namespace ControlMakers;

void TMeiboListUi::setupUi(QWidget *form)
{
    form->setWindowTitle(QStringLiteral("お客様名簿一覧"));
    form->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    lvCsmMeibo = MakeRecordListView(form, "lvCsmMeibo");

    auto *bottom = new QWidget(form);
    QHBoxLayout *bottomRow = MakeListButtonRow(bottom);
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

    // The column parts bring the list and the button row into the window.
    setupColumnParts(form, 10, lvCsmMeibo, bottom);

    // Tab order follows the buttons from left to right, starting at the list.
    QWidget::setTabOrder(lvCsmMeibo, btnSearch);
    QWidget::setTabOrder(btnSearch, btnAdd);
    QWidget::setTabOrder(btnAdd, btnInquiry);
    QWidget::setTabOrder(btnInquiry, btnDelete);
    QWidget::setTabOrder(btnDelete, btnClose);
}
