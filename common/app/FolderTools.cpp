#include "common/app/FolderTools.h"

#include "platform/CommonDataFolder.h"
#include "common/app/Folders.h"
#include "platform/GroupFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

QString GetCommonDataFolder()
{
    return WithTrailingSeparator(CommonDataFolder());
}

bool CreateSharedFolder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return true;
    return CreateGroupFolder(path);
}

bool SelectFolder(QString &path, QWidget *owner, const QString &title, bool useProgramFolder, bool withEditBox)
{
    QString start;
    if (QFileInfo(path).isDir())
        start = path;
    else if (useProgramFolder)
        start = QCoreApplication::applicationDirPath();

    QFileDialog dialog(owner, title, start);
    dialog.setObjectName(QStringLiteral("SelectFolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog |
                      (withEditBox ? QFileDialog::Options() : QFileDialog::ReadOnly));
    if (!withEditBox) {
        // The name edit and its label of Qt's own dialog.
        if (auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->hide();
        if (auto *label = dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel")))
            label->hide();
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString chosen = dialog.selectedFiles().constFirst();
    if (!QFileInfo(chosen).isDir())
        return false;
    path = QDir::cleanPath(chosen);
    return true;
}

bool DeleteFolderTree(const QString &given, bool keepFiles)
{
    // Without a trailing separator: "link/" would name the folder a link points to, not the link.
    const QString path = QDir::cleanPath(given);
    const QFileInfo info(path);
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
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink()) {
            if (!QFile::remove(entry.absoluteFilePath()))
                return false;
        } else if (entry.isDir()) {
            if (!DeleteFolderTree(entry.absoluteFilePath(), keepFiles))
                return false;
        } else if (!keepFiles && !QFile::remove(entry.absoluteFilePath())) {
            return false;
        }
    }
    QDir().rmdir(path); // fails, as intended, when files were kept
    return true;
}
