#include "exchange/model/EncryptFolder.h"

#include "common/app/AppError.h"
#include "common/app/Folders.h"
#include "platform/AtomicFile.h"
#include "platform/Leftovers.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <sys/stat.h>

namespace {

QString NoteFileName()
{
    return SettingsFolder + QStringLiteral("FExportTmp.txt");
}

QStringList NotedFolders()
{
    QByteArray notes;
    if (!ReadRegularFile(NoteFileName(), AnyFileSize, notes))
        return {};
    return QString::fromUtf8(notes).split(u'\n', Qt::SkipEmptyParts);
}

void WriteNotes(const QStringList &folders)
{
    if (folders.isEmpty()) {
        QFile::remove(NoteFileName());
        return;
    }
    QString reason;
    if (WriteFileAtomically(NoteFileName(), folders.join(u'\n').toUtf8() + '\n', &reason, 0600) !=
        AtomicWriteResult::Written)
        throw EAppError(NoteFileName() + QStringLiteral("\r\n") + reason);
}

// False when something of ours stays: a folder holding anything but plain files is not ours and is
// kept whole.
bool RemoveOurFolder(const QString &path)
{
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries)
        if (entry.isSymLink() || !entry.isFile())
            return true;
    bool removed = true;
    for (const QFileInfo &entry : entries)
        removed = QFile::remove(entry.filePath()) && removed;
    return QDir().rmdir(path) && removed;
}

// False when a folder of ours in folder could not be removed.
bool RemoveOursIn(const QString &folder)
{
    // A folder as the run makes it: a real folder of this user that only the user may enter.
    static const QRegularExpression ourName(QStringLiteral("Encrypt\\.Tmp[A-Za-z0-9]{6}"));
    bool clean = true;
    for (const QString &path : OwnLeftovers(folder, ourName, S_IFDIR, 0700))
        clean = RemoveOurFolder(path) && clean;
    return clean;
}

} // namespace

QString EncryptFolderTemplate(const QString &destination)
{
    return QFileInfo(destination).absolutePath() + QStringLiteral("/Encrypt.TmpXXXXXX");
}

void NoteEncryptFolderParent(const QString &destination)
{
    const QString folder = QFileInfo(destination).absolutePath();
    QStringList folders = NotedFolders();
    if (folders.contains(folder))
        return;
    folders.append(folder);
    WriteNotes(folders);
}

void RemoveStaleEncryptFolders(const QString &extraFolder)
{
    const QStringList noted = NotedFolders();
    QStringList folders = noted;
    if (!extraFolder.isEmpty() && !folders.contains(extraFolder))
        folders.append(extraFolder);
    QStringList kept;
    for (const QString &folder : folders)
        if (!RemoveOursIn(folder) && noted.contains(folder))
            kept.append(folder);
    if (kept != noted) {
        try {
            WriteNotes(kept);
        } catch (const EAppError &) {
            // The notes stay as they were: the next attempt scans the same folders again.
        }
    }
}
