/*
 * Shows the text set in each import slot of one item in a read-only two-column grid, with the slot
 * number on the left and the text on the right, and no editing, selection or scroll bars. The
 * constructor sizes the grid and the dialog to fit all ImportSlotCount rows exactly. SetItems then
 * fills the text column, and F1 opens the dialog's help topic.
 */
#include "exchange/SetOrdVw.h"

#include "common/ui/AppSub.h"
#include "common/ui/ControlMakers.h"
#include "common/ui/HelpTopic.h"
#include "exchange/model/ImportMapping.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

using namespace ControlMakers;

TSetOrderView::TSetOrderView(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SetOrderView"));
    setWindowTitle(QStringLiteral("セットした内容"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    // Height 0 for now: the real height is only known once the row heights are set below.
    sgOrder = MakeControl<QTableWidget>(this, "sgOrder", 8, 8, 343, 0);
    sgOrder->setRowCount(ImportSlotCount);
    sgOrder->setColumnCount(2);
    sgOrder->horizontalHeader()->hide();
    sgOrder->verticalHeader()->hide();
    sgOrder->setColumnWidth(0, ScaleDpi(24));
    sgOrder->setColumnWidth(1, ScaleDpi(315));
    sgOrder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgOrder->setSelectionMode(QAbstractItemView::NoSelection);
    sgOrder->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgOrder->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int rowHeight = fontMetrics().height() + 4;
    for (int row = 0; row < ImportSlotCount; ++row) {
        sgOrder->setRowHeight(row, rowHeight);
        sgOrder->setItem(row, 0, new QTableWidgetItem(QStringLiteral(" %1").arg(row + 1)));
        sgOrder->setItem(row, 1, new QTableWidgetItem);
    }
    const int gridHeight = rowHeight * ImportSlotCount + 2 * sgOrder->frameWidth();
    sgOrder->setFixedHeight(gridHeight);
    btnClose = MakeControl<QPushButton>(this, "btnClose", 276, 0, 75, 25);
    btnClose->move(btnClose->x(), sgOrder->y() + gridHeight + ScaleDpi(8));
    btnClose->setText(QStringLiteral("閉じる"));
    btnClose->setAutoDefault(false);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // The height runs to the close button, which sits 8 below the grid, plus another 8 of margin.
    setFixedSize(ScaleDpi(359), btnClose->geometry().bottom() + ScaleDpi(8));
    CenterForm(this, owner);
}

TSetOrderView::~TSetOrderView()
{
    btnClose->disconnect(this);
}

void TSetOrderView::SetItems(const QStringList &texts)
{
    // QStringList::value gives an empty string past the end, so a short list blanks the remaining
    // rows and extra texts are ignored.
    for (int row = 0; row < ImportSlotCount; ++row)
        sgOrder->item(row, 1)->setText(texts.value(row));
}

void TSetOrderView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(HelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}
