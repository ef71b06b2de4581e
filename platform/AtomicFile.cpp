#include "platform/AtomicFile.h"

#include "platform/FileErrorText.h"
#include "platform/GroupFolder.h"
#include "platform/Leftovers.h"
#include "platform/RegularFile.h"
#include "platform/SaveTarget.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString TemporarySuffix = QStringLiteral(".qvtmp");
const QString WriteFailed = QStringLiteral("ファイルに書き込めませんでした");

// Temporary files of earlier writes of this file that never reached the rename. Only the user's own
// regular files go: in a shared folder another user's save may be writing its own at this moment.
void RemoveStaleTemporaries(const SaveTarget &target)
{
    const QRegularExpression pattern(QRegularExpression::escape(QFile::decodeName(target.name)) +
                                     QStringLiteral("\\.[A-Za-z0-9]{6}") + QRegularExpression::escape(TemporarySuffix));
    for (const QByteArray &name : OwnLeftoversAt(target.folder.get(), pattern, S_IFREG))
        ::unlinkat(target.folder.get(), name.constData(), 0);
}

// A new temporary file beside the target, made in the target's folder itself and never through a
// link; it is removed again unless it was renamed over the target.
class TemporaryFile
{
public:
    explicit TemporaryFile(const SaveTarget &target) : folder(target.folder.get())
    {
        static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        for (int tries = 0; tries < 100; ++tries) {
            QByteArray suffix(6, Qt::Uninitialized);
            for (char &c : suffix)
                c = Letters[QRandomGenerator::global()->bounded(int(sizeof(Letters) - 1))];
            name = target.name + '.' + suffix + QFile::encodeName(TemporarySuffix);
            fd = ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd >= 0 || errno != EEXIST)
                break;
        }
        if (fd >= 0)
            file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    }
    ~TemporaryFile()
    {
        if (fd >= 0 && !renamed)
            ::unlinkat(folder, name.constData(), 0);
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    bool isOpen() const { return file.isOpen(); }
    int handle() const { return fd; }
    QFile &device() { return file; }
    bool renameOver(const QByteArray &target)
    {
        renamed = ::renameat(folder, name.constData(), folder, target.constData()) == 0;
        return renamed;
    }

private:
    int folder;
    QByteArray name;
    int fd = -1;
    QFile file;
    bool renamed = false;
};

// How a file's mode is chosen: exactly as given, or at most the folder's rule: from what the file
// had, or (copies) from the source's bits.
struct ModeChoice
{
    unsigned exactly = FolderRule;
    int sourceFd = -1;
};

mode_t ChosenMode(const ModeChoice &choice, const SaveTarget &target)
{
    if (choice.exactly != FolderRule)
        return static_cast<mode_t>(choice.exactly);
    const mode_t rule = static_cast<mode_t>(SecretFileModeAt(target.folder.get()));
    struct stat st
    {};
    // A copy from read-only media (a backup on a disc) must still be a working file: its owner
    // may always read and write it.
    if (choice.sourceFd >= 0)
        return ::fstat(choice.sourceFd, &st) == 0 ? ((st.st_mode & 0777) | S_IRUSR | S_IWUSR) & rule : rule;
    // Not following: a link that is replaced itself lends the new file nothing of what it names.
    return ::fstatat(target.folder.get(), target.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
               ? (st.st_mode & 0777 & rule)
               : rule;
}

void SyncFolder(int folder)
{
    const Descriptor fd(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.isOpen())
        ::fsync(fd.get());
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
    const SaveTarget target = FindSaveTarget(fileName);
    if (!target)
        return failed(AtomicWriteResult::NotCreated, target.reason);
    RemoveStaleTemporaries(target);

    TemporaryFile temporary(target);
    if (!temporary.isOpen())
        return failed(AtomicWriteResult::NotCreated,
                      SystemErrorReason(errno, QStringLiteral("ファイルを開けませんでした")));
    if (::fchmod(temporary.handle(), ChosenMode(mode, target)) != 0)
        return failed(AtomicWriteResult::NotWritten, SystemErrorReason(errno, WriteFailed));

    QFile &file = temporary.device();
    QString reason;
    if (!fill(file, reason))
        return failed(AtomicWriteResult::NotWritten, reason);
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return failed(AtomicWriteResult::NotWritten, FileErrorReason(file));
    if (::fsync(temporary.handle()) != 0)
        return failed(AtomicWriteResult::NotWritten, SystemErrorReason(errno, WriteFailed));
    if (beforeRename && !beforeRename())
        return failed(AtomicWriteResult::NotWritten, QStringLiteral("abandoned before the rename"));
    file.close();
    if (file.error() != QFileDevice::NoError)
        return failed(AtomicWriteResult::NotWritten, FileErrorReason(file));
    if (!temporary.renameOver(target.name))
        return failed(AtomicWriteResult::NotWritten, SystemErrorReason(errno, WriteFailed));
    SyncFolder(target.folder.get());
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
