#include "platform/Leftovers.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

QStringList OwnLeftovers(const QString &folder, const QRegularExpression &name, mode_t fileType,
                         std::optional<mode_t> mode)
{
    const QDir dir(folder);
    // The whole name: "$" alone would also let a name with a newline after the pattern through.
    const QRegularExpression whole(QRegularExpression::anchoredPattern(name.pattern()), name.patternOptions());
    QStringList found;
    for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!whole.match(entry).hasMatch())
            continue;
        const QString path = dir.filePath(entry);
        struct stat status
        {};
        if (::lstat(QFile::encodeName(path).constData(), &status) == 0 && (status.st_mode & S_IFMT) == fileType &&
            status.st_uid == ::geteuid() && (!mode || (status.st_mode & 07777) == *mode))
            found.append(path);
    }
    return found;
}
