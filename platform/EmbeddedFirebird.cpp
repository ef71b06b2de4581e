// Environment of the embedded engine: engine root and a lock folder only this user can write.
#include "platform/EmbeddedFirebird.h"

#include "platform/AtomicFile.h"
#include "platform/FileErrorText.h"
#include "platform/SingleInstance.h"
#include "platform/UserSockets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <ftw.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "<folder> (<reason>)", as the messages name a folder that cannot be used.
QString Refusal(const QString &folder, const QString &reason)
{
    return QStringLiteral("%1 (%2)").arg(folder, reason);
}

// Makes the folder when missing and checks it is the user's own (no link, nobody else may write there),
// then makes it private: the engine's files there are nobody else's business either.
bool EnsurePrivateFolder(const QString &path, QString *why)
{
    if (!UserSockets::PrepareOwnFolder(path, why))
        return false;
    if (::chmod(QFile::encodeName(path).constData(), 0700) != 0) {
        if (why)
            *why = SystemErrorReason(errno, QStringLiteral("フォルダを自分専用にできません"));
        return false;
    }
    return true;
}

bool IsPrivateFolderOfOurs(const QByteArray &path)
{
    struct stat st
    {};
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 0077) == 0;
}

// The lock folder this process made in a temporary folder, and that folder; empty until it made one.
struct MadeFolder
{
    QString temp;
    QByteArray folder;
};

MadeFolder &TemporaryLockFolder()
{
    static MadeFolder made;
    return made;
}

int RemoveEntry(const char *path, const struct stat *, int, struct FTW *)
{
    ::remove(path);
    return 0;
}

// Nobody else uses the folder, so it goes with the process rather than pile up in the shared folder. Run
// after the engine's own exit handlers and the database layer's, which come later; by then Qt may have
// lost what it built since this handler was registered, so only system calls remove the folder (the
// engine's flat lock files; links are removed, never followed).
void RemoveTemporaryLockFolder()
{
    const QByteArray &folder = TemporaryLockFolder().folder;
    if (IsPrivateFolderOfOurs(folder))
        ::nftw(folder.constData(), RemoveEntry, 8, FTW_DEPTH | FTW_PHYS);
}

// A folder of a name nobody could know, let alone take, beforehand: made by this process and kept for it.
QString MakeTemporaryLockFolder(QString *why)
{
    // As named: QDir::tempPath() gives an empty path for a missing folder, which would make the name one in
    // the root folder.
    QString temp = qEnvironmentVariable("TMPDIR");
    if (temp.isEmpty())
        temp = QStringLiteral("/tmp");
    MadeFolder &made = TemporaryLockFolder();
    if (made.temp == temp && IsPrivateFolderOfOurs(made.folder))
        return QFile::decodeName(made.folder);
    QByteArray name = QFile::encodeName(temp) + "/qvdiner-fb-" + QByteArray::number(::geteuid()) + "-XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) {
        if (why)
            *why = Refusal(temp, SystemErrorReason(errno, QStringLiteral("フォルダを作成できません")));
        return QString();
    }
    made = {temp, name};
    [[maybe_unused]] static const bool removedAtExit = std::atexit(RemoveTemporaryLockFolder) == 0;
    return QFile::decodeName(name);
}

// What Prepare set, while it holds.
struct Environment
{
    QByteArray root;
    QByteArray lock;
};

std::optional<Environment> &PreparedEnvironment()
{
    static std::optional<Environment> environment;
    return environment;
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
    QStringList refused;
    // Preferably in the session's folder of the user's own, which nobody else can write in.
    if (const QString session = SingleInstance::SessionFolder(); !session.isEmpty()) {
        const QString path = session + QStringLiteral("/qvdiner-fb");
        QString why;
        if (EnsurePrivateFolder(path, &why))
            return path;
        refused << Refusal(path, why);
    }
    // No such folder (no runtime folder, a home folder others can write in): the shared temporary folder,
    // where any fixed name could be taken first by another user.
    QString why;
    const QString path = MakeTemporaryLockFolder(&why);
    if (path.isEmpty() && error)
        *error = (refused << why).join(QStringLiteral("  \r\n"));
    return path;
}

bool Prepare(const QString &programFolder, QString *error)
{
    PreparedEnvironment().reset();
    const QString lock = LockFolder(error);
    if (lock.isEmpty())
        return false;
    const QString root = QDir(programFolder).absoluteFilePath(QStringLiteral("Fb"));
    const Environment environment{QDir::toNativeSeparators(root).toLocal8Bit(), lock.toLocal8Bit()};
    setenv("FIREBIRD", environment.root.constData(), 1);
    setenv("FIREBIRD_LOCK", environment.lock.constData(), 1);
    PreparedEnvironment() = environment;
    return true;
}

bool Prepared()
{
    const std::optional<Environment> &environment = PreparedEnvironment();
    return environment && qgetenv("FIREBIRD") == environment->root && qgetenv("FIREBIRD_LOCK") == environment->lock;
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
