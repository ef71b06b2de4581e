// File dialogs on Qt's own (non-native) QFileDialog, so that they behave alike on every desktop and
// under the offscreen platform.
#include "platform/FileDialog.h"

#include "platform/MessageBox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace {

// Empty by default; once set, it answers every ShowFileDialog call in place of a dialog.
FileDialogResponder &Responder()
{
    static FileDialogResponder r;
    return r;
}

// The filter alternates "description|patterns"; offset 0 takes the even parts, 1 the odd ones, and
// the bound drops a last description that has no patterns. Example: "Text|*.txt|All" gives
// descriptions [Text] and patterns [*.txt].
QStringList FilterParts(const QString &filter, int offset)
{
    const QStringList parts = filter.split(u'|');
    QStringList result;
    for (qsizetype i = offset; i + (1 - offset) < parts.size(); i += 2)
        result.append(parts[i]);
    return result;
}

// Qt's name filter for one pair: the description, then the patterns in parentheses, which Qt reads
// and the dialog hides. "*.*" matches every file, as on Windows, also names without a dot.
QString QtNameFilter(const QString &description, const QString &patterns)
{
    // Empty items between semicolons are skipped and each is trimmed, so "Text" with "*.txt;
    // *.log" becomes "Text (*.txt *.log)".
    QStringList list = patterns.split(u';', Qt::SkipEmptyParts);
    for (QString &pattern : list) {
        pattern = pattern.trimmed();
        if (pattern == QStringLiteral("*.*"))
            pattern = QStringLiteral("*");
    }
    return description + QStringLiteral(" (") + list.join(u' ') + u')';
}

// Qt's file model writes sizes and dates in the machine's locale; the program's own locale (set at
// start) is the one every other window uses.
class ProgramLocaleFileModel : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        // QFileSystemModel's columns: 1 is the size, 3 the date modified.
        constexpr int SizeColumn = 1;
        constexpr int DateColumn = 3;
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        // Other roles, other columns, or a source that is not a QFileSystemModel keep the
        // unchanged data.
        if (role != Qt::DisplayRole || !files || (index.column() != SizeColumn && index.column() != DateColumn))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == DateColumn)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        return files->isDir(source) ? QString() : QLocale().formattedDataSize(files->size(source));
    }
};

class ServiceFileDialog : public QFileDialog
{
public:
    ServiceFileDialog(const FileDialogRequest &request) : QFileDialog(request.owner), request(request)
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setProxyModel(new ProgramLocaleFileModel(this));
    }

    // A save name that fails the checks keeps the dialog open; Qt's own accept runs only after
    // they pass.
    void accept() override
    {
        if (request.kind == FileDialogKind::Save && !acceptableSaveName())
            return;
        QFileDialog::accept();
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QFileDialog::showEvent(event);
        // Moved after QFileDialog's own show handling, so place receives the frame size of the
        // shown window and returns its position.
        if (request.place)
            move(request.place(frameGeometry().size()));
    }

private:
    // The checks the callers ask for, made before Qt's own; a folder typed as name is left to Qt,
    // which opens it.
    bool acceptableSaveName()
    {
        const QStringList files = selectedFiles();
        if (files.isEmpty())
            return true;
        const QFileInfo info(files.constFirst());
        if (info.isDir())
            return true;
        const auto warn = [this](const QString &text, unsigned style) {
            return ShowMessageBox(MessageBoxRequest(windowTitle(), text, style, this));
        };
        const QString name = QDir::toNativeSeparators(info.absoluteFilePath());
        // The folder check comes first, a new name then passes, and a read-only file is refused
        // before any overwrite question, whose default button is No.
        if ((request.options & OFN_PATHMUSTEXIST) && !info.absoluteDir().exists()) {
            warn(name + QStringLiteral("\r\nフォルダーが見つかりません。"), MB_OK | MB_ICONWARNING);
            return false;
        }
        if (!info.exists())
            return true;
        if ((request.options & OFN_NOREADONLYRETURN) && !info.isWritable()) {
            warn(name + QStringLiteral("\r\nこのファイルは読み取り専用です。別の名前を指定してください。"),
                 MB_OK | MB_ICONWARNING);
            return false;
        }
        if (request.options & OFN_OVERWRITEPROMPT)
            return warn(name + QStringLiteral(" は既に存在します。\r\n上書きしますか？"),
                        MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
        return true;
    }

    // Held by reference: the request must outlive the dialog, as in ShowFileDialog where both live
    // in the same call.
    const FileDialogRequest &request;
};

