// The export run behind 出力: the question, the destination, the password of an archive, the
// writing, the archive and the completion.
#include "exchange/FExport.h"

#include "common/app/AppError.h"
#include "common/app/Folders.h"
#include "common/app/ProductInfo.h"
#include "common/database/DBInfo.h"
#include "common/ui/AppSub.h"
#include "common/ui/Hourglass.h"
#include "common/ui/MsgBoxPos.h"
#include "exchange/FExportPwd.h"
#include "exchange/model/EncryptFolder.h"
#include "exchange/model/ExportWriter.h"
#include "exchange/model/SfxLibrary.h"
#include "listprint/model/ListSource.h"
#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/FileDialog.h"
#include "platform/MsgTarget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>

#include <optional>

namespace {

int Ask(QWidget *owner, const QString &text, unsigned flags)
{
    // Always adds the question icon; the caller compares the returned button ID, such as IDYES or
    // IDNO.
    return MessageBoxPos(owner, text, ProductTitle(), flags | MB_ICONQUESTION, MBP_CENTER_OWNER);
}

void ShowError(QWidget *owner, const QString &text)
{
    MessageBoxPos(owner, text, ProductTitle(), MB_OK | MB_ICONERROR, MBP_CENTER_OWNER);
}

// A path without a code-page-932 form would come back from the settings as another path, so it
// is used but not stored.
void StoreDestination(QString &stored, const QString &path)
{
    bool encodable = false;
    // Only the encodability flag is used; the converted bytes are discarded.
    Cp932::FromUnicode(path, &encodable);
    if (encodable)
        stored = path;
}

// The path with its extension (the part after the last dot of the name) replaced.
QString WithExtension(const QString &path, const QString &extension)
{
    const QFileInfo info(path);
    // completeBaseName keeps everything before the last dot, so /out/a.b.zip with ".txt" becomes
    // /out/a.b.txt.
    return info.dir().filePath(info.completeBaseName() + extension);
}

} // namespace

