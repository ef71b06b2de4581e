/*
 * Provides the window behaviour under each record list. It registers with Peers on construction
 * and unregisters in forget, wires the view's selection and header-menu callbacks in setListParts,
 * queues fetch errors, and applies the closing rules of window and picker mode. setListParts must
 * run before the view reports a selection count, because updateCounts uses the status bar without
 * checking it. The destructor clears the view's and row model's callbacks before forget runs, so
 * nothing left in the view points at this window.
 */
#include "common/ui/RecordListWindow.h"

#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "common/app/PlainMessage.h"
#include "common/app/ProgramEvents.h"
#include "common/controls/OwnerDataList.h"
#include "common/ui/AppSub.h"
#include "common/ui/ListStatusBar.h"
#include "common/ui/ModalRaise.h"

#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

RecordListWindow::RecordListWindow(RecordListKind kind) : QWidget(nullptr, Qt::Window), kind(kind)
{
    // Once a close is accepted, the event loop frees the window.
    setAttribute(Qt::WA_DeleteOnClose);
    Peers::Register(kind, this);
    RaiseModalOnActivation(this);
}

RecordListWindow::~RecordListWindow()
{
    // Nothing of the window answers the view from now on.
    if (rowsView) {
        // The fetch and column hooks are cleared along with the ones set in setListParts.
        rowsView->OnSelectionNotify = nullptr;
        rowsView->OnSelectionCountChanged = nullptr;
        rowsView->OnColumnWidthChange = nullptr;
        rowsView->OnDividerDblClick = nullptr;
        rowsView->rowModel()->OnFetchRow = nullptr;
        rowsView->rowModel()->OnFetchRows = nullptr;
    }
    forget();
}

void RecordListWindow::setListParts(OwnerDataListView *view, ListStatusBar *bar, QMenu *headerMenu,
                                    std::function<void()> forget)
{
    rowsView = view;
    statusBar = bar;
    forgetWindow = std::move(forget);
    view->setCellMargin(ScaleDpi(6));
    // Headers do not sort: sections are not clickable and the only sort direction is sdNone.
    view->header()->setSectionsClickable(false);
    view->SetSortDirs({sdNone});
    view->OnSelectionNotify = [this] { NotifySelectionChanged(); };
    view->OnSelectionCountChanged = [this] { updateCounts(); };
    view->installEventFilter(this);
    QHeaderView *header = view->header();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this,
            Guarded([headerMenu, header](const QPoint &at) { headerMenu->popup(header->mapToGlobal(at)); }));
}

void RecordListWindow::NotifySelectionChanged()
{
    emit ProgramEvents::instance().sourceListChanged(kind);
}

void RecordListWindow::updateCounts()
{
    statusBar->showCounts(Count(), SelCount());
}

void RecordListWindow::reportFetchError(const QString &message)
{
    // Many rows failing during one paint queue a single message. The flag is reset after the box
    // closes, so a later failure is shown again. The queued call keeps the box from opening inside
    // painting.
    if (fetchErrorPending)
        return;
    fetchErrorPending = true;
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            ShowPlainError(message);
            fetchErrorPending = false;
        },
        Qt::QueuedConnection);
}

void RecordListWindow::removeFilterList(bool filterActive, const QString &fileName)
{
    if (filterActive)
        return;
    const QString list = DataPath + fileName;
    // A failure to remove the file is ignored.
    if (QFile::exists(list))
        QFile::remove(list);
}

void RecordListWindow::focusAfterSearch(bool filterActive, QWidget *search, QWidget *closeButton)
{
    // With no rows and a hidden close button (picker mode), the focus stays where it is.
    if (Count() > 0)
        rowsView->setFocus();
    else if (closeButton->isVisibleTo(this))
        (filterActive ? search : closeButton)->setFocus();
    statusBar->bar->update();
}

void RecordListWindow::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape is handled, and it is consumed in both modes; only window mode closes.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (windowMode)
            close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RecordListWindow::closeEvent(QCloseEvent *event)
{
    // Picker mode always refuses to close; mayClose is asked only in window mode.
    if (!windowMode || !mayClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // Freed by the event loop; from now on the list no longer counts as open.
    forget();
}

void RecordListWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // statusBar is null until setListParts runs, so resizes that come earlier skip the layout.
    if (statusBar)
        statusBar->layoutPanels();
}

void RecordListWindow::forget()
{
    if (forgetWindow)
        forgetWindow();
    Peers::Unregister(kind, this);
}
