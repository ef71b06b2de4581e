#include "platform/AtomicFile.h"

#include "platform/FileErrorText.h"
#include "platform/GroupFolder.h"
#include "platform/Leftovers.h"
#include "platform/RegularFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString TemporarySuffix = QStringLiteral(".qvtmp");
const QString WriteFailed = QStringLiteral("ファイルに書き込めませんでした");
// As many links in a row as the system follows before it gives up.
constexpr int MaxLinksInARow = 40;

// Temporary files of earlier writes of this file that never reached the rename. Only the user's own
// regular files go: in a shared folder another user's save may be writing its own at this moment.
void RemoveStaleTemporaries(const QDir &dir, const QString &name)
{
    const QRegularExpression pattern(QRegularExpression::escape(name) + QStringLiteral("\\.[A-Za-z0-9]{6}") +
                                     QRegularExpression::escape(TemporarySuffix));
    for (const QString &path : OwnLeftovers(dir.path(), pattern, S_IFREG))
        QFile::remove(path);
}

// Where a save of fileName goes. A link of the user's own that names a regular file, or nothing yet,
// is written through to that file, as editors do. Any other link (one that another user planted in a
// shared folder, or one naming a device, a FIFO or a folder) is replaced itself, and what it names
// stays untouched.
QString SaveTarget(const QString &fileName)
{
    const QString given = QFileInfo(fileName).absoluteFilePath();
    QString path = given;
    for (int links = 0; links <= MaxLinksInARow; ++links) {
        struct stat status
        {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
            return errno == ENOENT ? path : given;
        if (!S_ISLNK(status.st_mode))
            return S_ISREG(status.st_mode) ? path : given;
        if (status.st_uid != ::geteuid())
            return given;
        path = QFileInfo(path).symLinkTarget();
    }
    return given;
}

// How a file's mode is chosen: exactly as given, or at most the folder's rule: from what the file
// had, or (copies) from the source's bits.
struct ModeChoice
{
    unsigned exactly = FolderRule;
    int sourceFd = -1;
};

mode_t ChosenMode(const ModeChoice &choice, const QByteArray &target, const QString &folder)
{
    if (choice.exactly != FolderRule)
        return static_cast<mode_t>(choice.exactly);
    const mode_t rule = static_cast<mode_t>(SecretFileMode(folder));
    struct stat st
    {};
    // A copy from read-only media (a backup on a disc) must still be a working file: its owner
    // may always read and write it.
    if (choice.sourceFd >= 0)
        return ::fstat(choice.sourceFd, &st) == 0 ? ((st.st_mode & 0777) | S_IRUSR | S_IWUSR) & rule : rule;
    // lstat: a link that is replaced itself lends the new file nothing of what it names.
    return ::lstat(target.constData(), &st) == 0 ? (st.st_mode & 0777 & rule) : rule;
}

void SyncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Fills a temporary file beside the target through `fill`, syncs it and renames it over the target.
AtomicWriteResult WriteThrough(const QString &fileName, const std::function<bool(QFile &, QString &)> &fill,
                               QString *error, const ModeChoice &mode, const std::function<bool()> &beforeRename)
{
    const auto failed = [error](AtomicWriteResult result, const QString &reason) {
        if (error)
            *error = reason;
        return result;
    };
    const QFileInfo info(SaveTarget(fileName));
    const QDir dir = info.absoluteDir();
    RemoveStaleTemporaries(dir, info.fileName());

    QTemporaryFile temporary(dir.filePath(info.fileName() + QStringLiteral(".XXXXXX") + TemporarySuffix));
    if (!temporary.open())
        return failed(AtomicWriteResult::NotCreated, FileErrorReason(temporary));
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    if (::fchmod(temporary.handle(), ChosenMode(mode, target, dir.absolutePath())) != 0)
        return failed(AtomicWriteResult::NotWritten, SystemErrorReason(errno, WriteFailed));

    QString reason;
    if (!fill(temporary, reason))
        return failed(AtomicWriteResult::NotWritten, reason);
    if (!temporary.flush() || temporary.error() != QFileDevice::NoError)
        return failed(AtomicWriteResult::NotWritten, FileErrorReason(temporary));
    if (::fsync(temporary.handle()) != 0)
        return failed(AtomicWriteResult::NotWritten, SystemErrorReason(errno, WriteFailed));
    if (beforeRename && !beforeRename())
        return failed(AtomicWriteResult::NotWritten, QStringLiteral("abandoned before the rename"));
    temporary.close();
    if (temporary.error() != QFileDevice::NoError)
        return failed(AtomicWriteResult::NotWritten, FileErrorReason(temporary));
    if (::rename(QFile::encodeName(temporary.fileName()).constData(), target.constData()) != 0)
        return failed(AtomicWriteResult::NotWritten, SystemErrorReason(errno, WriteFailed));
    temporary.setAutoRemove(false);
    SyncFolder(dir.absolutePath());
    return AtomicWriteResult::Written;
}

} // namespace

AtomicWriteResult WriteFileAtomically(const QString &fileName, const QByteArray &bytes, QString *error, unsigned mode,
                                      const std::function<bool()> &beforeRename)
{
    return WriteThrough(
        fileName,
        [&bytes](QFile &temporary, QString &reason) {
            if (temporary.write(bytes) == bytes.size())
                return true;
            reason = FileErrorReason(temporary);
            return false;
        },
        error, ModeChoice{mode}, beforeRename);
}

AtomicWriteResult CopyFileAtomically(const QString &source, const QString &target, QString *error,
                                     const std::function<void()> &betweenChunks,
                                     const std::function<bool()> &beforeRename)
{
    QFile input;
    if (const RegularFileResult opened = OpenRegularFile(input, source); !opened) {
        if (error)
            *error = opened.reason;
        return AtomicWriteResult::NotWritten;
    }
    return WriteThrough(
        target,
        [&](QFile &temporary, QString &reason) {
            QByteArray chunk(CopyChunkSize, Qt::Uninitialized);
            for (;;) {
                const qint64 read = input.read(chunk.data(), chunk.size());
                if (read < 0) {
                    reason = FileErrorReason(input);
                    return false;
                }
                if (read == 0)
                    return true;
                if (temporary.write(chunk.constData(), read) != read) {
                    reason = FileErrorReason(temporary);
                    return false;
                }
                if (betweenChunks)
                    betweenChunks();
            }
        },
        error, ModeChoice{FolderRule, input.handle()}, beforeRename);
}