void TFileExport::btnExportClick()
{
    // With no output columns, nothing is asked or written, and focus goes to the item grid so the
    // user can set columns.
    if (Items().isEmpty()) {
        MessageBoxPos(this, QStringLiteral("出力する項目をセットしてください  "), ProductTitle(),
                      MB_OK | MB_ICONINFORMATION, MBP_CENTER_OWNER);
        ui.sgSrc->setFocus();
        return;
    }
    if (Ask(this, ListSourceAt(Source).Text + QStringLiteral("のデータをファイルに出力します  \r\nよろしいですか？  "),
            MB_YESNO) != IDYES)
        return;
    // The plain text that a killed archive run left behind goes before anything else is written.
    RemoveStaleEncryptFolders();
    QString fileName;
    QString textPath;
    QString password;
    // The archive's text file lies in a folder of our own beside the destination, removed with
    // everything in it on every way out of the run.
    std::optional<QTemporaryDir> encryptFolder;
    // Stays 0 for an archive run, so an archive's text file is never appended to.
    int choice = 0;
    if (Settings.Type == etNormal) {
        choice = ChooseTextFile(fileName);
        if (choice == 9)
            return;
        textPath = fileName;
    } else {
        if (ChooseEncryptFile(fileName) == 9)
            return;
        // The same template is used first for the length check and later to create the folder, so
        // the two cannot differ.
        const QString folderTemplate = EncryptFolderTemplate(fileName);
        const QString textName = QFileInfo(WithExtension(fileName, QStringLiteral(".txt"))).fileName();
        // The library takes the folder and the name in fields of 255 bytes.
        if (!MakeSfxCall(QString(), folderTemplate + u'/' + textName)) {
            ShowError(this, QStringLiteral("出力先のフォルダー名かファイル名が長すぎます  "));
            return;
        }
        // The password is asked only after the destination has been chosen and its names have
        // passed the length check.
        TFileExportPassword passwordDialog(this);
        if (passwordDialog.exec() != QDialog::Accepted)
            return;
        password = passwordDialog.Password();
        // The destination's folder is cleared of leftovers before a new folder is made there.
        RemoveStaleEncryptFolders(QFileInfo(fileName).absolutePath());
        NoteEncryptFolderParent(fileName);
        encryptFolder.emplace(folderTemplate);
        // A folder that cannot be made ends the run with an error naming the destination folder.
        if (!encryptFolder->isValid())
            throw EAppError(QFileInfo(fileName).absolutePath() + QStringLiteral("\r\n") + encryptFolder->errorString());
        textPath = encryptFolder->path() + u'/' + textName;
    }

    // Optional so the cursor can be restored before the completion box, and not only when the
    // function returns.
    std::optional<HourglassCursor> hourglass(std::in_place);
    ui.pgbarExport->setRange(0, DataCount);
    ui.pgbarExport->setValue(0);
    repaint();
    // Every way out after this point, a throw included, sets the bar back to 0.
    const auto resetProgress = qScopeGuard([this] { ui.pgbarExport->setValue(0); });

    TExportRequest request;
    request.Source = Source;
    request.Columns = ExportColumns(Items().items());
    request.ItemNames = ItemNames;
    // Copies only the TExportOptions part of the settings.
    request.Options = static_cast<const TExportOptions &>(Settings);
    request.DataSelect = Settings.DataSelect;
    request.RangeBegin = RangeBegin();
    request.RangeEnd = RangeEnd();
    // Without the source's list, the run ends here. Nothing is written, and the temporary folder
    // goes with its destructor.
    IRecordList *list = picker();
    if (!list)
        return;
    // choice == 1 is the "append" answer to the overwrite question.
    QByteArray bytes = ExportStartBytes(textPath, choice == 1);
    TExportWriter writer(*DMQVDiner, request);
    writer.OnProgress = [this] {
        ui.pgbarExport->setValue(ui.pgbarExport->value() + 1);
        // Repaints the bar for each record while keeping clicks and keys out during the run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // All records are collected in memory first, and the file is written in a single call
    // afterwards.
    const TExportResult result = writer.WriteRecords(*list, bytes);
    // Customer data in the clear: the user's alone, in a folder only the user may enter.
    WriteExportFile(textPath, bytes, encryptFolder ? 0600 : 0);
    if (encryptFolder) {
        // On failure, the message has already been shown, so the run stops without saving settings
        // or showing the completion box.
        const bool made = CreateEncryptedFile(password, textPath, fileName);
        // The folder goes now, not once the completion box is closed.
        encryptFolder.reset();
        if (!made)
            return;
    }

    // Settings, including the destinations just stored by the choosers, are saved only after a
    // completed run.
    SaveSettings();
    hourglass.reset();
    MessageBoxPos(this, ExportCompletionText(DataCount, result), ProductTitle(), MB_OK | MB_ICONINFORMATION,
                  MBP_CENTER_OWNER);
}

bool TFileExport::chooseDestination(QString &path, const QString &filter,
                                    const std::function<QString(const QString &, int)> &chosenPath)
{
    // If the stored path's folder exists, Yes opens the dialog, No keeps the path as it is, and
    // Cancel stops. No is the default button. If the folder is gone, the name is moved under
    // DataPath and the dialog is shown.
    bool choose = true;
    if (!path.isEmpty()) {
        const QFileInfo stored(path);
        if (stored.absoluteDir().exists()) {
            switch (Ask(this, path + QStringLiteral("  \r\nへ出力します  \r\n\r\n出力先を変更しますか？  "),
                        MB_YESNOCANCEL | MB_DEFBUTTON2)) {
            case IDCANCEL:
                return false;
            case IDNO:
                choose = false;
                break;
            default:
                break;
            }
        } else {
            path = DataPath + stored.fileName();
        }
    }
    if (choose) {
        FileDialogRequest request;
        request.kind = FileDialogKind::Save;
        request.filter = filter;
        request.options = OFN_NOREADONLYRETURN;
        request.owner = this;
        const QFileInfo current(path);
        // The dialog starts at the stored file only when it exists; otherwise it starts in
        // DataPath with the source's name.
        if (!path.isEmpty() && current.isFile()) {
            request.initialFolder = current.absolutePath();
            request.fileName = current.absoluteFilePath();
        } else {
            request.initialFolder = DataPath;
            request.fileName = ListSourceAt(Source).Text;
        }
        request.place = OffsetPlacement(this, QPoint(15, 15));
        const FileDialogAnswer answer = ShowFileDialog(request);
        if (!answer.accepted)
            return false;
        // The name is trimmed before chosenPath adds the extension.
        path = chosenPath(answer.fileName.trimmed(), answer.filterIndex);
    }
    // mkpath also succeeds when the folder already exists, so only a real failure stops here.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        ShowError(this, QStringLiteral("フォルダーが作成できませんでした  "));
        return false;
    }
    return true;
}

