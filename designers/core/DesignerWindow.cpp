/*
 * Builds the designer as a window-modal dialog and runs its life from creation to close. The
 * constructor connects the actions through ConnectAction, which records each one as connected, and
 * FormCreate prepares the document and the surface. The first non-spontaneous show calls FormShow,
 * which posts WM_STARTUP so the start-up menu runs from the event loop. Closing passes through
 * closeEvent, which asks FormCloseQuery and then calls FormClose; its closed flag makes the
 * teardown run once whether reached by closing or by the destructor. Enabling runs each time the
 * event dispatcher is about to block, and it enables only actions that were recorded as connected.
 */
#include "designers/core/DesignerWindow.h"

#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "common/app/ProductInfo.h"
#include "common/app/ProgramEvents.h"
#include "common/controls/LimitedScrollBox.h"
#include "common/controls/PaintPanel.h"
#include "common/ui/AppSub.h"
#include "common/ui/HelpTopic.h"
#include "common/ui/ModalRaise.h"
#include "common/ui/MsgBoxPos.h"
#include "common/ui/PrtInfo.h"
#include "designers/core/PrinterArea.h"
#include "designers/dialogs/PrtMenu.h"
#include "designers/model/ObjectDefaults.h"
#include "designers/model/SenderTable.h"
#include "drawing/OleDD.h"
#include "drawing/model/MaskList.h"
#include "platform/CaptionWindow.h"
#include "registry/MeiboLst.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QToolButton>

TDesignerWindow::TDesignerWindow(DesignerKind kind, QWidget *owner) : QDialog(nullptr, Qt::Window), Document(kind)
{
    Q_UNUSED(owner);
    // Window-modal without a parent: exec() waits without blocking any other window, so the own
    // customer list stays usable; the dialogs the designer opens are modal over everything.
    setWindowModality(Qt::WindowModal);
    ui.setupUi(this, kind);
    RaiseModalOnActivation(this);
    messages.setHandler(WM_STARTUP, [this](WindowMessage &) { RunGuarded([this] { WMStartup(); }); });

    ConnectAction(ui.actNew, [this] { actNewExecute(); });
    ConnectAction(ui.actOpen, [this] { actOpenExecute(); });
    ConnectAction(ui.actClose, [this] { actCloseExecute(); });
    ConnectAction(ui.actSave, [this] { actSaveExecute(); });
    ConnectAction(ui.actSaveAs, [this] { actSaveAsExecute(); });
    ConnectAction(ui.actExit, [this] { actExitExecute(); });
    ConnectIllustActions();
    ConnectEditActions();
    ConnectAction(ui.actPrintSet, [this] { actPrintSetExecute(); });
    ConnectAction(ui.actPrint, [this] { actPrintExecute(); });
    connect(ui.tbtnPriorPreview, &QToolButton::clicked, this, Guarded(this, &TDesignerWindow::tbtnPriorPreviewClick));
    connect(ui.tbtnNextPreview, &QToolButton::clicked, this, Guarded(this, &TDesignerWindow::tbtnNextPreviewClick));
    connect(ui.tbtnPreviewClose, &QToolButton::clicked, this, Guarded(this, &TDesignerWindow::tbtnPreviewCloseClick));
    // Recorded as connected without a handler of its own; UpdateRecentMenu connects its items one
    // by one.
    connectedActions.insert(ui.actRecent);
    ConnectLayoutSettings();
    ConnectObjectActions();
    for (QAction *item : ui.mmiRatioItems)
        connect(item, &QAction::triggered, this, Guarded([this, item] { mmiRatioClick(item); }));
    connect(ui.mmiToolBar, &QAction::triggered, this, Guarded(this, &TDesignerWindow::mmiToolBarClick));
    // An action with no menu, added to the window itself so that F1 works anywhere in it.
    auto *help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(help);
    connect(help, &QAction::triggered, this, [this] { ShowHelpTopic(HelpContext()); });

    // The enabling runs whenever the program has handled its events and is about to wait.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
        // Skipped while the window is hidden, which covers the time before the first show and
        // after closing.
        if (isVisible())
            RunGuarded([this] { UpdateActions(); });
    });
    // The connection is kept so FormClose can cut it. Only changes of the customer list refresh
    // the record data.
    recordChanged = connect(&ProgramEvents::instance(), &ProgramEvents::currentRecordChanged, this,
                            Guarded([this](RecordListKind source) {
                                if (source == RecordListKind::Customers)
                                    RefreshRecordData();
                            }));
    FormCreate();
}

TDesignerWindow::~TDesignerWindow()
{
    // A designer destroyed without closing (the program ending) still keeps its settings and gives
    // its list and the mask list back.
    RunGuarded([this] { FormClose(); });
}

