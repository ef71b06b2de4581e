/*
 * Builds the reservation list's controls: the record list view and a bottom row with 検索条件 on the
 * left and 閉じる pushed right by the stretch. setupColumnParts then adds the base window's shared
 * parts around the list and the row.
 */
#include "history/RsvHisLstUi.h"

#include "common/controls/OwnerDataList.h"
#include "common/ui/ControlMakers.h"

#include <QBoxLayout>
#include <QPushButton>

using namespace ControlMakers;

void TRsvHisListUi::setupUi(QWidget *form)
{
    form->setWindowTitle(QStringLiteral("予約履歴一覧"));
    form->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    lvRsvHis = MakeRecordListView(form, "lvRsvHis", 15);

    auto *bottom = new QWidget(form);
    QHBoxLayout *bottomRow = MakeListButtonRow(bottom);
    btnSearch = RowButton(bottom, "btnSearch", QStringLiteral("検索条件"), 88);
    btnClose = RowButton(bottom, "btnClose", QStringLiteral("閉じる"), 88);
    bottomRow->addWidget(btnSearch);
    bottomRow->addStretch();
    bottomRow->addWidget(btnClose);

    setupColumnParts(form, 6, lvRsvHis, bottom);

    QWidget::setTabOrder(lvRsvHis, btnSearch);
    QWidget::setTabOrder(btnSearch, btnClose);
}
