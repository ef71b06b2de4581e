#include "platform/AtomicFile.h"

#include "platform/FileErrorText.h"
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

// Temporary files of earlier writes of this file that never reached the rename.
void RemoveStaleTemporaries(const QDir &dir, const QString &name)
{
    const QRegularExpression pattern(QStringLiteral("^") + QRegularExpression::escape(name) +
                                     QStringLiteral("\\.[A-Za-z0-9]{6}") + QRegularExpression::escape(TemporarySuffix) +
                                     QStringLiteral("$"));
    const QStringList candidates =
        dir.entryList({name + QStringLiteral(".*") + TemporarySuffix}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &candidate : candidates)
        if (pattern.match(candidate).hasMatch())
            QFile::remove(dir.filePath(candidate));
}

mode_t NewFileMode(unsigned requested)
{
    if (requested != 0)
        return static_cast<mode_t>(requested);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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
                               QString *error, unsigned newFileMode, const std::function<bool()> &beforeRename)
{
    const auto failed = [error](AtomicWriteResult result, const QString &reason) {
        if (error)
            *error = reason;
        return result;
    };
    // A link is written through to the file it names, as editors do.
    const QFileInfo given(fileName);
    const QFileInfo info(given.isSymLink() ? given.symLinkTarget() : given.absoluteFilePath());
    const QDir dir = info.absoluteDir();
    RemoveStaleTemporaries(dir, info.fileName());

    QTemporaryFile temporary(dir.filePath(info.fileName() + QStringLiteral(".XXXXXX") + TemporarySuffix));
    if (!temporary.open())
        return failed(AtomicWriteResult::NotCreated, FileErrorReason(temporary));
    struct stat existing
    {};
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const mode_t wanted =
        ::stat(target.constData(), &existing) == 0 ? (existing.st_mode & 07777) : NewFileMode(newFileMode);
    if (::fchmod(temporary.handle(), wanted) != 0)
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

AtomicWriteResult WriteFileAtomically(const QString &fileName, const QByteArray &bytes, QString *error,
                                      unsigned newFileMode, const std::function<bool()> &beforeRename)
{
    return WriteThrough(
        fileName,
        [&bytes](QFile &temporary, QString &reason) {
            if (temporary.write(bytes) == bytes.size())
                return true;
            reason = FileErrorReason(temporary);
            return false;
        },
        error, newFileMode, beforeRename);
}

AtomicWriteResult CopyFileAtomically(const QString &source, const QString &target, QString *error,
                                     const std::function<void()> &betweenChunks,
                                     const std::function<bool()> &beforeRename)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        if (error)
            *error = FileErrorReason(input);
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
        error, 0, beforeRename);
}
