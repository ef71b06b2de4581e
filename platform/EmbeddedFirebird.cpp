// Environment of the embedded engine: engine root and a lock folder only this user can write.
#include "platform/EmbeddedFirebird.h"

#include <QDir>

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

} // namespace

namespace EmbeddedFirebird {

QString LockFolder(QString *error)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && access(runtime.constData(), W_OK | X_OK) == 0) {
        const QByteArray path = runtime + "/qvdiner-fb";
        if (EnsurePrivateFolder(path, nullptr))
            return QString::fromLocal8Bit(path);
    }
    const QByteArray path = QDir::tempPath().toLocal8Bit() + "/qvdiner-fb-" + QByteArray::number(geteuid());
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

} // namespace EmbeddedFirebird
