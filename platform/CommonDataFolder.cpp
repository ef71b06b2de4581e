#include "platform/CommonDataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString CommonDataFolder()
{
    const QString override = qEnvironmentVariable(CommonDataOverrideVariable);
    return FirstWritableFolder({override.isEmpty() ? QStringLiteral("/var/lib") : override,
                                QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)});
}

QString FirstWritableFolder(const QStringList &candidates)
{
    for (const QString &candidate : candidates) {
        if (candidate.trimmed().isEmpty())
            continue;
        const QString folder = QDir::cleanPath(candidate.trimmed());
        QDir().mkpath(folder);
        const QFileInfo info(folder);
        if (info.isDir() && info.isWritable())
            return folder;
    }
    return {};
}