void SetUpFileDialog(ServiceFileDialog &dialog, const FileDialogRequest &request)
{
    const bool save = request.kind == FileDialogKind::Save;
    dialog.setObjectName(save ? QStringLiteral("FileSaveDialog") : QStringLiteral("FileOpenDialog"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Only an open dialog with OFN_FILEMUSTEXIST demands an existing file; a save dialog takes any
    // name.
    dialog.setFileMode(!save && (request.options & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                      : QFileDialog::AnyFile);
    // Overwriting is asked by the dialog itself (OFN_OVERWRITEPROMPT) through the message-box service.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails |
                      QFileDialog::DontConfirmOverwrite);

    const QStringList descriptions = request.filterDescriptions();
    const QStringList patterns = request.filterPatterns();
    QStringList nameFilters;
    for (qsizetype i = 0; i < descriptions.size(); ++i)
        nameFilters.append(QtNameFilter(descriptions[i], patterns[i]));
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        // filterIndex is 1-based; qBound clamps it, so with three filters an index of 0 selects
        // the first and 5 the third.
        dialog.selectNameFilter(nameFilters.value(qBound(1, request.filterIndex, int(nameFilters.size())) - 1));
    }
}

void SetUpFolderDialog(ServiceFileDialog &dialog, const FileDialogRequest &request)
{
    // Without OFN_FOLDERNAMEEDIT the dialog is read-only and its name edit and label are hidden,
    // leaving the list to pick from.
    const bool nameEdit = request.options & OFN_FOLDERNAMEEDIT;
    dialog.setObjectName(QStringLiteral("SelectFolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog |
                      (nameEdit ? QFileDialog::Options() : QFileDialog::ReadOnly));
    if (!nameEdit) {
        // The name edit and its label of Qt's own dialog.
        if (auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->hide();
        if (auto *label = dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel")))
            label->hide();
    }
}

} // namespace

QStringList FileDialogRequest::filterDescriptions() const
{
    return FilterParts(filter, 0);
}

QStringList FileDialogRequest::filterPatterns() const
{
    return FilterParts(filter, 1);
}

void SetFileDialogResponder(FileDialogResponder r)
{
    Responder() = std::move(r);
}

FileDialogAnswer ShowFileDialog(const FileDialogRequest &request)
{
    // The responder's answer is returned as is and no dialog is built.
    if (Responder())
        return Responder()(request);

    ServiceFileDialog dialog(request);
    if (request.kind == FileDialogKind::Folder)
        SetUpFolderDialog(dialog, request);
    else
        SetUpFileDialog(dialog, request);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);

    QString folder = request.initialFolder;
    // With no initial folder, an absolute file name supplies its folder; a relative one leaves
    // Qt's default folder.
    if (folder.isEmpty() && !request.fileName.isEmpty() && QFileInfo(request.fileName).isAbsolute())
        folder = QFileInfo(request.fileName).path();
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    // Only the name part is selected, the folder having been set apart; folder dialogs select no
    // file.
    if (!request.fileName.isEmpty() && request.kind != FileDialogKind::Folder)
        dialog.selectFile(QFileInfo(request.fileName).fileName());

    FileDialogAnswer answer;
    // Starting from the request's index, a cancelled dialog or an unmatched filter keeps the
    // caller's index.
    answer.filterIndex = request.filterIndex;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return answer;
    const QString chosen = QDir::cleanPath(dialog.selectedFiles().constFirst());
    // A folder dialog whose chosen path is not an existing folder counts as cancelled.
    if (request.kind == FileDialogKind::Folder && !QFileInfo(chosen).isDir())
        return answer;
    answer.accepted = true;
    answer.fileName = chosen;
    // The dialog names its filter without the patterns it hides.
    const QString chosenFilter = dialog.selectedNameFilter();
    const QStringList descriptions = request.filterDescriptions();
    for (qsizetype i = 0; i < descriptions.size(); ++i)
        if (chosenFilter == descriptions[i].trimmed() || chosenFilter == dialog.nameFilters().value(i)) {
            answer.filterIndex = static_cast<int>(i) + 1;
            break;
        }
    return answer;
}
