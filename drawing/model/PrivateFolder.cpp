/*
 * Creates a uniquely named folder under the temporary path with mkdtemp. lstat then checks that
 * the path is a folder, not a link, with mode exactly 0700; if not, the folder is removed. On any
 * failure folder stays empty.
 */
#include "drawing/model/PrivateFolder.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

#include <sys/stat.h>

PrivateFolder::PrivateFolder()
{
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/qvdiner-XXXXXX"));
    // mkdtemp makes the folder with mode 0700, whatever the umask.
    if (!mkdtemp(pattern.data()))
        return;
    struct stat info
    {};
    if (lstat(pattern.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || (info.st_mode & 0777) != 0700) {
        rmdir(pattern.constData());
        return;
    }
    folder = QFile::decodeName(pattern) + u'/';
}

PrivateFolder::~PrivateFolder()
{
    if (isValid())
        QDir(folder).removeRecursively();
}
