#include "platform/RegularFile.h"

#include "platform/FileErrorText.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

RegularFileResult Failure(RegularFileError error, const QString &reason)
{
    return {error, reason};
}

QString NotRegularReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return SystemErrorReason(EISDIR, QString());
    return QStringLiteral("通常のファイルではありません");
}

} // namespace

RegularFileResult OpenRegularFile(QFile &file, const QString &fileName)
{
    if (file.isOpen())
        file.close();
    // O_NONBLOCK: a FIFO without a writer opens at once instead of waiting; O_NOCTTY: a terminal never
    // becomes the program's controlling terminal.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Failure(RegularFileError::OpenFailed,
                       SystemErrorReason(errno, QStringLiteral("ファイルを開けませんでした")));
    struct stat status
    {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const mode_t mode = status.st_mode;
        ::close(fd);
        return Failure(RegularFileError::NotRegular, NotRegularReason(mode));
    }
    // Plain blocking reads from here on, as any file reader expects.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Failure(RegularFileError::OpenFailed, QStringLiteral("ファイルを開けませんでした"));
    }
    return {};
}

RegularFileResult ReadRegularFile(const QString &fileName, qint64 maxSize, QByteArray &bytes)
{
    bytes.clear();
    QFile file;
    if (auto opened = OpenRegularFile(file, fileName); !opened)
        return opened;
    const qint64 size = file.size();
    if (size > maxSize)
        return Failure(RegularFileError::TooLarge, QStringLiteral("ファイルが大きすぎます"));
    bytes = file.read(size);
    // A file that shrank while it was read is as good as a damaged one; one that grew is cut at the
    // size it had, which is never more than the limit.
    if (file.error() != QFileDevice::NoError || bytes.size() != size) {
        bytes.clear();
        return Failure(RegularFileError::ReadFailed, QStringLiteral("ファイルを読み込めませんでした"));
    }
    return {};
}

bool IsRegularFile(const QString &fileName)
{
    struct stat status
    {};
    return ::stat(QFile::encodeName(fileName).constData(), &status) == 0 && S_ISREG(status.st_mode);
}
