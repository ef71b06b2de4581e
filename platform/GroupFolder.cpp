#include "platform/GroupFolder.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

bool CreateGroupFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    constexpr mode_t mode = S_ISGID | S_IRWXU | S_IRWXG;
    if (::mkdir(native.constData(), mode) != 0)
        return false;
    // mkdir applies the umask; set the mode explicitly.
    if (::chmod(native.constData(), mode) != 0) {
        ::rmdir(native.constData());
        return false;
    }
    return true;
}
