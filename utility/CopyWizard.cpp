/*
 * Page flow of the copy wizards: the subclass's first page, then toConfirmPage measuring the set,
 * then runCopy, then showResultPage. wireFrame sets frame and firstEdit, which every page method
 * reads, so a subclass calls it after its setupUi and before showing a page. copier carries
 * folders, sizes, the lock and the per-category results between the steps. Escape and closing are
 * held back while LongWork runs.
 */
#include "utility/CopyWizard.h"

#include "common/app/FolderTools.h"
#include "common/app/Folders.h"
#include "common/app/HandlerGuard.h"
#include "common/app/ProductInfo.h"
#include "common/app/RestoreJournal.h"
#include "common/controls/DialogConventions.h"
#include "common/ui/AppSub.h"
#include "common/ui/ControlHandlers.h"
#include "common/ui/HelpTopic.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"
#include "platform/GroupFolder.h"
#include "utility/model/LongWork.h"
#include "utility/model/UtilSettings.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTreeWidget>

TCopyWizard::TCopyWizard(QWidget *owner, TBackupSetCopier::Direction direction, int helpContext, TActionTexts texts)
    : QDialog(owner), copier(direction), texts(std::move(texts))
{
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [helpContext] { ShowHelpTopic(helpContext); });
}

void TCopyWizard::wireFrame(TCopyWizardUi &ui, QLineEdit *edit)
{
    frame = &ui;
    firstEdit = edit;
    DialogConventions::install(this);
    connect(ui.btnCancel, &QPushButton::clicked, this, Guarded(this, &TCopyWizard::btnCancelClick));
    connect(ui.btnPrior, &QPushButton::clicked, this, Guarded(this, &TCopyWizard::btnPriorClick));
    DialogConventions::setEnterRoute(ui.lvResult, [this] { return NextFocusKeyPress(); });
}

TCopyWizard::~TCopyWizard()
{
    ClearControlHandlers(this);
}

int TCopyWizard::showBox(const QString &text, unsigned flags)
{
    // Returns the button pressed, which runCopy compares with IDYES.
    return MessageBoxPos(this, text, UtilProductTitle(), flags, MBP_CENTER_OWNER);
}

void TCopyWizard::FocusAtEnd(QLineEdit *edit)
{
    // Deselecting first lets end(false) move only the caret.
    edit->deselect();
    edit->end(false);
    edit->setFocus();
}

void TCopyWizard::BrowseInto(QLineEdit *edit, const QString &title)
{
    QString folder = edit->text().trimmed();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = SettingsFolder;
    if (!SelectFolder(folder, this, title, false, true))
        return;
    edit->setText(folder);
    FocusAtEnd(edit);
}

void TCopyWizard::showFirstPage()
{
    // Action stays disabled until the confirm page, Close hidden until the results page.
    frame->pgctlWizard->setCurrentWidget(frame->tabshtSelect);
    frame->btnNext->setEnabled(true);
    frame->btnPrior->setEnabled(false);
    frame->btnAction->setEnabled(false);
    frame->btnClose->hide();
}

void TCopyWizard::btnCancelClick()
{
    reject();
}

void TCopyWizard::btnPriorClick()
{
    showFirstPage();
    FocusAtEnd(firstEdit);
}

void TCopyWizard::toConfirmPage()
{
    // Filled only when the wizard's frame has this panel.
    if (frame->pnlConfirmationSrc)
        frame->pnlConfirmationSrc->setText(copier.SourceFolder);
    frame->pnlConfirmationDest->setText(copier.DestFolder);
    {
        // The hourglass covers CalcSizes alone, so it is gone before any message box.
        const HourglassCursor hourglass;
        copier.CalcSizes();
    }
    frame->pnlNeedSize->setText(copier.NeededSizeText());
    frame->pnlFreeSize->setText(copier.FreeSizeText());
    if (copier.NeededSize == 0) {
        showBox(texts.NoData, MB_OK | MB_ICONINFORMATION);
        return;
    }
    frame->pgctlWizard->setCurrentWidget(frame->tabshtConfirm);
    frame->btnPrior->setEnabled(true);
    frame->btnAction->setEnabled(true);
    frame->btnNext->setEnabled(false);
    frame->btnAction->setFocus();
}

