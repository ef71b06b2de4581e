/*
 * Runs the document's life: new, open, recent, close, save and save as, with a prompt for unsaved
 * changes before any step that replaces the layout. New, open, recent and close follow one order:
 * confirm, clear the layout, mark the document closed, hide the design panel, then load or set up.
 * SaveLayoutFile and LoadLayoutFile do the file work, report failures in message boxes, and
 * refresh the caption and the recent files. Document.Modified is the state the prompt reads, and
 * an empty FilePath means the document has never been saved.
 */
#include "designers/core/DesignerWindow.h"

#include "common/controls/PaintPanel.h"
#include "common/ui/AppSub.h"
#include "common/ui/Hourglass.h"
#include "designers/dialogs/PrtOpen.h"
#include "designers/dialogs/PrtSave.h"
#include "designers/model/DocumentFile.h"
#include "designers/model/PaperBinding.h"
#include "designers/model/PaperFiles.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>
#include <optional>

// ---- The unsaved-changes prompt -----------------------------------------------------------------

bool TDesignerWindow::ConfirmSaveChanges()
{
    // An unmodified document goes on without a question.
    if (!Document.Modified)
        return true;
    // A minimized window is restored first so that the box appears over it.
    if (isMinimized())
        showNormal();
    const QString word = QString::fromUtf8(KindInfo().Word);
    const int answer = Box(word + QStringLiteral("印刷のレイアウトの変更を保存しますか？  "),
                           MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1);
    if (answer == IDCANCEL)
        return false;
    // After Yes, the result is whether Modified was cleared by the save. A cancelled Save As or a
    // failed write leaves Modified set, so the caller stops.
    if (answer == IDYES) {
        if (!Document.FilePath.isEmpty())
            SaveLayoutFile(Document.FilePath);
        else
            actSaveAsExecute();
        return !Document.Modified;
    }
    // Answering No asks a second time, with wording that depends on whether the layout was ever
    // saved. The default button is No.
    const QString question =
        Document.FilePath.isEmpty()
            ? QStringLiteral("作成した") + word + QStringLiteral("印刷のレイアウトは破棄されます  ")
            : word + QStringLiteral("印刷のレイアウトは変更前の状態に戻ります  ");
    if (Box(question + QStringLiteral("\r\n本当によろしいですか？"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
        IDYES)
        return false;
    // Clearing Modified lets the caller drop the layout without being asked again.
    Document.Modified = false;
    return true;
}

// ---- New, Open, recent, Close -------------------------------------------------------------------

namespace {

// Runs the open or save dialog over the designer with its kind and the current document's title;
// the title chosen, or nothing when cancelled. Either dialog may have deleted or renamed documents.
template <class Dialog>
std::optional<QString> RunDocumentDialog(TDesignerWindow &form, bool &filesChanged)
{
    Dialog dialog(&form);
    CenterForm(&dialog, &form);
    dialog.SetKind(form.Kind());
    const QString &path = form.Document.FilePath;
    dialog.SetCurrentTitle(path.isEmpty() ? QString() : DocumentTitle(path));
    const int result = dialog.exec();
    // FilesChanged is taken even when the dialog is cancelled.
    filesChanged = dialog.FilesChanged();
    if (result != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetTitle();
}

} // namespace

void TDesignerWindow::actNewExecute()
{
    if (PreviewShown())
        return;
    // The paper is chosen before the prompt, so cancelling that choice leaves the current document
    // untouched.
    const std::optional<TNewPaperChoice> choice = ChooseNewPaper(false);
    if (!choice)
        return;
    repaint();
    if (!ConfirmSaveChanges())
        return;
    HourglassCursor wait;
    ClearLayout();
    Document.DocumentOpen = false;
    HideDesignPanel();
    Document.PaperIndex = choice->PaperIndex;
    Document.Paper = choice->Paper;
    Document.Sheet = choice->Sheet;
    Document.BarcodeDoesNotFit = choice->NoBarcode;
    Document.BarcodeFitSize = choice->BarcodeSize;
    // Outside the address designer, DataSource is 2 with a sender and 1 without. A postcard in the
    // address designer gets PrintTarget 0 when it has more than 4 frames (six frames give 0) and 1
    // otherwise. Other address papers get 2 with a sender and 1 without.
    if (!Document.isAddress()) {
        Document.DataSource = choice->Sender ? 2 : 1;
        Document.WritingDirection = choice->WritingDirection;
    } else if (choice->Paper.Kind() == PaperPostcard) {
        Document.PrintTarget = choice->Paper.NormalFrameCount() > 4 ? 0 : 1;
    } else {
        Document.PrintTarget = choice->Sender ? 2 : 1;
    }
    // The guard is raised only around SetSplitFrames, and it is lowered before the layout is set
    // up.
    Document.LoadingGuard = true;
    SetSplitFrames(Document, false);
    Document.LoadingGuard = false;
    InitNewLayout();
    // A new layout counts as modified, so closing it prompts.
    Document.Modified = true;
}

void TDesignerWindow::actOpenExecute()
{
    if (PreviewShown())
        return;
    const std::optional<QString> title = RunDocumentDialog<TPrintDataOpenDialog>(*this, RecentFilesChanged);
    if (!title)
        return;
    if (!ConfirmSaveChanges())
        return;
    HourglassCursor wait;
    ClearLayout();
    Document.DocumentOpen = false;
    HideDesignPanel();
    LoadLayoutFile(DocumentPath(Kind(), *title));
}

void TDesignerWindow::mmiRecentClick(QAction *item)
{
    const QString title = DocumentTitle(item->data().toString());
    // Choosing the first recent entry while a saved document is open does nothing, because loading
    // puts the loaded path first in that list.
    const bool first = !ui.mmiRecent->actions().isEmpty() && ui.mmiRecent->actions().constFirst() == item;
    if (Document.DocumentOpen && !Document.FilePath.isEmpty() && first)
        return;
    if (!ConfirmSaveChanges())
        return;
    HourglassCursor wait;
    ClearLayout();
    Document.DocumentOpen = false;
    HideDesignPanel();
    LoadLayoutFile(DocumentPath(Kind(), title));
}

void TDesignerWindow::actCloseExecute()
{
    // While the preview is shown, Close closes the preview through its button and leaves the
    // document alone.
    if (PreviewShown()) {
        ui.tbtnPreviewClose->click();
        return;
    }
    if (!ConfirmSaveChanges())
        return;
    ClearLayout();
    Document.DocumentOpen = false;
    HideDesignPanel();
    // With its path cleared, the next save asks for a name.
    Document.FilePath.clear();
    SetCaption();
}

// ---- Save, Save As ------------------------------------------------------------------------------

void TDesignerWindow::actSaveExecute()
{
    if (PreviewShown())
        return;
    if (!Document.FilePath.isEmpty())
        SaveLayoutFile(Document.FilePath);
    else
        actSaveAsExecute();
}

void TDesignerWindow::actSaveAsExecute()
{
    if (PreviewShown())
        return;
    const std::optional<QString> title = RunDocumentDialog<TPrintDataSaveDialog>(*this, RecentFilesChanged);
    if (!title)
        return;
    ui.pnlCard->repaint();
    // Without a path, a successful write takes the new one and puts it first among the recent files.
    Document.FilePath.clear();
    SaveLayoutFile(DocumentPath(Kind(), *title));
}

// ---- Reading and writing ------------------------------------------------------------------------

bool TDesignerWindow::SaveLayoutFile(const QString &path)
{
    HourglassCursor wait;
    // Only a save of a document without a path adds to the recent files; loading adds there
    // itself.
    const bool firstSave = Document.FilePath.isEmpty();
    bool saved = false;
    QString reason;
    try {
        // An exception from the writer is treated like a false result.
        saved = SaveDocumentFile(Document, path, &reason);
    } catch (const std::exception &) {
        // A thumbnail or record that cannot be made fails the save like a full disk.
        saved = false;
    }
    if (!saved) {
        // The system's reason, where there is one, says what stood in the way (another user's link).
        Box(QStringLiteral("保存できませんでした  ") + (reason.isEmpty() ? QString() : QStringLiteral("\r\n") + reason),
            MB_OK | MB_ICONERROR);
        return false;
    }
    if (firstSave)
        RecentFiles.Insert(path);
    SetCaption();
    return true;
}

bool TDesignerWindow::LoadLayoutFile(const QString &path)
{
    HourglassCursor wait;
    TDocumentRead read = ReadDocumentFile(Kind(), path);
    // A wrong signature is shown as information; any other failed status shows the reader's own
    // error text.
    if (read.Status == TDocumentReadStatus::WrongSignature) {
        Box(QStringLiteral("このファイルは有効な形式ではありません  "), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (read.Status != TDocumentReadStatus::Read) {
        Box(read.Error, MB_OK | MB_ICONERROR);
        return false;
    }
    TParsedDocument &parsed = *read.Document;
    const TPaperBinding bound = BindPaper(Document, parsed.PaperIndex);
    // A foreign standard file is reported, but loading goes on.
    if (bound == TPaperBinding::ForeignStandardFile)
        Box(PaperFileMissingText, MB_OK | MB_ICONERROR);
    Document.LoadingGuard = true;
    // Split frames are set before the barcode fit is worked out and the parsed objects are
    // applied.
    SetSplitFrames(Document, parsed.Split);
    Document.LoadingGuard = false;
    UpdateBarcodeFit(Document);
    ApplyParsedDocument(Document, parsed);

    Document.FilePath = path;
    RecentFiles.Insert(path);
    Document.DocumentOpen = true;
    SetCaption();
    ReloadRecordData();
    UpdateFrameList();
    // The sender action is checked when PrintTarget is 0 or 2.
    if (Document.isAddress())
        ui.actSender->setChecked(Document.PrintTarget == 0 || Document.PrintTarget == 2);
    // When no paper is bound, the user is told and the paper change is triggered.
    if (bound != TPaperBinding::NotFound) {
        sbxPreviewResize();
    } else {
        Box(QString::fromUtf8(KindInfo().MissingPaper), MB_OK | MB_ICONINFORMATION);
        // The paper change, once it is connected.
        ui.actFormat->trigger();
    }
    return true;
}

// ---- New and cleared documents ------------------------------------------------------------------

void TDesignerWindow::InitNewLayout()
{
    ::InitNewLayout(Document);
    ReloadRecordData();
    UpdateFrameList();
    if (Document.isAddress())
        ui.actSender->setChecked(Document.PrintTarget == 0 || Document.PrintTarget == 2);
    SetCaption();
    sbxPreviewResize();
}

void TDesignerWindow::ClearLayout()
{
    ::ClearLayout(Document);
    UpdateFrameList();
    // The undo list is emptied with the layout, so undo cannot reach into the dropped document.
    UndoList.Clear();
}

void TDesignerWindow::SetCaption()
{
    setWindowTitle(WindowCaption(Kind(), Document.DocumentOpen, Document.FilePath));
}
