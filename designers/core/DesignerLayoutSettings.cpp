// The designer's layout-wide settings, the sender choice, stepping through the customer list, the
// list itself and the grid and print-area display.
#include "designers/core/DesignerWindow.h"

#include "common/app/Peers.h"
#include "common/controls/PaintPanel.h"
#include "common/ui/ActionHints.h"
#include "designers/model/LayoutSettings.h"

#include <QAction>
#include <QWidget>

namespace {

IRecordList *CustomerList()
{
    return Peers::RecordList(RecordListKind::Customers);
}

} // namespace

void TDesignerWindow::ConnectLayoutSettings()
{
    for (QAction *step : {ui.actFirst, ui.actPrior, ui.actNext, ui.actLast})
        ConnectAction(step, [this, step] { actMoveExecute(TStep(ActionTag(step))); });
    ConnectAction(ui.actViewMeiboList, [this] { actViewMeiboListExecute(); });
    // The record editor stays hidden and does nothing.
    ConnectAction(ui.actEditData, [] {});
    // The surface reads the ticks of these two when it draws and drags.
    ConnectAction(ui.actAdjustGrid, [this] { ui.pnlCard->update(); });
    ConnectAction(ui.actPrintRange, [this] { ui.pnlCard->update(); });
    for (QAction *always : {ui.actViewMeiboList, ui.actAdjustGrid, ui.actPrintRange})
        always->setEnabled(true);
}

void TDesignerWindow::actMoveExecute(TStep step)
{
    IRecordList *list = CustomerList();
    if (!list || list->Count() == 0)
        return;
    // The list clamps the row and reports its new current record, which reloads the layout.
    list->SelectItem(StepRow(step, list->SelectedIndex(), list->Count()), true, true, true);
    RepaintSurface();
}

void TDesignerWindow::actViewMeiboListExecute()
{
    IRecordList *list = CustomerList();
    if (!list)
        return;
    QWidget *window = list->Window();
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
}
