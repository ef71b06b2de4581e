// Environment of the embedded engine: engine root and a lock folder only this user can write.
#include "platform/EmbeddedFirebird.h"

#include "platform/AtomicFile.h"
#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates the folder with mode 0700 when missing and checks it is ours and private: a folder
// someone else made (or a link placed there) in a shared temporary folder is refused.
bool EnsurePrivateFolder(const QByteArray &path, QString *error)
{
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        if (error)
            *error =
                QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(path), QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    struct stat st
    {};
    if (lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
        if (error)
            *error = QStringLiteral("%1 is not a folder of this user").arg(QString::fromLocal8Bit(path));
        return false;
    }
    if ((st.st_mode & 0077) != 0 && chmod(path.constData(), 0700) != 0) {
        if (error)
            *error = QStringLiteral("%1 cannot be made private").arg(QString::fromLocal8Bit(path));
        return false;
    }
    return true;
}

// The program's engine settings, written when the file is missing.
constexpr const char *DefaultSettings[] = {
    "# Embedded engine of QVDiner: no server, one process opens the database at a time.",
    nullptr, // RootDirectory
    "Providers = Engine12",
    "ServerMode = Super",
    "UdfAccess = None",
    "ExternalFileAccess = None",
};

bool IsRootDirectoryLine(const QByteArray &line)
{
    const qsizetype equals = line.indexOf('=');
    return equals > 0 && line.left(equals).trimmed().compare("RootDirectory", Qt::CaseInsensitive) == 0;
}

} // namespace

namespace EmbeddedFirebird {

QString LockFolder(QString *error)
{
    // Preferably in the session's folder of the user's own: a name in the shared temporary folder can be
    // taken first by another user, and the database would not open.
    const QString session = SingleInstance::SessionFolder();
    if (!session.isEmpty()) {
        const QByteArray path = QFile::encodeName(session) + "/qvdiner-fb";
        if (EnsurePrivateFolder(path, nullptr))
            return QString::fromLocal8Bit(path);
    }
    // No such folder (no runtime folder, a home folder others can write in): the shared temporary
    // folder, where a folder another user made first is refused.
    const QByteArray path = QFile::encodeName(QDir::tempPath()) + "/qvdiner-fb-" + QByteArray::number(geteuid());
    if (EnsurePrivateFolder(path, error))
        return QString::fromLocal8Bit(path);
    return {};
}

bool Prepare(const QString &programFolder, QString *error)
{
    const QString lock = LockFolder(error);
    if (lock.isEmpty())
        return false;
    const QString root = QDir(programFolder).absoluteFilePath(QStringLiteral("Fb"));
    setenv("FIREBIRD", QDir::toNativeSeparators(root).toLocal8Bit().constData(), 1);
    setenv("FIREBIRD_LOCK", lock.toLocal8Bit().constData(), 1);
    return true;
}

bool WriteConfiguration(const QString &programFolder, QString *error)
{
    const QString root = QDir(programFolder).absoluteFilePath(QStringLiteral("Fb"));
    if (!QFileInfo(root).isDir()) {
        if (error)
            *error = QStringLiteral("%1: the engine folder is missing").arg(root);
        return false;
    }
    const QString path = root + QStringLiteral("/firebird.conf");
    const QByteArray rootLine = "RootDirectory = " + QDir::toNativeSeparators(root + u'/').toUtf8();

    QList<QByteArray> lines;
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(path, file.errorString());
            return false;
        }
        lines = file.readAll().split('\n');
        if (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        file.close();
    } else {
        for (const char *line : DefaultSettings)
            lines.append(line ? QByteArray(line) : rootLine);
    }

    // The first RootDirectory line takes the folder's, later ones go; without one, it follows the
    // comments at the top.
    bool written = false;
    for (qsizetype i = 0; i < lines.size();) {
        if (!IsRootDirectoryLine(lines[i])) {
            ++i;
        } else if (written) {
            lines.removeAt(i);
        } else {
            lines[i] = rootLine;
            written = true;
            ++i;
        }
    }
    if (!written) {
        qsizetype at = 0;
        while (at < lines.size() && lines[at].trimmed().startsWith('#'))
            ++at;
        lines.insert(at, rootLine);
    }
    return WriteFileAtomically(path, lines.join('\n') + '\n', error) == AtomicWriteResult::Written;
}

} // namespace EmbeddedFirebird
