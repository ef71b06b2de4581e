/*
 * Folder helpers built on the platform layer: finding the common data folder, creating shared
 * folders beneath it, browsing for a folder, and deleting a tree without following links.
 * GetSettingsFolder uses the others in a fixed order: the common data folder, then the shared
 * Kelvo folder, then the QVDiner data folder inside it. Any failure along the way falls back to
 * ProgramFolder.
 */
#include "common/app/FolderTools.h"

#include "common/app/Folders.h"
#include "platform/CommonDataFolder.h"
#include "platform/FileDialog.h"
#include "platform/GroupFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString GetCommonDataFolder()
{
    return WithTrailingSeparator(CommonDataFolder());
}

bool CreateSharedFolder(const QString &path)
{
    // An existing folder counts as success, and its permissions are left as they are.
    if (QFileInfo(path).isDir())
        return true;
    return CreateGroupFolder(path);
}

bool SelectFolder(QString &path, QWidget *owner, const QString &title, bool useProgramFolder, bool withEditBox)
{
    FileDialogRequest request;
    request.kind = FileDialogKind::Folder;
    request.title = title;
    request.owner = owner;
    if (withEditBox)
        request.options = OFN_FOLDERNAMEEDIT;
    // An existing path takes precedence over the program folder; when neither applies, the dialog
    // chooses its own starting folder.
    if (QFileInfo(path).isDir())
        request.initialFolder = path;
    else if (useProgramFolder)
        request.initialFolder = QCoreApplication::applicationDirPath();
    const FileDialogAnswer answer = ShowFileDialog(request);
    if (!answer.accepted)
        return false;
    path = answer.fileName;
    return true;
}

bool DeleteFolderTree(const QString &given, bool keepFiles)
{
    // Without a trailing separator: "link/" would name the folder a link points to, not the link.
    const QString path = QDir::cleanPath(given);
    const QFileInfo info(path);
    // A link is removed as a link, even when it points to a folder.
    if (info.isSymLink())
        return QFile::remove(path);
    if (!info.isDir())
        return false;
    // Entries can only go when the folder itself may be written.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner);
    const QDir dir(path);
    if (!dir.isReadable())
        return false;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The first entry that cannot be deleted stops the walk and leaves the remaining entries in
    // place.
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink()) {
            if (!QFile::remove(entry.absoluteFilePath()))
                return false;
        } else if (entry.isDir()) {
            // Subfolders are handled recursively with the same keepFiles. With keepFiles set,
            // empty subfolders are removed and subfolders that still hold files stay.
            if (!DeleteFolderTree(entry.absoluteFilePath(), keepFiles))
                return false;
        } else if (!keepFiles && !QFile::remove(entry.absoluteFilePath())) {
            return false;
        }
    }
    // A folder that is already gone when rmdir fails also counts as success.
    if (QDir().rmdir(path) || !QFileInfo::exists(path))
        return true;
    // Kept files leave the folder in place, as intended; an empty folder that stays is a failure.
    return keepFiles && !QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString GetSettingsFolder()
{
    QString folder = GetCommonDataFolder();
    // When the common data folder is empty, the program folder is returned directly.
    if (!folder.isEmpty()) {
        folder += QStringLiteral("Kelvo");
        if (CreateSharedFolder(folder)) {
            folder += QStringLiteral("/QVDiner/");
            if (QFileInfo(folder).isDir() || CreateDataFolder(folder))
                return folder;
        }
    }
    return ProgramFolder;
}