// Every action passed through here enters connectedActions. setEnabledIfConnected keeps any action
// missing from that set disabled.
void TDesignerWindow::ConnectAction(QAction *action, std::function<void()> handler)
{
    connect(action, &QAction::triggered, this, Guarded(std::move(handler)));
    connectedActions.insert(action);
}

int TDesignerWindow::Box(const QString &text, unsigned flags)
{
    // Message boxes are centred on this window and carry the product title.
    return MessageBoxPos(this, text, ProductTitle(), flags, MBP_CENTER_OWNER);
}

// ---- Creation, showing, start-up -----------------------------------------------------------------

void TDesignerWindow::FormCreate()
{
    // The lambda reads PrinterChoice when it is called, so it follows later printer changes.
    Document.PrintableAreaUpdater = [this](TDesignDocument &document) {
        UpdatePrinterArea(document, PrinterChoice.get());
    };
    // Address documents load settings before creating frames. Other kinds create their frames in
    // FormShow and load settings afterwards.
    if (Document.isAddress()) {
        LoadSettings();
        Document.CreateFrames();
    }
    LoadDefaultSender();
    ui.cbxViewRect->clear();
    ui.cbxViewRect->addItem(QStringLiteral("なし"));
    LoadObjectDefaults(Document);
    HideDesignPanel();
    RegisterMaskFiles(ProgramFolder);
    // FormClose revokes this drop target and clears the pointer.
    fileDrop = new TFileDD(ui.pnlCard);
    fileDrop->OnDropFiles = [this](const QStringList &files, qint32, QPoint point, qint32 &) {
        // Captured by reference because the handler runs during the callback, while files and
        // point still exist.
        RunGuarded([&] { FilesDropped(files, point); });
    };
    InstallSurfaceHandlers();
    // Starts with no document open, so UpdateActions keeps the document actions disabled until one
    // opens.
    Document.DocumentOpen = false;
    ui.PreviewToolBar->hide();
    new TMeiboList(this);
}

void TDesignerWindow::FormShow()
{
    // Frames are created once; an address document already has them from FormCreate.
    if (!Document.hasFrames()) {
        Document.CreateFrames();
        LoadSettings();
    }
    SetCaption();
    // Posted rather than called, so start-up runs from the event loop after the show has finished.
    PostMessage(messages.handle(), WM_STARTUP, 0, 0);
}

void TDesignerWindow::WMStartup()
{
    if (MeiboList) {
        MeiboList->SetWindowMode(false);
        MeiboList->show();
    }
    ForceForeground(this);

    const QStringList &recent = RecentFiles.Paths();
    // Choice 2 opens the most recent file and is preselected only when that file still exists;
    // otherwise choice 0 starts a new layout.
    int choice = !recent.isEmpty() && QFile::exists(recent.first()) ? 2 : 0;
    if (ui.mmiShowMenu->isChecked()) {
        TPrintMenuDialog menu(this);
        CenterForm(&menu, this);
        menu.Setup(Kind());
        menu.SetChoice(choice);
        // Cancelling the menu leaves the window open with no document.
        if (menu.exec() != QDialog::Accepted)
            return;
        choice = menu.GetChoice();
        ui.mmiShowMenu->setChecked(menu.GetShowNextTime());
    }
    // Repainted so the window is drawn before the chosen action starts.
    repaint();
    switch (choice) {
    case 0:
        actNewExecute();
        break;
    case 1:
        actOpenExecute();
        break;
    case 2:
        LoadLayoutFile(DocumentPath(Kind(), DocumentTitle(recent.first())));
        break;
    }
}

// ---- Closing ------------------------------------------------------------------------------------

void TDesignerWindow::actExitExecute()
{
    close();
}

// Escape handling by QDialog and other rejections go through close(), so the save question is
// still asked.
void TDesignerWindow::reject()
{
    close();
}