int TFileExport::ChooseTextFile(QString &fileName)
{
    QString path = Settings.Sources[Source].FileNormal;
    const bool chosen = chooseDestination(
        path, QStringLiteral("テキストファイル (*.txt)|*.txt|ＣＳＶファイル (*.csv)|*.csv|すべてのファイル (*.*)|*.*"),
        [](const QString &chosenName, int filterIndex) {
            // A name with any suffix is kept; otherwise filter 2 (CSV) gives ".csv" and every
            // other filter gives ".txt". For example, "list" under filter 2 becomes "list.csv",
            // while "list.dat" stays as it is.
            if (!QFileInfo(chosenName).suffix().isEmpty())
                return chosenName;
            return chosenName + (filterIndex == 2 ? QStringLiteral(".csv") : QStringLiteral(".txt"));
        });
    if (!chosen)
        return 9;
    int result = 0;
    // For an existing file, Yes returns 0 (overwrite), No returns 1 (append) and Cancel returns 9;
    // No is the default button.
    if (QFileInfo::exists(path)) {
        switch (Ask(
            this,
            QStringLiteral("既にあるファイルを指定しました  \r\n上書きするなら「はい」  \r\n追加するなら「いいえ」  "
                           "\r\n中止するなら「キャンセル」  \r\nを選択してください  "),
            MB_YESNOCANCEL | MB_DEFBUTTON2)) {
        case IDCANCEL:
            return 9;
        case IDNO:
            result = 1;
            break;
        default:
            break;
        }
    }
    fileName = path;
    // The choice is stored in memory now but saved to disk only by SaveSettings after the run.
    StoreDestination(Settings.Sources[Source].FileNormal, path);
    return result;
}

int TFileExport::ChooseEncryptFile(QString &fileName)
{
    QString path = Settings.Sources[Source].FileEncrypt;
    if (!chooseDestination(
            path, QStringLiteral("パスワード付きZIPファイル (*.zip)|*.zip"),
            [](const QString &chosenName, int) { return WithExtension(chosenName, QStringLiteral(".zip")); }))
        return 9;
    // An existing archive can only be overwritten or the run cancelled; appending is not offered
    // here.
    if (QFileInfo::exists(path) &&
        Ask(this, QStringLiteral("既にあるファイルを指定しました  \r\n上書きしてもよろしいですか？  "),
            MB_YESNO | MB_DEFBUTTON1) != IDYES)
        return 9;
    fileName = path;
    StoreDestination(Settings.Sources[Source].FileEncrypt, path);
    return 0;
}

bool TFileExport::CreateEncryptedFile(const QString &password, const QString &textPath, const QString &destination)
{
    // The real call is built with the password, so the names are checked again here.
    const auto call = MakeSfxCall(password, textPath);
    if (!call) {
        ShowError(this, QStringLiteral("出力先のフォルダー名かファイル名が長すぎます  "));
        return false;
    }
    // The library is loaded only for this one call and unloaded straight after it.
    LoadSfxLibrary(QString());
    const int result = CreateSfx(call->Param, call->Name, MsgTarget::handleOf(this));
    UnloadSfxLibrary();
    // Counts as success only when the library reports SfxDone and the atomic copy reports Written.
    const bool copied =
        result == SfxDone && CopyFileAtomically(SfxArchivePath(textPath), destination) == AtomicWriteResult::Written;
    // The plain text and the archive go before any message waits for the user.
    QFile::remove(textPath);
    QFile::remove(SfxArchivePath(textPath));
    if (copied)
        return true;
    // A failed copy after a finished archive, a full disk and any other library code each get
    // their own message; other codes are shown as their number.
    if (result == SfxDone) {
        ShowError(this, QStringLiteral("暗号化ファイルを出力先にコピーできませんでした  "));
    } else if (result == SfxDiskFull) {
        ShowError(this, QStringLiteral("空き容量が足りなかったため出力できませんでした  "));
    } else {
        ShowError(this, QStringLiteral("暗号化出力に失敗しましたRC = %1  ").arg(result));
    }
    return false;
}