bool TCopyWizard::runCopy(const std::function<void()> &steps)
{
    // Checks run in order: space, the yes, the folder, the lock, the restore repair. Each returns
    // false before the steps run, e.g. NeededSize 500 over FreeSize 400 stops here with focus on
    // Prior.
    if (copier.FreeSize < copier.NeededSize) {
        showBox(texts.NoSpace, MB_OK | MB_ICONINFORMATION);
        frame->btnPrior->setFocus();
        return false;
    }
    // No is the default, so a stray Enter does not start the copy.
    if (showBox(texts.Question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    if (!CreateFolderPath(copier.DestFolder)) {
        showBox(texts.NoFolder, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The main program may have been started since the wizard opened: its engine holds the file.
    if (!copier.TakeDatabaseLock()) {
        showBox(MainAppRunningText(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // A restore that ended half-way is repaired before anything else is copied there.
    if (copier.direction() == TBackupSetCopier::Direction::Restore &&
        RecoverUnfinishedRestore(copier.DestFolder) == RestoreRecovery::Unrepaired) {
        // The lock taken above is released on this early return.
        copier.ReleaseDatabaseLock();
        showBox(UnrepairedRestoreText(copier.DestFolder), MB_OK | MB_ICONERROR);
        return false;
    }
    // Redraws the dialog now, before the steps hold the window thread.
    repaint();
    {
        const HourglassCursor hourglass;
        // While work exists, LongWork::IsRunning lets keyPressEvent and closeEvent hold back
        // Escape and closing.
        const LongWork work;
        steps();
    }
    copier.ReleaseDatabaseLock();
    return true;
}

void TCopyWizard::ShowResults()
{
    frame->lvResult->clear();
    // CopyNoneFound entries are left out, so files missing from the source add no row.
    for (const TCopyResults *results : {&copier.DBResults, &copier.LayoutResults, &copier.OtherResults})
        for (const TCopyEntry &entry : *results) {
            if (entry.Result == CopyNoneFound)
                continue;
            auto *item = new QTreeWidgetItem(
                frame->lvResult, QStringList{entry.Caption, ResultMark(entry.Result), ResultReason(entry.Result)});
            item->setTextAlignment(1, Qt::AlignCenter);
        }
}

void TCopyWizard::showResultPage(const QString &heading)
{
    ShowResults();
    frame->lblResult->setText(heading);
    frame->btnPrior->setEnabled(false);
    frame->btnAction->setEnabled(false);
    // With Cancel hidden, keyPressEvent swallows Escape, and Close is the way out.
    frame->btnCancel->hide();
    frame->btnClose->show();
    frame->btnClose->setFocus();
    frame->pgctlWizard->setCurrentWidget(frame->tabshtResult);
}

void TCopyWizard::setVisible(bool visible)
{
    // Runs after the base call, so this focus overrides the one showing applies.
    QDialog::setVisible(visible);
    // Showing a dialog selects the whole text of its first edit: the caret goes to its end instead.
    if (visible && frame->pgctlWizard->currentWidget() == frame->tabshtSelect)
        FocusAtEnd(firstEdit);
}

void TCopyWizard::keyPressEvent(QKeyEvent *event)
{
    // Escape is the cancel button's: gone once the copy has run, and held back while it runs.
    if (event->key() == Qt::Key_Escape && (!frame->btnCancel->isVisible() || LongWork::IsRunning())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TCopyWizard::closeEvent(QCloseEvent *event)
{
    if (LongWork::IsRunning())
        event->ignore();
    else
        QDialog::closeEvent(event);
}