void TDesignerWindow::closeEvent(QCloseEvent *event)
{
    bool mayClose = false;
    // mayClose starts false, so the window closes only when the query returns true.
    RunGuarded([&] { mayClose = FormCloseQuery(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    RunGuarded([this] { FormClose(); });
    event->accept();
    // Ends exec() without passing through reject(), which closes.
    QDialog::done(QDialog::Rejected);
}

bool TDesignerWindow::FormCloseQuery()
{
    // Once closed, there is no further save question.
    return closed || ConfirmSaveChanges();
}

void TDesignerWindow::FormClose()
{
    // The destructor calls this again after a normal close; the flag makes that second call a
    // no-op.
    if (closed)
        return;
    closed = true;
    disconnect(recordChanged);
    if (MeiboList) {
        MeiboList->SetWindowMode(true);
        MeiboList->close();
    }
    // Settings are saved before the printer choice is released and the layout cleared.
    SaveSettings();
    PrinterChoice.reset();
    if (fileDrop) {
        fileDrop->Revoke();
        fileDrop = nullptr;
    }
    CloseImageTool();
    SaveObjectDefaults(Document);
    ClearLayout();
    // Cleared so the undo list no longer calls into this window.
    UndoList.OnApply = nullptr;
    RemoveSurfaceHandlers();
    FreeMaskList();
    longHints = false;
}

// ---- Keys, activation, hints --------------------------------------------------------------------

void TDesignerWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape is taken before QDialog's own handling, so while the preview is shown it closes the
    // preview instead of the window.
    if (event->key() == Qt::Key_Escape) {
        RunGuarded([&] { FormKeyPress(event->key()); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDesignerWindow::FormKeyPress(int key)
{
    if (key != Qt::Key_Escape)
        return;
    if (PreviewShown())
        ui.tbtnPreviewClose->click();
    else
        close();
}

bool TDesignerWindow::PreviewShown() const
{
    // The preview toolbar's visibility stands for the preview state.
    return !ui.PreviewToolBar->isHidden();
}

void TDesignerWindow::FormActivate()
{
    longHints = true;
}

void TDesignerWindow::FormDeactivate()
{
    longHints = false;
}

void TDesignerWindow::ShowLongHint(const QString &longHint)
{
    // Hints show only while the window is active and the cursor is inside its frame. A blank hint
    // clears the panel.
    if (!longHints || !frameGeometry().contains(QCursor::pos()))
        return;
    ui.StatusBarPanels[0]->setText(longHint.trimmed().isEmpty() ? QString() : longHint);
}

bool TDesignerWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StatusTip:
        ShowLongHint(static_cast<QStatusTipEvent *>(event)->tip());
        // Status tips are consumed here and land in the first status bar panel only.
        return true;
    case QEvent::WindowActivate:
        FormActivate();
        break;
    case QEvent::WindowDeactivate:
        FormDeactivate();
        break;
    default:
        break;
    }
    return QDialog::event(event);
}

void TDesignerWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first non-spontaneous show runs FormShow. Shows that come from the window system
    // are spontaneous and are skipped.
    if (shown || event->spontaneous())
        return;
    shown = true;
    RunGuarded([this] { FormShow(); });
}

// ---- Enabling at idle moments -------------------------------------------------------------------

void TDesignerWindow::setEnabledIfConnected(QAction *action, bool enabled)
{
    action->setEnabled(enabled && IsConnected(action));
}

void TDesignerWindow::UpdateActions()
{
    const bool open = Document.DocumentOpen;
    for (QAction *action : {ui.actClose, ui.actSaveAs, ui.actPrintSet, ui.actPrint, ui.actIllust, ui.actWord,
                            ui.actFigure, ui.actQRCode, ui.actFormat, ui.actDetail, ui.actDataForm})
        setEnabledIfConnected(action, open);
    setEnabledIfConnected(Document.isAddress() ? ui.actSenderEdit : ui.actAdditionSet, open);
    // Save is enabled for unsaved changes, or for an open document that has no path yet.
    setEnabledIfConnected(ui.actSave, Document.Modified || (open && Document.FilePath.isEmpty()));
    setEnabledIfConnected(ui.actUndo, UndoList.position() < UndoList.Count() - 1);
    setEnabledIfConnected(ui.actRedo, UndoList.position() >= 0);
    UpdateSurfaceActions();
    UpdateRecentMenu();
}

void TDesignerWindow::UpdateRecentMenu()
{
    // Rebuilt only when the item count differs from the list or the list reports a change.
    if (RecentFiles.Count() != ui.mmiRecent->actions().size() || RecentFilesChanged) {
        RecentFiles.Tidy();
        // Later: an item may be the one whose click is still running.
        for (QAction *item : ui.mmiRecent->actions()) {
            ui.mmiRecent->removeAction(item);
            item->deleteLater();
        }
        const QString hint = QString::fromUtf8(KindInfo().RecentHint);
        int number = 0;
        for (const QString &path : RecentFiles.Paths()) {
            // Items are numbered from 1, in the list's order.
            auto *item = new QAction(RecentItemCaption(++number, path), ui.mmiRecent);
            ui.mmiRecent->addAction(item);
            item->setData(path);
            item->setStatusTip(hint);
            item->setToolTip(hint);
            // A missing file stays listed but disabled.
            item->setEnabled(QFile::exists(path));
            connect(item, &QAction::triggered, this, Guarded([this, item] { mmiRecentClick(item); }));
        }
        RecentFilesChanged = false;
    }
    ui.actRecent->setEnabled(!RecentFiles.IsEmpty());
}

// ---- Design surface -----------------------------------------------------------------------------

void TDesignerWindow::HideDesignPanel()
{
    ui.pnlCard->hide();
    ui.pnlCard->resize(0, 0);
    // Both scroll bars return to 0, so the next content shown starts at the top left.
    ui.sbxPreview->horizontalScrollBar()->setValue(0);
    ui.sbxPreview->verticalScrollBar()->setValue(0);
}
